#include <gtest/gtest.h>

#include <vector>

#include "electrograms/LabelCover.h"

namespace velmora {
namespace {

struct CoverCase {
  const char* Name;
  std::vector<Columns> Cells;  // covered in this order
  Columns Asked;
  std::vector<Columns> Seen;
};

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
  EXPECT_EQ(cover.Covers(GetParam().Asked.Begin, GetParam().Asked.End), seen.empty());
}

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
        CoverCase{"NothingIsCoveredPastTheEnd", {{90, 120}}, {95, 110}, {{100, 110}}},
        CoverCase{"NothingIsCoveredBeforeTheStart", {{-60, -40}}, {-70, -30}, {{-70, -50}, {-40, -30}}}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace velmora
