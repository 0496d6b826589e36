#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "electrograms/ElgSettings.h"
#include "electrograms/MarkTable.h"
#include "recording/ElectrodeMatrix.h"
#include "recording/Numeric.h"

namespace velmora {

// Mean, spread and range of a list of values.
struct BasicStatistics {
  double Avg = 0;
  double StDev = 0;
  double Min = 1234567.0;
  double Max = -1234567.0;
};

// Over the values: Max starts at -1234567 and Min at 1234567, so an empty list keeps those.
// StDev is the sample standard deviation (divisor n - 1); a single value has no spread, so its
// StDev is 0 rather than the 0 / 0 of the formula.
BasicStatistics CalcStatistics(std::span<const double> values);

// The interval statistics of one electrode; EleNr NoValue marks an electrode without any.
struct EleStatRecord {
  double EleNr = NoValue;
  double Nr = 0;
  double Avg = 0;
  double StDev = 0;
  double Min = 0;
  double Max = 0;
  double Range = 0;
};
using EleStatsTable = std::array<EleStatRecord, 257>;  // [1..256]

// What the interval statistics read: the traces shown and the electrogram window.
struct IntervalStatsInput {
  const MarkTable& Marks;
  const TraceSelection& Traces;
  const ElectrodeMatrix& Matrix;
  int32_t BegTime = 0;
  int32_t WinTime = 0;
  NumberFormat Format{};
};

// The header line of the statistics memo.
inline constexpr const char* IntervalStatsHeader =
    " Ele:    Nr:     Avg:      StDev:       Min:      Max:      Range:  ";

// Appends the header and one line per trace to memo and fills stats for the electrodes of the
// traces. The intervals are those between neighbouring marks of any type in the window, every
// mark of the electrode counted however many there are.
void CalcIntervalStats(const IntervalStatsInput& in, std::vector<std::string>& memo, EleStatsTable& stats);

// The statistics as a TAB-separated text: the recording's path, the column titles, then one line
// per electrode with statistics.
std::string EleStatsText(const std::string& elgFileName, const EleStatsTable& stats,
                         const NumberFormat& format);

}  // namespace velmora
