#pragma once

#include "mainwindow/DisplayCommands.h"
#include "mainwindow/Workspace.h"

namespace velmora {

// The mark table's own commands: undoing deletions, showing hidden marks again and the mark
// statistics window.
class MarkCommands {
 public:
  MarkCommands(Workspace& ws, DisplayCommands& displays) : ws_(ws), displays_(displays) {}

  void UndoDeletedMarks();
  // Takes the mark table back before the last step of the edit history, or forward again.
  void Undo();
  void Redo();
  void UnhideMarks();
  void ShowMarkStatistics();
  // OK of the mark statistics window.
  void MarkStatisticsOk();

 private:
  Workspace& ws_;
  DisplayCommands& displays_;
};

}  // namespace velmora
