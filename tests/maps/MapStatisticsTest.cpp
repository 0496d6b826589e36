/*
 * Checks the lines that CalcMapStats writes to a memo and the figures it leaves in a
 * MapStatsState. Two of the tests go through StatsOf, which spreads short lists over the cells of
 * a 3 x 2 grid and returns the memo; the other fills its cells by hand because it also sets the
 * reason why an arrow is absent. The state belongs to the caller, so a test can start afresh or
 * let one calculation follow another.
 */
#include "maps/MapStatistics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MapTestSupport.h"

namespace velmora {
namespace {

using testing::GridMatrix;

struct MapStatsCase {
  const char* name;
  MapKind kind;
  std::vector<int32_t> values;     // Value of cells (1, 1), (2, 1), ... of a 3 x 2 grid
  std::vector<double> amplitudes;  // Amplitude of the same cells
  std::vector<double> speeds;      // arrow speeds of the same positions
  bool plotArrows;
  std::vector<std::string> memo;
};

std::vector<std::string> StatsOf(const MapStatsCase& c, MapStatsState& state) {
  const ElectrodeMatrix matrix = GridMatrix(3, 2);
  MapBuf map;
  VelBuf vel;
  // Cells fill row by row: i = 4 gives column 2, row 2. A list shorter than six leaves the other
  // cells at their defaults, which do not count: without any values the memo has no N line.
  for (std::size_t i = 0; i < 6; ++i) {
    const int col = static_cast<int>(i % 3) + 1;
    const int row = static_cast<int>(i / 3) + 1;
    if (i < c.values.size()) map.Cell(col, row).Value = c.values[i];
    if (i < c.amplitudes.size()) map.Cell(col, row).Amplitude = c.amplitudes[i];
    if (i < c.speeds.size()) vel.Cell(col, row).Speed = c.speeds[i];
  }
  // No expected memo contains this line, so the calculation must replace old content, not append
  // to it.
  std::vector<std::string> memo = {"left from before"};
  CalcMapStats({map, vel, matrix, c.kind, c.plotArrows, NumberFormat{'.', ','}}, state, memo);
  return memo;
}

// SD divides by N, not N - 1: 100, 200 and 300 give the root of 20000 / 3, 81.65. The minimum
// starts at 33000 and the maximum at -33000, so 40000 and 45000 report Min= 33,000.00. With arrows
// on, the figures come from the speeds, not the amplitudes.
TEST(MapStatistics, MemoLinesOfEachMapKind) {
  const MapStatsCase cases[] = {
      {"three times",
       MapKind::Time,
       {100, 200, 300, NoValue, ExcludedValue},
       {},
       {},
       false,
       {" ", "Times", " ", "N = 3", "Avg = 200.00", "SD = 81.65", "Max= 300.00", "Min= 100.00"}},
      {"no values", MapKind::Interval, {}, {}, {}, false, {" ", "Intervals"}},
      {"velocity map without arrows", MapKind::Velocity, {}, {}, {12.5}, false, {" "}},
      {"times beyond the start values",
       MapKind::Time,
       {40000, 45000},
       {},
       {},
       false,
       {" ", "Times", " ", "N = 2", "Avg = 42,500.00", "SD = 2,500.00", "Max= 45,000.00", "Min= 33,000.00"}},
      {"amplitude map with arrows",
       MapKind::Amplitude,
       {},
       {1.5, 2.5},
       {10, NoValue, 30},
       true,
       {" ", "Amplitudes", "Velocities", " ", "N = 2", "Avg = 20.00", "SD = 10.00", "Max= 30.00",
        "Min= 10.00"}},
      {"amplitudes",
       MapKind::Amplitude,
       {},
       {1.5, 2.5, NoValue},
       {},
       false,
       {" ", "Amplitudes", " ", "N = 2", "Avg = 2.00", "SD = 0.50", "Max= 2.50", "Min= 1.50"}},
      {"values all below the start",
       MapKind::Count,
       {-40000},
       {},
       {},
       false,
       {" ", "Count Map", " ", "N = 1", "Avg = -40,000.00", "SD = 0.00", "Max= -33,000.00",
        "Min= -40,000.00"}},
  };
  for (const MapStatsCase& c : cases) {
    MapStatsState state;
    EXPECT_EQ(StatsOf(c, state), c.memo) << c.name;
  }
}

TEST(MapStatistics, TheAdaptiveFitCountsItsArrowsAndTheElectrodesWithoutOneByReason) {
  const ElectrodeMatrix matrix = GridMatrix(3, 2);
  MapBuf map;
  VelBuf vel;
  const struct {
    int Col, Row;
    double Speed;
    VelGap Gap;
  } cells[] = {{1, 1, 2.0, VelGap::None},
               {2, 1, 4.0, VelGap::None},
               {3, 1, NoValue, VelGap::PoorFit},
               {1, 2, NoValue, VelGap::Pacemaker},
               {2, 2, NoValue, VelGap::FewNeighbours},
               {3, 2, NoValue, VelGap::PoorFit}};
  for (const auto& c : cells) {
    // All six cells have a value but only two a speed, so N = 2 below proves that the arrows are
    // counted.
    map.Cell(c.Col, c.Row).Value = 1000;
    vel.Cell(c.Col, c.Row).Speed = c.Speed;
    vel.Cell(c.Col, c.Row).Gap = c.Gap;
  }
  MapStatsState state;
  std::vector<std::string> memo;
  CalcMapStats({map, vel, matrix, MapKind::Time, true, NumberFormat{',', '.'}, true}, state, memo);
  ASSERT_GE(memo.size(), 5u);
  EXPECT_EQ(memo[2], "Velocities");
  EXPECT_EQ(memo[3], "Arrows: 2, without: 4");
  // The reasons add up to the four electrodes without an arrow, and a reason that did not occur is
  // still listed.
  EXPECT_EQ(memo[4], "(too few neighbours 1, poor fit 2, pacemaker 1, collision 0)");
  EXPECT_EQ(memo[6], "N = 2");
  EXPECT_EQ(memo[7], "Avg = 3,00");
  // The other methods write no counts.
  std::vector<std::string> plain;
  CalcMapStats({map, vel, matrix, MapKind::Time, true, NumberFormat{',', '.'}}, state, plain);
  EXPECT_EQ(plain[3], " ");
  EXPECT_EQ(plain.size() + 2, memo.size());
}

TEST(MapStatistics, AMapWithoutValuesKeepsTheFiguresOfBeforeButWritesNone) {
  MapStatsState state;
  StatsOf({"times", MapKind::Time, {100, 300}, {}, {}, false, {}}, state);
  const std::vector<std::string> memo = StatsOf({"empty", MapKind::Time, {}, {}, {}, false, {}}, state);
  EXPECT_EQ(memo, (std::vector<std::string>{" ", "Times"}));
  // These are the figures of 100 and 300 from the first call; the empty map left them alone.
  EXPECT_EQ(state.StatResult[1].N, 2);
  EXPECT_EQ(state.StatResult[1].Avg, 200);
}

}  // namespace
}  // namespace velmora
