#include "electrograms/Detector.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "electrograms/AnalyseView.h"
#include "electrograms/MarkOps.h"
#include "recording/Constants.h"
#include "support/SignalStore.h"

namespace velmora {
namespace {

constexpr int32_t Ele = 20;

// Two dips of the differentiated signal at distance 1 (DiffDist 2): a shallow one with its minimum
// -70 at t = 102 and a deeper one of -150 at t = 201 and 202.
RecordingStore& TwoDips() {
  RecordingStore& store = testing::ZeroSignalStore(400);
  const int32_t firstDip[] = {0, -10, -40, -80, -100, -105};  // rows 100..105
  for (int i = 0; i < 6; ++i)
    store.Elg(100 + i, Ele) = firstDip[i];
  for (int r = 106; r <= 400; ++r)
    store.Elg(r, Ele) = -105;
  const int32_t secondDip[] = {-105, -155, -255, -305};  // rows 200..203
  for (int i = 0; i < 4; ++i)
    store.Elg(200 + i, Ele) = secondDip[i];
  for (int r = 204; r <= 400; ++r)
    store.Elg(r, Ele) = -305;
  return store;
}

struct SearchCase {
  const char* Name;
  bool FirstBelow;
  int32_t MinDiffVal;
  int32_t Expected;
};

class Search : public ::testing::TestWithParam<SearchCase> {};

TEST_P(Search, FindsTheDownstrokeOfItsCriterion) {
  const SearchCase& c = GetParam();
  const RecordingStore& store = TwoDips();
  const DetectorParams params{c.MinDiffVal, 300, 2};
  const int32_t found =
      c.FirstBelow ? FindFirstBelow(store, Ele, 50, 350, params) : FindMinimum(store, Ele, 50, 350, params);
  EXPECT_EQ(found, c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Search,
                         ::testing::Values(
                             // The first dip wins although the second is deeper.
                             SearchCase{"FirstBelowTakesTheMinimumOfTheFirstDip", true, -20, 102},
                             SearchCase{"FirstBelowSkipsADipThatStaysAboveTheLevel", true, -100, 201},
                             // The deepest point of either dip, the earliest of equal minima.
                             SearchCase{"MinimumTakesTheDeepestPoint", false, -20, 201},
                             // A level equal to the deepest value finds nothing: the test is strict.
                             SearchCase{"MinimumAtExactlyTheLevelFindsNothing", false, -150, NoValue},
                             SearchCase{"FirstBelowAtExactlyTheLevelFindsNothing", true, -150, NoValue},
                             SearchCase{"NothingBelowAFlatSignalsLevel", false, -1000, NoValue}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Search, NothingAfterTheFirstRunIsLookedAt) {
  const RecordingStore& store = TwoDips();
  // The window ends inside the first run: its minimum so far is the find.
  EXPECT_EQ(FindFirstBelow(store, Ele, 50, 101, {-20, 300, 2}), 101);
  // A window starting after the first dip finds the second.
  EXPECT_EQ(FindFirstBelow(store, Ele, 106, 350, {-20, 300, 2}), 201);
}

struct ClampCase {
  const char* Name;
  int32_t Start, End, DiffDist;
  int32_t ExpectedStart, ExpectedEnd;
};

class Clamp : public ::testing::TestWithParam<ClampCase> {};

// The recording holds 1000 rows.
TEST_P(Clamp, KeepsBothRowsOfTheDifferenceOnTheRecording) {
  const ClampCase& c = GetParam();
  const RecordingStore& store = testing::ZeroSignalStore(1000);
  const SearchWindow w = ClampSearchWindow(store, c.Start, c.End, c.DiffDist);
  EXPECT_EQ(w.Start, c.ExpectedStart);
  EXPECT_EQ(w.End, c.ExpectedEnd);
}

INSTANTIATE_TEST_SUITE_P(Cases, Clamp,
                         ::testing::Values(ClampCase{"StartNearTheBeginning", 20, 300, 100, 51, 300},
                                           ClampCase{"StartAtTheFirstUsableRow", 51, 300, 100, 51, 300},
                                           ClampCase{"EndNearTheEnd", 800, 1200, 100, 800, 950},
                                           ClampCase{"OddDistanceRoundsDown", -5, 2000, 11, 6, 995},
                                           ClampCase{"NegativeDistanceReadsTheSameRows", 0, 2000, -100, 51,
                                                     950},
                                           ClampCase{"NothingLeft", 990, 1200, 100, 0, -1},
                                           ClampCase{"EmptyWindow", 500, 499, 10, 0, -1}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A dip before row 51 lies outside every window of DiffDist 100; one at 60 is found from t = 20.
TEST(Clamp, ASearchFromTwentyStartsAtFiftyOne) {
  RecordingStore& store = testing::ZeroSignalStore(1000);
  for (int r = 1; r <= 1000; ++r)
    store.Elg(r, Ele) = r <= 110 ? 0 : -500;
  const DetectorParams params{-100, 300, 100};
  // D(t) = E(t + 50) - E(t - 50) first drops below -100 at t = 61 and is -500 from there to 160.
  EXPECT_EQ(FindFirstBelow(store, Ele, 20, 300, params), 61);
  EXPECT_EQ(FindMinimum(store, Ele, 20, 300, params), 61);
  EXPECT_EQ(FindMinimum(store, Ele, 20, 50, params), NoValue);
}

// A step between samples near the ends of the stored range, at distance 1: the difference across
// it is wider than a sample can hold. A fall is found at its first row, a rise never.
TEST(Search, StepsBetweenSamplesNearTheLimitsKeepTheirSign) {
  constexpr int32_t Top = 2147483647;
  constexpr int32_t Bottom = -2147483647 - 1;
  struct Case {
    int32_t Before, After;
    int32_t Found;
  };
  const Case cases[] = {
      {Top, Bottom, 200}, {2000000000, -2000000000, 200}, {Top, -2, 200}, {Bottom, Top, NoValue},
      {-1, Top, NoValue}, {Bottom, 1, NoValue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Before) + " to " + std::to_string(c.After));
    RecordingStore& store = testing::ZeroSignalStore(400);
    for (int r = 1; r <= 400; ++r)
      store.Elg(r, Ele) = r <= 200 ? c.Before : c.After;
    const DetectorParams params{-20, 300, 2};
    EXPECT_EQ(DiffValue(store, Ele, 200, 1), int64_t{c.After} - c.Before);
    EXPECT_EQ(ShownDiffValue(store, Ele, 201, 1), int64_t{c.After} - c.Before);
    EXPECT_EQ(FindMinimum(store, Ele, 50, 350, params), c.Found);
    EXPECT_EQ(FindFirstBelow(store, Ele, 50, 350, params), c.Found);
  }
}

TEST(Search, AnElectrodeOutsideTheChannelsFindsNothing) {
  const RecordingStore& store = TwoDips();
  for (const int32_t e : {0, 257, NoValue})
    EXPECT_EQ(FindMinimum(store, e, 50, 350, {-20, 300, 2}), NoValue) << e;
}

struct DoubleCase {
  const char* Name;
  int32_t EleNr, Type, Found, Width;
  int32_t Expected;
};

class Double : public ::testing::TestWithParam<DoubleCase> {};

// A slow-wave mark of electrode 20 at 1000, a spike of it at 2000, and a deleted slot.
TEST_P(Double, DropsAFindNextToAMarkOfTheSameTypeAndElectrode) {
  const DoubleCase& c = GetParam();
  MarkTable marks;
  AddMarkRecord(marks, 20, 1000, 1);
  AddMarkRecord(marks, 20, 2000, 2);
  AddMarkRecord(marks, 20, 3000, 1);
  RemoveTime(marks, 20, 1, 3000, 3000);
  EXPECT_EQ(AvoidDoubleMark(marks, c.EleNr, c.Type, c.Found, c.Width), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Double,
                         ::testing::Values(DoubleCase{"WithinHalfTheWidthBefore", 20, 1, 1002, 5, NoValue},
                                           DoubleCase{"WithinHalfTheWidthAfter", 20, 1, 998, 5, NoValue},
                                           DoubleCase{"JustOutside", 20, 1, 1003, 5, 1003},
                                           DoubleCase{"OtherType", 20, 2, 1000, 5, 1000},
                                           DoubleCase{"SpikeNextToSpike", 20, 2, 1999, 5, NoValue},
                                           DoubleCase{"OtherElectrode", 21, 1, 1000, 5, 1000},
                                           DoubleCase{"DeletedMarkDoesNotCount", 20, 1, 3000, 5, 3000},
                                           DoubleCase{"WidthOneIsTheSameTimeOnly", 20, 1, 1001, 1, 1001},
                                           DoubleCase{"NothingFoundStaysNothing", 20, 1, NoValue, 5,
                                                      NoValue}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Detect, BeepsOnlyWhenTheSearchFindsNothing) {
  const RecordingStore& store = TwoDips();
  DetectorSettings settings = testing::NearDetector(-20);
  int beeps = 0;
  const Detection detection{store, settings, MarkType::SlowWave, [&] { ++beeps; }};
  MarkTable marks;
  EXPECT_EQ(Detect(detection, marks, Ele, 50, 350), 102);
  EXPECT_EQ(beeps, 0);
  AddMarkRecord(marks, Ele, 104, 1);
  EXPECT_EQ(Detect(detection, marks, Ele, 50, 350), NoValue);  // a double mark: no sound
  EXPECT_EQ(beeps, 0);
  EXPECT_EQ(Detect(detection, marks, Ele, 300, 350), NoValue);  // nothing found
  EXPECT_EQ(beeps, 1);
  settings.DoubleMarks = false;
  EXPECT_EQ(Detect(detection, marks, Ele, 50, 350), 102);
}

}  // namespace
}  // namespace velmora
