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

// Samples per second of the recording in memory: SamplingF when it is not 1000, else 1000.
inline int32_t RowRate(const RecordingStore& store) {
  return store.SamplingFNot1000 && store.SamplingF > 0 ? store.SamplingF : 1000;
}

// The row that shows time `ms`: round(ms * rate / 1000), held in the int32 range.
inline int32_t RowOfTime(const RecordingStore& store, int64_t ms) {
  return Round(static_cast<double>(ms) * RowRate(store) / 1000);
}

// The time of row `row` in ms: round(row * 1000 / rate), held in the int32 range.
inline int32_t TimeOfRow(const RecordingStore& store, int64_t row) {
  return Round(static_cast<double>(row) * 1000 / RowRate(store));
}

// A span of `ms` milliseconds in rows, at least 0 (search widths, refractory periods).
inline int32_t RowsOfSpan(const RecordingStore& store, int64_t ms) {
  return std::max(RowOfTime(store, ms), 0);
}

// The rows of samples the recording holds, at most 65535. SigLength is in ms: at 1000 Hz it is the
// number of rows, at other rates the rows are its samples at SamplingF.
inline int32_t RowsHeld(const RecordingStore& store) {
  return std::clamp(RowOfTime(store, store.SigLength), 0, MaxElgRows);
}

}  // namespace velmora
