/*
 * Computes one map into the shared MapBuf. CalcMap first resets the cells of the placed
 * electrodes, then runs the calculation for the requested kind; the mark-based kinds walk each
 * electrode's marks through the index. That order matters, because the time map keeps its minimum
 * and the count map its sum in the cell itself. Only the time map returns totals.
 */
#include "maps/MapCalc.h"

#include <algorithm>

namespace velmora {
namespace {

inline constexpr int32_t NoMapMin = 3333333;

// Both ends included; 64-bit so that a window near the int32 limit does not wrap.
struct Window {
  int64_t Beg;
  int64_t End;
  bool Holds(int64_t t) const { return Beg <= t && t <= End; }
};

// One operand is widened before the addition, so the sum is 64-bit. A start of 1000 and a length
// of 500 hold 1000 to 1500.
Window WindowOf(const MapInput& input) {
  return {input.MapBegTime, static_cast<int64_t>(input.MapBegTime) + input.MapWinTime};
}

// The caller must have checked HasMapCell for e, since Cell does no bounds check of its own.
MapCell& CellOf(MapBuf& map, const ElectrodeMatrix& matrix, int e) {
  return map.Cell(matrix.MatrixCol[e], matrix.MatrixRow[e]);
}

// Electrodes sharing a cell reset it more than once, which is harmless only while no value has
// been computed yet. Velocity is left alone because the velocity map overwrites it for every
// placed electrode.
void ResetCells(const ElectrodeMatrix& matrix, MapKind mapKind, MapBuf& map) {
  for (int e = 1; e <= MaxChannels; ++e) {
    if (!HasMapCell(matrix, e)) continue;
    MapCell& cell = CellOf(map, matrix, e);
    // Counting increments the cell, so it has to start at 0; NoValue would otherwise become part
    // of the sum.
    if (mapKind == MapKind::Count) {
      cell.Value = 0;
    } else if (!cell.Expanded && cell.Value != ExcludedValue) {
      // Expanded cells keep their values until the expansion is removed.
      cell.Value = NoValue;
      cell.Amplitude = NoValue;
      cell.Slope = NoValue;
    }
  }
}

// A mark counts for the time, interval, amplitude and slope maps when it lies in the window and
// not before the reference time.
bool InTimedWindow(const MarkRecord& m, const MapInput& input, const Window& window) {
  return m.Time >= input.RefTime && window.Holds(m.Time);
}

TimeMapTotals CalcTimeMap(const MarkTable& marks, const MarksByElectrode& index,
                          const ElectrodeMatrix& matrix, const MapInput& input, MapBuf& map) {
  const Window window = WindowOf(input);
  TimeMapTotals totals{NoMapMin, 0};
  for (int e = 1; e <= MaxChannels; ++e) {
    if (!HasMapCell(matrix, e)) continue;
    MapCell& cell = CellOf(map, matrix, e);
    for (const int32_t k : index.Slots(e)) {
      const MarkRecord& m = marks[k];
      if (m.Shown != 1 || !InTimedWindow(m, input, window)) continue;
      // With ShowSWandSpikes set, types 1 and 2 compete for the same minimum and input.MarkType is
      // ignored.
      const bool typeMatches =
          input.ShowSWandSpikes ? (m.Type == 1 || m.Type == 2) : m.Type == TypeCode(input.MarkType);
      if (!typeMatches) continue;
      const auto v = static_cast<int32_t>(static_cast<int64_t>(m.Time) - input.RefTime);
      // The earliest mark wins whatever the table order, and every lowering is counted: relative
      // times 80, 50, 60 in an empty cell leave Value 50 and add 2 to MapCount.
      if (cell.Value == NoValue || cell.Value > v) {
        cell.Value = v;
        ++totals.MapCount;
        totals.ColorBase = std::min(totals.ColorBase, v);
      }
    }
  }
  return totals;
}

// Takes the earliest matching mark in the window and its predecessor, which may lie before the
// window. With RefTime 0, a window of 1000 to 2000 and marks at 900, 1400 and 1900, the cell gets
// 1400 - 900 = 500.
void CalcIntervalMap(const MarkTable& marks, const MarksByElectrode& index, const ElectrodeMatrix& matrix,
                     const MapInput& input, MapBuf& map) {
  const Window window = WindowOf(input);
  for (int e = 1; e <= MaxChannels; ++e) {
    if (!HasMapCell(matrix, e)) continue;
    std::optional<int32_t> first;
    for (const int32_t k : index.Slots(e)) {
      const MarkRecord& m = marks[k];
      if (m.Type == TypeCode(input.MarkType) && InTimedWindow(m, input, window) &&
          (!first || m.Time < *first)) {
        first = m.Time;
      }
    }
    if (!first) continue;
    const int32_t previous = PrevMarkTime(marks, index, e, TypeCode(input.MarkType), *first);
    // Without an earlier mark there is no interval, and the cell keeps what the reset left.
    if (previous == NoValue) continue;
    const int64_t interval = static_cast<int64_t>(*first) - previous;
    // An interval equal to MaxIntervalVal is still accepted.
    const bool tooLong = input.LimitIntervals && interval > input.MaxIntervalVal;
    CellOf(map, matrix, e).Value = tooLong ? NoValue : static_cast<int32_t>(interval);
  }
}

// Amplitude (mV) or slope of the slow-wave marks in the window; a later mark in table order wins.
void CalcAmplSlopeMap(const MarkTable& marks, const MarksByElectrode& index, const ElectrodeMatrix& matrix,
                      const MapInput& input, MapBuf& map) {
  if (input.MarkType != MarkType::SlowWave) return;
  const Window window = WindowOf(input);
  for (int e = 1; e <= MaxChannels; ++e) {
    if (!HasMapCell(matrix, e)) continue;
    MapCell& cell = CellOf(map, matrix, e);
    for (const int32_t k : index.Slots(e)) {
      const MarkRecord& m = marks[k];
      // AmplSlope runs parallel to the mark table: the same slot number k addresses both.
      const AmplSlopeRecord& a = (*marks.AmplSlope)[static_cast<std::size_t>(k)];
      if (m.Type != 1 || !InTimedWindow(m, input, window) || a.EleNr == NoValue) continue;
      if (input.MapKind == MapKind::Amplitude) {
        // Subtracting in double avoids integer overflow; MaxVal 1000 and MinVal 253 give 1.0.
        cell.Amplitude = (static_cast<double>(a.MaxVal) - a.MinVal) / 747.0;
      } else {
        cell.Slope = a.Slope;
      }
    }
  }
}

// The count map compares the window with the time relative to RefTime and keeps marks before it.
void CalcCountMap(const MarkTable& marks, const MarksByElectrode& index, const ElectrodeMatrix& matrix,
                  const MapInput& input, MapBuf& map) {
  const Window window = WindowOf(input);
  for (int e = 1; e <= MaxChannels; ++e) {
    if (!HasMapCell(matrix, e)) continue;
    MapCell& cell = CellOf(map, matrix, e);
    for (const int32_t k : index.Slots(e)) {
      const MarkRecord& m = marks[k];
      // The shift by RefTime comes before the window test: with RefTime 5000 and a window of 0 to
      // 1000, a mark at 5400 is tested as 400 and counted.
      if (m.Type == TypeCode(input.MarkType) && window.Holds(static_cast<int64_t>(m.Time) - input.RefTime))
        ++cell.Value;
    }
  }
}

}  // namespace

int32_t PrevMarkTime(const MarkTable& marks, const MarksByElectrode& index, int e, int32_t markType,
                     int32_t time) {
  int32_t previous = NoValue;
  bool found = false;
  for (const int32_t k : index.Slots(e)) {
    const MarkRecord& m = marks[k];
    // The strict comparison leaves out the mark at `time` itself and any duplicate of it. The
    // found flag lets the first match in whatever number NoValue is, and no table order is needed:
    // 100, 300, 200 before 300 gives 200.
    if (m.Type == markType && m.Time < time && (!found || m.Time > previous)) {
      previous = m.Time;
      found = true;
    }
  }
  return previous;
}

std::optional<TimeMapTotals> CalcMap(const MarkTable& marks, const MarksByElectrode& index,
                                     const ElectrodeMatrix& matrix, const VelBuf& vel, const MapInput& input,
                                     MapBuf& map) {
  ResetCells(matrix, input.MapKind, map);
  switch (input.MapKind) {
    case MapKind::Time:
      return CalcTimeMap(marks, index, matrix, input, map);
    case MapKind::Interval:
      CalcIntervalMap(marks, index, matrix, input, map);
      break;
    case MapKind::Electrode:
      // Ascending order lets the highest number win a shared cell, in agreement with
      // ElectrodeAtCell.
      for (int e = 1; e <= MaxChannels; ++e) {
        if (HasMapCell(matrix, e)) CellOf(map, matrix, e).Value = e;
      }
      break;
    case MapKind::Amplitude:
    case MapKind::Slope:
      CalcAmplSlopeMap(marks, index, matrix, input, map);
      break;
    case MapKind::Velocity:
      for (int e = 1; e <= MaxChannels; ++e) {
        if (HasMapCell(matrix, e)) {
          CellOf(map, matrix, e).Velocity = vel.Cell(matrix.MatrixCol[e], matrix.MatrixRow[e]).Speed;
        }
      }
      break;
    case MapKind::Count:
      CalcCountMap(marks, index, matrix, input, map);
      break;
    // Other kinds get the reset only.
    default:
      break;
  }
  return std::nullopt;
}

}  // namespace velmora
