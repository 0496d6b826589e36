/*
 * Checks how empty map cells are filled from their neighbours and how the flag for filled cells is
 * set and cleared. Grid turns rows of text into a matrix and a map; ExpandMapCells then fills over
 * the whole grid in repeated passes, while EstimateCell fills the cell of a single electrode and
 * logs its work in a memo. RemoveExpand drops the flags afterwards without touching the values.
 */
#include "maps/MapExpansion.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "recording/Constants.h"

namespace velmora {
namespace {

// A grid given row by row, "." for an empty cell and "x" for an excluded one; electrode
// (row - 1) * cols + col + 16 at every position.
struct Grid {
  ElectrodeMatrix Matrix;
  MapBuf Map;

  explicit Grid(const std::vector<std::string>& rows) {
    Matrix.NrMatrixRows = static_cast<int32_t>(rows.size());
    for (int r = 1; r <= Matrix.NrMatrixRows; ++r) {
      std::istringstream in(rows[static_cast<std::size_t>(r - 1)]);
      std::string token;
      int c = 0;
      while (in >> token) {
        ++c;
        // Each row starts 8 numbers after the last, whatever its width, so column 2 of row 2 is
        // electrode 26. Rows of more than eight tokens would give the same number twice.
        const int e = (r - 1) * 8 + c + 16;
        Matrix.MatrixCol[e] = c;
        Matrix.MatrixRow[e] = r;
        Matrix.Grid(c, r) = e;
        Map.Cell(c, r).Value = token == "." ? NoValue : token == "x" ? ExcludedValue : std::stoi(token);
      }
      // The last row sets the column count, so all rows need the same number of tokens.
      Matrix.NrMatrixCols = c;
    }
  }
  int32_t At(int c, int r) const { return Map.Cell(c, r).Value; }
};

// A filled value counts at once for cells visited later in the same pass. In "filled earlier in
// the pass" cell (2, 2) becomes 100 first, which gives (2, 3) its third neighbour: (200 + 301 +
// 100) / 3 = 200. In the next case (1, 2) is visited before (2, 2) is filled and needs a second
// pass.
TEST(ExpandMapCells, FillsEmptyCellsFromTheirFourNeighboursInPlace) {
  struct Case {
    const char* What;
    std::vector<std::string> Rows;
    int32_t Cycles, Neighbours;
    int Col, Row;
    int32_t Expected;
  };
  const Case cases[] = {
      {"three neighbours", {"0 100 0", "200 . 400", "0 . 0"}, 1, 3, 2, 2, 233},
      {"two neighbours stay empty", {". 100", "200 ."}, 10, 3, 2, 2, NoValue},
      {"filled earlier in the pass", {"100 100 100", "100 . 100", "200 . 301"}, 1, 3, 2, 3, 200},
      {"visited before its neighbour filled", {"100 100 100", ". . 100", "100 100 ."}, 1, 3, 1, 2, NoValue},
      {"a second pass fills it", {"100 100 100", ". . 100", "100 100 ."}, 2, 3, 1, 2, 100},
      {"a corner has two neighbours", {". 100 100", "100 100 100", "100 100 100"}, 10, 3, 1, 1, NoValue},
      {"truncated toward zero", {"0 -100 0", "-200 . -400", "0 . 0"}, 1, 3, 2, 2, -233},
      {"excluded neighbours do not count", {"0 100 0", "200 . x", "0 . 0"}, 1, 3, 2, 2, NoValue},
      {"an excluded cell is not empty", {"0 100 0", "200 x 400", "0 0 0"}, 1, 3, 2, 2, ExcludedValue},
      {"one neighbour is enough when asked", {". 50", "0 0"}, 1, 1, 1, 1, 25},
      {"zero neighbours never fill", {". .", ". ."}, 3, 0, 1, 1, NoValue},
      {"no pass, no change", {"0 100 0", "200 . 400", "0 . 0"}, 0, 3, 2, 2, NoValue},
  };
  for (const Case& c : cases) {
    Grid g(c.Rows);
    ExpandMapCells(g.Map, g.Matrix, c.Cycles, c.Neighbours);
    EXPECT_EQ(g.At(c.Col, c.Row), c.Expected) << c.What;
    // The flag can be derived from the expected value only because the cell checked starts out
    // empty or excluded in every case; a cell given with a number would stay unflagged.
    EXPECT_EQ(g.Map.Cell(c.Col, c.Row).Expanded, c.Expected != NoValue && c.Expected != ExcludedValue)
        << c.What;
  }
}

TEST(ExpandMapCells, FillsOnlyTheValueAndMarksItExpanded) {
  Grid g({"0 100 0", "200 . 400", "0 0 0"});
  ExpandMapCells(g.Map, g.Matrix, 10, 3);
  const MapCell& cell = g.Map.Cell(2, 2);
  // The sum is 700 over four neighbours. Zero is a value like any other, and the later passes
  // leave the cell as it is because it is no longer empty.
  EXPECT_EQ(cell.Value, 175);  // 100, 200, 400 and the 0 below
  EXPECT_TRUE(cell.Expanded);
  EXPECT_EQ(cell.Amplitude, NoValue);
  EXPECT_EQ(cell.Slope, NoValue);
  EXPECT_FALSE(g.Map.Cell(1, 1).Expanded);
}

TEST(EstimateCell, FillsTheEmptyCellOfAnElectrodeFromItsEightNeighbours) {
  Grid g({"10 20 30", "40 . 60", "70 80 x"});
  const int e = 8 + 2 + 16;
  std::vector<std::string> memo;
  // The 3 is the least number of valued neighbours; the diagonal ones count here, unlike in
  // ExpandMapCells.
  EstimateCell(g.Map, g.Matrix, 3, e, memo);
  EXPECT_EQ(g.At(2, 2), 44);  // 310 / 7, the excluded corner left out
  EXPECT_TRUE(g.Map.Cell(2, 2).Expanded);
  EXPECT_EQ(memo, (std::vector<std::string>{" valid = 7", " newtim = 44"}));
}

// An empty memo shows that nothing was estimated. Electrode 200 has no place in the matrix, and
// NoValue is no electrode number, so both must leave the map alone.
TEST(EstimateCell, LeavesValuedCellsTooFewNeighboursAndElectrodesOffTheGridAlone) {
  struct Case {
    const char* What;
    std::vector<std::string> Rows;
    int32_t Electrode;
  };
  const Case cases[] = {
      {"a cell with a value", {"10 20 30", "40 45 60", "70 80 90"}, 8 + 2 + 16},
      {"a corner with two", {". 20", "30 ."}, 1 + 16},
      {"an electrode off the grid", {"10 20", "30 40"}, 200},
      {"no electrode", {"10 20", "30 40"}, NoValue},
  };
  for (const Case& c : cases) {
    Grid g(c.Rows);
    const MapBuf before = g.Map;
    std::vector<std::string> memo;
    EstimateCell(g.Map, g.Matrix, 3, c.Electrode, memo);
    EXPECT_TRUE(memo.empty()) << c.What;
    // Runs over 3 x 3 cells even for the 2 x 2 grids, so a write just outside the grid is noticed
    // too.
    for (int col = 1; col <= 3; ++col)
      for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(g.At(col, row), before.Cell(col, row).Value) << c.What;
  }
}

// There is no matrix argument, so the flags go in the whole store up to (50, 50), not just in a
// grid in use.
TEST(RemoveExpand, ClearsTheFlagOfEveryCellOfTheStore) {
  MapBuf map;
  map.Cell(1, 1).Expanded = true;
  map.Cell(50, 50).Expanded = true;
  map.Cell(50, 50).Value = 7;
  RemoveExpand(map);
  for (const MapCell& cell : map.Cells)
    EXPECT_FALSE(cell.Expanded);
  EXPECT_EQ(map.Cell(50, 50).Value, 7);
}

}  // namespace
}  // namespace velmora
