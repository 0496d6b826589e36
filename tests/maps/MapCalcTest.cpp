/*
 * Builds small mark tables on a one-row grid of three electrodes and checks what CalcMap writes
 * into the map cells for each map kind. Marks go in through Add or AddMark, Calc rebuilds the
 * electrode index and runs the calculation, and the tests read cells back by electrode or by
 * column and row. GoogleTest gives each test a fresh fixture, but within one test the marks,
 * matrix and map live on between Calc calls. Several tests depend on that to see what a second
 * calculation keeps or clears.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maps/MapCalc.h"
#include "maps/MapTestSupport.h"

namespace velmora {
namespace {

using testing::AddMark;
using testing::GridMatrix;

struct Mark {
  int Electrode;
  int Type;
  int32_t Time;
  // Visible by default, so three-value braces give a shown mark and a fourth value of 0 hides it.
  int Shown = 1;
};

// One row of three electrodes, 17, 18, 19.
class MapCalcTest : public ::testing::Test {
 protected:
  MapCalcTest() : matrix(GridMatrix(3, 1)) {}

  void Add(const std::vector<Mark>& list) {
    for (const Mark& m : list)
      AddMark(marks, m.Electrode, m.Type, m.Time, m.Shown);
  }
  // The index is rebuilt on every call because tests add or drop marks between calls, and a stale
  // index would no longer match the table.
  std::optional<TimeMapTotals> Calc(const MapInput& input) {
    index.Build(marks);
    return CalcMap(marks, index, matrix, vel, input, map);
  }
  // Only for electrodes placed on the grid: column and row go to Cell unchecked, so an electrode
  // moved to column -1 must not be read this way.
  int32_t ValueOf(int e) const { return map.Cell(matrix.MatrixCol[e], matrix.MatrixRow[e]).Value; }

  ElectrodeMatrix matrix;
  MarkTable marks;
  MarksByElectrode index;
  VelBuf vel;
  // Not cleared by Calc itself, so whatever CalcMap preserves is visible to the next check.
  MapBuf map;
};

// MarkType is left at its default, which selects type 1 marks; tests that want spikes set it
// afterwards.
MapInput Window(MapKind kind, int32_t beg, int32_t win, int32_t refTime = 0) {
  MapInput input;
  input.MapKind = kind;
  input.MapBegTime = beg;
  input.MapWinTime = win;
  input.RefTime = refTime;
  return input;
}

struct TimeCase {
  std::string Name;
  std::vector<Mark> Marks;
  MapInput Input;
  int32_t Expected;  // value of electrode 17
};

// Both window ends belong to the window: 1000 with a length of 1000 takes marks from 1000 to 2000.
// The cell holds the time minus RefTime, so a mark at 1100 with RefTime 1000 gives 100, while one
// at 900 would give -100 and is dropped.
TEST_F(MapCalcTest, TimeMapTakesTheEarliestShownMarkOfTheTypeInTheWindow) {
  MapInput both = Window(MapKind::Time, 0, 4000);
  both.ShowSWandSpikes = true;
  MapInput spikes = Window(MapKind::Time, 0, 4000);
  spikes.MarkType = MarkType::Spike;
  const std::vector<TimeCase> cases = {
      {"earlier of two wins, whatever the order",
       {{17, 1, 300}, {17, 1, 200}, {17, 1, 250}},
       Window(MapKind::Time, 0, 4000),
       200},
      {"a spike is not a slow wave", {{17, 1, 300}, {17, 2, 200}}, Window(MapKind::Time, 0, 4000), 300},
      {"slow waves and spikes together", {{17, 1, 300}, {17, 2, 200}}, both, 200},
      {"type 3 is not taken with spikes", {{17, 1, 300}, {17, 3, 200}}, both, 300},
      {"the display's type", {{17, 1, 300}, {17, 2, 200}}, spikes, 200},
      {"begin of the window included",
       {{17, 1, 1000}, {17, 1, 999}},
       Window(MapKind::Time, 1000, 1000),
       1000},
      {"end of the window included", {{17, 1, 2000}, {17, 1, 2001}}, Window(MapKind::Time, 1000, 1000), 2000},
      {"outside the window", {{17, 1, 999}, {17, 1, 2001}}, Window(MapKind::Time, 1000, 1000), NoValue},
      {"hidden marks left out", {{17, 1, 200, 0}, {17, 1, 300}}, Window(MapKind::Time, 0, 4000), 300},
      {"relative to RefTime", {{17, 1, 1100}}, Window(MapKind::Time, 0, 4000, 1000), 100},
      {"before RefTime ignored", {{17, 1, 900}}, Window(MapKind::Time, 0, 4000, 1000), NoValue},
      {"other electrodes ignored", {{18, 1, 100}}, Window(MapKind::Time, 0, 4000), NoValue},
  };
  for (const TimeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Setting the count to zero empties the table; the map is replaced as well so that no case
    // starts from the values of the one before.
    marks.NrMarks = 0;
    map = MapBuf{};
    Add(c.Marks);
    Calc(c.Input);
    EXPECT_EQ(ValueOf(17), c.Expected);
  }
}

TEST_F(MapCalcTest, TimeMapReportsItsSmallestValueAndCellUpdates) {
  Add({{17, 1, 300}, {17, 1, 200}, {18, 1, 500}, {18, 1, 900}});
  const auto totals = Calc(Window(MapKind::Time, 0, 4000));
  ASSERT_TRUE(totals.has_value());
  EXPECT_EQ(totals->ColorBase, 200);
  EXPECT_EQ(totals->MapCount, 3);  // 300, then 200 on 17; 500 on 18

  // Without marks a time map still returns totals, with the smallest value left at its starting
  // figure of 3333333. A count map returns none at all.
  marks.NrMarks = 0;
  const auto empty = Calc(Window(MapKind::Time, 0, 4000));
  EXPECT_EQ(empty->ColorBase, 3333333);
  EXPECT_EQ(empty->MapCount, 0);
  EXPECT_FALSE(Calc(Window(MapKind::Count, 0, 4000)).has_value());
}

// RefTime is subtracted before the window test, so a count window may begin below zero. The type 2
// mark at 1500 is inside the window but not counted, which leaves 2 for electrode 17.
TEST_F(MapCalcTest, CountMapComparesTheWindowWithTimesRelativeToRefTime) {
  Add({{17, 1, 900}, {17, 1, 1500}, {17, 2, 1500}, {18, 1, 900, 0}});
  Calc(Window(MapKind::Count, -200, 4000, 1000));
  EXPECT_EQ(ValueOf(17), 2);  // -100 and 500, both in -200..3800
  EXPECT_EQ(ValueOf(18), 1);  // hidden marks still count
  EXPECT_EQ(ValueOf(19), 0);

  Calc(Window(MapKind::Time, -200, 4000, 1000));
  EXPECT_EQ(ValueOf(17), 500);  // the mark at 900 lies before RefTime
}

// The window limits the later mark only; the earlier one may lie before it. On electrode 17 the
// spike at 2500 is skipped as another type, and the 500 from 3000 to 3500 does not replace the
// 2000 found first.
TEST_F(MapCalcTest, IntervalMapIsTheDistanceToTheMarkBefore) {
  Add({{17, 1, 1000},
       {17, 2, 2500},
       {17, 1, 3000},
       {17, 1, 3500},  // 3000 - 1000
       {18, 1, 2500},  // no earlier mark
       {19, 1, 1000, 0},
       {19, 1, 3200, 0}});  // Shown is not consulted
  Calc(Window(MapKind::Interval, 2000, 2000));
  EXPECT_EQ(ValueOf(17), 2000);
  EXPECT_EQ(ValueOf(18), NoValue);
  EXPECT_EQ(ValueOf(19), 2200);

  // The limit is inclusive: an interval of exactly 2000 stays, and 2200 leaves the cell empty.
  MapInput limited = Window(MapKind::Interval, 2000, 2000);
  limited.LimitIntervals = true;
  limited.MaxIntervalVal = 2000;
  Calc(limited);
  EXPECT_EQ(ValueOf(17), 2000);
  EXPECT_EQ(ValueOf(19), NoValue);
}

// The mark at 400 is added last, yet 700 is the answer for 900: the latest earlier time counts,
// not the position in the table. The comparison is strict, so a mark is not its own predecessor.
TEST_F(MapCalcTest, PrevMarkTimeLooksBeforeTheWindowAndRefTime) {
  Add({{17, 1, 100}, {17, 1, 700}, {17, 2, 800}, {17, 1, 900}, {17, 1, 400}});
  index.Build(marks);
  EXPECT_EQ(PrevMarkTime(marks, index, 17, 1, 900), 700);
  EXPECT_EQ(PrevMarkTime(marks, index, 17, 2, 900), 800);
  EXPECT_EQ(PrevMarkTime(marks, index, 17, 1, 100), NoValue);
  EXPECT_EQ(PrevMarkTime(marks, index, 18, 1, 900), NoValue);
}

TEST_F(MapCalcTest, AmplitudeAndSlopeOfComputedSlowWaves) {
  const int a = AddMark(marks, 17, 1, 1000);
  const int b = AddMark(marks, 17, 1, 1200);
  AddMark(marks, 18, 1, 1000);  // not computed
  (*marks.AmplSlope)[a] = {17, 1494, 0, 0, 0, 0, 1.5, NoValue};
  (*marks.AmplSlope)[b] = {17, 747, 0, -747, 0, 0, -2.5, NoValue};

  Calc(Window(MapKind::Amplitude, 0, 4000));
  // The slopes, 1.5 and -2.5, tell the two marks apart below; the second one wins there.
  EXPECT_DOUBLE_EQ(map.Cell(1, 1).Amplitude, 2.0);  // the later mark in table order
  EXPECT_EQ(map.Cell(2, 1).Amplitude, NoValue);
  Calc(Window(MapKind::Slope, 0, 4000));
  EXPECT_DOUBLE_EQ(map.Cell(1, 1).Slope, -2.5);

  // The slope of -2.5 left by the previous calculation must also vanish, so this checks the reset
  // as well as the mark type.
  for (const MapKind kind : {MapKind::Amplitude, MapKind::Slope}) {
    MapInput spikes = Window(kind, 0, 4000);
    spikes.MarkType = MarkType::Spike;
    Calc(spikes);
    EXPECT_EQ(map.Cell(1, 1).Amplitude, NoValue);
    EXPECT_EQ(map.Cell(1, 1).Slope, NoValue);
  }
}

TEST_F(MapCalcTest, ElectrodeAndVelocityMapsFillEveryPlacedCell) {
  matrix.MatrixCol[200] = 2;  // shares the cell of 18
  matrix.MatrixRow[200] = 1;
  // A column of -1 is enough to take 18 off the grid although its row stays 1, so the shared cell
  // shows 200.
  matrix.MatrixCol[18] = -1;  // off the grid
  vel.Cell(1, 1).Speed = 12.5;
  vel.Cell(3, 1).Speed = NoValue;

  Calc(Window(MapKind::Electrode, 0, 4000));
  EXPECT_EQ(map.Cell(1, 1).Value, 17);
  EXPECT_EQ(map.Cell(2, 1).Value, 200);
  EXPECT_EQ(map.Cell(3, 1).Value, 19);
  EXPECT_EQ(map.Cell(1, 2).Value, NoValue);

  Calc(Window(MapKind::Velocity, 0, 4000));
  EXPECT_DOUBLE_EQ(map.Cell(1, 1).Velocity, 12.5);
  EXPECT_EQ(map.Cell(3, 1).Velocity, NoValue);
}

// A recalculation clears ordinary cells, here the 77, but keeps expanded values and the exclusion
// mark. A time map then lowers the kept 150 only when a smaller time arrives, and never writes to
// the excluded cell.
TEST_F(MapCalcTest, ExpandedAndExcludedCellsKeepTheirValues) {
  map.Cell(1, 1).Value = 150;
  map.Cell(1, 1).Expanded = true;
  map.Cell(2, 1).Value = ExcludedValue;
  map.Cell(3, 1).Value = 77;
  Add({{17, 1, 100}, {18, 1, 100}, {19, 1, 100}});
  Calc(Window(MapKind::Interval, 0, 4000));  // no intervals: only the reset acts
  EXPECT_EQ(ValueOf(17), 150);
  EXPECT_EQ(ValueOf(18), ExcludedValue);
  EXPECT_EQ(ValueOf(19), NoValue);

  marks.NrMarks = 0;
  Add({{17, 1, 200}, {18, 1, 100}});
  Calc(Window(MapKind::Time, 0, 4000));
  EXPECT_EQ(ValueOf(17), 150);  // the smaller of the kept and the new value
  Add({{17, 1, 120}});
  Calc(Window(MapKind::Time, 0, 4000));
  EXPECT_EQ(ValueOf(17), 120);
  EXPECT_EQ(ValueOf(18), ExcludedValue);
}

TEST_F(MapCalcTest, ElectrodesBeyondTheFiftyByFiftyStoreHaveNoCell) {
  // The matrix now claims more columns than the store has, so a check against the matrix size
  // alone would let column 60 through.
  matrix.NrMatrixCols = 60;
  matrix.MatrixCol[19] = 60;
  Add({{17, 1, 100}, {19, 1, 100}});
  Calc(Window(MapKind::Time, 0, 4000));
  EXPECT_EQ(ValueOf(17), 100);
  // Every cell is searched, because a write for column 60 could otherwise land unnoticed in some
  // other cell.
  for (const MapCell& cell : map.Cells) {
    if (&cell != &map.Cell(1, 1)) {
      EXPECT_EQ(cell.Value, NoValue);
    }
  }
}

}  // namespace
}  // namespace velmora
