/*
 * Compares SumOfRows on a loaded store with a plain addition of the same rows. The store is filled
 * by hand, without a file, and loaded with and without smoothing; the ranges lie around multiples
 * of 256, at the last summed row and beyond it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

#include "recording/E00Reader.h"
#include "support/E00Fixture.h"

namespace velmora {
namespace {

class Silent : public Progress {
 public:
  void Begin(const std::string&, int) override {}
  void Step(const std::string&) override {}
};

// Row `first` is left out and `last` is included: 0, 1 adds row 1 alone, and a reversed range such
// as 500, 400 gives 0.
int64_t PlainSum(const RecordingStore& store, int channel, int32_t first, int32_t last) {
  int64_t sum = 0;
  for (int32_t row = first + 1; row <= last; ++row)
    sum += store.Elg(row, channel);
  return sum;
}

// A load of 1000 random frames fills rows 1..980 and sums them as it goes; rows past them hold
// what was there before, and sums reaching into them read them.
TEST(ElgBlockSums, SumsOfALoadedRecordingEqualThePlainSumsOverAnyRows) {
  RecordingStore& store = testing::SharedStore();
  store.NrOfFramesinFile = 1000;
  store.NrChanInFrame = 256;
  store.SampleBytes = 2;
  store.FrameBytes = 512;
  store.HeaderFrames = 8;
  std::mt19937 random(7);
  std::uniform_int_distribution<int> value(-32768, 32767);
  std::generate_n(store.SignalBuf.get(), 1001 * 256, [&] { return static_cast<int16_t>(value(random)); });
  // Fills 300 rows from row 981 on, enough for the range that runs to row 1200.
  std::generate_n(store.ElgData.get() + 980 * 256, 300 * 256, [&] { return value(random); });
  for (const bool smooth : {false, true}) {
    store.SmoothElectrograms = smooth;
    // Taken before the load, which must raise it by exactly one.
    const uint64_t generation = store.ElgGeneration;
    Silent progress;
    LoadAllElectrograms(store, progress);
    EXPECT_EQ(store.ElgSummedRows, 980);
    EXPECT_EQ(store.ElgGeneration, generation + 1);
    const struct {
      int32_t First, Last;
    } ranges[] = {{0, 0},     {0, 1},   {0, 255}, {0, 256},   {0, 257},   {255, 513},
                  {256, 512}, {3, 979}, {0, 980}, {979, 980}, {500, 400}, {900, 1200}};
    for (const auto& r : ranges) {
      for (const int channel : {1, 17, 256}) {
        EXPECT_EQ(SumOfRows(store, channel, r.First, r.Last), PlainSum(store, channel, r.First, r.Last))
            << "rows " << r.First << ".." << r.Last << ", channel " << channel
            << (smooth ? ", smoothed" : "");
      }
    }
  }
}

}  // namespace
}  // namespace velmora
