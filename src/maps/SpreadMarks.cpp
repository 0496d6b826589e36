/*
 * Lets a mark found on one electrode seed its neighbours, like a flood fill whose step can fail.
 * The detector callback does the marking; the grid built here only remembers which cells were
 * tried and at what time a mark was found. Each found time becomes the search time for the next
 * cells, so the search follows a wave as it moves.
 */
#include "maps/SpreadMarks.h"

#include <algorithm>
#include <vector>

#include "maps/MapBuf.h"
#include "recording/Constants.h"

namespace velmora {
namespace {

enum class CellState : uint8_t { Unvisited, NotMarked, Marked };

// The grid's cells with their electrode, state and time, indexed from 1 with a border of cells
// that are never inside.
class SpreadGrid {
 public:
  explicit SpreadGrid(const ElectrodeMatrix& matrix)
      : cols_(std::max(matrix.NrMatrixCols, 0)),
        rows_(std::max(matrix.NrMatrixRows, 0)),
        cells_(Index(cols_ + 1, rows_ + 1) + 1) {
    for (int c = 1; c <= cols_; ++c) {
      for (int r = 1; r <= rows_; ++r)
        At(c, r).Electrode = ElectrodeAtCell(matrix, c, r, NoValue);
    }
  }

  struct Cell {
    int32_t Electrode = NoValue;
    CellState State = CellState::Unvisited;
    int32_t Time = 0;
  };

  int Cols() const { return cols_; }
  int Rows() const { return rows_; }
  bool Inside(int c, int r) const { return c >= 1 && c <= cols_ && r >= 1 && r <= rows_; }
  Cell& At(int c, int r) { return cells_[Index(c, r)]; }

 private:
  // A column takes rows_ + 2 entries because of the border. With 3 columns and 2 rows the last
  // index is 4 * 4 + 3 = 19, hence 20 cells.
  std::size_t Index(int c, int r) const {
    return static_cast<std::size_t>(c) * static_cast<std::size_t>(rows_ + 2) + static_cast<std::size_t>(r);
  }

  // cells_ must stay declared after these two: its size is computed from them during construction.
  int cols_;
  int rows_;
  std::vector<Cell> cells_;
};

// One pass over the grid; true when it tried a cell.
bool SpreadPass(SpreadGrid& grid, const MarkNearFn& markNear) {
  static constexpr int Steps[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};  // right, below, left, above
  bool tried = false;
  // The scan order affects how far a pass gets. In a single row of four with the seed in column 2,
  // one pass can reach 1, 3 and 4; with the seed in column 4 it reaches only 3.
  for (int c = 1; c <= grid.Cols(); ++c) {
    for (int r = 1; r <= grid.Rows(); ++r) {
      SpreadGrid::Cell& cell = grid.At(c, r);
      if (cell.State != CellState::Unvisited || cell.Electrode == NoValue) continue;
      for (const auto& step : Steps) {
        const int nc = c + step[0];
        const int nr = r + step[1];
        if (!grid.Inside(nc, nr) || grid.At(nc, nr).State != CellState::Marked) continue;
        const std::optional<int32_t> found = markNear(cell.Electrode, grid.At(nc, nr).Time);
        tried = true;
        cell.State = found ? CellState::Marked : CellState::NotMarked;
        if (found) cell.Time = *found;
      }
    }
  }
  // A tried cell never becomes Unvisited again, so the passes must come to an end.
  return tried;
}

}  // namespace

bool SpreadMarks(const ElectrodeMatrix& matrix, int32_t seedElectrode, int32_t seedTime,
                 const MarkNearFn& markNear) {
  // Runs before any grid check, so a seed off the grid can still be marked.
  const std::optional<int32_t> seed = markNear(seedElectrode, seedTime);
  if (!seed) return false;
  // An electrode off the grid has no neighbours to spread to.
  SpreadGrid grid(matrix);
  // A negative electrode turns into a huge unsigned number and fails the range test before it can
  // index the matrix.
  const auto e = static_cast<std::size_t>(seedElectrode);
  if (e < 1 || e > MaxChannels || !grid.Inside(matrix.MatrixCol[e], matrix.MatrixRow[e])) return true;
  SpreadGrid::Cell& start = grid.At(matrix.MatrixCol[e], matrix.MatrixRow[e]);
  start.State = CellState::Marked;
  start.Time = *seed;
  while (SpreadPass(grid, markNear)) {
  }
  return true;
}

}  // namespace velmora
