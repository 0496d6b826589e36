#include <gtest/gtest.h>

#include "maps/CellGeometry.h"
#include "maps/MapTestSupport.h"

namespace velmora {
namespace {

using testing::GridMatrix;
using testing::RecordingCanvas;

MapGeometry Cells(int32_t size) {
  MapGeometry g;
  g.MapX0 = 10;
  g.MapY0 = 10;
  g.CellWidth = size;
  g.CellHeight = size;
  return g;
}

TEST(MapGeometry, SquareCellsFromTheTargetPaintBox) {
  const struct {
    int Cols, Rows, Width, Height;
    bool ToA, ToB;
    int32_t Cell, Right, Bottom, AreaWidth;
  } cases[] = {
      {16, 16, 800, 600, true, false, 36, 586, 586, 800},  // 790 / 16 = 49, 590 / 16 = 36
      {4, 8, 300, 900, true, false, 72, 298, 586, 300},
      {16, 16, 800, 600, true, true, 19, 314, 314, 320},  // B's box wins
      {16, 16, 800, 600, false, true, 19, 314, 314, 320},
      // Boxes the cells would fill exactly: the closing lines at the right and bottom need the
      // pixel past the last cell, so the cells are one pixel smaller.
      {4, 2, 90, 170, true, false, 19, 86, 48, 90},   // 80 / 4 = 20 leaves no pixel for the line
      {4, 2, 91, 170, true, false, 20, 90, 50, 91},   // the last pixel column holds it
      {2, 4, 300, 90, true, false, 19, 48, 86, 300},  // the same for the last row
      {2, 4, 300, 91, true, false, 20, 50, 90, 300},
      {16, 16, 8, 600, true, false, 0, 10, 10, 8},  // smaller than the offset: no area
      {16, 16, 800, 600, false, false, 0, 10, 10, 0},
  };
  for (const auto& c : cases) {
    RecordingCanvas a(c.Width, c.Height);
    RecordingCanvas b(320, 330);
    DrawingLayer dsp;
    dsp.SetCanvases(&a, &b);
    dsp.DrawToA = c.ToA;
    dsp.DrawToB = c.ToB;
    MapGeometry g = Cells(0);
    SetMapGeometry(dsp, GridMatrix(c.Cols, c.Rows, 1), g);
    EXPECT_EQ(g.CellWidth, c.Cell) << c.Width;
    EXPECT_EQ(g.CellHeight, c.Cell);
    EXPECT_EQ(g.MapRight, c.Right);
    EXPECT_EQ(g.MapBottom, c.Bottom);
    EXPECT_EQ(g.MapArea.Width, c.AreaWidth);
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
