/*
 * Measures how steeply an electrode's signal falls, estimates the noise of that slope, and finds
 * the steepest fall in a window of rows. SpansOf first turns the settings' times into row counts,
 * which SlopeColumn uses to compute slopes from running totals. The noise level comes from slopes
 * sampled over the whole recording, and NoiseLevels keeps it per electrode until the recording or
 * the spans change. FindSteepest takes that level from its caller, so it should be computed with
 * the same settings. Rows and electrodes count from 1, vector indexes from 0.
 */
#include "electrograms/AdaptiveDetector.h"

#include <algorithm>
#include <cmath>

#include "electrograms/AdaptiveSlope.h"
#include "recording/Constants.h"
#include "recording/Numeric.h"
#include "recording/SampleTime.h"

namespace velmora {

SlopeSpans SpansOf(const RecordingStore& store, const AdaptiveDetectorSettings& settings) {
  // At least one row, because the slope is divided by w; the wander span is in turn never shorter
  // than w.
  const int32_t w = std::max(RowsOfSpan(store, settings.SlopeSpan), 1);
  const int32_t wander = std::max(RowsOfSpan(store, settings.WanderSpan), w);
  return {w, wander};
}

void SlopeColumn(const RecordingStore& store, int32_t e, int32_t first, int32_t last, const SlopeSpans& spans,
                 std::vector<float>& out) {
  // Sized and zeroed before the early returns, so the caller can index the whole range even when
  // no slope is computed. A reversed range gives an empty column.
  out.assign(static_cast<std::size_t>(std::max(last - first + 1, 0)), 0.0F);
  const int32_t rows = RowsWritten(store);
  if (e < 1 || e > MaxChannels || out.empty()) return;
  // With 100 rows and w = 4, only rows 5..96 have w rows on both sides.
  const int32_t from = std::max(first, spans.Slope + 1);
  const int32_t to = std::min(last, rows - spans.Slope);
  if (from > to) return;
  // Sums of the rows lo..hi from a running total: whole numbers, exact in a double.
  const int32_t lo = std::max(from - spans.Wander, 1);
  const int32_t hi = std::min(to + spans.Wander, rows);
  // One entry more than there are rows: the leading 0 lets before(lo) work, and before(hi + 1) is
  // the sum of them all.
  std::vector<double> total(static_cast<std::size_t>(hi - lo + 2), 0.0);
  // The rows lie a kilobyte apart: ask for the one a few rows on before it is needed.
  constexpr int32_t prefetchRows = 16;
  for (int32_t r = lo; r <= hi; ++r) {
    if (r + prefetchRows <= hi)
      __builtin_prefetch(&store.ElgData[static_cast<std::size_t>(r + prefetchRows - 1) * MaxChannels +
                                        static_cast<std::size_t>(e - 1)]);
    total[static_cast<std::size_t>(r - lo + 1)] = total[static_cast<std::size_t>(r - lo)] + store.Elg(r, e);
  }
  auto before = [&](int32_t r) { return total[static_cast<std::size_t>(r - lo)]; };  // rows lo..r-1
  const double perRow = PerSlopeRow(spans);
  for (int32_t t = from; t <= to; ++t) {
    const int32_t wt = WanderRowsAt(spans, t, rows);
    // For t = 10 and w = 2 this is rows 11 and 12 less rows 8 and 9; row t itself is in neither
    // sum.
    const double nearDiff =
        (before(t + spans.Slope + 1) - before(t + 1)) - (before(t) - before(t - spans.Slope));
    const double farDiff = (before(t + wt + 1) - before(t + 1)) - (before(t) - before(t - wt));
    out[static_cast<std::size_t>(t - first)] = SlopeValue(nearDiff, farDiff, perRow, WanderShare(spans, wt));
  }
}

// Works in place: the samples are reordered and then overwritten by their deviations, so the
// caller's vector is used up. Samples 1, 2, 3, 4, 100 have median 3 and median deviation 1, giving
// 1.4826; the outlier hardly matters. An even count takes the lower middle value.
double NoiseLevelOfSamples(std::vector<float>& values) {
  if (values.empty()) return MinNoiseLevel;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>((values.size() - 1) / 2);
  std::nth_element(values.begin(), middle, values.end());
  const float median = *middle;
  for (float& v : values)
    v = std::abs(v - median);
  std::nth_element(values.begin(), middle, values.end());
  // A flat signal has deviation 0 and gets the minimum level instead.
  return std::max(1.4826 * *middle, MinNoiseLevel);
}

double NoiseLevelOf(const std::vector<float>& slope, const SlopeSpans& spans) {
  const auto rows = static_cast<int32_t>(slope.size());
  const SampledRows sampled = SampledRowsOf(rows, spans);
  std::vector<float> values;
  values.reserve(static_cast<std::size_t>(sampled.Count));
  for (int32_t k = 0; k < sampled.Count; ++k)
    values.push_back(slope[static_cast<std::size_t>(sampled.First + k * sampled.Stride - 1)]);
  return NoiseLevelOfSamples(values);
}

double NoiseLevel(const RecordingStore& store, int32_t e, const SlopeSpans& spans) {
  std::vector<float> slope;
  SlopeColumn(store, e, 1, RowsWritten(store), spans, slope);
  return NoiseLevelOf(slope, spans);
}

double NoiseLevels::Of(const RecordingStore& store, int32_t e, const SlopeSpans& spans) {
  const int32_t rows = RowsWritten(store);
  // Any difference drops all the levels at once. The generation is compared as well because a load
  // can refill the same store with the same number of rows.
  if (store_ != &store || generation_ != store.ElgGeneration || rows_ != rows || !(spans_ == spans)) {
    store_ = &store;
    generation_ = store.ElgGeneration;
    rows_ = rows;
    spans_ = spans;
    known_.fill(false);
  }
  if (e < 1 || e > MaxChannels) return MinNoiseLevel;
  const auto i = static_cast<std::size_t>(e);
  if (!known_[i]) {
    level_[i] = NoiseLevel(store, e, spans);
    known_[i] = true;
  }
  return level_[i];
}

double FindSteepest(const RecordingStore& store, int32_t e, int32_t first, int32_t last,
                    const AdaptiveDetectorSettings& settings, double noiseLevel) {
  const SlopeSpans spans = SpansOf(store, settings);
  const int32_t rows = RowsWritten(store);
  const int32_t lowest = spans.Slope + 1;
  const int32_t highest = rows - spans.Slope;
  first = std::max(first, lowest);
  last = std::min(last, highest);
  if (first > last) return -1;
  // A downstroke the window cuts is followed outside it for up to two slope spans each way.
  const int32_t reach = 2 * spans.Slope;
  const int32_t from = std::max(first - reach, lowest);
  const int32_t to = std::min(last + reach, highest);
  std::vector<float> slope;
  SlopeColumn(store, e, from, to, spans, slope);
  auto at = [&](int32_t t) { return slope[static_cast<std::size_t>(t - from)]; };
  int32_t best = first;
  for (int32_t t = first + 1; t <= last; ++t) {
    // The strict comparison keeps the earliest of equally deep rows.
    if (at(t) < at(best)) best = t;
  }
  // Only a minimum on the window's edge is followed outwards, and only while the slope gets
  // strictly deeper. With w = 4, a window from row 100 is followed back to row 92 at most.
  if (best == first) {
    while (best > from && at(best - 1) < at(best))
      --best;
  }
  if (best == last) {
    while (best < to && at(best + 1) < at(best))
      ++best;
  }
  // Downstrokes are negative, so with threshold 5 and noise level 2 the slope must lie below -10;
  // exactly -10 is not enough.
  if (!(at(best) < -settings.Threshold * noiseLevel)) return -1;
  // At the end of the computed slopes one neighbour is missing, so the row is returned unrefined.
  if (best == from || best == to) return best;
  return best + ParabolaOffset(at(best - 1), at(best), at(best + 1));
}

int32_t SpreadHalfWidth(const AdaptiveDetectorSettings& settings, double spacingMm) {
  const double spacing = spacingMm > 0 ? spacingMm : 4.0;
  const double speed = std::max(settings.SlowestSpeed, 1);
  // Millimetres over mm/s, times 1000 for ms: 4 mm at 20 mm/s gives 200 ms. The speed's floor of 1
  // above prevents a division by zero.
  return Round(spacing / speed * 1000);
}

}  // namespace velmora
