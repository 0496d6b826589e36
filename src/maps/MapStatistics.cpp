/*
 * Gathers the valid values of a map into one list, reduces them to count, mean, spread and
 * extremes, and writes these as memo lines. CalcMapStats runs the sequence and keeps the list, the
 * set number and the results in MapStatsState. When arrows are plotted, their speeds replace the
 * map's values in the list, so the figures shown at the end are those of the speeds.
 */
#include "maps/MapStatistics.h"

#include <cmath>

#include "maps/Velocities.h"

namespace velmora {
namespace {

// Compares exactly, without rounding: a real value merely close to one of the two markers still
// counts.
bool IsValue(double v) {
  return v != NoValue && v != ExcludedValue;
}

double SetValue(const MapCell& cell, int32_t set) {
  if (set == 2) return cell.Amplitude;
  if (set == 3) return cell.Slope;
  return cell.Value;
}

const char* MapTitle(MapKind kind) {
  switch (kind) {
    case MapKind::Time:
      return "Times";
    case MapKind::Count:
      return "Count Map";
    case MapKind::Electrode:
      return "Electrodes";
    case MapKind::Interval:
      return "Intervals";
    case MapKind::Amplitude:
      return "Amplitudes";
    case MapKind::Slope:
      return "Slopes";
    default:
      return nullptr;
  }
}

}  // namespace

// Goes by grid position and ignores the Expanded flag, so cells filled by the expansion count like
// measured ones.
void FillHistoBuf(const MapBuf& map, const ElectrodeMatrix& matrix, int32_t set,
                  std::vector<double>& values) {
  values.clear();
  for (int col = 1; col <= MapCols(matrix); ++col) {
    for (int row = 1; row <= MapRows(matrix); ++row) {
      const double v = SetValue(map.Cell(col, row), set);
      if (IsValue(v)) values.push_back(v);
    }
  }
}

void FillCondVel(const VelBuf& vel, const ElectrodeMatrix& matrix, std::vector<double>& values) {
  values.clear();
  for (int col = 1; col <= MapCols(matrix); ++col) {
    for (int row = 1; row <= MapRows(matrix); ++row) {
      const double speed = vel.Cell(col, row).Speed;
      if (speed != NoValue) values.push_back(speed);
    }
  }
}

StatRecord CalcStats(const std::vector<double>& values) {
  StatRecord r;
  r.Min = 33000;
  r.Max = -33000;
  double sum = 0;
  for (const double v : values) {
    if (v < r.Min) r.Min = v;
    if (v > r.Max) r.Max = v;
    sum += v;
  }
  r.N = static_cast<int32_t>(values.size());
  // An empty list leaves here before the division by N, with N = 0 and Min and Max still at their
  // starting values.
  if (values.empty()) return r;
  r.Avg = sum / r.N;
  double squares = 0;
  for (const double v : values)
    squares += (r.Avg - v) * (r.Avg - v);
  // The mean must be complete before the squares are summed, hence two passes. Values 2, 4 and 6
  // give Avg 4, squares 8 and SD = sqrt(8 / 3), about 1.63.
  r.SD = std::sqrt(squares / r.N);
  return r;
}

void CalcMapStats(const MapStatsInput& in, MapStatsState& state, std::vector<std::string>& memo) {
  memo.clear();
  memo.emplace_back(" ");
  state.StatSet = 1;
  if (const char* title = MapTitle(in.MapKind)) memo.emplace_back(title);
  if (in.MapKind == MapKind::Amplitude) state.StatSet = 2;
  if (in.MapKind == MapKind::Slope) state.StatSet = 3;
  FillHistoBuf(in.Map, in.Matrix, state.StatSet, state.StatValues);
  // With no values the earlier result of this set stays stored; DisplayBasicStats looks at the
  // empty list and does not print it.
  if (!state.StatValues.empty())
    state.StatResult[static_cast<std::size_t>(state.StatSet)] = CalcStats(state.StatValues);
  if (in.PlotArrows) {
    // Speeds share slot 2 with the amplitudes, so on an amplitude map with arrows they overwrite
    // the amplitude result stored just above.
    state.StatSet = 2;
    FillCondVel(in.Vel, in.Matrix, state.StatValues);
    memo.emplace_back("Velocities");
    if (in.CountGaps) {
      const VelocityCounts c = CountVelocities(in.Vel, in.Matrix);
      memo.push_back("Arrows: " + std::to_string(c.Arrows) + ", without: " + std::to_string(c.Missing()));
      memo.push_back("(too few neighbours " + std::to_string(c.FewNeighbours) + ", poor fit " +
                     std::to_string(c.PoorFit) + ", pacemaker " + std::to_string(c.Pacemaker) +
                     ", collision " + std::to_string(c.Collision) + ")");
    }
    if (!state.StatValues.empty()) state.StatResult[2] = CalcStats(state.StatValues);
  }
  // Shows whichever set was filled last. If arrows are plotted but none has a speed, no figures
  // appear, even when the map itself had values.
  DisplayBasicStats(state, in.Format, memo);
}

void DisplayBasicStats(const MapStatsState& state, const NumberFormat& format,
                       std::vector<std::string>& memo) {
  if (state.StatValues.empty()) return;
  const StatRecord& r = state.StatResult[static_cast<std::size_t>(state.StatSet)];
  memo.emplace_back(" ");
  memo.push_back("N = " + std::to_string(r.N));
  memo.push_back("Avg = " + FormatFixed(r.Avg, 2, true, format));
  memo.push_back("SD = " + FormatFixed(r.SD, 2, true, format));
  memo.push_back("Max= " + FormatFixed(r.Max, 2, true, format));
  memo.push_back("Min= " + FormatFixed(r.Min, 2, true, format));
}

}  // namespace velmora
