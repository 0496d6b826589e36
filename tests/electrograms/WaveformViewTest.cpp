/*
 * Checks how the electrograms are laid out and drawn in a grid of cells, one electrode to a cell,
 * either over the display's window or aligned to a time of the cell. The fixture WaveView fills a
 * store with known samples, and Draw passes its fields to DrawWaveforms, which paints on a
 * recording canvas. The tests then compare the recorded primitives with pixel positions worked out
 * by hand. Layout and drawing also write to the settings, so WaveSignalLength and WaveStart are
 * results as well as inputs.
 */
#include "electrograms/WaveformView.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "recording/Constants.h"
#include "support/E00Fixture.h"
#include "support/RecordingCanvas.h"

namespace velmora {
namespace {

using testing::RecordingCanvas;
using Kind = RecordingCanvas::Kind;

// Cells with the electrodes and aligning times a test gives them.
struct FakeCells final : WaveCells {
  // Keyed by column, then row, both from 1; a cell left out answers NoValue, which stands for no
  // electrode or no mark.
  std::map<std::pair<int, int>, int32_t> Electrodes;
  std::map<std::pair<int, int>, int32_t> Times;
  int32_t ElectrodeAt(int col, int row) const override {
    const auto it = Electrodes.find({col, row});
    return it == Electrodes.end() ? NoValue : it->second;
  }
  int32_t AlignTime(int col, int row) const override {
    const auto it = Times.find({col, row});
    return it == Times.end() ? NoValue : it->second;
  }
};

ElectrodeMatrix Grid(int cols, int rows) {
  ElectrodeMatrix m;
  m.NrMatrixCols = cols;
  m.NrMatrixRows = rows;
  return m;
}

TEST(WaveLayout, CellsFillThePanelLessItsBorderAndAreCentred) {
  struct Case {
    int Width, Height, Cols, Rows;
    int32_t CellW, CellH, Left;
  };
  // The sizes fit a margin of 50 pixels and a division that truncates: (700 - 50) / 8 = 81 and
  // (625 - 50) / 8 = 71. What the cells leave over is halved for Left: (700 - 8 x 81) / 2 = 26.
  const Case cases[] = {
      {700, 500, 8, 8, 81, 56, 26},
      {1000, 625, 16, 8, 59, 71, 28},
      {51, 51, 1, 1, 1, 1, 25},
  };
  for (const Case& c : cases) {
    WaveformSettings s;
    s.WaveSignalLength = 1000;
    const WaveGeometry g = WaveLayout(c.Width, c.Height, Grid(c.Cols, c.Rows), 4000, s);
    EXPECT_EQ(g.WaveCellW, c.CellW) << c.Width;
    EXPECT_EQ(g.WaveCellH, c.CellH) << c.Width;
    EXPECT_EQ(g.Left, c.Left) << c.Width;
    EXPECT_EQ(g.Top, 20);
    EXPECT_DOUBLE_EQ(g.WavePixPerSample, c.CellW / 4000.0);
    // The window of the display replaces the edited signal length at every drawing.
    EXPECT_EQ(s.WaveSignalLength, 4000);
  }
}

// Display A of 700 x 500 over the shared store with an 8 x 8 grid; electrode e's row r holds r.
struct WaveView : ::testing::Test {
  RecordingStore& store = testing::SharedStore();
  ElectrodeMatrix matrix = Grid(8, 8);
  FakeCells cells;
  WaveformSettings settings;
  RecordingCanvas a{700, 500};
  DrawingLayer dsp;
  bool averageOffset = false;
  bool dots = false;
  int32_t begTime = 0;
  int32_t winTime = 1000;
  static constexpr int32_t E = 200;

