/*
 * Checks the printed map: its cell size and outline, the text in each cell, the circles around the
 * electrodes whose traces are shown, and the isochrones. CalcPrintMapSize fits square cells into
 * the panel, and the drawing functions take that size with the matrix and map, so they agree on
 * where a cell lies. Columns and rows count from 1, and with 16 by 8 cells of 125 pixels cell (1,
 * 1) has its corner at (200, 500).
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maps/MapTestSupport.h"
#include "output/PrintMapPanel.h"
#include "output/PrintTestSupport.h"
#include "support/RecordingCanvas.h"

namespace velmora {
namespace {

using testing::GridMatrix;
using testing::MapOf;
using testing::OfKind;
using testing::RecordingCanvas;
using Kind = RecordingCanvas::Kind;

constexpr PrintPanelArea kPanel = testing::PrintTestPanel;

// Compares the ends in drawing order, so a line drawn the other way round does not match.
bool HasLine(const RecordingCanvas& canvas, int x1, int y1, int x2, int y2) {
  for (const auto& p : OfKind(canvas, Kind::Line)) {
    if (p.X1 == x1 && p.Y1 == y1 && p.X2 == x2 && p.Y2 == y2) return true;
  }
  return false;
}

TEST(PrintMapPanel, A16By8MatrixOn2000By1200GetsCellsOf125) {
  const ElectrodeMatrix matrix = GridMatrix(16, 8);
  const PrintMapSize size = CalcPrintMapSize(kPanel, matrix);
  // The smaller of 2000 / 16 = 125 and 1200 / 8 = 150 wins, which keeps the cells square and the
  // whole map inside the panel; ticks are a fifth of a cell.
  EXPECT_EQ(size.PrintCell, 125);
  EXPECT_EQ(size.PrintMapW, 2000);
  EXPECT_EQ(size.PrintMapH, 1000);
  EXPECT_EQ(size.TickLen, 25);

  RecordingCanvas canvas(3000, 4000);
  PrintMapOutLine(canvas, kPanel, size);
  const auto outline = OfKind(canvas, Kind::Polyline);
  ASSERT_EQ(outline.size(), 1u);
  EXPECT_EQ(outline[0].Points,
            (std::vector<Point>{{200, 500}, {2200, 500}, {2200, 1500}, {200, 1500}, {200, 500}}));
  EXPECT_TRUE(HasLine(canvas, 325, 500, 325, 525));    // column boundary 1, from the top
  EXPECT_TRUE(HasLine(canvas, 325, 1500, 325, 1475));  // and from the bottom
  EXPECT_TRUE(HasLine(canvas, 200, 625, 225, 625));    // row boundary 1, from the left
  EXPECT_TRUE(HasLine(canvas, 2200, 625, 2175, 625));  // and from the right
  // 16 columns have 17 boundaries and 8 rows have 9, each with a tick at both ends.
  EXPECT_EQ(OfKind(canvas, Kind::Line).size(), 2u * 17 + 2u * 9);
  const auto labels = OfKind(canvas, Kind::Text);
  ASSERT_EQ(labels.size(), 16u + 8u);
  EXPECT_EQ(labels[0].Text, "1");
  EXPECT_EQ(labels[0].X1, 262 - 3);  // centred on its column, 7 pixels wide
  EXPECT_EQ(labels[0].Y1, 1510);
  EXPECT_TRUE(labels[0].Style.Italic);
  // The 16 column labels are drawn before the row labels, so index 16 is row 1.
  EXPECT_EQ(labels[16].Text, "1");
  EXPECT_EQ(labels[16].X1, 200 - 20 - 7);  // row 1, right edge 20 left of the map
  EXPECT_EQ(labels[16].Y1, 562);           // 562.5 to the even neighbour
}

TEST(PrintMapPanel, CrossesWhereNoElectrodeLiesNothingForAnElectrodeWithoutValue) {
  ElectrodeMatrix matrix = GridMatrix(16, 8);
  // Takes the electrode of column 3, row 2 off the matrix by setting its column and row to -1.
  const int missing = matrix.Grid(3, 2);
  matrix.MatrixCol[missing] = -1;
  matrix.MatrixRow[missing] = -1;
  MapBuf map = MapOf({{1234, NoValue}});
  VelBuf vel;
  const PrintMapSize size = CalcPrintMapSize(kPanel, matrix);
  RecordingCanvas canvas(3000, 4000);
  PrintMap(canvas, kPanel, size, matrix, {map, vel, false, true, 0, NumberFormat{}});
  // Cell (3, 2) has its top left corner at (450, 625) and its centre at (512, 687).
  EXPECT_TRUE(HasLine(canvas, 506, 687, 518, 687));
  // The arms reach 6 pixels from the centre. The half pixel is dropped here, 625 + 62 = 687,
  // whereas the circles around electrodes round 687.5 to 688.
  EXPECT_TRUE(HasLine(canvas, 512, 681, 512, 693));
  // Two strokes make one cross, so cell (2, 1), whose electrode has no value, got none.
  EXPECT_EQ(OfKind(canvas, Kind::Line).size(), 2u);
  const auto texts = OfKind(canvas, Kind::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].Text, "1234");
  // Four digits of 7 pixels are 28 wide, and a text is 16 high.
  EXPECT_EQ(texts[0].X1, 200 + (125 - 28) / 2);
  EXPECT_EQ(texts[0].Y1, 500 + (125 - 16) / 2);
}

TEST(PrintMapPanel, CellTextsFollowDigitTypeArrowsAndTheMapKindAsOnTheScreen) {
  // Column 6 holds what an expanded cell keeps from an earlier time map, whatever kind follows.
  MapBuf map = MapOf({{1234, ExcludedValue, NoValue, -2500, 1250, 2055}});
  map.Cell(6, 1).Expanded = true;
  VelBuf vel;
  // The one speed set; with arrows on, the other columns stay empty although the map has values
  // there.
  vel.Cell(1, 1).Speed = 3.14159;
  struct Case {
    MapKind Kind;
    bool Arrows;
    int DigitType;
    std::vector<std::string> Texts;  // columns 1..6
  };
  // DigitTypes 1 to 4 divide by 1000 and keep 3, 2, 1 and 0 decimals; 0 and the unlisted 7 print
  // the whole number. Speeds are not divided: 3.14159 becomes 3.14 with type 2.
  const Case cases[] = {
      {MapKind::Time, false, 0, {"1234", "", "", "-2500", "1250", "2055"}},
      {MapKind::Time, false, 1, {"1.234", "", "", "-2.500", "1.250", "2.055"}},
      // Halves go to the even neighbour, as the screen writes them: 2.055 s is 2.06 there too.
      {MapKind::Time, false, 2, {"1.23", "", "", "-2.50", "1.25", "2.06"}},
      {MapKind::Time, false, 3, {"1.2", "", "", "-2.5", "1.2", "2.1"}},
      {MapKind::Time, false, 4, {"1", "", "", "-2", "1", "2"}},
      {MapKind::Time, false, 7, {"1234", "", "", "-2500", "1250", "2055"}},
      {MapKind::Count, false, 0, {"1234", "", "", "-2500", "1250", "2055"}},
      {MapKind::Interval, false, 3, {"1.2", "", "", "-2.5", "1.2", "2.1"}},
      {MapKind::Time, true, 2, {"3.14", "", "", "", "", ""}},
      // The page carries no real values: the kinds of reals print nothing but arrows' speeds.
      {MapKind::Amplitude, false, 0, {"", "", "", "", "", ""}},
      {MapKind::Slope, false, 3, {"", "", "", "", "", ""}},
      {MapKind::Velocity, false, 2, {"", "", "", "", "", ""}},
      {MapKind::Amplitude, true, 2, {"3.14", "", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    const PrintMapCells cells{map, vel, c.Arrows, true, c.DigitType, NumberFormat{}, c.Kind};
    for (int col = 1; col <= 6; ++col)
      EXPECT_EQ(PrintCellText(cells, col, 1), c.Texts[static_cast<std::size_t>(col - 1)])
          << "kind " << static_cast<int>(c.Kind) << " DigitType " << c.DigitType << " column " << col;
  }
  // The decimal sign comes from the number format handed in with the cells.
  const PrintMapCells comma{map, vel, false, true, 2, NumberFormat{',', '.'}};
  EXPECT_EQ(PrintCellText(comma, 1, 1), "1,23");
}

TEST(PrintMapPanel, DigitsAreLeftOutWhenHidden) {
  const ElectrodeMatrix matrix = GridMatrix(2, 1);
  MapBuf map = MapOf({{10, 20}});
  VelBuf vel;
  RecordingCanvas canvas(3000, 4000);
  PrintMap(canvas, kPanel, CalcPrintMapSize(kPanel, matrix), matrix,
           {map, vel, false, false, 0, NumberFormat{}});
  // The matrix is full, so there are no crosses either, and PrintMap leaves the outline to
  // PrintMapOutLine.
  EXPECT_TRUE(canvas.Drawn.empty());
}

TEST(PrintMapPanel, TracesShownAreCircledButNotElectrodesBelow17) {
  // Numbered from 1 so that electrodes 15 and 16 do lie on the map: of the traces 15 to 18, those
  // two go without a circle because of their number, not for want of a cell.
  ElectrodeMatrix matrix = GridMatrix(16, 8, 1);
  TraceSelection traces;
  traces.NrTraces = 4;
  traces.EleArrangement = EleArrangement::Sequential;
  traces.CurElectrode = 15;
  RecordingCanvas canvas(3000, 4000);
  PrintChannelsOnMap(canvas, kPanel, CalcPrintMapSize(kPanel, matrix), matrix, traces);
  const auto circles = OfKind(canvas, Kind::Ellipse);
  ASSERT_EQ(circles.size(), 2u);
  // Electrode 17 lies in column 1 of row 2: centre (262.5, 687.5) to the even neighbours (262,
  // 688), radius 62.
  EXPECT_EQ(circles[0].X1, 200);
  EXPECT_EQ(circles[0].Y1, 626);
  EXPECT_EQ(circles[0].X2, 324);
  EXPECT_EQ(circles[0].Y2, 750);
  // A clear brush leaves the digits under the circle visible.
  EXPECT_EQ(circles[0].Fill, BrushStyle::Clear);
}

TEST(PrintMapPanel, IsoLinesCutTheEdgesOfEachSquareThreePixelsWide) {
  const ElectrodeMatrix matrix = GridMatrix(16, 8);
  MapBuf map = MapOf({{0, 10}, {0, 10}});
  RecordingCanvas canvas(3000, 4000);
  // The levels are the isochrone width, the window's begin and end, and the reference time.
  PrintIsoLines(canvas, kPanel, CalcPrintMapSize(kPanel, matrix), matrix, map, {5, 0, 100, 0});
  const auto lines = OfKind(canvas, Kind::Line);
  // The four corners are cell centres. Level 5 is measured from the left corner on the upper edge,
  // 262 + 62 = 324, and from the right one on the lower edge, 387 - 62 = 325, hence the slant of
  // one pixel.
  ASSERT_EQ(lines.size(), 2u);
  // Level 5: 62.5 pixels from the first corner go to the even neighbour on both cut edges.
  EXPECT_TRUE(HasLine(canvas, 324, 562, 325, 687));
  // Level 10 meets the corners of value 10.
  EXPECT_TRUE(HasLine(canvas, 387, 562, 387, 687));
  for (const auto& line : lines)
    EXPECT_EQ(line.PenWidth, 3);
  // The pen goes back to width 1, or whatever is drawn next would come out three pixels wide.
  EXPECT_EQ(canvas.PenWidthValue, 1);
}

TEST(PrintMapPanel, IsoLinesLeaveOutSquaresOutsideTheWindowOrWithoutValues) {
  const ElectrodeMatrix matrix = GridMatrix(16, 8);
  struct Case {
    const char* Name;
    std::vector<std::vector<int32_t>> Values;
    PrintIsoLevels Levels;
  };
  // One unfit corner drops the whole square: with the window ending at 9, level 5 would fit, but
  // the corners of 10 do not. A reference time of 95 turns the window 0 to 100 into -95 to 5 in
  // map values, which again shuts out 10. A width of 0 draws nothing.
  const Case cases[] = {
      {"a corner after the window", {{0, 10}, {0, 10}}, {5, 0, 9, 0}},
      {"a corner before the window", {{0, 10}, {0, 10}}, {5, 1, 100, 0}},
      {"the window shifted by the reference time", {{0, 10}, {0, 10}}, {5, 0, 100, 95}},
      {"a corner without value", {{0, 10}, {NoValue, 10}}, {5, 0, 100, 0}},
      {"an excluded corner", {{0, 10}, {ExcludedValue, 10}}, {5, 0, 100, 0}},
      {"no isochrone width", {{0, 10}, {0, 10}}, {0, 0, 100, 0}},
  };
  for (const Case& c : cases) {
    RecordingCanvas canvas(3000, 4000);
    PrintIsoLines(canvas, kPanel, CalcPrintMapSize(kPanel, matrix), matrix, MapOf(c.Values), c.Levels);
    EXPECT_TRUE(OfKind(canvas, Kind::Line).empty()) << c.Name;
  }
}

}  // namespace
}  // namespace velmora
