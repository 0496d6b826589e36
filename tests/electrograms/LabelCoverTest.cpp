/*
 * Checks which columns stay visible after cells have been laid over a fixed range. Ranges are
 * half-open: the begin belongs to them, the end does not. Each listed case covers its cells, asks
 * for the gaps in one range and requires the yes-or-no query to agree with them. A second test
 * compares random cells with a simple array of flags, one per column.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "electrograms/LabelCover.h"

namespace velmora {
namespace {

// One row of the table test: after the cells are covered, Seen holds the gaps expected within
// Asked, from left to right.
struct CoverCase {
  const char* Name;
  std::vector<Columns> Cells;  // covered in this order
  Columns Asked;
  std::vector<Columns> Seen;
};

// GoogleTest finds this by the argument's namespace and prints the case name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const CoverCase& c, std::ostream* os) {
  *os << c.Name;
}

class LabelCoverCases : public ::testing::TestWithParam<CoverCase> {};

// Columns -50 .. 99 can be covered.
TEST_P(LabelCoverCases, LeaveSeenWhatNoCellCovers) {
  LabelCover cover(-50, 100);
  for (const Columns& c : GetParam().Cells)
    cover.Cover(c.Begin, c.End);
  std::vector<Columns> seen;
  cover.Uncovered(GetParam().Asked.Begin, GetParam().Asked.End, seen);
  EXPECT_EQ(seen, GetParam().Seen);
  // The range counts as covered exactly when no gap was reported, so the two queries cannot drift
  // apart.
  EXPECT_EQ(cover.Covers(GetParam().Asked.Begin, GetParam().Asked.End), seen.empty());
}

// The names become parts of the test names, so they must be unique and made of letters, digits or
// underscores. In CellsMergedOutOfOrder the three cells join to 11..18, leaving 10..11 and 18..20.
// In AWholeWord the cell starts 64 columns after -50 and is 64 long. Asked columns outside
// -50..100 are reported as uncovered, even under a cell.
INSTANTIATE_TEST_SUITE_P(
    Cells, LabelCoverCases,
    ::testing::Values(
        CoverCase{"NothingCovered", {}, {10, 20}, {{10, 20}}},
        CoverCase{"WhollyCovered", {{5, 25}}, {10, 20}, {}},
        CoverCase{"CoveredExactly", {{10, 20}}, {10, 20}, {}},
        CoverCase{"CoveredOnTheRight", {{15, 30}}, {10, 20}, {{10, 15}}},
        CoverCase{"CoveredOnTheLeft", {{0, 12}}, {10, 20}, {{12, 20}}},
        CoverCase{"AShorterCellInTheMiddle", {{13, 16}}, {10, 20}, {{10, 13}, {16, 20}}},
        CoverCase{"TouchingCellsMerge", {{10, 14}, {14, 20}}, {10, 20}, {}},
        CoverCase{"CellsMergedOutOfOrder", {{16, 18}, {11, 13}, {12, 17}}, {10, 20}, {{10, 11}, {18, 20}}},
        CoverCase{"CellsElsewhere", {{0, 10}, {20, 30}}, {10, 20}, {{10, 20}}},
        CoverCase{"AnEmptyCellCoversNothing", {{12, 12}}, {10, 20}, {{10, 20}}},
        CoverCase{"CellsAcrossWords", {{-20, 80}}, {-50, 100}, {{-50, -20}, {80, 100}}},
        CoverCase{"AWholeWord", {{14, 78}}, {0, 90}, {{0, 14}, {78, 90}}},
        CoverCase{"TheWholeRange", {{-50, 100}}, {-60, 110}, {{-60, -50}, {100, 110}}},
        CoverCase{"NothingIsCoveredPastTheEnd", {{90, 120}}, {95, 110}, {{100, 110}}},
        CoverCase{"NothingIsCoveredBeforeTheStart", {{-60, -40}}, {-70, -30}, {{-70, -50}, {-40, -30}}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Random cells over a range of several words against a plain column-by-column record.
TEST(LabelCover, AgreesWithAPlainRecordOfColumns) {
  // A fixed seed repeats the same rounds on each run, so a failing round number can be found
  // again.
  std::mt19937 random(7);
  // The columns reach 100 past both ends of the cover, so cells and questions outside it occur
  // too.
  std::uniform_int_distribution<int> column(-300, 700);
  for (int round = 0; round < 200; ++round) {
    LabelCover cover(-200, 600);
    // Index 0 stands for column -300. Ends are exclusive, so the highest column used is 699, at
    // index 999.
    std::vector<bool> plain(1000, false);  // column - 300
    for (int n = 0; n < 6; ++n) {
      const int a = column(random), b = column(random);
      cover.Cover(std::min(a, b), std::max(a, b));
      // The flags are clipped to -200..599 because the cover ignores the parts of a cell outside
      // its range.
      for (int c = std::max(std::min(a, b), -200); c < std::min(std::max(a, b), 600); ++c)
        plain[c + 300] = true;
    }
    const int a = column(random), b = column(random);
    std::vector<Columns> expected;
    for (int c = std::min(a, b); c < std::max(a, b); ++c) {
      if (plain[c + 300]) continue;
      // A column that directly follows the last gap extends it and any other starts a new one, so
      // the expected gaps are as long as possible and in rising order.
      if (!expected.empty() && expected.back().End == c)
        ++expected.back().End;
      else
        expected.push_back({c, c + 1});
    }
    std::vector<Columns> seen;
    cover.Uncovered(std::min(a, b), std::max(a, b), seen);
    ASSERT_EQ(seen, expected) << "round " << round;
  }
}

}  // namespace
}  // namespace velmora
