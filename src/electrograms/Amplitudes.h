#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "electrograms/DataGrid.h"
#include "electrograms/MarkTable.h"
#include "recording/Constants.h"
#include "recording/Numeric.h"
#include "recording/RecordingStore.h"

namespace velmora {

// Sample units per mV.
inline constexpr double UnitsPerMillivolt = 747.0;

// The amplitude, slope and interval of every slow-wave mark on electrodes 17..256 with
// 0 < Time < SigLength, in the table's AmplSlope records; the records of every other slot are
// emptied. Returns how many marks got a record (NrAmplMarks).
int32_t CalcAmplitudes(const RecordingStore& store, MarkTable& marks);

// The times of the slow-wave marks of each electrode, ascending, for the intervals.
class SlowWaveTimes {
 public:
  explicit SlowWaveTimes(const MarkTable& marks);
  // The latest slow-wave time of electrode e before t, or NoValue.
  int32_t Before(int32_t e, int32_t t) const;

 private:
  std::array<std::vector<int32_t>, MaxChannels + 1> times_;  // [1..256]
};

// The record of a mark on electrode e at time t (ms), from the rows of t - 500 .. t + 500 ms that
// lie in the recording; MaxTime, MinTime and SlopeTime are rows. The slope is the steepest fall
// over 24 ms in mV/s, read as a window of 25 ms (at 1000 Hz 25 samples); a trace that does not
// fall has Slope 0 and SlopeTime NoValue. The interval is the time since the
// latest earlier slow wave of the electrode.
AmplSlopeRecord CalcMarkAmplitude(const RecordingStore& store, const SlowWaveTimes& slowWaves, int32_t e,
                                  int32_t t);

// Columns 1..5 of the Data Pad: the titles, then one row per slow-wave mark with a record, in
// table order: electrode, amplitude in mV, largest and smallest value, time. Rows below the last
// are emptied in those columns.
void FillAmplitudeGrid(const MarkTable& marks, const NumberFormat& format, DataGrid& grid);

}  // namespace velmora
