#include "maps/MiniMap.h"

#include <gtest/gtest.h>

#include "recording/Constants.h"
#include "support/RecordingCanvas.h"

namespace velmora {
namespace {

using testing::RecordingCanvas;
using Kind = RecordingCanvas::Kind;

// A 4 x 3 grid: electrodes 1..12 row by row, with position (2, 2) empty (electrode 6 off the
// grid) and electrodes 20 and 21 sharing (4, 3) with 12.
ElectrodeMatrix SmallGrid() {
  ElectrodeMatrix m;
  m.NrMatrixCols = 4;
  m.NrMatrixRows = 3;
  for (int e = 1; e <= 12; ++e) {
    if (e == 6) continue;
    m.MatrixCol[e] = (e - 1) % 4 + 1;
    m.MatrixRow[e] = (e - 1) / 4 + 1;
    m.Grid(m.MatrixCol[e], m.MatrixRow[e]) = e;
  }
  for (int e : {20, 21}) {
    m.MatrixCol[e] = 4;
    m.MatrixRow[e] = 3;
  }
  return m;
}

TEST(PaintMiniMap, SizesTheBoxToTheGridAndFramesTheShownElectrodesFrom17On) {
  ElectrodeMatrix m = SmallGrid();
  m.MatrixCol[17] = 3;
  m.MatrixRow[17] = 2;
  TraceSelection traces;
  traces.EleArrangement = EleArrangement::Free;
  traces.NrTraces = 4;
  traces.FreeList[1] = 17;
  traces.FreeList[2] = 5;   // below 17: not framed
  traces.FreeList[3] = 21;  // framed
  traces.FreeList[4] = 30;  // off the grid: not framed
  MiniMapState mini;
  mini.FaceColor = 0x00D4D0C8;
  RecordingCanvas canvas(600, 600);
  canvas.SetBrushStyle(BrushStyle::Clear);  // left so by an earlier paint
  PaintMiniMap(canvas, m, traces, mini);

  EXPECT_EQ(mini.PaintWidth, 4 * 10 + 10 + 1);
  EXPECT_EQ(mini.PaintHeight, 3 * 10 + 10 + 10 + 1);
  EXPECT_EQ(mini.WindowWidth, mini.PaintWidth + 20);
  EXPECT_EQ(mini.WindowHeight, mini.PaintHeight + 20);
  ASSERT_EQ(canvas.Drawn.size(), 1u + 12u + 2u);
  const auto& clear = canvas.Drawn[0];
  EXPECT_EQ(clear.What, Kind::Rectangle);
  EXPECT_EQ((std::array{clear.X1, clear.Y1, clear.X2, clear.Y2}), (std::array{0, 0, 71, 71}));
  EXPECT_EQ(clear.Brush, 0x00D4D0C8u);
  EXPECT_EQ(clear.Fill, BrushStyle::Solid);
  // Every grid position has its dot, empty ones too.
  const auto& dot = canvas.Drawn[1 + 3];  // column 2, row 1
  EXPECT_EQ(dot.What, Kind::Ellipse);
  EXPECT_EQ((std::array{dot.X1, dot.Y1, dot.X2, dot.Y2}), (std::array{21, 11, 25, 15}));
  EXPECT_EQ(dot.Brush, clBlack);
  EXPECT_EQ(dot.Pen, clBlack);
  const auto& first = canvas.Drawn[13];
  EXPECT_EQ(first.What, Kind::Rectangle);
  EXPECT_EQ((std::array{first.X1, first.Y1, first.X2, first.Y2}), (std::array{28, 18, 38, 28}));
  EXPECT_EQ(first.Fill, BrushStyle::Clear);
  const auto& shared = canvas.Drawn[14];
  EXPECT_EQ((std::array{shared.X1, shared.Y1}), (std::array{38, 28}));
}

TEST(MiniPaintMouseMove, ReadsTheGridPositionAndElectrodeIntoTheCaption) {
  struct Case {
    int X, Y;
    int32_t Ele;
    const char* Caption;
  };
  const Case cases[] = {
      {11, 11, 1, "  X = 1     Y = 1   Ele = 1"},   {0, 0, 1, "  X = 1     Y = 1   Ele = 1"},
      {25, 15, 2, "  X = 2     Y = 1   Ele = 2"},   {21, 21, NoValue, "  X = 2     Y = 2   Ele = -12345"},
      {45, 35, 21, "  X = 4     Y = 3   Ele = 21"},  // the highest electrode of the position
      {11, 41, -1, "  X = 1     Y = 4   Ele = -1"},  // below the last row
      {46, 11, -1, "  X = 5     Y = 1   Ele = -1"},  // right of the last column
  };
  const ElectrodeMatrix m = SmallGrid();
  for (const Case& c : cases) {
    MiniMapState mini;
    MiniPaintMouseMove(mini, m, c.X, c.Y);
    EXPECT_EQ(mini.MiniEle, c.Ele) << c.X << "," << c.Y;
    EXPECT_EQ(mini.Caption, c.Caption);
  }
}

}  // namespace
}  // namespace velmora
