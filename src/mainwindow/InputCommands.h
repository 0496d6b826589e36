#pragma once

#include "electrograms/ElgLayout.h"
#include "electrograms/MarkingCommands.h"
#include "mainwindow/ConnectionCommands.h"
#include "mainwindow/DetectorCommands.h"
#include "mainwindow/DisplayCommands.h"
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
  // Clicks act at the last mouse position over the display.
  void PaintClick(DisplayId id);
  void PaintDblClick(DisplayId id);
  void FormKeyDown(KeyCode key, KeyModifiers modifiers);
  void FormKeyPress(char key);
  void FormKeyUp();

 private:
  void ElectrogramKey(DisplayId id, char key);
  void MapKey(DisplayId id, char key);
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
