#include "electrograms/Amplitudes.h"

#include <algorithm>
#include <cstdint>

namespace velmora {
namespace {

inline constexpr int32_t AmplitudeReach = 500;  // rows each side of the mark
inline constexpr int32_t FallSamples = 25;      // the fall is read over this many samples
inline constexpr int32_t FallStep = FallSamples - 1;

int32_t LastRow(const RecordingStore& store) {
  return std::min(store.SigLength, MaxElgRows);
}

bool GetsAmplitude(const MarkRecord& m, int32_t sigLength) {
  const int32_t e = MarkEleNr(m);
  return m.Type == 1 && 0 < m.Time && m.Time < sigLength && FirstWorkingElectrode <= e && e <= MaxChannels;
}

}  // namespace

SlowWaveTimes::SlowWaveTimes(const MarkTable& marks) {
  for (int k = 1; k <= marks.NrMarks; ++k) {
    const MarkRecord& m = marks[k];
    const int32_t e = MarkEleNr(m);
    if (m.Type == 1 && e >= 1 && e <= MaxChannels) times_[static_cast<std::size_t>(e)].push_back(m.Time);
  }
  for (std::vector<int32_t>& times : times_)
    std::sort(times.begin(), times.end());
}

int32_t SlowWaveTimes::Before(int32_t e, int32_t t) const {
  if (e < 1 || e > MaxChannels) return NoValue;
  const std::vector<int32_t>& times = times_[static_cast<std::size_t>(e)];
  const auto after = std::lower_bound(times.begin(), times.end(), t);
  return after == times.begin() ? NoValue : *(after - 1);
}

AmplSlopeRecord CalcMarkAmplitude(const RecordingStore& store, const SlowWaveTimes& slowWaves, int32_t e,
                                  int32_t t) {
  const int32_t last = LastRow(store);
  const int32_t first = std::max(t - AmplitudeReach, 1);
  const int32_t end = std::min(t + AmplitudeReach, last);
  AmplSlopeRecord a;
  a.EleNr = e;
  a.SlopeTime = NoValue;
  if (first > end) return a;
  // The column is strided in ElgData: copied once, it is scanned from the cache. The fall reads
  // FallStep rows past the window, where the recording has them.
  std::array<int32_t, 2 * AmplitudeReach + FallSamples> column;
  const int32_t readEnd = std::min(end + FallStep, last);
  for (int32_t r = first; r <= readEnd; ++r)
    column[static_cast<std::size_t>(r - first)] = store.Elg(r, e);
  // Start from the first row's value: a start below every possible sample would stay as the
  // maximum of a trace that lies entirely beneath it.
  a.MaxVal = a.MinVal = column[0];
  a.MaxTime = a.MinTime = first;
  // Two samples can lie further apart than a sample can hold (2147483647 above -2147483648), so
  // the fall is taken in 64 bits.
  int64_t fall = 0;
  for (int32_t r = first; r <= end; ++r) {
    const int32_t v = column[static_cast<std::size_t>(r - first)];
    if (v > a.MaxVal) {
      a.MaxVal = v;
      a.MaxTime = r;
    }
    if (v < a.MinVal) {
      a.MinVal = v;
      a.MinTime = r;
    }
    if (r + FallStep > readEnd) continue;
    const int64_t d = int64_t{column[static_cast<std::size_t>(r + FallStep - first)]} - v;
    if (d < fall) {
      fall = d;
      a.SlopeTime = r;
    }
  }
  a.Slope = (1000.0 / FallSamples) * (static_cast<double>(-fall) / UnitsPerMillivolt);
  const int32_t previous = slowWaves.Before(e, t);
  a.Interval = previous == NoValue ? NoValue : t - previous;
  return a;
}

int32_t CalcAmplitudes(const RecordingStore& store, MarkTable& marks) {
  std::array<AmplSlopeRecord, MaxMarks + 1>& table = *marks.AmplSlope;
  for (AmplSlopeRecord& record : table)
    record.EleNr = NoValue;
  const SlowWaveTimes slowWaves(marks);
  int32_t count = 0;
  for (int k = 1; k <= marks.NrMarks; ++k) {
    const MarkRecord& m = marks[k];
    if (!GetsAmplitude(m, store.SigLength)) continue;
    ++count;
    table[static_cast<std::size_t>(k)] = CalcMarkAmplitude(store, slowWaves, MarkEleNr(m), m.Time);
  }
  return count;
}

void FillAmplitudeGrid(const MarkTable& marks, const NumberFormat& format, DataGrid& grid) {
  grid.EnsureRows(DataGridRows);
  static constexpr const char* titles[] = {"signalnr", "Ampl", "MaxAmpl", "MinAmpl", "time"};
  for (int col = 1; col <= 5; ++col)
    grid.At(0, col) = titles[col - 1];
  int row = 0;
  for (int k = 1; k <= marks.NrMarks; ++k) {
    const MarkRecord& m = marks[k];
    const AmplSlopeRecord& a = (*marks.AmplSlope)[static_cast<std::size_t>(k)];
    if (m.Type != 1 || a.EleNr == NoValue) continue;
    grid.EnsureRows(++row + 1);
    grid.At(row, 1) = std::to_string(MarkEleNr(m));
    grid.At(row, 2) =
        FormatFixed((static_cast<double>(a.MaxVal) - a.MinVal) / UnitsPerMillivolt, 2, true, format);
    grid.At(row, 3) = std::to_string(a.MaxVal);
    grid.At(row, 4) = std::to_string(a.MinVal);
    grid.At(row, 5) = std::to_string(m.Time);
  }
  for (int r = row + 1; r < grid.RowCount(); ++r) {
    for (int col = 1; col <= 5; ++col)
      grid.At(r, col).clear();
  }
}

}  // namespace velmora
