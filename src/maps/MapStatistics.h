#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "maps/MapBuf.h"
#include "maps/MapKind.h"
#include "maps/VelBuf.h"
#include "recording/ElectrodeMatrix.h"
#include "recording/Numeric.h"

namespace velmora {

// The figures of one value set.
struct StatRecord {
  int32_t N = 0;
  double Avg = 0;
  double SD = 0;
  double Max = 0;
  double Min = 0;
};

// The value sets of the map statistics: 1 the cells' Value field, 2 amplitudes or arrow speeds,
// 3 slopes. Each result stays until its set is computed again.
struct MapStatsState {
  std::vector<double> StatValues;          // the current set, one value per grid cell at most
  std::array<StatRecord, 4> StatResult{};  // [1..3]
  int32_t StatSet = 1;
};

// The values of set `set` from the map's cells of the grid positions; NoValue and ExcludedValue
// are missing values and left out.
void FillHistoBuf(const MapBuf& map, const ElectrodeMatrix& matrix, int32_t set, std::vector<double>& values);
// The speeds of the arrows of the grid positions.
void FillCondVel(const VelBuf& vel, const ElectrodeMatrix& matrix, std::vector<double>& values);
// N, mean, population standard deviation (divisor n) and the extremes of the values; Min starts at
// 33000 and Max at -33000, so values beyond those never replace them. Nothing for no values.
StatRecord CalcStats(const std::vector<double>& values);

// What the statistics of a map read.
struct MapStatsInput {
  const MapBuf& Map;
  const VelBuf& Vel;
  const ElectrodeMatrix& Matrix;
  velmora::MapKind MapKind = velmora::MapKind::Time;
  bool PlotArrows = false;
  NumberFormat Format{};
  // The adaptive fit also counts its arrows and the electrodes with a time but none, by reason.
  bool CountGaps = false;
};

// Rewrites the memo with the statistics of the map: a blank line, the map's title, "Velocities"
// when arrows are plotted (then the figures are the speeds'), and the figures of the set. With
// CountGaps the arrows and the electrodes without one follow "Velocities":
// "Arrows: 250, without: 6" and "(too few neighbours 1, poor fit 4, pacemaker 1, collision 0)".
void CalcMapStats(const MapStatsInput& in, MapStatsState& state, std::vector<std::string>& memo);

// The figures of the set shown, unless the set had no values.
void DisplayBasicStats(const MapStatsState& state, const NumberFormat& format,
                       std::vector<std::string>& memo);

}  // namespace velmora
