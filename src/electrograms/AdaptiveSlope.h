#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "electrograms/AdaptiveDetector.h"

namespace velmora {

// The pieces of the adaptive detector's slope and noise level that the one-electrode search and
// the pass over all electrodes share, so that both compute the very same numbers.

// A noise level below this many sample units is taken as this: a flat trace, or one that only
// steps by the last bit, has no noise to scale a threshold to.
inline constexpr double MinNoiseLevel = 0.25;

// The noise level is taken from at most this many rows of an electrode, spread evenly over the
// recording; the slope changes little from one row to the next, so more rows add little.
inline constexpr int32_t NoiseSampleRows = 8192;

// The wander span at row t: W, or less near an end so that it stays on the rows there are.
inline int32_t WanderRowsAt(const SlopeSpans& spans, int32_t t, int32_t rows) {
  return std::max(std::min({spans.Wander, t - 1, rows - t}), spans.Slope);
}

// What the wander's sum difference over W rows each side is scaled by before it is taken off the
// one over w rows: a straight line gives w(w+1) times its slope over w rows and W(W+1) over W.
inline double WanderShare(const SlopeSpans& spans, int32_t wanderRows) {
  return static_cast<double>(spans.Slope) * (spans.Slope + 1) /
         (static_cast<double>(wanderRows) * (wanderRows + 1));
}

// What a sum over the slope span is multiplied by to give its mean.
inline double PerSlopeRow(const SlopeSpans& spans) {
  return 1.0 / spans.Slope;
}

// The slope from the two sum differences (after less before), in sample units.
inline float SlopeValue(double nearDiff, double farDiff, double perRow, double share) {
  return static_cast<float>((nearDiff - share * farDiff) * perRow);
}

// The rows the noise level is taken from: First, First + Stride, ..., Count of them, among the rows
// that have a slope.
struct SampledRows {
  int32_t First = 0;
  int32_t Stride = 1;
  int32_t Count = 0;
};
inline SampledRows SampledRowsOf(int32_t rows, const SlopeSpans& spans) {
  const int32_t first = spans.Slope + 1;
  const int32_t last = rows - spans.Slope;
  if (first > last) return {first, 1, 0};
  const int32_t span = last - first + 1;
  const int32_t stride = (span + NoiseSampleRows - 1) / NoiseSampleRows;
  return {first, stride, (span + stride - 1) / stride};
}

// 1.4826 times the median absolute deviation from the median of the values (the lower middle one
// of an even count), at least MinNoiseLevel. The values are reordered.
double NoiseLevelOfSamples(std::vector<float>& values);

// Where the parabola through (-1, before), (0, at), (1, after) has its lowest point, within half
// a row; 0 when the three do not bend upward.
inline double ParabolaOffset(float before, float at, float after) {
  const double bend = double{before} - 2.0 * at + after;
  if (!(bend > 0)) return 0;
  return std::clamp(0.5 * (double{before} - after) / bend, -0.5, 0.5);
}

}  // namespace velmora
