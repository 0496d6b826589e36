#include "electrograms/MarkStatistics.h"
#include "mainwindow/MainF.h"
#include "recording/Errors.h"
#include "recording/MatrixFile.h"

namespace velmora {

void MainF::ReadOrCreateMarkFile() {
  RecordingStore& s = ws_.Store;
  if (!FileExists(s.MarkFileName)) {
    try {
      CreateMarkFile(ws_.MarkFile, s, ws_.Texts.Memo1);
    } catch (const VelmoraError& e) {
      // A recording in a read-only folder still opens; only its marks cannot be kept there.
      dialogs_.Error(e.what());
    }
    return;
  }
  ReadMarkFile(ws_.MarkFile, ws_.Marks, s.MarkFileName);
  ws_.Texts.Memo1.push_back("reading.1." + s.MatrixFileName);
  ws_.Texts.Memo1.push_back("reading.2." + s.MatrixFileName);
  if (FileExists(s.MatrixFileName)) {
    LoadNewMatrix(s.MatrixFileName, ws_.Matrix);
    ws_.Traces.NrTraces = ws_.Matrix.NrMatrixCols;
  } else {
    dialogs_.Beep();
    dialogs_.Information(s.MatrixFileName + " is not found!");
    ChangeNewMatrixFile(false);
  }
}

void MainF::SaveMarksClick() {
  for (int i = 0; i < 20; ++i)
    dialogs_.Beep();
  if (ws_.Marks.MarksChanged) {
    WriteMarkFile(ws_.MarkFile, ws_.Marks, ws_.Store.MatrixFileName, ws_.Texts.Memo1);
    dialogs_.Information("Marks have been saved ");
  }
  ws_.Marks.MarksChanged = false;
  ws_.Connections.ConnectionsChanged = false;
  UpdateDisplay();
}

bool MainF::SaveAlert() {
  dialogs_.Beep();
  const Answer answer =
      dialogs_.Warning("Some of the marks have been changed? Do you want to update these marks ?");
  if (answer == Answer::Cancel) return false;
  if (answer == Answer::No) return true;
  try {
    WriteMarkFile(ws_.MarkFile, ws_.Marks, ws_.Store.MatrixFileName, ws_.Texts.Memo1);
  } catch (const VelmoraError& e) {
    // The marks are still only in memory: say why and stay, rather than lose them.
    dialogs_.Error(e.what());
    return false;
  }
  return true;
}

void MainF::QuitClick() {
  if (ws_.Marks.MarksChanged && !SaveAlert()) return;
  host_.CloseMainWindow();
}

bool MainF::FormCloseQuery() {
  bool close = true;
  Guard([&] { close = !ws_.Marks.MarksChanged || SaveAlert(); });
  return close;
}

void MainF::ShowMarkStatistics() {
  DisplayState& d = ws_.Display;
  d.ShowMarkStats = !d.ShowMarkStats;
  CalcMarkStatistics(ws_.Marks, ws_.MarkStatistics);
  if (d.ShowMarkStats) ws_.Texts.MarkStatisticsVisible = true;
}

void MainF::MarkStatisticsOk() {
  Guard([&] {
    ws_.Texts.MarkStatisticsVisible = false;
    ws_.Display.ShowMarkStats = false;
    UpdateDisplay();
  });
}

}  // namespace velmora
