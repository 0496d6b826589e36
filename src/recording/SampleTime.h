#pragma once

#include <algorithm>
#include <cstdint>

#include "recording/Constants.h"
#include "recording/Numeric.h"
#include "recording/RecordingStore.h"

namespace velmora {

// Times are whole ms from the start of the recording; the rows of ElgData are samples at the
// recording's rate (row r holds sample r - 1). At 1000 Hz a row is a ms. Every conversion between
// the two goes through these functions, so that marks, traces, pages and exports agree at any
// rate.

// Samples per second of rows kept at samplingF: samplingF when it is flagged as not 1000, else
// 1000.
inline int32_t RowRate(int32_t samplingF, bool samplingFNot1000) {
  return samplingFNot1000 && samplingF > 0 ? samplingF : 1000;
}

// Samples per second of the recording in memory.
inline int32_t RowRate(const RecordingStore& store) {
  return RowRate(store.SamplingF, store.SamplingFNot1000);
}

// The row that shows time `ms` at `rate` rows per second: round(ms * rate / 1000), held in the
// int32 range.
inline int32_t RowOfTime(int32_t rate, int64_t ms) {
  return Round(static_cast<double>(ms) * rate / 1000);
}

// The row that shows time `ms` in the recording in memory.
inline int32_t RowOfTime(const RecordingStore& store, int64_t ms) {
  return RowOfTime(RowRate(store), ms);
}

// Time `ms` in rows, not rounded: where a time lies between two rows.
inline double RowsOfTime(int32_t rate, double ms) {
  return ms * rate / 1000;
}

// The time of row `row` in ms: round(row * 1000 / rate), held in the int32 range.
inline int32_t TimeOfRow(const RecordingStore& store, int64_t row) {
  return Round(static_cast<double>(row) * 1000 / RowRate(store));
}

// The time in ms of a position between rows (a row and a fraction), rounded to whole ms.
inline int32_t TimeOfRowPosition(const RecordingStore& store, double row) {
  return Round(row * 1000 / RowRate(store));
}

// A span of `ms` milliseconds in rows, at least 0 (search widths, refractory periods).
inline int32_t RowsOfSpan(const RecordingStore& store, int64_t ms) {
  return std::max(RowOfTime(store, ms), 0);
}

// The rows of samples a recording of sigLength ms holds at `rate`, at most 65535. At 1000 Hz it is
// sigLength, at other rates the rows are its samples at that rate.
inline int32_t RowsHeld(int32_t rate, int32_t sigLength) {
  return std::clamp(RowOfTime(rate, sigLength), 0, MaxElgRows);
}

// The rows of samples the recording in memory holds.
inline int32_t RowsHeld(const RecordingStore& store) {
  return RowsHeld(RowRate(store), store.SigLength);
}

// The rows that hold samples of the recording: those held, cut to those the load filled from the
// file (an E00 load leaves the last 20 rows of its length as they were).
inline int32_t RowsWritten(const RecordingStore& store) {
  return std::clamp(store.LoadedRows, 0, RowsHeld(store));
}

}  // namespace velmora
