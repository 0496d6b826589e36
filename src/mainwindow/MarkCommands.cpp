/*
 * Runs the mark table's menu commands on the shared Workspace and redraws once marks have changed.
 */
#include "mainwindow/MarkCommands.h"

#include "electrograms/MarkOps.h"
#include "electrograms/MarkStatistics.h"

namespace velmora {

void MarkCommands::UndoDeletedMarks() {
  if (!UndoDeletedMark(ws_.Marks)) {
    ws_.Menu.Item(MenuId::UndoDeletedMarks).Enabled = false;
    return;
  }
  displays_.UpdateDisplay();
}

void MarkCommands::Undo() {
  ws_.History.Undo(ws_.Marks, ws_.Connections);
  displays_.UpdateDisplay();
}

void MarkCommands::Redo() {
  ws_.History.Redo(ws_.Marks, ws_.Connections);
  displays_.UpdateDisplay();
}

void MarkCommands::UnhideMarks() {
  UnhideAllMarks(ws_.Marks);
  // ApplyMenuRules has no enabling rule for this item, so it stays grey until other code enables
  // it.
  ws_.Menu.Item(MenuId::UnhideMarks).Enabled = false;
  displays_.UpdateDisplay();
}

void MarkCommands::ShowMarkStatistics() {
  DisplayState& d = ws_.Display;
  d.ShowMarkStats = !d.ShowMarkStats;
  CalcMarkStatistics(ws_.Marks, ws_.MarkStatistics);
  if (d.ShowMarkStats) ws_.Texts.MarkStatisticsVisible = true;
}

void MarkCommands::MarkStatisticsOk() {
  // Both flags go down together: with ShowMarkStats left on, the next menu click would switch it
  // off instead of opening the window.
  ws_.Texts.MarkStatisticsVisible = false;
  ws_.Display.ShowMarkStats = false;
  displays_.UpdateDisplay();
}

}  // namespace velmora
