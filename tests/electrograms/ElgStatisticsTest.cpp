/*
 * Checks the statistics of plain numbers and of the intervals between an electrode's marks, down
 * to the exact text shown. The interval tests put marks in the fixture's table, call its runner
 * with a time window, and then look at both results: the returned memo lines and the statistics
 * table the fixture keeps. The memo holds a header and one line per trace, so index 1 belongs to
 * the first electrode and index 2 to the second. The last test formats a hand-filled table as
 * tab-separated text.
 */
#include "electrograms/ElgStatistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "electrograms/MarkTable.h"
#include "recording/Constants.h"

namespace velmora {
namespace {

// Slots count from 1: the pre-increment makes slot 1 the first one used and leaves slot 0 alone.
// Only three fields are set, so the others keep what the table held.
void AddMark(MarkTable& marks, int electrode, int type, int32_t time) {
  MarkRecord& m = marks[++marks.NrMarks];
  m.EleNr = static_cast<int16_t>(electrode);
  m.Type = static_cast<int16_t>(type);
  m.Time = time;
}

TEST(CalcStatistics, SampleDeviationWithTheExtremesAndTheCasesTheFormulaLeavesOpen) {
  struct Case {
    std::vector<double> values;
    double avg, stDev, min, max;
  };
  // The empty list yields a minimum far above its maximum, the start values no number has
  // replaced. The eight values have mean 5 and squared deviations summing to 32, divided by 7
  // rather than 8 because this is the sample deviation.
  const Case cases[] = {
      {{}, 0, 0, 1234567.0, -1234567.0},
      {{5}, 5, 0, 5, 5},  // one value: no spread instead of 0 / 0
      {{2, 4, 4, 4, 5, 5, 7, 9}, 5, std::sqrt(32.0 / 7), 2, 9},
      {{3000, 3000}, 3000, 0, 3000, 3000},
  };
  for (const Case& c : cases) {
    const BasicStatistics s = CalcStatistics(c.values);
    // The number of values is different in each case, so it is enough to tell which one failed.
    EXPECT_DOUBLE_EQ(s.Avg, c.avg) << c.values.size();
    EXPECT_DOUBLE_EQ(s.StDev, c.stDev) << c.values.size();
    EXPECT_DOUBLE_EQ(s.Min, c.min) << c.values.size();
    EXPECT_DOUBLE_EQ(s.Max, c.max) << c.values.size();
  }
}

class IntervalStats : public ::testing::Test {
 protected:
  IntervalStats() {
    traces.NrTraces = 2;
    traces.EleArrangement = EleArrangement::Sequential;
    traces.CurElectrode = 17;
  }

  // The memo is new for each call, while the table of statistics stays in the fixture so that a
  // test can read it afterwards.
  std::vector<std::string> Run(int32_t begTime = 0, int32_t winTime = 10000) {
    std::vector<std::string> memo;
    const IntervalStatsInput in{marks, traces, matrix, begTime, winTime, NumberFormat{'.', ','}};
    CalcIntervalStats(in, memo, stats);
    return memo;
  }

