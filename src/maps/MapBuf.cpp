/*
 * Keeps lookups in the 50 x 50 cell store within bounds, whatever size the electrode layout has.
 * Layout sizes are clamped to the store, and Holds decides whether a position may be turned into a
 * cell index. The cursor read-out works from pixel to grid position to electrode and carries its
 * previous state through where there is nothing to read.
 */
#include "maps/MapBuf.h"

#include <algorithm>
#include <cmath>

namespace velmora {

std::optional<int32_t> MapValueAt(const MapBuf& map, int col, int row) {
  if (!MapBuf::Holds(col, row)) return std::nullopt;
  const int32_t value = map.Cell(col, row).Value;
  if (value == NoValue || value == ExcludedValue) return std::nullopt;
  return value;
}

int MapCols(const ElectrodeMatrix& matrix) {
  return std::clamp(matrix.NrMatrixCols, 0, MapBufSize);
}
int MapRows(const ElectrodeMatrix& matrix) {
  return std::clamp(matrix.NrMatrixRows, 0, MapBufSize);
}

bool HasMapCell(const ElectrodeMatrix& matrix, int e) {
  // The range test on e stands first because it guards the array reads after it.
  return e >= 1 && e <= MaxChannels && matrix.MatrixCol[e] > 0 && matrix.MatrixRow[e] > 0 &&
         MapBuf::Holds(matrix.MatrixCol[e], matrix.MatrixRow[e]);
}

int32_t ElectrodeAtCell(const ElectrodeMatrix& matrix, int col, int row, int32_t previous) {
  if (col < 1 || col > matrix.NrMatrixCols || row < 1 || row > matrix.NrMatrixRows) return previous;
  // Scanning downwards makes the first hit the highest number: with 3 and 7 on one cell, 7 is
  // returned.
  for (int e = MaxChannels; e >= 1; --e) {
    if (matrix.MatrixCol[e] == col && matrix.MatrixRow[e] == row) return e;
  }
  return NoValue;
}

MapCursor MapCursorAt(const MapGeometry& geometry, const ElectrodeMatrix& matrix, int x, int y,
                      const MapCursor& previous) {
  MapCursor cursor = previous;
  // Before the first map is drawn there is no cell size; the read-outs keep their values.
  if (geometry.CellWidth <= 0 || geometry.CellHeight <= 0) return cursor;
  cursor.CursorCol =
      static_cast<int32_t>(std::trunc(static_cast<double>(x - geometry.MapX0) / geometry.CellWidth)) + 1;
  cursor.CursorRow =
      static_cast<int32_t>(std::trunc(static_cast<double>(y - geometry.MapY0) / geometry.CellHeight)) + 1;
  cursor.CursorCell = ElectrodeAtCell(matrix, cursor.CursorCol, cursor.CursorRow, previous.CursorCell);
  return cursor;
}

}  // namespace velmora
