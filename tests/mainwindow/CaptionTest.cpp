/*
 * Checks the text and colour DisplayCaption puts in a display's title bar, and the cursor fields
 * it leaves in that display. The tests write window times, display kind, map geometry and mouse
 * position straight into the workspace, call DisplayCaption, then read the Bar and Cursor fields
 * back. The call gets only the workspace and the display's id, so the state has to be complete
 * before it. Electrogram, map and wave map captions are covered, along with positions where part
 * of the read-out is missing.
 */
#include <gtest/gtest.h>

#include "mainwindow/Captions.h"
#include "support/OpenedGridRecording.h"

namespace velmora {
namespace {

// An 8 x 2 grid of electrodes 17..32 and a loaded 10 s recording, display A showing its first 4 s.
struct Captions : testing::OpenedGridRecording {
  Captions() : OpenedGridRecording({.Frames = 10000}) {}
  void SetUp() override {
    OpenedGridRecording::SetUp();
    ws->Display.A().WinTime = 4000;
  }
  // Square cells with the grid's corner at (10, 10): column c starts at x = 10 + (c - 1) * size,
  // and rows follow the same rule. Size 0 stands for a map that has not been drawn.
  void UseCells(int size) {
    ws->Geometry.MapX0 = 10;
    ws->Geometry.MapY0 = 10;
    ws->Geometry.CellWidth = size;
    ws->Geometry.CellHeight = size;
  }
  // The mouse at (x, y) over either display.
  void MoveTo(int x, int y) {
    // Only the stored position changes; the caption stays as it was until DisplayCaption runs
    // again.
    for (Display& one : ws->Display.Displays) {
      one.MouseX = x;
      one.MouseY = y;
    }
  }
};

// Display A's panel is 1000 x 650, so EleArea is 30, 10, 930, 600 and TraceSpacing 75.
TEST_F(Captions, ElectrogramCaptionShowsTimeAndElectrodeUnderTheMouse) {
  ws->Display.A().BegTime = 1000;
  ws->Display.A().WinTime = 930;  // one pixel per ms
  // x is 100 pixels into the traces, so the time is 1000 + 100 = 1100. y is 112 pixels below the
  // top, past the 75 of trace 1 and inside trace 2, which shows electrode 18.
  MoveTo(30 + 100, 10 + 75 + 37);
  DisplayCaption(*ws, DisplayId::A);
  EXPECT_EQ(ws->Display.A().CursorTime, 1100);
  EXPECT_EQ(ws->Display.A().CursorTrace, 2);
  EXPECT_EQ(ws->Display.A().CursorEle, 18);
  EXPECT_EQ(ws->Display.A().Bar.Caption, "(1000-1930) 1100 msec     Elenr = 18");
  EXPECT_EQ(ws->Display.A().Bar.BarColor, clRed);

  // The traces end at y = 10 + 600 = 610. The time is still read, 1000 + (100 - 30) = 1070, but
  // the electrode number becomes 0.
  MoveTo(100, 620);  // below the last trace
  DisplayCaption(*ws, DisplayId::A);
  EXPECT_EQ(ws->Display.A().CursorTrace, -1);
  EXPECT_EQ(ws->Display.A().Bar.Caption, "(1000-1930) 1070 msec     Elenr = 0");
}

TEST_F(Captions, At2000HzTheReadOutStaysInMillisecondsInEitherDisplay) {
  ws->Store.SamplingF = 2000;
  ws->Store.SamplingFNot1000 = true;
  ws->Display.A().BegTime = 300;
  ws->Display.A().WinTime = 465;  // PixPerSample 1.0 at 2000 Hz
  ws->Display.B().BegTime = 300;
  ws->Display.B().WinTime = 465;
  ws->Display.B().MarkType = MarkType::Spike;
  // One pixel is one sample of half a millisecond, so 100 pixels are 50 ms: 300 + 50 = 350. Taking
  // samples for milliseconds would give 400.
  MoveTo(130, 50);
  DisplayCaption(*ws, DisplayId::A);
  EXPECT_EQ(ws->Display.A().CursorTime, 350);
  DisplayCaption(*ws, DisplayId::B);
  EXPECT_EQ(ws->Display.B().CursorTime, 350);
  EXPECT_EQ(ws->Display.B().Bar.Caption, "(300-765) 350 msec     Elenr = 17");
  EXPECT_EQ(ws->Display.B().Bar.BarColor, clBlue);
}

TEST_F(Captions, NoElectrogramCaptionBeforeARecordingIsLoaded) {
  ws->Store.FileLoaded = false;
  // Cleared so that a caption written without a recording would show.
  ws->Display.A().Bar.Caption = "";
  MoveTo(100, 100);
  DisplayCaption(*ws, DisplayId::A);
  EXPECT_EQ(ws->Display.A().Bar.Caption, "");
}

TEST_F(Captions, MapCaptionNamesTypeCellAndValue) {
  ws->Store.FileLoaded = false;  // map captions do not need a recording
  UseCells(40);
  ws->Display.A().Kind = DisplayKind::Map;
  ws->Display.A().BegTime = 0;
  ws->Display.A().WinTime = 4000;
  ws->Map.Cell(2, 1).Value = 1250;
  MoveTo(10 + 40 + 5, 10 + 5);
  DisplayCaption(*ws, DisplayId::A);
  EXPECT_EQ(ws->Display.A().Bar.Caption, "Slow Wave (0-4000) 2x1 (Cell = 18) ( t = 1250)");

  // The mouse is 85 and 45 pixels into the grid: column 85 / 40 + 1 = 3, row 2. The second row
  // starts at electrode 25, so this cell is 27.
  MoveTo(10 + 2 * 40 + 5, 10 + 40 + 5);  // an empty cell
  DisplayCaption(*ws, DisplayId::A);
  EXPECT_EQ(ws->Display.A().Bar.Caption, "Slow Wave (0-4000) 3x2 (Cell = 27) ( t =  )");

  struct Case {
    int MarkType;
    MapKind Map;
    const char* Text;
  };
  const Case cases[] = {
      {1, MapKind::Interval, "Slow Wave Intervals"}, {1, MapKind::Amplitude, "Slow Wave Amplitude"},
      {1, MapKind::Slope, "Slow Wave Slope"},        {2, MapKind::Interval, "Spikes"},
      {3, MapKind::Time, "Peristaltic Wave"},        {2, MapKind::Electrode, "Electrode Matrix"}};
  // The text before " (" is the name of the map. With mark type 1 it varies with the map kind;
  // MapKind::Electrode replaces the name of the mark type, here type 2.
  for (const Case& c : cases) {
    ws->Display.A().MarkType = static_cast<MarkType>(c.MarkType);
    ws->Display.A().Map = c.Map;
    DisplayCaption(*ws, DisplayId::A);
    EXPECT_EQ(ws->Display.A().Bar.Caption.substr(0, ws->Display.A().Bar.Caption.find(" (")), c.Text);
  }
  // The colour left by the last case, mark type 2.
  EXPECT_EQ(ws->Display.A().Bar.BarColor, clBlue);
}

TEST_F(Captions, OutsideTheGridTheCellIsKeptAndOutsideTheMapStoreTheValueIsBlank) {
  UseCells(40);
  ws->Display.A().Kind = DisplayKind::Map;
  // This first reading stores 18 in CursorCell. The next one, off the grid, must leave it there
  // while the position moves on to 61x1.
  MoveTo(10 + 40 + 5, 10 + 5);
  DisplayCaption(*ws, DisplayId::A);
  MoveTo(10 + 60 * 40, 10 + 5);  // column 61: off the grid and past the 50 columns of the map store
  DisplayCaption(*ws, DisplayId::A);
  EXPECT_EQ(ws->Display.A().CursorCell, 18);
  EXPECT_EQ(ws->Display.A().Bar.Caption, "Slow Wave (0-4000) 61x1 (Cell = 18) ( t =  )");
}

TEST_F(Captions, CursorReadOutsWaitUntilTheMouseHasBeenOverADrawnView) {
  ws->Display.A().BegTime = 1000;
  ws->Display.A().WinTime = 930;
  struct Case {
    const char* Name;
    DisplayKind Kind;
    int CellSize;  // 0: no map drawn yet
    int MouseX, MouseY;
    const char* Caption;
  };
  const Case cases[] = {
      {"electrograms, mouse not moved yet", DisplayKind::Electrograms, 0, 0, 0, "(1000-1930)"},
      {"map, mouse not moved yet", DisplayKind::Map, 40, 0, 0, "Slow Wave (1000-1930)"},
      {"map not drawn yet", DisplayKind::Map, 0, 55, 15, "Slow Wave (1000-1930)"},
      {"wave map, mouse not moved yet", DisplayKind::WaveMap, 40, 0, 0, "Wave Map nr: 1 of 0    (Slow Wave)"},
      {"wave map not drawn yet", DisplayKind::WaveMap, 0, 55, 15, "Wave Map nr: 1 of 0    (Slow Wave)"},
      {"map, mouse moved", DisplayKind::Map, 40, 55, 15, "Slow Wave (1000-1930) 2x1 (Cell = 18) ( t =  )"},
  };
  // Among these rows only the last has both a drawn map and a moved mouse, and it alone gets a
  // position, a cell and a value.
  for (const Case& c : cases) {
    ws->Display.A().Kind = c.Kind;
    UseCells(c.CellSize);
    MoveTo(c.MouseX, c.MouseY);
    DisplayCaption(*ws, DisplayId::A);
    EXPECT_EQ(ws->Display.A().Bar.Caption, c.Caption) << c.Name;
  }
}

TEST_F(Captions, PositionsWithoutAnElectrodeReadOutBlank) {
  ws->Matrix.MatrixCol[18] = -1;  // grid position 2x1 holds no electrode
  ws->Matrix.MatrixRow[18] = -1;
  ws->Display.A().BegTime = 1000;
  ws->Display.A().WinTime = 930;
  // The trace exists but its grid position is empty, so the electrode is NoValue and prints as a
  // blank, unlike the 0 shown below the last trace.
  MoveTo(30 + 100, 10 + 71 + 35);  // trace 2 of the horizontal arrangement: position 2x1
  DisplayCaption(*ws, DisplayId::A);
  EXPECT_EQ(ws->Display.A().CursorEle, NoValue);
  EXPECT_EQ(ws->Display.A().Bar.Caption, "(1000-1930) 1100 msec     Elenr =  ");

  UseCells(40);
  // The position still reads 2x1, because it comes from the cell geometry and not from the
  // electrode.
  ws->Display.A().Kind = DisplayKind::Map;
  MoveTo(10 + 40 + 5, 10 + 5);
  DisplayCaption(*ws, DisplayId::A);
  EXPECT_EQ(ws->Display.A().CursorCell, NoValue);
  EXPECT_EQ(ws->Display.A().Bar.Caption, "Slow Wave (1000-1930) 2x1 (Cell =  ) ( t =  )");
}

TEST_F(Captions, WaveMapCaption) {
  UseCells(40);
  ws->Display.A().Kind = DisplayKind::WaveMap;
  ws->Display.A().MarkType = MarkType::Type3;
  MoveTo(15, 15);
  DisplayCaption(*ws, DisplayId::A);
  EXPECT_EQ(ws->Display.A().Bar.Caption, "Wave Map nr: 1 of 0    (Peristaltic Wave) 1x1 (Cell = 17)");
  EXPECT_EQ(ws->Display.A().Bar.BarColor, clFuchsia);
}

}  // namespace
}  // namespace velmora
