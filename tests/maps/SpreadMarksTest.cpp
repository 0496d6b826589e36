#include "maps/SpreadMarks.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "electrograms/AutoMarking.h"
#include "electrograms/MarkOps.h"
#include "recording/Constants.h"
#include "support/SignalStore.h"

namespace velmora {
namespace {

// A 3 x 3 grid: electrode 17 + (row - 1) * 3 + (column - 1) at each position.
ElectrodeMatrix Grid3x3() {
  ElectrodeMatrix m;
  m.NrMatrixCols = 3;
  m.NrMatrixRows = 3;
  for (int r = 1; r <= 3; ++r) {
    for (int c = 1; c <= 3; ++c) {
      const int e = 17 + (r - 1) * 3 + (c - 1);
      m.MatrixCol[static_cast<std::size_t>(e)] = c;
      m.MatrixRow[static_cast<std::size_t>(e)] = r;
      m.Grid(c, r) = e;
    }
  }
  return m;
}

using Call = std::pair<int32_t, int32_t>;  // electrode, time asked near

struct PassCase {
  const char* Name;
  std::set<int32_t> Failing;  // electrodes whose search finds nothing
  std::vector<Call> Expected;
};

class SpreadOrder : public ::testing::TestWithParam<PassCase> {};

// Each run near t finds t + 1 on electrodes that do not fail: the calls show the pass order.
TEST_P(SpreadOrder, TriesTheCellsColumnByColumnOncePerMarkedNeighbour) {
  const PassCase& c = GetParam();
  std::vector<Call> calls;
  SpreadMarks(Grid3x3(), 21, 1000, [&](int32_t e, int32_t t) -> std::optional<int32_t> {
    calls.emplace_back(e, t);
    if (c.Failing.count(e) != 0) return std::nullopt;
    return t + 1;
  });
  EXPECT_EQ(calls, c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpreadOrder,
    ::testing::Values(
        PassCase{"EveryRunFinds",
                 {},
                 {{21, 1000},  // the seed in the middle
                  {20, 1001},  // (1,2) from its right neighbour
                  {23, 1002},  // (1,3) from above
                  {18, 1001},  // (2,1) from below
                  {24, 1003},
                  {24, 1001},  // (2,3) from the left, then from above
                  {19, 1002},  // (3,1) from the left
                  {22, 1001},
                  {22, 1003},  // (3,2) from the left and from above
                  {25, 1002},
                  {25, 1004},  // (3,3) from the left and from above
                  {17, 1002},
                  {17, 1002}}},  // next pass: (1,1) from the right and below
        PassCase{"ASeedWithoutAFindSpreadsNothing", {21}, {{21, 1000}}},
        // The cell of 20 is tried and left unmarked: (1,3) is reached from (2,3) in the next pass.
        PassCase{"AnUnmarkedCellIsNoNeighbour",
                 {20},
                 {{21, 1000},
                  {20, 1001},
                  {18, 1001},
                  {24, 1001},
                  {19, 1002},
                  {22, 1001},
                  {22, 1003},
                  {25, 1002},
                  {25, 1004},
                  {17, 1002},
                  {23, 1002}}}),
    [](const auto& info) { return std::string(info.param.Name); });

// A plane wave running right: the downstrokes of column c at 1000 + 60 (c - 1) as ramps of -40 a
// row over ten rows, found (distance 1, level -50) one row after each ramp starts.
TEST(SpreadMarks, AddsTheMarksOfAPlaneWaveInPassOrderAndDropsTheDoubles) {
  RecordingStore& store = testing::ZeroSignalStore(3000);
  const ElectrodeMatrix matrix = Grid3x3();
  for (int e = 17; e <= 25; ++e) {
    const int32_t start = 1000 + 60 * (matrix.MatrixCol[static_cast<std::size_t>(e)] - 1);
    for (int r = start; r <= 3000; ++r)
      store.Elg(r, e) = -40 * std::min(r - start, 10);
  }
  const DetectorSettings settings = testing::NearDetector(-50);
  int beeps = 0;
  const Detection detection{store, settings, MarkType::SlowWave, [&] { ++beeps; }};
  MarkTable marks;
  marks.MarkAttribute = 1;
  const bool seeded = SpreadMarks(matrix, 21, 1050, [&](int32_t e, int32_t t) {
    return MarkNear(marks, detection, e, t, MarkType::SlowWave);
  });
  EXPECT_TRUE(seeded);

  // A cell tried again from a second marked neighbour finds its own mark again; the double is
  // dropped and leaves the cell unmarked, so (3,3), whose neighbours both ended so, is never tried.
  using Mark = std::tuple<int32_t, int32_t, int16_t, int16_t>;  // electrode, time, type, attribute
  const std::vector<Mark> expected = {{21, 1061, 1, 2}, {20, 1001, 1, 2}, {23, 1001, 1, 2}, {18, 1061, 1, 2},
                                      {24, 1061, 1, 2}, {19, 1121, 1, 2}, {22, 1121, 1, 2}, {17, 1001, 1, 2}};
  std::vector<Mark> added;
  for (int k = 1; k <= marks.NrMarks; ++k)
    added.emplace_back(marks[k].EleNr, marks[k].Time, marks[k].Type, marks[k].Attribute);
  EXPECT_EQ(added, expected);
  EXPECT_EQ(beeps, 0);
}

TEST(SpreadMarks, ASeedOffTheGridMarksOnlyItself) {
  ElectrodeMatrix matrix = Grid3x3();
  matrix.MatrixCol[21] = -1;
  matrix.MatrixRow[21] = -1;
  int calls = 0;
  EXPECT_TRUE(SpreadMarks(matrix, 21, 1000, [&](int32_t, int32_t t) -> std::optional<int32_t> {
    ++calls;
    return t;
  }));
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace velmora