  void SetUp() override {
    store.SigLength = 10000;
    store.SamplingF = 1000;
    store.SamplingFNot1000 = false;
    store.Amplification = 1;
    // The store is shared, so samples changed by an earlier test must be written again. With each
    // sample equal to its row number, a point's height tells which row was read.
    for (int row = 1; row <= 12000; ++row)
      store.Elg(row, E) = row;
    // With grid and labels off, recorded lines and texts can only come from the cells.
    settings.WaveGrid = false;
    settings.WaveGridLabel = false;
    dsp.SetCanvases(&a, nullptr);
    dsp.DrawToA = true;
  }
  // Built anew from the fixture's fields at each call, so a test sets them before drawing. Width
  // and Height must match the size of canvas a.
  WavePaintInput Input() const {
    WavePaintInput in{store, matrix, cells};
    in.AverageOffset = averageOffset;
    in.PlotOnlyDots = dots;
    in.BegTime = begTime;
    in.WinTime = winTime;
    in.Width = 700;
    in.Height = 500;
    return in;
  }
  WaveGeometry Draw() {
    a.Drawn.clear();
    return DrawWaveforms(dsp, Input(), settings);
  }
  std::vector<RecordingCanvas::Primitive> Of(Kind kind) const {
    std::vector<RecordingCanvas::Primitive> found;
    for (const auto& p : a.Drawn)
      if (p.What == kind) found.push_back(p);
    return found;
  }
};

TEST_F(WaveView, AlignedCellsStartHalfASignalBeforeTheirTimeWithinTheRecording) {
  struct Case {
    const char* What;
    bool Align;
    int32_t BegTime, Time;
    bool Drawn;
    int32_t WaveStart;
  };
  // A time must lie strictly inside the window, so 300 and 1000 at its ends are not drawn.
  // Otherwise the start is the time less 500, kept between 1 and 10000 - 1000: 200 gives -300,
  // raised to 1, and 9800 gives 9300, lowered to 9000. WaveStart is not compared where nothing is
  // drawn.
  const Case cases[] = {
      {"not aligned: the window", false, 300, NoValue, true, 300},
      {"no mark in the window", true, 0, NoValue, false, 0},
      {"raised to 1", true, 0, 200, true, 1},
      {"half before", true, 0, 900, true, 400},
      {"lowered to the end", true, 9000, 9800, true, 9000},
      {"at the window's start", true, 300, 300, false, 0},
      {"at the window's end", true, 0, 1000, false, 0},
  };
  for (const Case& c : cases) {
    settings.WaveMarkAlign = c.Align;
    settings.WaveSignalLength = 1000;
    begTime = c.BegTime;
    cells.Times[{3, 4}] = c.Time;
    const WaveRows rows = WaveCellRows(Input(), settings, 3, 4);
    EXPECT_EQ(rows.Drawn, c.Drawn) << c.What;
    if (c.Drawn) {
      EXPECT_EQ(rows.WaveStart, c.WaveStart) << c.What;
    }
  }
}

TEST_F(WaveView, AnAlignedCellAtTwoHundredMsDrawsRowsTwoToOneThousandAndOne) {
  settings.WaveMarkAlign = true;
  cells.Electrodes[{3, 4}] = E;
  cells.Times[{3, 4}] = 200;
  Draw();
  const auto lines = Of(Kind::Polyline);
  ASSERT_EQ(lines.size(), 1u);
  const std::vector<Point>& p = lines[0].Points;
  ASSERT_EQ(p.size(), 1001u);  // point 0 and the 1000 rows
  EXPECT_EQ(settings.WaveStart, 1);
  const int32_t x0 = 26 + 2 * 81;
  // The cell's bottom edge less half its height: 244 - 28 = 216. Samples count upwards from there
  // and are not clipped to the cell, so row 1001 lies at -785.
  const int32_t yc = 4 * 56 + 20 - 28;
  // Point 0 repeats the first row drawn, WaveStart + 1 = 2.
  EXPECT_EQ(p[0], (Point{x0, yc - 2}));
  EXPECT_EQ(p[1], (Point{x0, yc - 2}));             // 2 x 0.081 px rounds to 0
  EXPECT_EQ(p[1000], (Point{x0 + 81, yc - 1001}));  // 1001 x 0.081 px
  EXPECT_EQ(lines[0].Pen, clGreen);
}

TEST_F(WaveView, AnAlignedCellWithoutAMarkStaysEmpty) {
  settings.WaveMarkAlign = true;
  settings.WavePlotElgNr = true;
  cells.Electrodes[{1, 1}] = E;
  cells.Electrodes[{2, 1}] = E;
  cells.Times[{2, 1}] = 500;
  Draw();
  const auto lines = Of(Kind::Polyline);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].Points[0].X, 26 + 81);
  EXPECT_EQ(Of(Kind::Text).size(), 1u);
}

TEST_F(WaveView, WithoutAlignmentEveryCellShowsTheWindowAboutItsMean) {
  averageOffset = true;
  begTime = 100;
  winTime = 10;
  // Just the ten rows of the window are made equal: a mean that took in row 100 or 111 would move
  // the line off the cell's centre.
  for (int row = 101; row <= 110; ++row)
    store.Elg(row, E) = 7;
  cells.Electrodes[{8, 8}] = E;
  Draw();
  const auto lines = Of(Kind::Polyline);
  ASSERT_EQ(lines.size(), 1u);
  const int32_t yc = 8 * 56 + 20 - 28;
  for (const Point& p : lines[0].Points)
    EXPECT_EQ(p.Y, yc);
  EXPECT_EQ(lines[0].Points.size(), 11u);
}

