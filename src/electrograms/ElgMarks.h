#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "electrograms/DrawingLayer.h"
#include "electrograms/ElgLayout.h"
#include "electrograms/ElgPainter.h"
#include "electrograms/ElgSettings.h"
#include "electrograms/MarkTable.h"
#include "recording/Constants.h"

namespace velmora {

// The slots of the marks of each electrode 1..256 in slot order, built in one pass over the table
// so nothing per trace or per mark has to scan all marks. Deleted marks (time NoValue) and marks
// on other electrode numbers are left out.
class ElgMarkIndex {
 public:
  explicit ElgMarkIndex(const MarkTable& marks);
  // Empty for an electrode outside 1..256.
  std::span<const int32_t> Of(int32_t electrode) const;

 private:
  std::array<int32_t, MaxChannels + 2> start_{};  // [1..257]: slots of e at start_[e]..start_[e + 1]
  std::vector<int32_t> slots_;
};

// Interval of every mark inside [begTime, begTime + winTime] to the latest earlier mark on its
// electrode: for a slow wave the latest earlier slow wave, for any other type the latest earlier
// mark of any type. NoValue for the others, and above the limit when intervals are limited.
void CalcMarkIntervals(MarkTable& marks, const ElgMarkIndex& markIndex, int32_t begTime, int32_t winTime,
                       const ElgDisplaySettings& settings);

// The marks of trace `trace` inside its sample window, as lines, labels and intervals.
void DrawTraceMarks(DrawingLayer& dsp, const ElgPaintInput& in, const ElgLayout& layout,
                    const MarkTable& marks, std::span<const int32_t> slots, int trace, int32_t electrode);

// The maximum, minimum and amplitude of the slow waves of trace `trace` inside the window;
// elgOffset is the mean the trace was drawn around.
void DrawTraceAmplitudes(DrawingLayer& dsp, const ElgPaintInput& in, const ElgLayout& layout,
                         const MarkTable& marks, std::span<const int32_t> slots, int trace, double elgOffset);

}  // namespace velmora
