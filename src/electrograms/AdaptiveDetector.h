#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "electrograms/ElgSettings.h"
#include "recording/RecordingStore.h"

namespace velmora {

// The adaptive downstroke detector. Its signal is a slope: at row t, the mean of the w rows after t
// less the mean of the w rows before it,
//   S(t) = (sum x[t+1..t+w] - sum x[t-w..t-1]) / w,
// from which the slope of the wander, the same difference over the longer span W scaled to w, is
// taken off:
//   S(t) -= w(w+1) / (W(W+1)) * (sum x[t+1..t+W] - sum x[t-W..t-1]) / w.
// A straight base line gives exactly 0, a slowly bending one nearly so, while a downstroke much
// shorter than W keeps nearly its whole slope. Near the ends of the recording W shrinks to the
// rows there are; rows closer than w to an end have no slope (0). A downstroke gives a negative S.
//
// Each electrode's noise level is 1.4826 times the median absolute deviation of its S over the
// whole recording (the standard deviation for Gaussian noise, and hardly moved by the few rows a
// downstroke takes), never over the rows shown, so every window shows the same marks.

// The spans of the slope in rows of the recording in memory, from the settings' ms.
struct SlopeSpans {
  int32_t Slope = 1;   // w
  int32_t Wander = 1;  // W, at least w
  bool operator==(const SlopeSpans&) const = default;
};
SlopeSpans SpansOf(const RecordingStore& store, const AdaptiveDetectorSettings& settings);

// S at rows first..last of electrode e into out (out[0] for row first); rows outside 1..rows
// written, or closer than w to an end, give 0.
void SlopeColumn(const RecordingStore& store, int32_t e, int32_t first, int32_t last, const SlopeSpans& spans,
                 std::vector<float>& out);

// The noise level of a slope column of the whole recording (row 1 at index 0).
double NoiseLevelOf(const std::vector<float>& slope, const SlopeSpans& spans);

// The noise level of electrode e over the whole recording.
double NoiseLevel(const RecordingStore& store, int32_t e, const SlopeSpans& spans);

// Noise levels already computed, for the clicks and W: an electrode's level is computed once per
// recording and set of spans.
class NoiseLevels {
 public:
  double Of(const RecordingStore& store, int32_t e, const SlopeSpans& spans);

 private:
  // Which recording the levels are of: a load takes the next generation.
  const RecordingStore* store_ = nullptr;
  uint64_t generation_ = 0;
  int32_t rows_ = -1;
  SlopeSpans spans_;
  std::array<double, 257> level_{};
  std::array<bool, 257> known_{};
};

// The steepest downstroke of electrode e that reaches the threshold in rows first..last: the
// deepest S there, followed past the window's edge while S keeps falling, so that a downstroke the
// window cuts is marked at its steepest point. The row, refined between rows by the parabola
// through S at the row and its two neighbours, or a negative value when none reaches the level.
double FindSteepest(const RecordingStore& store, int32_t e, int32_t first, int32_t last,
                    const AdaptiveDetectorSettings& settings, double noiseLevel);

// The half width in ms of the window W searches around a marked neighbour's time: the time the
// slowest propagation allowed takes over the grid spacing (mm). Without a spacing, 4 mm.
int32_t SpreadHalfWidth(const AdaptiveDetectorSettings& settings, double spacingMm);

}  // namespace velmora
