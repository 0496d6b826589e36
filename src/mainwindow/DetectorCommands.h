#pragma once

#include <string>

#include "electrograms/AutoMarking.h"
#include "electrograms/ElgPainter.h"
#include "mainwindow/DisplayCommands.h"
#include "mainwindow/Ports.h"
#include "mainwindow/Workspace.h"

namespace velmora {

// Automatic marking: the detector at the mouse, in the selection rectangle and spread over the
// grid, the slow-wave pass over all electrodes, the analyse view and the Analyse Electrogram
// window.
class DetectorCommands {
 public:
  DetectorCommands(Workspace& ws, Dialogs& dialogs, Host& host, DisplayCommands& displays)
      : ws_(ws), dialogs_(dialogs), host_(host), displays_(displays) {}

  // Shift-click at the mouse over display id.
  void AutoMarkAtCursor(DisplayId id, const MarkingContext& at);
  // Key W: marks the electrode under the mouse near its time and spreads over the grid.
  void SpreadMarks(DisplayId id);
  // A click inside the free rectangle marks every trace in it; D inside deletes their marks.
  void MarkRectangle(DisplayId id, const MarkingContext& at, const PixelRect& rect);
  void DeleteMarksInRectangle(const MarkingContext& at, const PixelRect& rect);
  // "Automatic SW marking".
  void AutoMarkAllSW();
  // Display A > "Analyse".
  void ShowAnalyseView();

  // The Analyse Electrogram window: "Analyse Elg" opens it; its controls.
  void AnalyseElg();
  void AnalyseUpdate(const std::string& minDiffVal, const std::string& width, const std::string& diffDist);
  void AnalyseUpDown(int direction);
  void AnalyseMouseMove(int x);
  void AnalyseQuit();

 private:
  // The detector with the parameters of display id's mark type, beeping through the dialogs.
  Detection DetectionFor(DisplayId id) const;
  AnalysePanelInput PanelInput() const;

  Workspace& ws_;
  Dialogs& dialogs_;
  Host& host_;
  DisplayCommands& displays_;
};

// Draws display A's analyse view (five traces from now on) and keeps its standard deviation and
// memo lines; the layout drawn.
ElgLayout DrawAnalyseDisplay(Workspace& ws, const ElgPaintInput& in);

}  // namespace velmora
