/*
 * Fills empty map cells with the mean of their neighbours, over the whole grid or for one
 * electrode. Both ways gather with SumNeighbours and write with FillFrom, which sets the Expanded
 * flag. Except for counting, the reset in CalcMap spares flagged cells, so RemoveExpand has to run
 * before they can be emptied.
 */
#include "maps/MapExpansion.h"

#include <span>

#include "recording/Constants.h"

namespace velmora {
namespace {

struct Offset {
  int DX = 0;
  int DY = 0;
};
constexpr Offset FourNeighbours[] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
constexpr Offset EightNeighbours[] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};

// The count and sum of the valued neighbours of (x, y) that lie inside the grid.
struct NeighbourSum {
  int32_t N = 0;
  // 64-bit, so that adding up to eight int32 values cannot overflow.
  int64_t S = 0;
};
NeighbourSum SumNeighbours(const MapBuf& map, int cols, int rows, int x, int y,
                           std::span<const Offset> around) {
  NeighbourSum sum;
  for (const Offset& o : around) {
    const int nx = x + o.DX;
    const int ny = y + o.DY;
    if (nx < 1 || nx > cols || ny < 1 || ny > rows) continue;
    const int32_t v = map.Cell(nx, ny).Value;
    if (v == NoValue || v == ExcludedValue) continue;
    ++sum.N;
    sum.S += v;
  }
  return sum;
}

// Fills (x, y) when enough neighbours hold values; returns whether it did.
bool FillFrom(MapCell& cell, const NeighbourSum& sum, int32_t nrNeighbours) {
  // The second test prevents a division by zero when nrNeighbours is 0 or less. Neighbours 10 and
  // 15 give 25 / 2 = 12.
  if (sum.N < nrNeighbours || sum.N < 1) return false;
  cell.Value = static_cast<int32_t>(sum.S / sum.N);
  cell.Expanded = true;
  return true;
}

}  // namespace

void ExpandMapCells(MapBuf& map, const ElectrodeMatrix& matrix, int32_t nrCycles, int32_t nrNeighbours) {
  const int cols = MapCols(matrix);
  const int rows = MapRows(matrix);
  for (int32_t cycle = 1; cycle <= nrCycles; ++cycle) {
    for (int x = 1; x <= cols; ++x) {
      for (int y = 1; y <= rows; ++y) {
        MapCell& cell = map.Cell(x, y);
        // Excluded cells are skipped too. A cell filled here already serves as a neighbour for
        // later cells of the same pass, so values spread quickly towards higher columns and rows:
        // with nrNeighbours 1, a lone value at (1, 1) fills an otherwise empty grid in one pass.
        if (cell.Value != NoValue) continue;
        FillFrom(cell, SumNeighbours(map, cols, rows, x, y, FourNeighbours), nrNeighbours);
      }
    }
  }
}

void EstimateCell(MapBuf& map, const ElectrodeMatrix& matrix, int32_t nrNeighbours, int32_t e,
                  std::vector<std::string>& memo) {
  if (!HasMapCell(matrix, e)) return;
  const int x = matrix.MatrixCol[e];
  const int y = matrix.MatrixRow[e];
  MapCell& cell = map.Cell(x, y);
  if (cell.Value != NoValue) return;
  const NeighbourSum sum = SumNeighbours(map, MapCols(matrix), MapRows(matrix), x, y, EightNeighbours);
  // The memo gets its lines only when the cell was filled.
  if (!FillFrom(cell, sum, nrNeighbours)) return;
  memo.push_back(" valid = " + std::to_string(sum.N));
  memo.push_back(" newtim = " + std::to_string(cell.Value));
}

void RemoveExpand(MapBuf& map) {
  for (MapCell& cell : map.Cells)
    cell.Expanded = false;
}

}  // namespace velmora