  MarkTable marks;
  TraceSelection traces;
  ElectrodeMatrix matrix;
  EleStatsTable stats{};
};

// The one std::string in the sum is needed because two literals cannot be added. The pieces make
// 41 spaces.
const std::string kBlankColumns = "      " + std::string(" ") + "    " + " " + "    " + "  " + "    " +
                                  "   " + "    " + "    " + "    " + "    ";

TEST_F(IntervalStats, OneMarkInTheWindowShowsTheElectrodeAndBlankColumns) {
  AddMark(marks, 17, 1, 500);
  AddMark(marks, 17, 1, 20000);  // outside the window
  const std::vector<std::string> memo = Run();
  ASSERT_EQ(memo.size(), 3u);
  EXPECT_EQ(memo[0], " Ele:    Nr:     Avg:      StDev:       Min:      Max:      Range:  ");
  EXPECT_EQ(memo[1], "17" + kBlankColumns);
  EXPECT_EQ(memo[2], "18" + kBlankColumns);
  // An interval needs two marks, so the electrode gets no statistics and its record is marked with
  // NoValue.
  EXPECT_EQ(stats[17].EleNr, NoValue);
}

TEST_F(IntervalStats, EvenMarksGiveOneIntervalValueWithNoSpread) {
  // Of any type, in any table order.
  AddMark(marks, 17, 1, 7000);
  AddMark(marks, 17, 2, 1000);
  AddMark(marks, 17, -1, 4000);
  const std::vector<std::string> memo = Run();
  // In time order the marks are 1000, 4000 and 7000, which gives two intervals of 3000 and a range
  // of 0.
  EXPECT_EQ(memo[1], "17      2    3,000.0    0.0    3,000.0    3,000.0    0");
  const EleStatRecord& s = stats[17];
  EXPECT_EQ(s.EleNr, 17);
  EXPECT_EQ(s.Nr, 2);
  EXPECT_EQ(s.Avg, 3000);
  EXPECT_EQ(s.Range, 0);
}

TEST_F(IntervalStats, OneIntervalHasNoSpreadAndTheWindowEndsAreIncluded) {
  AddMark(marks, 18, 1, 100);
  AddMark(marks, 18, 1, 350);
  AddMark(marks, 18, 1, 99);  // before the window
  // The second argument is a length, so the window runs from 100 to 350 and both marks on its ends
  // count.
  const std::vector<std::string> memo = Run(100, 250);
  EXPECT_EQ(memo[2], "18      1    250.0    0.0    250.0    250.0    0");
}

TEST_F(IntervalStats, ATraceWithoutElectrodeStartsWithNoValue) {
  traces.CurElectrode = 256;
  const std::vector<std::string> memo = Run();
  EXPECT_EQ(memo[1], "256" + kBlankColumns);
  // The second trace would follow electrode 256, the last one, so its line begins with -12345
  // instead of an electrode number.
  EXPECT_EQ(memo[2], "-12345" + kBlankColumns);
}

TEST_F(IntervalStats, MoreThanAThousandMarksAreAllCountedAndTheMemoGrows) {
  for (int i = 0; i < 1500; ++i)
    AddMark(marks, 17, 1, i * 4);
  const std::vector<std::string> first = Run();
  // The marks lie at 0, 4, ... 5996, all inside the window, and 1500 marks enclose 1499 intervals.
  EXPECT_EQ(first[1], "17      1499    4.0    0.0    4.0    4.0    0");
  EXPECT_EQ(stats[17].Nr, 1499);
  EXPECT_EQ(stats[17].Avg, 4);
  // A second run appends its header and lines to the memo.
  std::vector<std::string> memo = first;
  // The number format does not matter here, as only the line count and the second header are
  // checked.
  const IntervalStatsInput in{marks, traces, matrix, 0, 10000, NumberFormat{}};
  CalcIntervalStats(in, memo, stats);
  EXPECT_EQ(memo.size(), 6u);
  EXPECT_EQ(memo[3], IntervalStatsHeader);
}

TEST(EleStatsText, TabSeparatedLinesOfTheElectrodesWithStatistics) {
  EleStatsTable stats{};
  stats[17] = {17, 2, 1234.56, 10.04, 1000, 1469.5, 469.5};
  stats[200] = {200, 1, 250, 0, 250, 250, 0};
  // Average and deviation have one decimal and the given separators, while minimum, maximum and
  // range are rounded to whole numbers without a thousands separator: 1469.5 becomes 1470. The
  // zeroed records of the table produce no lines.
  const std::string expected =
      "/data/gut12.E00\r\n"
      "EleNr\tNr\tAvg\tStDev\tMin\tMax\tRange\r\n"
      "17\t2\t1.234,6\t10,0\t1000\t1470\t470\r\n"
      "200\t1\t250,0\t0,0\t250\t250\t0\r\n";
  EXPECT_EQ(EleStatsText("/data/gut12.E00", stats, NumberFormat{',', '.'}), expected);
}

}  // namespace
}  // namespace velmora
