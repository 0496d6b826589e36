#include "electrograms/AutoMarkSW.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "recording/Constants.h"
#include "support/SignalStore.h"

namespace velmora {
namespace {

using MarkList = std::vector<std::pair<int32_t, int32_t>>;  // electrode, time

MarkList MarksOf(const MarkTable& marks) {
  MarkList list;
  for (int k = 1; k <= marks.NrMarks; ++k)
    list.emplace_back(marks[k].EleNr, marks[k].Time);
  return list;
}

struct GapCase {
  const char* Name;
  int32_t Gap;  // rows between two one-row downstrokes
  MarkList Expected;
};

class SWPass : public ::testing::TestWithParam<GapCase> {};

// One-row downstrokes of -1000 on a flat trace of 4000 rows, the first at row 1000.
TEST_P(SWPass, MarksADownstrokeOnlyMoreThanAThousandRowsAfterTheLastMark) {
  const GapCase& c = GetParam();
  RecordingStore& store = testing::ZeroSignalStore(4000);
  store.Elg(1000, 17) = -1000;
  store.Elg(1000 + c.Gap, 17) = -1000;
  MarkTable marks;
  AutoMarkAllSW(marks, {store, 0, 4000, MarkType::SlowWave}, {});
  EXPECT_EQ(MarksOf(marks), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SWPass,
                         ::testing::Values(GapCase{"EightHundredApart", 800, {{17, 1000}}},
                                           GapCase{"AThousandApart", 1000, {{17, 1000}}},
                                           GapCase{"AThousandAndOneApart", 1001, {{17, 1000}, {17, 2001}}}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Electrodes 1..16 and the channels past the recording's count hold downstrokes too; only the
// working electrodes the recording holds are marked, each with its own standard deviation, as
// slow waves placed automatically, electrode after electrode.
TEST(SWPass, MarksTheWorkingElectrodesOfTheRecordingInElectrodeOrder) {
  RecordingStore& store = testing::ZeroSignalStore(4000, 40);
  for (const int32_t e : {3, 16, 17, 25, 40, 41, 200}) {
    store.Elg(2500, e) = -900;
    store.Elg(1200, e) = -600;
    store.Elg(3000, e) = 50 * (e % 3);
  }
  MarkTable marks;
  marks.MarkAttribute = 1;
  std::vector<int32_t> electrodes;
  std::vector<std::pair<int32_t, double>> deviations;
  SWPassProgress progress;
  progress.Electrode = [&](int32_t e) { electrodes.push_back(e); };
  progress.StandardDeviation = [&](int32_t e, double sd) { deviations.emplace_back(e, sd); };
  AutoMarkAllSW(marks, {store, 0, 4000, MarkType::Spike}, progress);

  EXPECT_EQ(MarksOf(marks),
            (MarkList{{17, 1200}, {17, 2500}, {25, 1200}, {25, 2500}, {40, 1200}, {40, 2500}}));
  for (int k = 1; k <= marks.NrMarks; ++k) {
    EXPECT_EQ(marks[k].Type, 2) << k;
    EXPECT_EQ(marks[k].Attribute, 2) << k;
  }
  EXPECT_EQ(marks.MarkAttribute, 2);
  EXPECT_TRUE(marks.MarksChanged);
  EXPECT_TRUE(marks.WavesOutdated);
  ASSERT_EQ(electrodes.size(), 24u);
  EXPECT_EQ(electrodes.front(), 17);
  EXPECT_EQ(electrodes.back(), 40);
  // The pass reads each row once for all electrodes and still gets the plain formula's value.
  for (const auto& [e, sd] : deviations)
    EXPECT_EQ(sd, CalcEleSD(store, e, 4000)) << e;
}

// The mean compared with runs from BegTime + 5 to the end; the standard deviation over the first
// WinTime rows. A trace that sits at +300 until row 2000 and at -300 after has its mean near 0 over
// the whole recording, but near -300 over its second half: from begin time 2000 on, no row lies
// far enough below it.
TEST(SWPass, ComparesWithTheMeanFromTheBeginTimeOn) {
  RecordingStore& store = testing::ZeroSignalStore(4000, 17);
  for (int r = 1; r <= 4000; ++r)
    store.Elg(r, 17) = r <= 2000 ? 300 : -300;
  MarkTable whole;
  AutoMarkAllSW(whole, {store, 0, 200, MarkType::SlowWave}, {});
  EXPECT_EQ(MarksOf(whole), (MarkList{{17, 2001}, {17, 3002}}));
  MarkTable secondHalf;
  AutoMarkAllSW(secondHalf, {store, 2000, 200, MarkType::SlowWave}, {});
  EXPECT_TRUE(MarksOf(secondHalf).empty());
}

struct SDCase {
  const char* Name;
  int32_t WinTime;
  double Expected;
};

class EleSD : public ::testing::TestWithParam<SDCase> {};

// Rows 1..4 hold 100, the rest 0: the mean leaves the first four rows out but divides by W.
TEST_P(EleSD, UsesTheFirstWinTimeRows) {
  const SDCase& c = GetParam();
  RecordingStore& store = testing::ZeroSignalStore(10);
  for (int r = 1; r <= 4; ++r)
    store.Elg(r, 30) = 100;
  store.Elg(5, 30) = 10;
  EXPECT_DOUBLE_EQ(CalcEleSD(store, 30, c.WinTime), c.Expected);
}

// W = 5: m = 10 / 5 = 2; sum of squares 4 * 98^2 + 8^2 = 38480; / 4 = 9620.
INSTANTIATE_TEST_SUITE_P(Cases, EleSD,
                         ::testing::Values(SDCase{"FiveRows", 5, std::sqrt(9620.0)},
                                           // W = 20 is cut to the 10 rows held: m = 1.
                                           SDCase{"CutToTheRecording", 20,
                                                  std::sqrt((4 * 99.0 * 99 + 81 + 5) / 9)},
                                           SDCase{"OneRowHasNoDeviation", 1, 0.0}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(EleSD, MemoLineHasTwoDecimalsInTheUsersFormat) {
  EXPECT_EQ(EleSDLine(17, 12.346, {',', '.'}), "elesub=17 Stdev= 12,35");
  EXPECT_EQ(EleSDLine(256, 0, {}), "elesub=256 Stdev= 0.00");
}

}  // namespace
}  // namespace velmora
