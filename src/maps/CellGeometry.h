#pragma once

#include <cstdint>
#include <optional>

#include "maps/MapSettings.h"
#include "recording/ElectrodeMatrix.h"

namespace velmora {

// Lays the grid out from the offsets MapX0, MapY0 in a paint box of width x height pixels: square
// cells, as large as both directions allow, never negative.
void SetMapGeometry(int32_t width, int32_t height, const ElectrodeMatrix& matrix, MapGeometry& geometry);

// Pixel corners and centre of a grid position; x1 lies inside the cell, y1 on the next row.
struct GridCell {
  int32_t X0 = 0;
  int32_t Y0 = 0;
  int32_t X1 = 0;
  int32_t Y1 = 0;
  int32_t CenterX = 0;
  int32_t CenterY = 0;
};
GridCell CalcGridCell(const MapGeometry& geometry, int col, int row);

// Outline of an electrode's cell, one pixel larger than the cell so that outlines overlap the
// cell borders; nothing for an electrode without a cell.
struct CellRect {
  int32_t X1 = 0;
  int32_t Y1 = 0;
  int32_t X2 = 0;
  int32_t Y2 = 0;
  bool operator==(const CellRect&) const = default;
};
std::optional<CellRect> CalcEleCell(const MapGeometry& geometry, const ElectrodeMatrix& matrix, int e);

}  // namespace velmora
