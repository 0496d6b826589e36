#include "electrograms/Amplitudes.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "recording/SampleTime.h"

namespace velmora {
namespace {

// The rows each side of a mark are those of this many ms; the steepest fall is read over
// FallMs, which at 1000 Hz are 24 rows, a window of 25 samples.
inline constexpr int32_t AmplitudeReachMs = 500;
inline constexpr int32_t FallMs = 24;
inline constexpr double FallWindowMs = 25;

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

// The search is for a strictly earlier time, so neither the mark itself nor a duplicate gives an
// interval of 0: with times 100, 300, 300 and t = 300 the answer is 100.
int32_t SlowWaveTimes::Before(int32_t e, int32_t t) const {
  if (e < 1 || e > MaxChannels) return NoValue;
  const std::vector<int32_t>& times = times_[static_cast<std::size_t>(e)];
  const auto after = std::lower_bound(times.begin(), times.end(), t);
  return after == times.begin() ? NoValue : *(after - 1);
}

AmplSlopeRecord CalcMarkAmplitude(const RecordingStore& store, const SlowWaveTimes& slowWaves, int32_t e,
                                  int32_t t) {
  // The mark's time and the reach around it are taken to rows at the recording's rate, so that
  // the extremes and the slope are read over the same ms at any rate.
  const int32_t last = RowsHeld(store);
  const int32_t row = RowOfTime(store, t);
  const int32_t reach = RowsOfSpan(store, AmplitudeReachMs);
  // FallMs in rows: a whole number at 1000, 500, 250 or 2000 Hz, 12.288 at 512 Hz. The fall is
  // read over exactly FallMs at every rate; where FallMs ends between two rows, the value there is
  // taken on the line between them. A window of whole rows would span 23.4375 ms at 512 Hz and
  // read a fall quicker than it as 2.4 % steeper than at 1000 Hz.
  const double fallRows = RowsOfTime(RowRate(store), FallMs);
  const int32_t fallWhole = static_cast<int32_t>(fallRows);
  const double fallPart = fallRows - fallWhole;
  const int32_t fallStep = fallWhole + (fallPart > 0 ? 1 : 0);
  const int32_t first = std::max(row - reach, 1);
  const int32_t end = std::min(row + reach, last);
  AmplSlopeRecord a;
  a.EleNr = e;
  a.SlopeTime = NoValue;
  if (first > end) return a;
  // The column is strided in ElgData: copied once, it is scanned from the cache. The fall reads
  // fallStep rows past the window, where the recording has them.
  const int32_t readEnd = std::min(end + fallStep, last);
  std::vector<int32_t> column(static_cast<std::size_t>(readEnd - first + 1));
  for (int32_t r = first; r <= readEnd; ++r)
    column[static_cast<std::size_t>(r - first)] = store.Elg(r, e);
  // Start from the first row's value: a start below every possible sample would stay as the
  // maximum of a trace that lies entirely beneath it.
  a.MaxVal = a.MinVal = column[0];
  a.MaxTime = a.MinTime = first;
  // Two samples can lie further apart than a sample can hold (2147483647 above -2147483648): the
  // fall is taken in double, which holds every such difference exactly.
  double fall = 0;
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
    if (r + fallStep > readEnd) continue;
    const double at = column[static_cast<std::size_t>(r + fallWhole - first)];
    double d = at - v;
    if (fallPart > 0) d += fallPart * (column[static_cast<std::size_t>(r + fallWhole + 1 - first)] - at);
    if (d < fall) {
      fall = d;
      a.SlopeTime = r;
    }
  }
  // The fall over FallMs is read as one over FallWindowMs: (1000 / 25) x the fall in mV. A trace
  // that does not fall reads 0, not -0.
  const double drop = fall < 0 ? -fall : 0;
  a.Slope = (1000.0 / FallWindowMs) * (drop / UnitsPerMillivolt);
  const int32_t previous = slowWaves.Before(e, t);
  a.Interval = previous == NoValue ? NoValue : t - previous;
  return a;
}

int32_t CalcAmplitudes(const RecordingStore& store, MarkTable& marks) {
  std::array<AmplSlopeRecord, MaxMarks + 1>& table = *marks.AmplSlope;
  // Clears the whole table, so that no record of an earlier run survives for a mark that no longer
  // qualifies.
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
  // Blanks what a longer earlier list left below the last row.
  for (int r = row + 1; r < grid.RowCount(); ++r) {
    for (int col = 1; col <= 5; ++col)
      grid.At(r, col).clear();
  }
}

}  // namespace velmora
