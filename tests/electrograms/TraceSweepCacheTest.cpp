#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "electrograms/TraceSweep.h"

namespace velmora {
namespace {

// Rows 1..rows of the channels summed as a load does it, taking the store's next generation.
void Summed(RecordingStore& store, int32_t rows) {
  BeginBlockSums(store);
  SumChunkBlocks(store, 0, rows);
  EndBlockSums(store, rows);
}

std::vector<int32_t> SamplesOf(const TraceSweep& sweep) {
  const auto samples = sweep.Samples(0);
  return {samples.begin(), samples.end()};
}

// The second drawing of the same rows and traces takes the first's samples, which is seen by
// changing the rows behind the cache's back; a new load, other traces or other rows read afresh.
TEST(TraceSweepCache, KeepsTheSweepUntilTheLoadTheTracesOrTheRowsChange) {
  auto store = std::make_unique<RecordingStore>();
  for (int row = 1; row <= 600; ++row)
    store->Elg(row, 3) = row;
  Summed(*store, 600);
  TraceSweepCache cache;
  const RowRange rows{0, 600};
  const std::vector<int32_t> traces{3};
  const std::vector<int32_t> first = SamplesOf(cache.Of(*store, rows, false, true, traces));
  EXPECT_DOUBLE_EQ(cache.Of(*store, rows, false, true, traces).Mean(0), 300.5);

  store->Elg(1, 3) = -1;
  EXPECT_EQ(SamplesOf(cache.Of(*store, rows, false, true, traces)), first);
  EXPECT_EQ(SamplesOf(cache.Of(*store, rows, false, true, std::vector<int32_t>{3, 4}))[0], -1);
  store->Elg(1, 3) = -2;
  EXPECT_EQ(SamplesOf(cache.Of(*store, rows, false, true, traces))[0], -2);
  store->Elg(1, 3) = -3;
  EXPECT_EQ(SamplesOf(cache.Of(*store, RowRange{0, 599}, false, true, traces))[0], -3);
  store->Elg(1, 3) = -4;
  Summed(*store, 600);
  EXPECT_EQ(SamplesOf(cache.Of(*store, RowRange{0, 599}, false, true, traces))[0], -4);
}

// Data no load has summed may be written at any time, so its sweeps are never kept.
TEST(TraceSweepCache, KeepsNothingOfUnsummedData) {
  auto store = std::make_unique<RecordingStore>();
  TraceSweepCache cache;
  const std::vector<int32_t> traces{5};
  for (const int32_t v : {7, 8}) {
    store->Elg(1, 5) = v;
    EXPECT_EQ(SamplesOf(cache.Of(*store, RowRange{0, 10}, false, false, traces))[0], v);
  }
}

}  // namespace
}  // namespace velmora
