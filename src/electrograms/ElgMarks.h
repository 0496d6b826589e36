#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "electrograms/DrawingLayer.h"
#include "electrograms/ElgLayout.h"
#include "electrograms/ElgPainter.h"
#include "electrograms/ElgSettings.h"
#include "electrograms/MarkTable.h"
#include "recording/Constants.h"

namespace velmora {

// A mark as the electrogram drawing reads it, copied out of the mark table.
struct IndexedMark {
  int32_t Slot = 0;
  int32_t Time = 0;
  int32_t Interval = NoValue;  // AmplSlope[Slot].Interval, kept equal by CalcMarkIntervals
  int16_t Type = 0;
  int16_t Attribute = 0;
};

// The marks of each electrode 1..256 in slot order, copied in one pass over the table. Nothing per
// trace or per mark then scans all marks, and each trace reads its marks one after the other
// instead of picking them out of the whole table, a cache miss each. Deleted marks (time NoValue)
// and marks on other electrode numbers are left out.
class ElgMarkIndex {
 public:
  explicit ElgMarkIndex(const MarkTable& marks);
  // Empty for an electrode outside 1..256.
  std::span<const IndexedMark> Of(int32_t electrode) const;
  std::span<IndexedMark> Of(int32_t electrode);

 private:
  std::pair<std::size_t, std::size_t> Range(int32_t electrode) const;  // start and size

  std::array<int32_t, MaxChannels + 2> start_{};  // [1..257]: marks of e at start_[e]..start_[e + 1]
  std::vector<IndexedMark> marks_;
};

// Interval of every mark inside [begTime, begTime + winTime] to the latest earlier mark on its
// electrode: for a slow wave the latest earlier slow wave, for any other type the latest earlier
// mark of any type. NoValue for the others, and above the limit when intervals are limited.
// Written to the table and to the index.
void CalcMarkIntervals(MarkTable& marks, ElgMarkIndex& index, int32_t begTime, int32_t winTime,
                       const ElgDisplaySettings& settings);

// The marks of trace `trace` inside its sample window, as lines, labels and intervals.
void DrawTraceMarks(DrawingLayer& dsp, const ElgPaintInput& in, const ElgLayout& layout,
                    std::span<const IndexedMark> marks, int trace, int32_t electrode);

// The maximum, minimum and amplitude of the slow waves of trace `trace` inside the window;
// elgOffset is the mean the trace was drawn around.
void DrawTraceAmplitudes(DrawingLayer& dsp, const ElgPaintInput& in, const ElgLayout& layout,
                         const MarkTable& table, std::span<const IndexedMark> marks, int trace,
                         double elgOffset);

}  // namespace velmora
