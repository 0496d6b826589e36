#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "recording/E00Reader.h"
#include "recording/Numeric.h"
#include "support/E00Fixture.h"

namespace velmora {
namespace {

using testing::SampleOf;
using testing::SharedStore;

// Lies outside the int16 range, so neither a copied sample nor a mean of samples can equal it: a
// cell that still holds it was not written.
constexpr int32_t Untouched = -999999;

class CaptionLog : public Progress {
 public:
  void Begin(const std::string& caption, int maximum) override {
    begins.push_back(caption);
    this->maximum = maximum;
  }
  void Step(const std::string& caption) override { steps.push_back(caption); }

  std::vector<std::string> begins;
  std::vector<std::string> steps;
  int maximum = 0;
};

// The formulas written out plainly, channel by channel: row i + 1 is sample i, or the rounded mean
// of samples i + 1 .. i + 20, for i = 0 .. N - 21 and at least i = 0.
int32_t Reference(const RecordingStore& store, int i, int c) {
  // A channel number above NrChanInFrame runs on into the next frame: with 3 channels, i = 0 and c
  // = 4 give index 3, the first sample of frame 1. The parameterised test expects this in the
  // columns past the channel count.
  const int s = store.NrChanInFrame;
  if (!store.SmoothElectrograms) return store.SignalBuf[i * s + c - 1];
  int sum = 0;
  for (int j = 1; j <= 20; ++j)
    sum += store.SignalBuf[(i + j) * s + c - 1];
  // Dividing by 20.0 keeps the fraction for Round; an integer division would drop it first.
  return Round(sum / 20.0);
}

void SetLayout(RecordingStore& store, int frames, int channels) {
  store.NrOfFramesinFile = frames;
  store.NrChanInFrame = channels;
  store.SampleBytes = 2;
  store.FrameBytes = 2 * channels;
  // Whole frames only: 3 channels make 6-byte frames, and 4096 / 6 gives 682. The channel count
  // must not be 0.
  store.HeaderFrames = 4096 / store.FrameBytes;
}

class LoadAllElectrograms : public ::testing::TestWithParam<std::tuple<int, int, bool>> {};

TEST_P(LoadAllElectrograms, MatchesTheFormulasInEveryColumnAndReports256Steps) {
  const auto [frames, channels, smooth] = GetParam();
  RecordingStore& store = SharedStore();
  SetLayout(store, frames, channels);
  store.SmoothElectrograms = smooth;
  std::mt19937 random(static_cast<uint32_t>(frames * 1000 + channels));
  std::uniform_int_distribution<int> value(-32768, 32767);
  // A row's mean reaches 20 frames ahead and column 256 lies 255 values past a frame's start,
  // hence the two margins. The cap keeps the fill inside SignalBuf.
  const int touched = std::min(SignalBufValues, (frames + 21) * channels + 256);
  std::generate_n(store.SignalBuf.get(), touched, [&] { return static_cast<int16_t>(value(random)); });
  // One row more than there are frames, where the table has room, so that a write past the last
  // row shows up.
  const int lastRow = std::min(frames + 1, MaxElgRows);
  std::fill_n(store.ElgData.get(), static_cast<std::size_t>(lastRow) * 256, Untouched);

  CaptionLog progress;
  // The namespace is needed here: the bare name would mean the fixture class, not the function.
  velmora::LoadAllElectrograms(store, progress);

  // 22 frames give 2 rows, 21 give 1, and shorter recordings still give 1.
  const int rows = std::max(frames - 20, 1);
  for (int row = 1; row <= lastRow; ++row) {
    for (int c = 1; c <= 256; ++c) {
      const int32_t expected = row <= rows ? Reference(store, row - 1, c) : Untouched;
      ASSERT_EQ(store.Elg(row, c), expected) << "row " << row << ", channel " << c;
    }
  }
  const std::string what = smooth ? "Smoothing" : "Reading";
  EXPECT_EQ(progress.begins, std::vector<std::string>{what + " electrograms ..."});
  EXPECT_EQ(progress.maximum, 256);
  ASSERT_EQ(progress.steps.size(), 256u);
  for (int c = 1; c <= 256; ++c)
    EXPECT_EQ(progress.steps[c - 1], what + " electrogram nr = " + std::to_string(c));
}

INSTANTIATE_TEST_SUITE_P(Shapes, LoadAllElectrograms,
                         ::testing::Combine(::testing::Values(1, 20, 21, 22, 1000, 2100),
                                            ::testing::Values(1, 3, 64, 256), ::testing::Bool()));
// The largest recording: the last sum reaches the end of SignalBuf.
INSTANTIATE_TEST_SUITE_P(Largest, LoadAllElectrograms,
                         ::testing::Combine(::testing::Values(MaxElgRows), ::testing::Values(256),
                                            ::testing::Bool()));

// Through a real file whose frames fill the header exactly: data frame 1 is never read, so
// unsmoothed row 1 is data frame 2 and smoothed row 1 is the mean of data frames 3..22.
TEST(LoadAllElectrogramsFromFile, FirstRowComesFromTheSecondDataFrameOrTheMeanOfFrames3To22) {
  const std::vector<uint8_t> bytes = tools::E00Bytes(testing::MakeRecording(8, 40));
  RecordingStore& store = SharedStore();
  ReadHeader(bytes, "gut.E00", store);
  ReadDataBlockFromElectrogramFile(bytes, "gut.E00", store);
  CaptionLog progress;
  // Both passes work from the samples read once above; the second load overwrites the cells of the
  // first.
  for (const bool smooth : {false, true}) {
    store.SmoothElectrograms = smooth;
    velmora::LoadAllElectrograms(store, progress);
    for (int c = 1; c <= 8; ++c) {
      int sum = 0;
      for (int f = 3; f <= 22; ++f)
        sum += SampleOf(f, c);
      EXPECT_EQ(store.Elg(1, c), smooth ? Round(sum / 20.0) : SampleOf(2, c)) << "channel " << c;
    }
  }
}

TEST(LoadAllElectrogramsFromFile, FewerThan21FramesFillOnlyRowOne) {
  const std::vector<uint8_t> bytes = tools::E00Bytes(testing::MakeRecording(2, 10));
  RecordingStore& store = SharedStore();
  ReadHeader(bytes, "short.E00", store);
  ReadDataBlockFromElectrogramFile(bytes, "short.E00", store);
  std::fill_n(store.ElgData.get(), 4 * 256, Untouched);
  store.SmoothElectrograms = false;
  CaptionLog progress;
  velmora::LoadAllElectrograms(store, progress);
  EXPECT_EQ(store.Elg(1, 1), SampleOf(2, 1));
  EXPECT_EQ(store.Elg(1, 2), SampleOf(2, 2));
  for (int row = 2; row <= 4; ++row)
    EXPECT_EQ(store.Elg(row, 1), Untouched) << row;
}

TEST(LoadAllElectrogramsSmoothing, RoundsHalvesToEven) {
  struct Case {
    int sum;
    int32_t mean;
  };
  // Sums 10, 30, 50 and 70 are the ties 0.5, 1.5, 2.5 and 3.5, while 11 and 9 lie just either side
  // of 0.5. The last two sums are 20 times the int16 limits.
  const Case cases[] = {{10, 0}, {30, 2}, {50, 2},   {70, 4}, {-10, 0},        {-30, -2},        {-50, -2},
                        {11, 1}, {9, 0},  {-11, -1}, {0, 0},  {655340, 32767}, {-655360, -32768}};
  const int channels = static_cast<int>(std::size(cases));
  RecordingStore& store = SharedStore();
  SetLayout(store, 21, channels);
  store.SmoothElectrograms = true;
  std::fill_n(store.SignalBuf.get(), 22 * channels + 256, int16_t{0});
  // Frames 1..20 of channel c hold the case's sum spread as evenly as int16 allows.
  for (int c = 0; c < channels; ++c) {
    int rest = cases[c].sum;
    for (int j = 1; j <= 20; ++j) {
      // The divisor falls from 20 to 1, so the last frame takes whatever is left and the sum comes
      // out exact. A sum of 30 becomes ten 1s followed by ten 2s.
      const int part = rest / (21 - j);
      store.SignalBuf[j * channels + c] = static_cast<int16_t>(part);
      rest -= part;
    }
  }
  CaptionLog progress;
  velmora::LoadAllElectrograms(store, progress);
  for (int c = 0; c < channels; ++c)
    EXPECT_EQ(store.Elg(1, c + 1), cases[c].mean) << "sum " << cases[c].sum;
}

// Every sum 20 samples of 16 bits can have, from -655360 to 655340, taken in one call of an odd
// length so that the last few are taken one by one: each mean is the sum over 20 rounded to the
// nearest integer, halves to even, as exact integer arithmetic gives it.
TEST(RoundedMeansOf20, EverySumOf20SamplesGivesItsExactMeanRounded) {
  std::vector<int32_t> sums;
  for (int32_t sum = -655360; sum <= 655340; ++sum)
    sums.push_back(sum);
  ASSERT_EQ(sums.size() % 4, 1u);
  std::vector<int32_t> means(sums.size(), Untouched);
  RoundedMeansOf20(sums.data(), means.data(), static_cast<int>(sums.size()));
  for (std::size_t i = 0; i < sums.size(); ++i) {
    const int64_t sum = sums[i];
    int64_t quotient = sum >= 0 ? sum / 20 : -((-sum + 19) / 20);
    const int64_t remainder = sum - 20 * quotient;
    if (remainder > 10 || (remainder == 10 && quotient % 2 != 0)) ++quotient;
    ASSERT_EQ(means[i], quotient) << "sum " << sum;
  }
}

}  // namespace
}  // namespace velmora
