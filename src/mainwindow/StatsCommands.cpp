/*
 * Fills the statistics window and the Data Pad grid from the marks, traces and maps in the
 * workspace, and opens or closes both windows through their Visible flags. Results stay in
 * ws_.Stats, so one command can compute them and another save them. Map statistics are computed on
 * request and also through a callback that sits in ws_.MapUpdateSteps as long as this object
 * lives.
 */
#include "mainwindow/StatsCommands.h"

#include "electrograms/Amplitudes.h"
#include "electrograms/ElgStatistics.h"
#include "mainwindow/ExportFiles.h"
#include "maps/MapStatistics.h"
#include "recording/Files.h"

namespace velmora {

StatsCommands::StatsCommands(Workspace& ws, Dialogs& dialogs, DisplayCommands& displays)
    : ws_(ws), dialogs_(dialogs), displays_(displays) {
  ws_.MapUpdateSteps.CalcMapStats = [this](const MapBuf& map) { CalcMapStatsOf(map); };
}

StatsCommands::~StatsCommands() {
  // The hook captured `this`; left in place, a later map update would call a destroyed object.
  ws_.MapUpdateSteps.CalcMapStats = nullptr;
}

void StatsCommands::SpikeStats() {
  StatisticsWindow& window = ws_.Stats.Statistics;
  window.Visible = true;
  const IntervalStatsInput in{ws_.Marks,           ws_.Traces,          ws_.Matrix,
                              ws_.Display.BegTime, ws_.Display.WinTime, ws_.Format};
  CalcIntervalStats(in, window.StatsMemo, window.EleStats);
}

void StatsCommands::CalcAmplitudesClick() {
  StatisticsWindow& window = ws_.Stats.Statistics;
  window.NrAmplMarks = CalcAmplitudes(ws_.Store, ws_.Marks);
  dialogs_.Beep();
  // The grid takes its figures from the marks, so it has to follow CalcAmplitudes.
  FillAmplitudeGrid(ws_.Marks, ws_.Format, ws_.Stats.DataPad.Grid);
  window.Visible = true;
  // The amplitude and slope maps and the amplitude marks show the new figures.
  displays_.UpdateDisplay();
}

void StatsCommands::ShowMapStatistics() {
  ws_.Maps.ShowMapStats = true;
  ws_.Stats.Statistics.Visible = true;
  CalcMapStatsOf(ws_.Map);
}

void StatsCommands::CalcMapStatsOf(const MapBuf& map) {
  StatisticsWindow& window = ws_.Stats.Statistics;
  // Just the map comes from the caller: velocities, matrix and map kind are read from the
  // workspace and must already belong to that map.
  const MapStatsInput in{map,
                         ws_.Vel,
                         ws_.Matrix,
                         ws_.Display.MapKind,
                         ws_.Maps.PlotArrows,
                         ws_.Format,
                         ws_.Maps.VelocityMethod == VelMethod::Adaptive};
  CalcMapStats(in, window.MapStats, window.StatsMemo);
}

void StatsCommands::StatisticsOk() {
  ws_.Stats.Statistics.Visible = false;
  displays_.UpdateDisplay();
}

void StatsCommands::StatisticsSaveAsText() {
  const std::optional<std::string> path = ChooseTextFile(ws_, dialogs_, "save as text", "");
  if (!path) return;
  // The file gets the EleStats table that SpikeStats fills, not the text of the memo.
  WriteFileAtomic(*path, EleStatsText(ws_.Store.ElgFileName, ws_.Stats.Statistics.EleStats, ws_.Format));
}

void StatsCommands::ShowDatapad() {
  ws_.Stats.DataPad.Visible = true;
  InitializeDataGrid(ws_.Stats.DataPad.Grid, ws_.Store.ElgFileName);
}

void StatsCommands::DataPadOk() {
  ws_.Stats.DataPad.Visible = false;
  displays_.UpdateDisplay();
}

}  // namespace velmora
