/*
 * Smooths ElgData in place with a forward-looking moving mean. PartToSmooth picks channels and
 * rows from what the load recorded, and SmoothChannels clamps them, then slides a running sum
 * along a copy of each channel. The store's block sums are rebuilt last, since they must match the
 * changed rows.
 */
#include "recording/Smoothing.h"

#include <algorithm>
#include <string>
#include <vector>

#include "recording/Constants.h"
#include "recording/Numeric.h"
#include "recording/SampleTime.h"

namespace velmora {
namespace {

constexpr int Width = 20;

bool IsImported(const RecordingStore& store) {
  // Relies on the order of InputKind: the text kinds and Edf follow NIText, while None, E00 and
  // M00 precede it.
  return store.InputKind >= InputKind::NIText;
}

}  // namespace

SmoothedPart PartToSmooth(const RecordingStore& store) {
  if (IsImported(store))
    return {.FirstChannel = store.FirstLoadedChannel,
            .LastChannel = store.LastLoadedChannel,
            .Rows = RowsWritten(store)};
  return {.FirstChannel = 1, .LastChannel = store.NINrChannels, .Rows = RowsWritten(store)};
}

void SmoothChannels(RecordingStore& store, const SmoothedPart& part, Progress& progress) {
  const int32_t rows = std::clamp(part.Rows, 0, MaxElgRows);
  // May reach MaxChannels + 1, so an out-of-range part becomes an empty loop and the next clamp's
  // bounds stay ordered.
  const int firstChannel = std::clamp(part.FirstChannel, 1, MaxChannels + 1);
  const int lastChannel = std::clamp(part.LastChannel, firstChannel - 1, MaxChannels);
  progress.Begin("now smoothing signals ...", lastChannel - firstChannel + 1);
  // One channel's samples as they were before this pass; the mean reads these, not the ones
  // already replaced.
  std::vector<int32_t> x(static_cast<std::size_t>(rows));
  for (int c = firstChannel; c <= lastChannel; ++c) {
    progress.Step("smoothing ele nr = " + std::to_string(c));
    if (rows <= Width) continue;
    for (int32_t s = 0; s < rows; ++s)
      x[static_cast<std::size_t>(s)] = store.Value(c, s);
    // The window's sum moves on by one sample per step; 64 bits hold 20 values of any size.
    int64_t sum = 0;
    for (int32_t j = 1; j <= Width; ++j)
      sum += x[static_cast<std::size_t>(j)];
    for (int32_t s = 0; s <= rows - Width - 1; ++s) {
      store.Elg(s + 1, c) = Round(static_cast<double>(sum) / Width);
      // With 25 rows, s ends at 4 on samples 5..24; sample 25 doesn't exist, so the sum stops
      // moving.
      if (s + Width + 1 < rows)
        sum += x[static_cast<std::size_t>(s + Width + 1)] - x[static_cast<std::size_t>(s + 1)];
    }
  }
  // Also starts a new ElgGeneration, so results derived from the unsmoothed values are seen as
  // stale.
  SumAllBlocks(store, store.ElgSummedRows);
}

void SmoothChannels(RecordingStore& store, int channels, int32_t samples, Progress& progress) {
  SmoothChannels(store, {.FirstChannel = 1, .LastChannel = channels, .Rows = samples}, progress);
}

}  // namespace velmora
