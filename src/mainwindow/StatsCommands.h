#pragma once

#include "mainwindow/DisplayCommands.h"
#include "mainwindow/Ports.h"
#include "mainwindow/Workspace.h"

namespace velmora {

// The statistics window and the Data Pad: interval statistics of the traces, amplitudes and
// slopes of the slow waves, and the statistics of the map drawn last, which follow every map once
// switched on.
class StatsCommands {
 public:
  // Hooks the map statistics into the map updates of the displays.
  StatsCommands(Workspace& ws, Dialogs& dialogs, DisplayCommands& displays);
  ~StatsCommands();
  StatsCommands(const StatsCommands&) = delete;
  StatsCommands& operator=(const StatsCommands&) = delete;

  // "Spike Stats": the intervals between the marks of each trace in the electrogram window.
  void SpikeStats();
  // "Calc Amplitudes + Slopes".
  void CalcAmplitudesClick();
  // "Show Map Statistics": on from now on, and computed for the map drawn last.
  void ShowMapStatistics();
  // The statistics of a map just computed, of the kind the display being drawn shows.
  void CalcMapStatsOf(const MapBuf& map);

  // The statistics window's buttons.
  void StatisticsOk();
  void StatisticsSaveAsText();

  // "show Datapad" and the Data Pad's "Ok".
  void ShowDatapad();
  void DataPadOk();

 private:
  Workspace& ws_;
  Dialogs& dialogs_;
  DisplayCommands& displays_;
};

}  // namespace velmora
