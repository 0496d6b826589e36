#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maps/CellGeometry.h"
#include "maps/MapTestSupport.h"

namespace velmora {
namespace {

using testing::GridMatrix;

MapGeometry Cells(int32_t size) {
  MapGeometry g;
  g.MapX0 = 10;
  g.MapY0 = 10;
  g.CellWidth = size;
  g.CellHeight = size;
  return g;
}

TEST(MapGeometry, SquareCellsFromThePaintBox) {
  const struct {
    int Cols, Rows, Width, Height, X0, Y0;
    int32_t Cell, Right, Bottom;
  } cases[] = {
      {16, 16, 800, 600, 10, 10, 36, 586, 586},  // 789 / 16 = 49, 589 / 16 = 36
      {4, 8, 300, 900, 10, 10, 72, 298, 586},
      {16, 16, 320, 330, 10, 10, 19, 314, 314},
      // Boxes the cells would fill exactly: the closing lines at the right and bottom need the
      // pixel past the last cell, so the cells are one pixel smaller.
      {4, 2, 90, 170, 10, 10, 19, 86, 48},    // 80 / 4 = 20 leaves no pixel for the line
      {4, 2, 91, 170, 10, 10, 20, 90, 50},    // the last pixel column holds it
      {2, 4, 300, 90, 10, 10, 19, 48, 86},    // the same for the last row
      {2, 4, 300, 91, 10, 10, 20, 50, 90},    //
      {2, 4, 300, 101, 10, 20, 20, 50, 100},  // the wave map's offset of 20 above the grid
      {2, 4, 300, 100, 10, 20, 19, 48, 96},   //
      {4, 2, 81, 170, 0, 0, 20, 80, 40},      // no offset
      {4, 2, 80, 170, 0, 0, 19, 76, 38},      //
      {16, 16, 8, 600, 10, 10, 0, 10, 10},    // smaller than the offset: no area
      {16, 16, 0, 0, 10, 10, 0, 10, 10},      // no paint box
  };
  for (const auto& c : cases) {
    MapGeometry g;
    g.MapX0 = c.X0;
    g.MapY0 = c.Y0;
    SetMapGeometry(c.Width, c.Height, GridMatrix(c.Cols, c.Rows, 1), g);
    SCOPED_TRACE(std::to_string(c.Cols) + " x " + std::to_string(c.Rows) + " in " + std::to_string(c.Width) +
                 " x " + std::to_string(c.Height));
    EXPECT_EQ(g.CellWidth, c.Cell);
    EXPECT_EQ(g.CellHeight, c.Cell);
    EXPECT_EQ(g.MapRight, c.Right);
    EXPECT_EQ(g.MapBottom, c.Bottom);
    EXPECT_EQ(std::vector<int32_t>({g.MapArea.Left, g.MapArea.Top, g.MapArea.Width, g.MapArea.Height}),
              std::vector<int32_t>({0, 0, c.Width, c.Height}));
    EXPECT_EQ(std::vector<int32_t>({g.MapX0, g.MapY0}), std::vector<int32_t>({c.X0, c.Y0}));
  }
}

TEST(MapGeometry, GridCellAndElectrodeCell) {
  const MapGeometry g = Cells(20);
  const GridCell cell = CalcGridCell(g, 2, 3);
  EXPECT_EQ(cell.X0, 30);
  EXPECT_EQ(cell.Y0, 50);
  EXPECT_EQ(cell.X1, 49);
  EXPECT_EQ(cell.Y1, 70);
  EXPECT_EQ(cell.CenterX, 39);
  EXPECT_EQ(cell.CenterY, 60);

  ElectrodeMatrix matrix = GridMatrix(2, 3);  // 17..22; 22 at (2, 3)
  EXPECT_EQ(CalcEleCell(g, matrix, 22), (CellRect{30, 50, 51, 71}));
  matrix.MatrixRow[22] = -1;
  EXPECT_EQ(CalcEleCell(g, matrix, 22), std::nullopt);
  EXPECT_EQ(CalcEleCell(g, matrix, 0), std::nullopt);
  EXPECT_EQ(CalcEleCell(g, matrix, 257), std::nullopt);
}

}  // namespace
}  // namespace velmora
