#include "maps/CellGeometry.h"

#include <algorithm>

#include "maps/MapBuf.h"

namespace velmora {

void SetMapGeometry(int32_t width, int32_t height, const ElectrodeMatrix& matrix, MapGeometry& geometry) {
  geometry.MapArea = {0, 0, width, height};
  const int32_t cols = std::max(matrix.NrMatrixCols, 1);
  const int32_t rows = std::max(matrix.NrMatrixRows, 1);
  // The grid's closing right and bottom lines lie one pixel past its last cells, so that pixel
  // must still be inside the paint box. A paint box smaller than the offsets gives cells of no
  // area rather than negative ones.
  const int32_t size =
      std::max(std::min((width - 1 - geometry.MapX0) / cols, (height - 1 - geometry.MapY0) / rows), 0);
  geometry.CellWidth = size;
  geometry.CellHeight = size;
  geometry.MapRight = matrix.NrMatrixCols * size + geometry.MapX0;
  geometry.MapBottom = matrix.NrMatrixRows * size + geometry.MapY0;
}

GridCell CalcGridCell(const MapGeometry& geometry, int col, int row) {
  GridCell cell;
  cell.X0 = (col - 1) * geometry.CellWidth + geometry.MapX0;
  cell.Y0 = (row - 1) * geometry.CellHeight + geometry.MapY0;
  cell.X1 = cell.X0 + geometry.CellWidth - 1;
  cell.Y1 = cell.Y0 + geometry.CellHeight;
  cell.CenterX = (cell.X0 + cell.X1) / 2;
  cell.CenterY = (cell.Y0 + cell.Y1) / 2;
  return cell;
}

std::optional<CellRect> CalcEleCell(const MapGeometry& geometry, const ElectrodeMatrix& matrix, int e) {
  if (!HasMapCell(matrix, e)) return std::nullopt;
  const GridCell cell = CalcGridCell(geometry, matrix.MatrixCol[e], matrix.MatrixRow[e]);
  return CellRect{cell.X0, cell.Y0, cell.X0 + geometry.CellWidth + 1, cell.Y0 + geometry.CellHeight + 1};
}

}  // namespace velmora
