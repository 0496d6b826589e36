#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "maps/MapTestSupport.h"
#include "maps/WaveMap.h"
#include "maps/Waves.h"

namespace velmora {
namespace {

using testing::AddMark;
using testing::GridMatrix;

// The waves of the slow-wave marks of a table, each wave as electrode -> time.
struct Waves {
  Waves(const ElectrodeMatrix& matrix, const MarkTable& marks, int32_t waveDiff, int32_t refTime = 0) {
    NrWaves = CalculateWaves(*tables, matrix, marks, MarkType::SlowWave, refTime, waveDiff, nullptr);
  }
  std::map<int, int32_t> Wave(int n) const {
    std::map<int, int32_t> sites;
    for (int e = 1; e <= MaxChannels; ++e) {
      if (tables->WaveTime(e, n) != NoValue) sites[e] = tables->WaveTime(e, n);
    }
    return sites;
  }
  std::unique_ptr<WaveTables> tables = std::make_unique<WaveTables>();
  int32_t NrWaves = 0;
};

using Sites = std::map<int, int32_t>;

TEST(WaveGrowth, ARowJoinsOnlyWhileNeighboursDifferByLessThanTheWaveDifference) {
  const ElectrodeMatrix row = GridMatrix(3, 1);
  MarkTable marks;
  AddMark(marks, 17, 1, 1100);
  AddMark(marks, 18, 1, 1300);
  AddMark(marks, 19, 1, 1500);
  const Waves joined(row, marks, 250, 1000);
  EXPECT_EQ(joined.NrWaves, 1);
  EXPECT_EQ(joined.Wave(1), (Sites{{17, 100}, {18, 300}, {19, 500}}));
  // |300 - 100| is not below 200: every site is a wave of its own, in the order of their times.
  const Waves apart(row, marks, 200, 1000);
  EXPECT_EQ(apart.NrWaves, 3);
  EXPECT_EQ(apart.Wave(1), (Sites{{17, 100}}));
  EXPECT_EQ(apart.Wave(2), (Sites{{18, 300}}));
  EXPECT_EQ(apart.Wave(3), (Sites{{19, 500}}));
}

TEST(WaveGrowth, AMarkAtTheReferenceTimeIsNeverAddedByGrowthOnlySeedsAWave) {
  MarkTable marks;
  AddMark(marks, 17, 1, 1000);
  AddMark(marks, 17, 1, 1300);
  AddMark(marks, 18, 1, 1000);
  const Waves w(GridMatrix(2, 1), marks, 500, 1000);
  ASSERT_EQ(w.NrWaves, 2);
  EXPECT_EQ(w.Wave(1), (Sites{{17, 0}}));
  EXPECT_EQ(w.Wave(2), (Sites{{17, 300}, {18, 0}}));
}

TEST(WaveGrowth, OfTwoMarksEquallyCloseTheOneEarlierInTheTableJoins) {
  // 17 seeds at 300, 18 joins at 700, and 18's neighbour 19 has 600 and 800, both 100 ms away.
  struct Case {
    int32_t First, Second, Joins, Left;
  };
  for (const Case c : {Case{600, 800, 600, 800}, Case{800, 600, 800, 600}}) {
    MarkTable marks;
    AddMark(marks, 17, 1, 300);
    AddMark(marks, 18, 1, 700);
    AddMark(marks, 19, 1, c.First);
    AddMark(marks, 19, 1, c.Second);
    const Waves w(GridMatrix(3, 1), marks, 500);
    EXPECT_EQ(w.Wave(1), (Sites{{17, 300}, {18, 700}, {19, c.Joins}})) << c.First;
    EXPECT_EQ(w.Wave(2), (Sites{{19, c.Left}})) << c.First;
  }
}

TEST(WaveGrowth, ANeighbourReachedTwiceJoinsOnceFromTheFirstFrontThatReachesIt) {
  // 2 x 2: 17 18 / 19 20. 20 is a neighbour of 17, 18 and 19; 17's visit takes 200, the mark
  // nearest to 100, and the later fronts at 150 do not take 210.
  MarkTable marks;
  AddMark(marks, 17, 1, 100);
  AddMark(marks, 18, 1, 150);
  AddMark(marks, 19, 1, 150);
  AddMark(marks, 20, 1, 210);
  AddMark(marks, 20, 1, 200);
  const Waves w(GridMatrix(2, 2), marks, 500);
  ASSERT_EQ(w.NrWaves, 2);
  EXPECT_EQ(w.Wave(1), (Sites{{17, 100}, {18, 150}, {19, 150}, {20, 200}}));
  EXPECT_EQ(w.Wave(2), (Sites{{20, 210}}));
}

TEST(WaveGrowth, TheFrontMovesOnFromTheEarliestSiteWaitingOnIt) {
  // 5 x 1: the seed 17 at 0 brings 18 at 400; 18 brings 19 at 800, which brings 20 at 1200 and 21 at
  // 1600: a wave can travel far beyond one wave difference from its seed.
  MarkTable marks;
  for (int e = 17; e <= 21; ++e)
    AddMark(marks, e, 1, (e - 17) * 400);
  const Waves w(GridMatrix(5, 1), marks, 500);
  EXPECT_EQ(w.NrWaves, 1);
  EXPECT_EQ(w.Wave(1).size(), 5u);
}

TEST(WaveTables, AnElectrodeTakesItsFirst199MarksInTableOrder) {
  // Marks 200..250 in the table are the earliest, but only the first 199 are loaded.
  MarkTable marks;
  for (int k = 1; k <= 250; ++k)
    AddMark(marks, 17, 1, k <= 199 ? 20000 + k * 100 : k);
  const Waves w(GridMatrix(1, 1), marks, 50);
  EXPECT_EQ(w.tables->NrTimes[17], 199);
  EXPECT_EQ(w.NrWaves, 199);
  EXPECT_EQ(w.Wave(1), (Sites{{17, 20100}}));
  EXPECT_EQ(w.Wave(199), (Sites{{17, 39900}}));
}

TEST(WaveTables, The200thWaveIsNeverBuilt) {
  // Two sites far apart in time from each other and from their neighbours: 300 waves of one site.
  MarkTable marks;
  for (int k = 0; k < 150; ++k) {
    AddMark(marks, 17, 1, k * 300);
    AddMark(marks, 19, 1, k * 300 + 150);
  }
  int calls = 0;
  auto tables = std::make_unique<WaveTables>();
  const int32_t n =
      CalculateWaves(*tables, GridMatrix(3, 1), marks, MarkType::SlowWave, 0, 100, [&](int) { ++calls; });
  EXPECT_EQ(n, MaxWaves);
  EXPECT_EQ(calls, MaxWaves);
  for (int e = 1; e <= MaxChannels; ++e)
    EXPECT_EQ(tables->WaveTime(e, 200), NoValue) << e;
}

TEST(WaveTables, OnlyMarksOfTheTypeFromTheReferenceTimeOnElectrodes17UpTakePart) {
  // Electrode 5 sits on the grid between 17 and 18 with the earliest mark of all.
  ElectrodeMatrix m = GridMatrix(3, 1);
  m.MatrixCol[5] = 2;
  m.MatrixRow[5] = 1;
  m.MatrixCol[18] = -1;
  m.MatrixRow[18] = -1;
  m.MatrixCol[19] = 3;
  MarkTable marks;
  AddMark(marks, 5, 1, 100);
  AddMark(marks, 17, 1, 300);
  AddMark(marks, 17, 2, 200);    // a spike
  AddMark(marks, 19, 1, 350);    // not a neighbour of 17: the position between holds 5
  AddMark(marks, 17, 1, 50);     // before the reference time
  AddMark(marks, 17, 1, 80000);  // at or after the sentinel: never seeds
  const Waves w(m, marks, 500, 100);
  ASSERT_EQ(w.NrWaves, 2);
  EXPECT_EQ(w.Wave(1), (Sites{{17, 200}}));
  EXPECT_EQ(w.Wave(2), (Sites{{19, 250}}));
}

TEST(WaveTables, ASiteAtOrAfterTheSentinelJoinsByGrowthButEndsTheWave) {
  MarkTable marks;
  AddMark(marks, 17, 1, 63900);
  AddMark(marks, 18, 1, 64100);
  AddMark(marks, 19, 1, 64300);
  const Waves w(GridMatrix(3, 1), marks, 500);
  EXPECT_EQ(w.NrWaves, 1);
  EXPECT_EQ(w.Wave(1), (Sites{{17, 63900}, {18, 64100}}));
}

TEST(WaveMapBuf, LocalTimesStartEveryWaveAtZero) {
  const ElectrodeMatrix m = GridMatrix(3, 1);
  MarkTable marks;
  AddMark(marks, 17, 1, 5400);
  AddMark(marks, 18, 1, 5100);
  AddMark(marks, 19, 1, 5250);
  const Waves w(m, marks, 500);
  MapBuf map;
  LoadMapBuf(*w.tables, m, 1, false, map);
  EXPECT_EQ(map.Cell(1, 1).Value, 5400);
  LoadMapBuf(*w.tables, m, 1, true, map);
  EXPECT_EQ(map.Cell(1, 1).Value, 300);
  EXPECT_EQ(map.Cell(2, 1).Value, 0);
  EXPECT_EQ(map.Cell(3, 1).Value, 150);
  // A wave past the last one, even past the table, is an empty map.
  for (const int n : {2, 200, 201, 100000}) {
    LoadMapBuf(*w.tables, m, n, true, map);
    EXPECT_EQ(map.Cell(2, 1).Value, NoValue) << n;
  }
}

TEST(WaveStatistics, AreaExtentAndCentreOfTheWave) {
  const ElectrodeMatrix m = GridMatrix(5, 4, 17, 2.2);
  MapBuf map = testing::MapOf({{NoValue, 10, NoValue, NoValue, NoValue},
                               {NoValue, 20, 30, 40, NoValue},
                               {NoValue, NoValue, NoValue, 50, NoValue}});
  WaveStats stats;
  CalcWaveStats(map, m, stats);
  EXPECT_EQ(stats.NrSites, 5);
  EXPECT_EQ(stats.XSize, 3);
  EXPECT_EQ(stats.YSize, 3);
  EXPECT_EQ(stats.CenterCol, 3);
  EXPECT_EQ(stats.CenterRow, 2);
  testing::LayerOnA layer;
  DisplayWaveStats(layer.Dsp, map, m, {'.', ','}, stats);
  std::vector<std::string> texts;
  for (const auto& p : layer.CanvasA.Drawn)
    texts.push_back(p.Text + " @" + std::to_string(p.X1));
  EXPECT_EQ(texts, (std::vector<std::string>{"Area = 5 (24.2 mm2) @4", "X-size = 3 (6.6 mm) @145",
                                             "Y-size = 3 (6.6 mm) @286"}));
  // Texts stand at 4, 140 and 280 unless the one before runs on, for its width and 8 px: the test
  // canvas's 19 characters of 7 px push the X-size to 145, the Y-size to 286, 23 characters further.
  layer.CanvasA.Drawn.clear();
  DisplayWaveStats(layer.Dsp, map, testing::GridMatrix(5, 4, 17, 100.0), {'.', ','}, stats);
  ASSERT_EQ(layer.CanvasA.Drawn.size(), 3u);
  EXPECT_EQ(layer.CanvasA.Drawn[0].Text, "Area = 5 (50,000.0 mm2)");
  EXPECT_EQ(layer.CanvasA.Drawn[1].X1, 4 + 23 * 7 + 8);
  EXPECT_EQ(layer.CanvasA.Drawn[2].X1, 173 + 21 * 7 + 8);
  // An empty wave writes nothing and keeps the centre.
  layer.CanvasA.Drawn.clear();
  DisplayWaveStats(layer.Dsp, MapBuf{}, m, {'.', ','}, stats);
  EXPECT_TRUE(layer.CanvasA.Drawn.empty());
  EXPECT_EQ(stats.NrSites, 0);
  EXPECT_EQ(stats.CenterCol, 3);
}

TEST(WavePositioning, TheTracesStartSoThatTheyRunThroughTheCentre) {
  const ElectrodeMatrix m = GridMatrix(16, 8);
  const MapBuf map = testing::MapOf(
      {{}, {}, {NoValue, NoValue, NoValue, NoValue, NoValue, NoValue, NoValue, 5, 6, 7, 8, 9, 10}});
  struct Case {
    EleArrangement Arrangement;
    bool TileOn;
    int32_t Col, Row, Electrode;
  };
  const Case cases[] = {
      {EleArrangement::Horizontal, true, 1, 3, 17 + 32},       // column 10 - 24 / 2, raised to 1
      {EleArrangement::Vertical, true, 10, 1, 17 + 9},         // row 3 - 12, raised to 1
      {EleArrangement::Sequential, true, 10, 3, 17 + 32 + 9},  // the centre itself
      {EleArrangement::Sequential, false, 4, 4, 100},          // one display: nothing moves
  };
  for (const Case& c : cases) {
    TraceSelection traces;
    traces.NrTraces = 24;
    traces.EleArrangement = c.Arrangement;
    traces.CurCol = 4;
    traces.CurRow = 4;
    traces.CurElectrode = 100;
    WaveStats stats;
    AutomaticPositionElectrograms(map, m, c.TileOn, traces, stats);
    EXPECT_EQ(traces.CurCol, c.Col) << static_cast<int>(c.Arrangement);
    EXPECT_EQ(traces.CurRow, c.Row) << static_cast<int>(c.Arrangement);
    EXPECT_EQ(traces.CurElectrode, c.Electrode) << static_cast<int>(c.Arrangement);
  }
}

}  // namespace
}  // namespace velmora
