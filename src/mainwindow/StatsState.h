#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "electrograms/DataGrid.h"
#include "electrograms/ElgStatistics.h"
#include "maps/MapStatistics.h"

namespace velmora {

// The statistics window "EleF": its memo, which the interval and the map statistics write, and
// the figures behind them.
struct StatisticsWindow {
  bool Visible = false;
  std::vector<std::string> StatsMemo;
  EleStatsTable EleStats{};
  MapStatsState MapStats;
  int32_t NrAmplMarks = 0;  // slow-wave marks the last "Calc Amplitudes + Slopes" processed
};

// The "Data Pad" window and its grid.
struct DataPadWindow {
  bool Visible = false;
  DataGrid Grid;
};

// The electrode panel of "All Marks in One Electrogram".
struct ElectrodePanelState {
  bool Visible = false;
  int32_t AllMarksEle = 0;
};

struct StatsState {
  StatisticsWindow Statistics;
  DataPadWindow DataPad;
  ElectrodePanelState ElectrodePanel;
};

}  // namespace velmora
