/*
 * Copies workspace state into the status bar texts, hints and menu captions of the main window.
 * These are snapshots: a change of the state behind them shows up after the matching function is
 * called again.
 */
#include "mainwindow/Refresh.h"

#include "mainwindow/MenuCommands.h"

namespace velmora {

void UpdateStatusBar(Workspace& ws) {
  const RecordingStore& s = ws.Store;
  StatusBar& bar = ws.Status;
  bar.FileNameLabel = FileNamePart(RecordingFileName(s));
  bar.MatrixLabel = FileNamePart(s.MatrixFileName);
  bar.RefTime1 = " Reference: " + std::to_string(ws.Marks.RefTime) + " ms";
  bar.SigLengthLabel = " Signal: " + std::to_string(s.SigLength) + " ms";
  bar.AmplitudeLabel = " Amplf: " + FormatFixed(s.Amplification, 2, true, ws.Format);
}

void UpdateHints(Workspace& ws) {
  StatusBar& bar = ws.Status;
  bar.FileNameHint = ws.Store.ElgFileName;
  bar.MatrixHint = ws.Store.MatrixFileName;
  bar.SigLengthHint = "Total length of Signal";
  bar.RefTimeHint = "Ref electrode =" + std::to_string(ws.Marks.RefElectrode);
  bar.MapHint = "Display Activation Time Map";
  bar.EleHint = "Display Electrograms";
  bar.WavHint = "Display Wave Map";
  // The hint names what a click will do, the opposite of the present state: while two displays are
  // tiled it offers one.
  ws.Display.A().Bar.TileHint = ws.Display.TileOn ? "Tile one display" : "Tile two displays";
}

void UpdateChecks(Workspace& ws) {
  MenuModel& menu = ws.Menu;
  // Recent names are counted from 1 to NrRecentFiles inclusive, so the loop does not start at
  // index 0.
  for (int i = 1; i <= NrRecentFiles; ++i)
    menu.Item(RecentEntry(i)).Caption = ws.Recent.RecentName[i];
  ApplyMenuRules(ws, menu);
}

void SetSamplingFrequencyCaption(Workspace& ws) {
  ws.Menu.Item(MenuId::SamplingFrequency).Caption =
      "Sampling Frequency (" + std::to_string(ws.Store.SamplingF) + " Hz)";
}

}  // namespace velmora
