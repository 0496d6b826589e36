#pragma once

#include <cstdint>
#include <optional>

#include "electrograms/MarkTable.h"
#include "maps/MapBuf.h"
#include "maps/MapKind.h"
#include "maps/MarksByElectrode.h"
#include "maps/VelBuf.h"
#include "recording/ElectrodeMatrix.h"

namespace velmora {

// What one map computation reads besides the tables: the window and kind of the display being
// drawn and the settings that shape the values.
struct MapInput {
  int32_t MapBegTime = 0;
  int32_t MapWinTime = 0;
  velmora::MapKind MapKind = velmora::MapKind::Time;
  velmora::MarkType MarkType = velmora::MarkType::SlowWave;  // DspMarkType of the display being drawn
  int32_t RefTime = 0;
  bool ShowSWandSpikes = false;
  bool LimitIntervals = false;
  int32_t MaxIntervalVal = 0;
};

// What a time map leaves for the colour scale and the exports.
struct TimeMapTotals {
  int32_t ColorBase = 0;  // smallest value, 3333333 when the map is empty
  int32_t MapCount = 0;   // cell updates
};

// Fills the cells of every electrode that has one for input.MapKind. `index` is built from `marks`;
// `vel` feeds the velocity map. Returns the totals for a time map, nothing for the other kinds.
std::optional<TimeMapTotals> CalcMap(const MarkTable& marks, const MarksByElectrode& index,
                                     const ElectrodeMatrix& matrix, const VelBuf& vel, const MapInput& input,
                                     MapBuf& map);

// Largest time of the marks of `markType` on electrode e before `time`, or NoValue.
int32_t PrevMarkTime(const MarkTable& marks, const MarksByElectrode& index, int e, int32_t markType,
                     int32_t time);

}  // namespace velmora
