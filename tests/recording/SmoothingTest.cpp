/*
 * Checks the smoothing that replaces a sample by the rounded mean of the 20 samples after it, and
 * the choice of which channels and rows get it. Most tests write small signals into a store
 * through Fill, run SmoothChannels on a channel count or a SmoothedPart, then read samples back
 * through Value and captions from a StepLog. Elg takes a row counted from 1 and then a channel,
 * while Value takes the channel first and a sample counted from 0, so Elg(2, 3) and Value(3, 1)
 * are the same cell.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "recording/Smoothing.h"
#include "support/E00Fixture.h"
#include "support/StepLog.h"

namespace velmora {
namespace {

using testing::StepLog;

// Channel c holds `values` from sample 0 on.
void Fill(RecordingStore& store, int channel, const std::vector<int32_t>& values) {
  // Rows past the end of the values keep what they held, so a test must fill as many rows as it
  // asks to have smoothed.
  for (std::size_t s = 0; s < values.size(); ++s)
    store.Elg(static_cast<int>(s) + 1, channel) = values[s];
}

// Sample 0 of a 21-sample channel becomes the mean of samples 1..20: halves go to the even neighbour.
TEST(SmoothChannelsTest, TheMeanOfTheTwentyFollowingSamplesRoundsHalvesToEven) {
  struct Case {
    int32_t Sum;
    int32_t Mean;
  };
  RecordingStore& store = testing::SharedStore();
  for (const Case& c : {Case{30, 2}, Case{50, 2}, Case{-30, -2}, Case{70, 4}, Case{31, 2}, Case{-50, -2}}) {
    SCOPED_TRACE(c.Sum);
    std::vector<int32_t> values(21, 0);
    // The window starts one sample later, so 999 must not enter the mean: with a sum of 30 it
    // would give 1029 / 20, about 51, instead of 2.
    values[0] = 999;
    values[1] = c.Sum;  // samples 2..20 are 0, so the window's sum is c.Sum
    Fill(store, 1, values);
    StepLog progress;
    SmoothChannels(store, 1, 21, progress);
    EXPECT_EQ(store.Value(1, 0), c.Mean);
    // None of these has 20 samples after it within the 21, so they keep their values.
    for (int s = 1; s <= 20; ++s)
      EXPECT_EQ(store.Value(1, s), values[static_cast<std::size_t>(s)]) << s;
  }
}

TEST(SmoothChannelsTest, TwentySamplesOrFewerStayAsTheyAre) {
  RecordingStore& store = testing::SharedStore();
  // With 20 samples even sample 0 has just 19 followers, one short of a window.
  std::vector<int32_t> values(20);
  for (int s = 0; s < 20; ++s)
    values[static_cast<std::size_t>(s)] = s * s;
  Fill(store, 1, values);
  StepLog progress;
  SmoothChannels(store, 1, 20, progress);
  for (int s = 0; s < 20; ++s)
    EXPECT_EQ(store.Value(1, s), s * s);
}

TEST(SmoothChannelsTest, EachSampleTakesTheMeanOfTheOriginalsNotOfTheSmoothed) {
  RecordingStore& store = testing::SharedStore();
  // The large steps make a window's sum pass the int32 range while each value still fits: the
  // highest is below 1333333832.
  std::vector<int32_t> values(100);
  for (int s = 0; s < 100; ++s)
    values[static_cast<std::size_t>(s)] = (s * 7919) % 1000 - 500 + (s % 3) * (2000000000 / 3);
  Fill(store, 3, values);
  StepLog progress;
  SmoothChannels(store, 3, 100, progress);
  for (int s = 0; s < 100; ++s) {
    // Sample 79 is the last with a whole window, samples 80 to 99.
    if (s > 100 - 21) {
      EXPECT_EQ(store.Value(3, s), values[static_cast<std::size_t>(s)]) << s;
      continue;
    }
    int64_t sum = 0;
    for (int j = s + 1; j <= s + 20; ++j)
      sum += values[static_cast<std::size_t>(j)];
    EXPECT_EQ(store.Value(3, s), static_cast<int32_t>(std::nearbyint(static_cast<double>(sum) / 20))) << s;
  }
}

TEST(SmoothChannelsTest, OnlyTheChannelsAskedForChangeAndEachIsReported) {
  RecordingStore& store = testing::SharedStore();
  for (int c = 1; c <= 3; ++c)
    Fill(store, c, std::vector<int32_t>(30, 0));
  // Row 2 is sample 1, inside the window of sample 0: 40 / 20 = 2. Channel 3 gets the same spike,
  // so smoothing one channel too many would show.
  store.Elg(2, 3) = 40;
  store.Elg(2, 2) = 40;
  StepLog progress;
  SmoothChannels(store, 2, 30, progress);
  EXPECT_EQ(store.Value(2, 0), 2);
  EXPECT_EQ(store.Value(3, 0), 0);
  EXPECT_EQ(progress.Maximum, 2);
  EXPECT_EQ(progress.Captions, (std::vector<std::string>{"now smoothing signals ...", "smoothing ele nr = 1",
                                                         "smoothing ele nr = 2"}));
}

// An import is smoothed on the channels and rows its load filled, an E00 recording on channels
// 1..NINrChannels over the rows its load wrote.
TEST(SmoothChannelsTest, ThePartSmoothedFollowsTheLoad) {
  struct Case {
    const char* Name;
    InputKind Kind;
    int32_t Rate;
    int32_t SigLength, LoadedRows, FirstLoaded, LastLoaded;
    SmoothedPart Part;
  };
  // The expected rows equal the smaller of SigLength * Rate / 1000 and LoadedRows: the cut E00
  // case gives 3000 * 500 / 1000 = 1500, while at 2000 Hz 3000 is held to 2979.
  for (const Case& c : {
           Case{"E00 at 1000 Hz", InputKind::M00, 1000, 3000, 2979, 1, 64, {1, 16, 2979}},
           Case{"E00 at 2000 Hz", InputKind::M00, 2000, 1500, 2979, 1, 64, {1, 16, 2979}},
           Case{"E00 cut to its length", InputKind::M00, 500, 3000, 2979, 1, 64, {1, 16, 1500}},
           Case{"NI", InputKind::NIText, 1000, 100, 100, 1, 64, {1, 64, 100}},
           Case{"Nashville at 250 Hz", InputKind::Nashville, 250, 3000, 750, 1, 48, {1, 48, 750}},
           Case{"EDF at 2000 Hz", InputKind::Edf, 2000, 3000, 6000, 17, 32, {17, 32, 6000}},
           Case{"Auckland at 30 Hz", InputKind::Auckland, 30, 29000, 870, 1, 3, {1, 3, 870}},
       }) {
    SCOPED_TRACE(c.Name);
    RecordingStore& store = testing::SharedStore();
    store.InputKind = c.Kind;
    store.SamplingF = c.Rate;
    store.SamplingFNot1000 = c.Rate != 1000;
    store.SigLength = c.SigLength;
    store.LoadedRows = c.LoadedRows;
    store.FirstLoadedChannel = c.FirstLoaded;
    store.LastLoadedChannel = c.LastLoaded;
    // Set for the imports too, whose last channel must still come from LastLoadedChannel.
    store.NINrChannels = 16;
    const SmoothedPart part = PartToSmooth(store);
    EXPECT_EQ(part.FirstChannel, c.Part.FirstChannel);
    EXPECT_EQ(part.LastChannel, c.Part.LastChannel);
    EXPECT_EQ(part.Rows, c.Part.Rows);
  }
}

TEST(SmoothChannelsTest, APartFromALaterChannelSmoothsAndReportsOnlyItsChannels) {
  RecordingStore& store = testing::SharedStore();
  // Channels 16 and 19 border the part and carry the same spike, so an error at either end changes
  // one of them.
  for (int c = 16; c <= 19; ++c) {
    Fill(store, c, std::vector<int32_t>(30, 0));
    store.Elg(2, c) = 40;
  }
  StepLog progress;
  SmoothChannels(store, {.FirstChannel = 17, .LastChannel = 18, .Rows = 30}, progress);
  EXPECT_EQ(store.Value(16, 0), 0);
  EXPECT_EQ(store.Value(17, 0), 2);
  EXPECT_EQ(store.Value(18, 0), 2);
  EXPECT_EQ(store.Value(19, 0), 0);
  EXPECT_EQ(progress.Maximum, 2);
  EXPECT_EQ(progress.Captions, (std::vector<std::string>{"now smoothing signals ...", "smoothing ele nr = 17",
                                                         "smoothing ele nr = 18"}));
}

TEST(SmoothChannelsTest, ALengthBeyondTheArrayIsHeldToItsRows) {
  RecordingStore& store = testing::SharedStore();
  store.Elg(65535, 1) = 5;
  StepLog progress;
  // Held to 65535 rows, the last row has no followers and keeps its 5.
  SmoothChannels(store, 1, 333333, progress);
  EXPECT_EQ(store.Elg(65535, 1), 5);
}

}  // namespace
}  // namespace velmora
