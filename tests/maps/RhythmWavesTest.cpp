/*
 * Checks how the interval between the marks of an electrode is estimated and how marks are then
 * grouped into one wave per cycle. EstimateRhythm is tested alone on lists of times per electrode.
 * The grouping is tested through the RhythmWaves helper, which runs CalculateRhythmWaves in its
 * constructor and keeps both the tables and the result for the checks. Small hand-made grids pin
 * down the exact sites of each wave, and generated rhythms are scored against the waves they were
 * made from.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "WaveTruth.h"
#include "maps/MapTestSupport.h"
#include "maps/RhythmWaves.h"

namespace velmora {
namespace {

using testing::AddMark;
using testing::GridMatrix;
using tools::GenerateWaveMarks;
using tools::WaveMarksOptions;
using tools::WavePattern;

// The times of each electrode of generated marks.
std::vector<std::vector<int32_t>> TimesByElectrode(const tools::WaveMarks& marks) {
  // One entry more than there are channels lets the electrode number be the index; entry 0 is not
  // an electrode.
  std::vector<std::vector<int32_t>> times(MaxChannels + 1);
  for (const tools::TrueMark& m : marks.Marks)
    times[static_cast<std::size_t>(m.Electrode)].push_back(m.Time);
  return times;
}

// The estimate may be off by 4 % of the true cycle, 800 ms at 20000, even with 30 % of the marks
// missing or 15 % stray. The difference must be exactly half of the estimated cycle, not of the
// true one.
TEST(WaveRhythm, TheCycleIsTheIntervalOfTheRhythmThroughMissingAndStrayMarks) {
  struct Case {
    double Cycle;  // ms
    double Jitter, Missing, Stray;
    int Rate;  // Hz: every time is that of a sample
  };
  const Case cases[] = {
      {20000, 0, 0, 0, 1000},         {20000, 0, 0, 0, 250},         {20000, 0.1, 0.1, 0.05, 1000},
      {20000, 0.1, 0.1, 0.05, 250},   {20000, 0.1, 0.25, 0.1, 1000}, {3000, 0.05, 0.1, 0.05, 250},
      {60000, 0.05, 0.1, 0.05, 1000}, {7000, 0, 0.3, 0, 1000},       {7000, 0, 0, 0.15, 250},
  };
  for (const Case& c : cases) {
    WaveMarksOptions o;
    o.Cycle = c.Cycle;
    o.CycleJitter = c.Jitter;
    o.Missing = c.Missing;
    o.Stray = c.Stray;
    o.Rate = c.Rate;
    o.Speed = 10;
    // The refractory time scales with the cycle, 1000 ms at 20000 but 150 ms at 3000, so it stays
    // a small part of the short cycles too.
    o.Refractory = c.Cycle / 20;
    const WaveRhythm r = EstimateRhythm(TimesByElectrode(GenerateWaveMarks(o)));
    SCOPED_TRACE(::testing::Message() << c.Cycle << " ms, jitter " << c.Jitter << ", missing " << c.Missing
                                      << ", stray " << c.Stray << ", " << c.Rate << " Hz");
    EXPECT_NEAR(r.Cycle, c.Cycle, 0.04 * c.Cycle);
    EXPECT_EQ(r.Difference, r.Cycle / 2);
    EXPECT_GT(r.NrIntervals, 0);
  }
}

TEST(WaveRhythm, WithoutTwoMarksOnAnElectrodeThereIsNoCycle) {
  EXPECT_EQ(EstimateRhythm({}).Cycle, 0);
  // The marks are 100 ms apart but on different electrodes, and only marks of the same electrode
  // make an interval.
  EXPECT_EQ(EstimateRhythm({{100}, {200}, {}}).Cycle, 0);
  // Two marks at the same time make no interval.
  EXPECT_EQ(EstimateRhythm({{500, 500}}).Cycle, 0);
  // A single interval is enough for a cycle, and the times need not be sorted: 9000 before 1000
  // still gives 8000.
  const WaveRhythm two = EstimateRhythm({{9000, 1000}, {}});
  EXPECT_EQ(two.Cycle, 8000);
  EXPECT_EQ(two.Difference, 4000);
}

// The waves of marks grouped by the rhythm, as electrode -> time each.
struct RhythmWaves {
  RhythmWaves(const ElectrodeMatrix& matrix, const MarkTable& marks, int32_t refTime = 0) {
    // The tables already exist here, because their member initializer runs before the constructor
    // body.
    Result = CalculateRhythmWaves(*tables, matrix, marks, MarkType::SlowWave, refTime, nullptr);
  }
  // Electrodes without a time in wave n are left out of the map, so comparing two maps finds
  // missing sites, extra sites and wrong times at once.
  std::map<int, int32_t> Wave(int n) const {
    std::map<int, int32_t> sites;
    for (int e = 1; e <= MaxChannels; ++e) {
      if (tables->WaveTime(e, n) != NoValue) sites[e] = tables->WaveTime(e, n);
    }
    return sites;
  }
  std::unique_ptr<WaveTables> tables = std::make_unique<WaveTables>();
  RhythmWavesResult Result;
};

using Sites = std::map<int, int32_t>;

// A 4 x 3 grid (electrodes 17..28) crossed by three waves 20 s apart, 2 s from column to column.
int32_t ThreeWavesTime(int e, int wave) {
  // The wave counts from 0 here, unlike in the cases below: electrode 22 in the second wave gives
  // 1000 + 20000 + 1 * 2000 = 23000.
  return 1000 + wave * 20000 + ((e - 17) % 4) * 2000;
}

struct Placed {
  int Electrode;
  int32_t Time;
  int Wave;  // 1..3, or 0 for none
};

// Each case changes the marks of a perfect rhythm and states which sites each wave must then hold.
// A stray mark can stand in for a missing one if it is near: with electrode 22 missing at 23000, a
// mark at 24500 joins wave 2, but one at 31000 stays out. A column missing as a whole leaves 4 s
// between its neighbours, which must not split the wave.
TEST(RhythmWaveGrouping, OneWavePerCycleWhateverStrayOrMissingMarksThereAre) {
  const ElectrodeMatrix grid = GridMatrix(4, 3);
  struct Case {
    const char* What;
    std::vector<std::pair<int, int>> Missing;  // (electrode, wave 1..3)
    std::vector<Placed> Stray;                 // and the wave each is expected in
  };
  const Case cases[] = {
      {"every mark", {}, {}},
      // With 2 s between columns the default difference of 500 ms makes every site a wave of its own.
      {"a stray mark between two waves", {}, {{22, 13000, 0}}},
      {"a stray mark beside a true one", {}, {{22, 4600, 0}}},
      {"stray marks on three electrodes", {}, {{18, 6500, 0}, {23, 14000, 0}, {28, 25500, 0}}},
      {"a missing mark", {{22, 2}}, {}},
      {"a stray mark near where one is missing", {{22, 2}}, {{22, 24500, 2}}},
      {"a stray mark far from where one is missing", {{22, 2}}, {{22, 31000, 0}}},
      {"a column missing but one mark", {{18, 2}, {22, 2}}, {}},
      {"a whole column missing", {{18, 2}, {22, 2}, {26, 2}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    auto missing = [&](int e, int wave) {
      return std::find(c.Missing.begin(), c.Missing.end(), std::pair(e, wave)) != c.Missing.end();
    };
    MarkTable marks;
    // Waves are numbered from 1 as in the tables, so entry 0 stays empty.
    std::vector<Sites> expected(4);
    for (int wave = 1; wave <= 3; ++wave) {
      for (int e = 17; e <= 28; ++e) {
        if (missing(e, wave)) continue;
        AddMark(marks, e, 1, ThreeWavesTime(e, wave - 1));
        expected[static_cast<std::size_t>(wave)][e] = ThreeWavesTime(e, wave - 1);
      }
    }
    int left = 0;
    for (const Placed& stray : c.Stray) {
      AddMark(marks, stray.Electrode, 1, stray.Time);
      // A stray mark with a wave takes the place of the mark missing there; on an electrode whose
      // own mark is present it would overwrite the expected time.
      if (stray.Wave != 0)
        expected[static_cast<std::size_t>(stray.Wave)][stray.Electrode] = stray.Time;
      else
        ++left;
    }
    const RhythmWaves w(grid, marks);
    EXPECT_NEAR(w.Result.Rhythm.Cycle, 20000, 100);
    EXPECT_EQ(w.Result.Difference, w.Result.Rhythm.Cycle / 2);
    // Stops the case on a wrong count, since the comparisons below ask for waves 1 to 3.
    ASSERT_EQ(w.Result.NrWaves, 3);
    for (int n = 1; n <= 3; ++n)
      EXPECT_EQ(w.Wave(n), expected[static_cast<std::size_t>(n)]) << "wave " << n;
    EXPECT_EQ(w.Result.MarksInNoWave, left);
    // What the grouping left out stays in TimBuf.
    for (const Placed& stray : c.Stray) {
      if (stray.Wave != 0) continue;
      // The marks placed in waves are gone from the list, so the stray one is the only time left
      // and has moved to index 1.
      EXPECT_EQ(w.tables->NrTimes[static_cast<std::size_t>(stray.Electrode)], 1) << stray.Electrode;
      EXPECT_EQ(w.tables->Tim(stray.Electrode, 1), stray.Time) << stray.Electrode;
    }
  }
}

// Electrodes 1 to 24 all carry marks, but each wave must hold just the eight from 17 on. With the
// reference at 2500, electrode 17 marked at 3000 comes out at 500 and electrode 24 marked at 3700
// at 1200; the second wave lies 6000 later.
TEST(RhythmWaveGrouping, TimesAreRelativeToTheReferenceAndTheFirstSixteenElectrodesTakeNoPart) {
  MarkTable marks;
  for (int wave = 0; wave < 2; ++wave) {
    for (int e = 1; e <= 24; ++e)
      AddMark(marks, e, 1, 3000 + wave * 6000 + ((e - 1) % 8) * 100);
  }
  AddMark(marks, 20, 1, 2000);  // before the reference time
  AddMark(marks, 21, 2, 4000);  // a spike
  const RhythmWaves w(GridMatrix(8, 3, 1), marks, 2500);
  ASSERT_EQ(w.Result.NrWaves, 2);
  for (int n = 1; n <= 2; ++n) {
    const Sites sites = w.Wave(n);
    ASSERT_EQ(sites.size(), 8u) << n;
    EXPECT_EQ(sites.begin()->first, 17);
    EXPECT_EQ(sites.at(17), 500 + (n - 1) * 6000);
    EXPECT_EQ(sites.at(24), 1200 + (n - 1) * 6000);
  }
  // Marks that take no part, being too early, of another type or on the first sixteen electrodes,
  // are not counted as left over.
  EXPECT_EQ(w.Result.MarksInNoWave, 0);
}

TEST(RhythmWaveGrouping, MarksWithoutARhythmMakeOneWave) {
  MarkTable marks;
  // One activation spreading 3 s per column over a row: no electrode has two marks.
  for (int e = 17; e <= 22; ++e)
    AddMark(marks, e, 1, 1000 + (e - 17) * 3000);
  const RhythmWaves w(GridMatrix(6, 1), marks);
  EXPECT_EQ(w.Result.Rhythm.Cycle, 0);
  // Without a cycle to halve, the difference is one more than the span of all times, 16000 - 1000
  // + 1, so no gap can split the marks.
  EXPECT_EQ(w.Result.Difference, 15001);
  ASSERT_EQ(w.Result.NrWaves, 1);
  EXPECT_EQ(w.Wave(1).size(), 6u);
  // An empty mark table gives no wave at all, not one empty wave.
  const RhythmWaves none(GridMatrix(6, 1), MarkTable{});
  EXPECT_EQ(none.Result.NrWaves, 0);
}

// Generated rhythms on the demo's 16 x 8 grid of 4 mm: every wave comes out whole at 2 to 10 mm/s
// with 10 % of the marks missing and 5 % stray, at 250 and 1000 Hz.
TEST(RhythmWaveGrouping, GeneratedRhythmsComeOutOneWholeWavePerCycle) {
  struct Case {
    WavePattern Pattern;
    double Speed;
    int Rate;
    unsigned Seed;
  };
  const Case cases[] = {
      {WavePattern::Plane, 2, 1000, 3},     {WavePattern::Plane, 5, 250, 4},
      {WavePattern::Plane, 10, 1000, 5},    {WavePattern::Pacemaker, 2, 250, 6},
      {WavePattern::Pacemaker, 5, 1000, 7}, {WavePattern::Pacemaker, 10, 250, 8},
  };
  for (const Case& c : cases) {
    WaveMarksOptions o;
    o.Pattern = c.Pattern;
    o.Speed = c.Speed;
    o.Rate = c.Rate;
    o.Seed = c.Seed;
    o.Waves = 6;
    const tools::WaveMarks truth = GenerateWaveMarks(o);
    MarkTable marks;
    tools::AddWaveMarks(truth.Marks, marks, MarkType::SlowWave);
    const RhythmWaves w(truth.Matrix, marks);
    SCOPED_TRACE(::testing::Message() << (c.Pattern == WavePattern::Plane ? "plane" : "pacemaker") << " at "
                                      << c.Speed << " mm/s, " << c.Rate << " Hz");
    // Half of a 20 s cycle, with 5 % of room because the cycle is estimated from incomplete and
    // stray marks.
    EXPECT_NEAR(w.Result.Difference, 10000, 500);
    EXPECT_EQ(w.Result.NrWaves, 6);
    const tools::WaveScore score =
        tools::ScoreWaves(truth.Marks, truth.NrWaves, *w.tables, w.Result.NrWaves, 0);
    // Both counts are needed: all six generated waves must be present in the truth, and each must
    // be found whole.
    EXPECT_EQ(score.TrueWaves, 6);
    EXPECT_EQ(score.Whole, 6);
  }
}

}  // namespace
}  // namespace velmora
