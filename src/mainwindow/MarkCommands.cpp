#include "electrograms/MarkStatistics.h"
#include "mainwindow/IncomingRecording.h"
#include "mainwindow/MainF.h"
#include "recording/Errors.h"

namespace velmora {

void MainF::ReadOrCreateMarkFile(IncomingRecording& in) {
  const RecordingStore& s = in.Store;
  if (!FileExists(s.MarkFileName)) {
    try {
      CreateMarkFile(in.MarkFile, s, in.Memo);
    } catch (const VelmoraError& e) {
      // A recording in a read-only folder still opens; only its marks cannot be kept there.
      dialogs_.Error(e.what());
    }
    return;
  }
  ReadMarkFile(in.MarkFile, in.Marks, s.MarkFileName);
  in.Memo.push_back("reading.1." + s.MatrixFileName);
  in.Memo.push_back("reading.2." + s.MatrixFileName);
  ReadIncomingMatrix(in, " is not found!");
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
