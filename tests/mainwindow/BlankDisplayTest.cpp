// A display with nothing to show is blank: white from corner to corner, nothing of the view drawn
// before it left over.

#include <gtest/gtest.h>

#include "mainwindow/Panels.h"
#include "support/OpenedGridRecording.h"

namespace velmora {
namespace {

using Kind = testing::RecordingCanvas::Kind;

// Each test starts the program its own way.
struct BlankDisplay : testing::OpenedGridRecording {
  BlankDisplay() : OpenedGridRecording({.Cols = 4, .Frames = 2000}) {}
  void SetUp() override {}
  // The display was drawn as one white rectangle over its whole paint box.
  void ExpectBlank(const testing::RecordingCanvas& canvas) {
    ASSERT_EQ(canvas.Drawn.size(), 1u);
    const testing::RecordingCanvas::Primitive& p = canvas.Drawn[0];
    EXPECT_EQ(p.What, Kind::Rectangle);
    EXPECT_EQ(p.X1, 0);
    EXPECT_EQ(p.Y1, 0);
    EXPECT_EQ(p.X2, PaintWidth(ws->Panels));
    EXPECT_EQ(p.Y2, PaintHeight(ws->Panels));
    EXPECT_EQ(p.Pen, clWhite);
    EXPECT_EQ(p.Brush, clWhite);
    EXPECT_EQ(p.Fill, BrushStyle::Solid);
  }
  void Show(DisplayKind kindA, DisplayKind kindB) {
    ws->Display.A().Kind = kindA;
    ws->Display.B().Kind = kindB;
    canvasA.Drawn.clear();
    canvasB.Drawn.clear();
    main.UpdateDisplay();
  }
};

TEST_F(BlankDisplay, EveryKindBeforeARecordingIsOpened) {
  // The matrix alone is not enough to show anything.
  StartWithGrid();
  main.MenuClick(MenuId::TileOnOff);
  for (const DisplayKind kind : {DisplayKind::Electrograms, DisplayKind::Map, DisplayKind::WaveMap}) {
    SCOPED_TRACE(static_cast<int>(kind));
    Show(kind, kind);
    ExpectBlank(canvasA);
    ExpectBlank(canvasB);
  }
}

TEST_F(BlankDisplay, AMapWithoutAGridDoesNotKeepTheElectrograms) {
  Start();
  // No matrix chosen: the recording opens without a grid once the matrix dialog is cancelled.
  OpenE00(testing::WriteE00File(home, "rec.E00", testing::MakeRecording(32, 2000)));
  ASSERT_TRUE(ws->Store.FileLoaded);
  ASSERT_EQ(ws->Matrix.NrMatrixCols, 0);
  Show(DisplayKind::Electrograms, DisplayKind::Electrograms);
  ASSERT_GT(canvasA.Drawn.size(), 1u);
  Show(DisplayKind::Map, DisplayKind::Electrograms);
  ExpectBlank(canvasA);
}

}  // namespace
}  // namespace velmora