TEST_F(WaveView, DotsAreOnePixelLinesAfterPointZero) {
  dots = true;
  winTime = 5;
  cells.Electrodes[{1, 1}] = E;
  Draw();
  EXPECT_TRUE(Of(Kind::Polyline).empty());
  const auto dotsDrawn = Of(Kind::Line);
  ASSERT_EQ(dotsDrawn.size(), 5u);
  for (const auto& d : dotsDrawn) {
    EXPECT_EQ(d.X2, d.X1 + 1);
    EXPECT_EQ(d.Y2, d.Y1 + 1);
    EXPECT_EQ(d.Pen, clGreen);
  }
}

TEST_F(WaveView, TheElectrodeNumberIsGreenInTheCellsTopLeftCorner) {
  settings.WavePlotElgNr = true;
  cells.Electrodes[{2, 3}] = E;
  Draw();
  const auto texts = Of(Kind::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].Text, "200");
  EXPECT_EQ(texts[0].Font, clGreen);
  EXPECT_EQ(texts[0].X1, 26 + 81 + 1);
  // The centre of row 3 is 160; less half a cell and plus one pixel it gives 133, just below the
  // cell's top edge at 132.
  EXPECT_EQ(texts[0].Y1, 3 * 56 + 20 - 28 + 1 - 28);
}

TEST_F(WaveView, TheGridIsSilverAndItsLabelsBlackOnAllFourSides) {
  matrix = Grid(2, 3);
  settings.WaveGrid = true;
  settings.WaveGridLabel = true;
  const WaveGeometry g = Draw();
  const auto lines = Of(Kind::Line);
  // Two columns need three vertical lines, which come first, and three rows four horizontal ones,
  // from index 3 on.
  ASSERT_EQ(lines.size(), 3u + 4u);
  for (const auto& l : lines)
    EXPECT_EQ(l.Pen, 0x00C0C0C0u);
  const int32_t bottom = 20 + 3 * g.WaveCellH;
  EXPECT_EQ(lines[0].X1, g.Left);
  EXPECT_EQ(lines[0].Y2, bottom);
  EXPECT_EQ(lines[3].Y1, 20);
  EXPECT_EQ(lines[3].X2, g.Left + 2 * g.WaveCellW);
  const auto labels = Of(Kind::Text);
  // Each column is labelled at the top and then the bottom, followed by each row at the left and
  // then the right, so index 4 is the first row's left label.
  ASSERT_EQ(labels.size(), 2u * 2u + 3u * 2u);
  EXPECT_EQ(labels[0].Text, "1");
  EXPECT_EQ(labels[0].X1, g.Left + g.WaveCellW / 2);
  EXPECT_EQ(labels[0].Y1, 5);
  EXPECT_EQ(labels[1].Y1, bottom + 8);
  EXPECT_EQ(labels[4].X1, g.Left - 15);
  EXPECT_EQ(labels[4].Y1, 20 + g.WaveCellH / 2);
  EXPECT_EQ(labels[5].X1, g.Left + 2 * g.WaveCellW + 8);
  for (const auto& t : labels)
    EXPECT_EQ(t.Font, clBlack);
}

TEST_F(WaveView, AWindowLongerThanTheRecordingNeverReadsBeforeRowOne) {
  store.SigLength = 500;
  store.SamplingFNot1000 = false;
  settings.WaveMarkAlign = true;
  winTime = 1000;
  cells.Electrodes[{1, 1}] = E;
  cells.Times[{1, 1}] = 300;
  Draw();
  const auto lines = Of(Kind::Polyline);
  ASSERT_EQ(lines.size(), 1u);
  // 300 - 500 = -200 is first raised to 1 and then lowered to 500 - 1000 = -500. The end limit
  // comes last and wins, so rows before 1 have to be skipped: 500 rows and point 0 remain.
  EXPECT_EQ(settings.WaveStart, -500);
  EXPECT_EQ(lines[0].Points.size(), 501u);
  EXPECT_EQ(lines[0].Points[1].Y, 56 + 20 - 28 - 1);  // row 1 in the first row of cells
}

TEST_F(WaveView, WithoutAGridOnlyTheDisplayIsCleared) {
  // No cell size can be worked out for zero columns, but the display is still cleared, so that an
  // earlier picture does not stay.
  matrix = Grid(0, 0);
  Draw();
  ASSERT_EQ(a.Drawn.size(), 1u);
  EXPECT_EQ(a.Drawn[0].What, Kind::Rectangle);
  EXPECT_EQ(a.Drawn[0].Brush, clWhite);
}

}  // namespace
}  // namespace velmora
