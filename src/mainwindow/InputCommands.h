#pragma once

#include <vector>

#include "electrograms/ElgLayout.h"
#include "electrograms/MarkingCommands.h"
#include "electrograms/TraceNavigation.h"
#include "mainwindow/ConnectionCommands.h"
#include "mainwindow/DetectorCommands.h"
#include "mainwindow/DisplayCommands.h"
#include "mainwindow/InputTable.h"
#include "mainwindow/Ports.h"
#include "mainwindow/Workspace.h"

namespace velmora {

enum class KeyCode { Up, Down, Left, Right, PageUp, PageDown, Shift, Control, Other };

struct KeyModifiers {
  bool Shift = false;
  bool Ctrl = false;
  bool Alt = false;
};

// The mouse and the keys over the displays. They act on the display the mouse was over last, with
// that display's own window.
class InputCommands {
 public:
  InputCommands(Workspace& ws, Dialogs& dialogs, DisplayCommands& displays, DetectorCommands& detector)
      : ws_(ws),
        dialogs_(dialogs),
        displays_(displays),
        detector_(detector),
        connections_(ws, dialogs, displays) {}

  // The mouse at (x, y) over a display; display A checks it against the screen's size, display B
  // against the main window's.
  void PaintMouseMove(DisplayId id, int x, int y, int areaWidth, int areaHeight);
  // The wheel turned by `notches` (away from the user positive) with the mouse at (x, y) over a
  // display: the mouse moves there first, so that the step acts at the time under it.
  void PaintWheel(DisplayId id, int x, int y, int notches, KeyModifiers modifiers, int areaWidth,
                  int areaHeight);
  // Clicks act at the last mouse position over the display.
  void PaintClick(DisplayId id);
  void PaintDblClick(DisplayId id);
  void FormKeyDown(KeyCode key, KeyModifiers modifiers);
  void FormKeyPress(char key);
  void FormKeyUp();

  // What the keys and the wheel do, as the input table runs them.
  void DeleteMarkAtMouse(DisplayId id);
  void SpreadMarksAtMouse(DisplayId id);
  void InsertReferenceAtMouse(DisplayId id);
  void SwitchMarkAtMouse(DisplayId id);
  void KillMarksAtMouse(DisplayId id);
  // Keys 1, 2, Y, F and Z: the connections at the mouse.
  void ConnectionKeyAtMouse(DisplayId id, char key);
  void HideCellMarks(DisplayId id);
  void ShowCellMarks(DisplayId id);
  void EstimateCellAtMouse(DisplayId id);
  // The grid step of an arrow key, `times` times, with one redraw (a beep when it cannot step).
  void StepTraces(StepKey key, int times);
  // The window stepped by a tenth of it, or by a whole window, per notch: a turn away from the user
  // goes back in time.
  void WheelWindow(DisplayId id, int notches, bool wholeWindow);
  // Halves the window per notch turned away from the user, doubles it per notch towards the user.
  void WheelZoom(DisplayId id, int notches);
  // The previous wave per notch turned away from the user, the next one per notch towards the user.
  void WheelWave(DisplayId id, int notches);

 private:
  bool MoveMouse(DisplayId id, int x, int y, int areaWidth, int areaHeight);
  // Where the wheel acts over a display, from its narrowest place on.
  std::vector<InputPlace> WheelPlaces(DisplayId id) const;
  void MapClick(DisplayId id, bool waveMap);
  // The layout of the electrogram view of a display, for the commands at the mouse position.
  ElgLayout LayoutOf(DisplayId id) const;
  // The mouse position over a display for the marking commands.
  MarkingContext MarkingAt(DisplayId id, const ElgLayout& layout) const;

  Workspace& ws_;
  Dialogs& dialogs_;
  DisplayCommands& displays_;
  DetectorCommands& detector_;
  ConnectionCommands connections_;
};

}  // namespace velmora
