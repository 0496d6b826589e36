#include <gtest/gtest.h>

#include "mainwindow/Captions.h"
#include "support/MainFixture.h"

namespace velmora {
namespace {

struct Captions : testing::MainFixture {
  void SetUp() override {
    Start();
    // An 8 x 2 grid of electrodes 17..32 and a loaded 10 s recording.
    ws->Matrix.NrMatrixCols = 8;
    ws->Matrix.NrMatrixRows = 2;
    for (int e = 17; e <= 32; ++e) {
      ws->Matrix.MatrixCol[e] = (e - 17) % 8 + 1;
      ws->Matrix.MatrixRow[e] = (e - 17) / 8 + 1;
    }
    ws->Store.FileLoaded = true;
    ws->Store.SigLength = 10000;
    ws->Traces.NrTraces = 8;
  }
  void UseCells(int size) {
    ws->Geometry.MapX0 = 10;
    ws->Geometry.MapY0 = 10;
    ws->Geometry.CellWidth = size;
    ws->Geometry.CellHeight = size;
  }
  void MoveTo(int x, int y) {
    ws->Display.MouseX = x;
    ws->Display.MouseY = y;
  }
};

// Display A's panel is 1000 x 650, so EleArea is 30, 10, 930, 600 and TraceSpacing 75.
TEST_F(Captions, ElectrogramCaptionShowsTimeAndElectrodeUnderTheMouse) {
  ws->Display.BegTimeA = 1000;
  ws->Display.WinTimeA = 930;  // one pixel per ms
  MoveTo(30 + 100, 10 + 75 + 37);
  DisplayCaptionA(*ws);
  EXPECT_EQ(ws->Display.CursorTime, 1100);
  EXPECT_EQ(ws->Display.CursorTrace, 2);
  EXPECT_EQ(ws->Display.CursorEle, 18);
  EXPECT_EQ(ws->Panels.TitleBarA.Caption, "(1000-1930) 1100 msec     Elenr = 18");
  EXPECT_EQ(ws->Panels.TitleBarA.BarColor, clRed);

  MoveTo(100, 620);  // below the last trace
  DisplayCaptionA(*ws);
  EXPECT_EQ(ws->Display.CursorTrace, -1);
  EXPECT_EQ(ws->Panels.TitleBarA.Caption, "(1000-1930) 1070 msec     Elenr = 0");
}

TEST_F(Captions, At2000HzTheReadOutStaysInMillisecondsInEitherDisplay) {
  ws->Store.SamplingF = 2000;
  ws->Store.SamplingFNot1000 = true;
  ws->Display.BegTimeA = 300;
  ws->Display.WinTimeA = 465;  // PixPerSample 1.0 at 2000 Hz
  ws->Display.BegTimeB = 300;
  ws->Display.WinTimeB = 465;
  ws->Display.DspMarkType[2] = 2;
  MoveTo(130, 50);
  DisplayCaptionA(*ws);
  EXPECT_EQ(ws->Display.CursorTime, 350);
  DisplayCaptionB(*ws);
  EXPECT_EQ(ws->Display.CursorTime, 350);
  EXPECT_EQ(ws->Panels.TitleBarB.Caption, "(300-765) 350 msec     Elenr = 17");
  EXPECT_EQ(ws->Panels.TitleBarB.BarColor, clBlue);
}

TEST_F(Captions, NoElectrogramCaptionBeforeARecordingIsLoaded) {
  ws->Store.FileLoaded = false;
  ws->Panels.TitleBarA.Caption = "";
  MoveTo(100, 100);
  DisplayCaptionA(*ws);
  EXPECT_EQ(ws->Panels.TitleBarA.Caption, "");
}

TEST_F(Captions, MapCaptionNamesTypeCellAndValue) {
  ws->Store.FileLoaded = false;  // map captions do not need a recording
  UseCells(40);
  ws->Display.DisplayKindA = KindMap;
  ws->Display.BegTimeA = 0;
  ws->Display.WinTimeA = 4000;
  ws->Map.Cell(2, 1).Value = 1250;
  MoveTo(10 + 40 + 5, 10 + 5);
  DisplayCaptionA(*ws);
  EXPECT_EQ(ws->Panels.TitleBarA.Caption, "Slow Wave (0-4000) 2x1 (Cell = 18) ( t = 1250)");

  MoveTo(10 + 2 * 40 + 5, 10 + 40 + 5);  // an empty cell
  DisplayCaptionA(*ws);
  EXPECT_EQ(ws->Panels.TitleBarA.Caption, "Slow Wave (0-4000) 3x2 (Cell = 27) ( t =  )");

  struct Case {
    int MarkType, MapKind;
    const char* Text;
  };
  const Case cases[] = {{1, 3, "Slow Wave Intervals"}, {1, 4, "Slow Wave Amplitude"},
                        {1, 5, "Slow Wave Slope"},     {2, 3, "Spikes"},
                        {3, 0, "Peristaltic Wave"},    {2, 2, "Electrode Matrix"}};
  for (const Case& c : cases) {
    ws->Display.DspMarkType[1] = c.MarkType;
    ws->Display.MapKindA = c.MapKind;
    DisplayCaptionA(*ws);
    EXPECT_EQ(ws->Panels.TitleBarA.Caption.substr(0, ws->Panels.TitleBarA.Caption.find(" (")), c.Text);
  }
  EXPECT_EQ(ws->Panels.TitleBarA.BarColor, clBlue);
}

TEST_F(Captions, OutsideTheGridTheCellIsKeptAndOutsideTheMapStoreTheValueIsBlank) {
  UseCells(40);
  ws->Display.DisplayKindA = KindMap;
  MoveTo(10 + 40 + 5, 10 + 5);
  DisplayCaptionA(*ws);
  MoveTo(10 + 60 * 40, 10 + 5);  // column 61: off the grid and past the 50 columns of the map store
  DisplayCaptionA(*ws);
  EXPECT_EQ(ws->Display.CursorCell, 18);
  EXPECT_EQ(ws->Panels.TitleBarA.Caption, "Slow Wave (0-4000) 61x1 (Cell = 18) ( t =  )");
}

TEST_F(Captions, CursorReadOutsWaitUntilTheMouseHasBeenOverADrawnView) {
  ws->Display.BegTimeA = 1000;
  ws->Display.WinTimeA = 930;
  struct Case {
    const char* Name;
    int32_t Kind;
    int CellSize;  // 0: no map drawn yet
    int MouseX, MouseY;
    const char* Caption;
  };
  const Case cases[] = {
      {"electrograms, mouse not moved yet", KindElectrograms, 0, 0, 0, "(1000-1930)"},
      {"map, mouse not moved yet", KindMap, 40, 0, 0, "Slow Wave (1000-1930)"},
      {"map not drawn yet", KindMap, 0, 55, 15, "Slow Wave (1000-1930)"},
      {"wave map, mouse not moved yet", KindWaveMap, 40, 0, 0, "Wave Map nr: 1 of 0    (Slow Wave)"},
      {"wave map not drawn yet", KindWaveMap, 0, 55, 15, "Wave Map nr: 1 of 0    (Slow Wave)"},
      {"map, mouse moved", KindMap, 40, 55, 15, "Slow Wave (1000-1930) 2x1 (Cell = 18) ( t =  )"},
  };
  for (const Case& c : cases) {
    ws->Display.DisplayKindA = c.Kind;
    UseCells(c.CellSize);
    MoveTo(c.MouseX, c.MouseY);
    DisplayCaptionA(*ws);
    EXPECT_EQ(ws->Panels.TitleBarA.Caption, c.Caption) << c.Name;
  }
}

TEST_F(Captions, PositionsWithoutAnElectrodeReadOutBlank) {
  ws->Matrix.MatrixCol[18] = -1;  // grid position 2x1 holds no electrode
  ws->Matrix.MatrixRow[18] = -1;
  ws->Display.BegTimeA = 1000;
  ws->Display.WinTimeA = 930;
  MoveTo(30 + 100, 10 + 71 + 35);  // trace 2 of the horizontal arrangement: position 2x1
  DisplayCaptionA(*ws);
  EXPECT_EQ(ws->Display.CursorEle, NoValue);
  EXPECT_EQ(ws->Panels.TitleBarA.Caption, "(1000-1930) 1100 msec     Elenr =  ");

  UseCells(40);
  ws->Display.DisplayKindA = KindMap;
  MoveTo(10 + 40 + 5, 10 + 5);
  DisplayCaptionA(*ws);
  EXPECT_EQ(ws->Display.CursorCell, NoValue);
  EXPECT_EQ(ws->Panels.TitleBarA.Caption, "Slow Wave (1000-1930) 2x1 (Cell =  ) ( t =  )");
}

TEST_F(Captions, WaveMapCaption) {
  UseCells(40);
  ws->Display.DisplayKindA = KindWaveMap;
  ws->Display.DspMarkType[1] = 3;
  MoveTo(15, 15);
  DisplayCaptionA(*ws);
  EXPECT_EQ(ws->Panels.TitleBarA.Caption, "Wave Map nr: 1 of 0    (Peristaltic Wave) 1x1 (Cell = 17)");
  EXPECT_EQ(ws->Panels.TitleBarA.BarColor, clFuchsia);
}

}  // namespace
}  // namespace velmora
