#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "electrograms/DrawingLayer.h"
#include "electrograms/ElgLayout.h"
#include "electrograms/ElgPainter.h"
#include "electrograms/ElgSettings.h"
#include "electrograms/MarkTable.h"

namespace velmora {

// The analyse view has this many traces.
inline constexpr int32_t AnalyseTraces = 5;

struct AnalyseViewResult {
  ElgLayout Layout;
  double ElgSD = 0;  // of the electrode shown, over the first WinTime rows
  // For the memo: the standard deviation line, then the row of every event flagged.
  std::vector<std::string> MemoLines;
};

// The differentiated signal at row r for the view, 0 where r - d or r + d lies outside the rows
// the recording holds. In 64 bits, as the detector takes it.
int64_t ShownDiffValue(const RecordingStore& store, int32_t e, int32_t r, int32_t d);

// Display A's analyse view of the electrode of trace 1: the electrogram on trace 1 with its marks
// and a line through every event (a sample more than 3 standard deviations below the trace's mean,
// at least 1000 rows after the event before), its differentiated signal on trace 2, and the red
// line of the level automatic slow-wave marking uses. `in.Traces.NrTraces` must be AnalyseTraces.
AnalyseViewResult DrawAnalyseView(DrawingLayer& dsp, const ElgPaintInput& in,
                                  const DetectorSettings& detector, MarkTable& marks);

}  // namespace velmora
