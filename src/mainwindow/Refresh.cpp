#include "mainwindow/Refresh.h"

#include <initializer_list>
#include <utility>

namespace velmora {
namespace {

// Checks the item whose code equals `value`, unchecks the others.
void CheckOne(MenuModel& menu, std::initializer_list<std::pair<MenuId, int>> items, int value) {
  for (const auto& [id, code] : items)
    menu.Item(id).Checked = code == value;
}

}  // namespace

void UpdateStatusBar(Workspace& ws) {
  const RecordingStore& s = ws.Store;
  StatusBar& bar = ws.Status;
  bar.FileNameLabel = FileNamePart(s.InputKind == 3 ? s.NIFileName : s.ElgFileName);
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
  ws.Panels.TitleBarA.TileHint = ws.Display.TileOn ? "Tile one display" : "Tile two displays";
}

void UpdateChecks(Workspace& ws) {
  MenuModel& menu = ws.Menu;
  for (int i = 1; i <= NrRecentFiles; ++i)
    menu.Item(RecentEntry(i)).Caption = ws.Recent.RecentName[i];
  const DisplayState& d = ws.Display;
  CheckOne(menu,
           {{MenuId::ATimeMap, 0},
            {MenuId::AElectrodeMap, 2},
            {MenuId::ACountMap, 1},
            {MenuId::AIntervalMap, 3},
            {MenuId::AAmplitude, 4},
            {MenuId::ASlope, 5}},
           d.MapKindA);
  CheckOne(menu,
           {{MenuId::BTimeMap, 0},
            {MenuId::BElectrodeMap, 2},
            {MenuId::BCountMap, 1},
            {MenuId::BIntervalMap, 3},
            {MenuId::BAmplitude, 4},
            {MenuId::BSlope, 5}},
           d.MapKindB);
  CheckOne(menu, {{MenuId::ASlowWave, 1}, {MenuId::ASpike, 2}, {MenuId::AMarkType3, 3}}, d.DspMarkType[1]);
  CheckOne(menu, {{MenuId::BSlowWave, 1}, {MenuId::BSpike, 2}, {MenuId::BMarkType3, 3}}, d.DspMarkType[2]);
  menu.Item(MenuId::ShowWaveStatistics).Checked = ws.Waves.WaveStatsShown;
  menu.Item(MenuId::ShowAmplitudeSlope).Checked = ws.Elg.ShowAmplitudes;
  menu.Item(MenuId::AAnalyse).Checked = d.AnalyseOn;
  menu.Item(MenuId::ShowSWandSpikes).Checked = ws.Maps.ShowSWandSpikes;
  menu.Item(MenuId::UndoDeletedMarks).Enabled = ws.Marks.NrUndoMarks > 0;
}

void SetSamplingFrequencyCaption(Workspace& ws) {
  ws.Menu.Item(MenuId::SamplingFrequency).Caption =
      "Sampling Frequency (" + std::to_string(ws.Store.SamplingF) + " Hz)";
}

}  // namespace velmora
