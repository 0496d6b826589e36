/*
 * Checks how a printed page is divided and what its bars say. CalcPrintPage turns the choice of
 * panels, the statistics switch and the page size into a layout, and the bar printers take that
 * layout and draw at its positions on a recording canvas. Side margins are 200 pixels, and 1000
 * pixels of the height go to title, bars and status before the panels share the rest; statistics
 * take another 100.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "output/PrintBars.h"
#include "output/PrintLayout.h"
#include "support/RecordingCanvas.h"

namespace velmora {
namespace {

using testing::RecordingCanvas;

// The first three fields choose the page, the rest are the expected layout. The cases are filled
// by position, so the order of the fields matters.
struct LayoutCase {
  const char* Name;
  PrintPanel Panel;
  bool Stats;
  int32_t Avail, PanelAH, PanelBH, BarAY, PanelAY, BarBY, PanelBY, StatsY, StatusY;
};

TEST(PrintLayout, PlacesBarsPanelsAndStatusOnAPageOf4000Pixels) {
  // Worked for "both": 4000 - 1000 leaves 3000, 1500 a panel. Panel A starts at 500, so bar B lies
  // at 500 + 1500 = 2000, panel B 100 lower at 2100, and the status line at 2100 + 1500 = 3600.
  // One panel alone saves a bar, which lifts the status line to 3500.
  const LayoutCase cases[] = {
      {"both", PrintPanel::Both, false, 3000, 1500, 1500, 400, 500, 2000, 2100, 3600, 3600},
      {"A alone", PrintPanel::A, false, 3000, 3000, 0, 400, 500, 3500, 3500, 3500, 3500},
      // B's bar takes A's place right under the title.
      {"B alone", PrintPanel::B, false, 3000, 0, 3000, 400, 400, 400, 500, 3500, 3500},
      {"both with statistics", PrintPanel::Both, true, 2900, 1450, 1450, 400, 500, 1950, 2050, 3500, 3600},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const PrintLayout p = CalcPrintPage(c.Panel, c.Stats, 3000, 4000);
    EXPECT_EQ(p.PageLeft, 200);
    EXPECT_EQ(p.PageWidth, 2600);
    EXPECT_EQ(p.StatsH, c.Stats ? 100 : 0);
    EXPECT_EQ(p.Avail, c.Avail);
    EXPECT_EQ(p.PanelAH, c.PanelAH);
    EXPECT_EQ(p.PanelBH, c.PanelBH);
    EXPECT_EQ(p.BarAY, c.BarAY);
    EXPECT_EQ(p.PanelAY, c.PanelAY);
    EXPECT_EQ(p.BarBY, c.BarBY);
    EXPECT_EQ(p.PanelBY, c.PanelBY);
    // Without statistics their height is 0, so StatsY and StatusY coincide.
    EXPECT_EQ(p.StatsY, c.StatsY);
    EXPECT_EQ(p.StatusY, c.StatusY);
    EXPECT_EQ(p.PrintBoth, c.Panel == PrintPanel::Both);
  }
}

TEST(PrintLayout, BothPanelsShareAnOddAvailableHeightRoundedDown) {
  const PrintLayout p = CalcPrintPage(PrintPanel::Both, false, 3000, 4001);
  EXPECT_EQ(p.Avail, 3001);
  // Half of 3001 is 1500 for both panels; the odd pixel is given to neither.
  EXPECT_EQ(p.PanelAH, 1500);
  EXPECT_EQ(p.PanelBH, 1500);
}

// The closed frame as five points, clockwise from the top left corner. Mind the order of the
// arguments: bottom comes before right.
std::vector<Point> Outline(int left, int top, int bottom, int right) {
  return {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
}

// Finds a text by its exact starting point, or gives null. The result points into canvas.Drawn, so
// it must not be used once Drawn is cleared.
const RecordingCanvas::Primitive* TextAt(const RecordingCanvas& canvas, int x, int y) {
  for (const auto& p : canvas.Drawn) {
    if (p.What == RecordingCanvas::Kind::Text && p.X1 == x && p.Y1 == y) return &p;
  }
  return nullptr;
}

TEST(PrintLayout, TheStatusBarFramesItsNineTextsBelowTheStatusLine) {
  const PrintLayout p = CalcPrintPage(PrintPanel::Both, false, 7000, 4000);
  RecordingCanvas canvas(7000, 4000);
  PrintStatusTexts t;
  t.MapDescription = "Time Map: ";
  t.RecordingName = "gut12.E00";
  t.MatrixName = "grid.txt";
  t.MapBegTime = 100;
  t.EndTime = 2100;
  t.RefTime = -5;
  t.SigLength = 3000;
  t.IsochroneWidth = 20;
  t.Amplification = 1234.5;
  t.TimDiff = 50;
  PrintStatusBar(canvas, p, t, NumberFormat{',', '.'});
  ASSERT_FALSE(canvas.Drawn.empty());
  // The frame is drawn first, from 40 pixels below StatusY to 100 above the page's end. Its text
  // lines start 20, 100 and 180 pixels below its top.
  EXPECT_EQ(canvas.Drawn[0].Points, Outline(200, 3640, 3900, 6800));
  const std::pair<Point, std::string> texts[] = {
      {{250, 3660}, "Time Map: gut12.E00"},    {{250, 3740}, "grid.txt"},
      {{1000, 3740}, "Begin Time:  100 msec"}, {{1000, 3820}, "End   Time:  2100 msec"},
      {{2700, 3740}, "Ref  Time:  -5 msec"},   {{2700, 3820}, "Signal: 3000 msec"},
      {{4000, 3740}, "Isochrone:  20 msec"},   {{4000, 3820}, "Amplf:  1.234,50"},
      {{5200, 3740}, "Tim Diff:  50 msec"},
  };
  for (const auto& [at, text] : texts) {
    const auto* drawn = TextAt(canvas, at.X, at.Y);
    ASSERT_NE(drawn, nullptr) << text;
    EXPECT_EQ(drawn->Text, text);
  }
  // An empty TimDiff prints no text at all, not a zero.
  t.TimDiff.reset();
  RecordingCanvas without(7000, 4000);
  PrintStatusBar(without, p, t, NumberFormat{});
  EXPECT_EQ(TextAt(without, 5200, 3740), nullptr);
}

TEST(PrintLayout, TheTimeDifferenceStaysInsideTheStatusFrameOnEveryPage) {
  // "Tim Diff:  50 msec" is 126 pixels wide on the recording canvas.
  struct Case {
    const char* Page;
    int Width, Height;
    Point At;
  };
  // The text fits its column while 5200 + 126 is at most the page width - 200 - 50: 5576 gives
  // exactly 5326, 5575 falls one short.
  const Case cases[] = {
      {"A4 landscape at 600 dpi", 7016, 4961, {5200, 4961 - 500 + 40 + 100}},
      {"the narrowest page with room for its column", 5576, 4961, {5200, 4961 - 500 + 40 + 100}},
      // Past that the text moves to the right end of the first line, 50 pixels inside the frame.
      {"one pixel narrower", 5575, 4961, {5575 - 200 - 50 - 126, 4961 - 500 + 40 + 20}},
      {"A4 portrait at 600 dpi", 4961, 7016, {4961 - 200 - 50 - 126, 7016 - 500 + 40 + 20}},
      {"a page 3000 wide", 3000, 4000, {3000 - 200 - 50 - 126, 4000 - 500 + 40 + 20}},
  };
  for (const Case& c : cases) {
    const PrintLayout p = CalcPrintPage(PrintPanel::A, false, c.Width, c.Height);
    RecordingCanvas canvas(c.Width, c.Height);
    PrintStatusTexts t;
    t.TimDiff = 50;
    PrintStatusBar(canvas, p, t, NumberFormat{});
    const auto* drawn = TextAt(canvas, c.At.X, c.At.Y);
    ASSERT_NE(drawn, nullptr) << c.Page;
    EXPECT_EQ(drawn->Text, "Tim Diff:  50 msec") << c.Page;
  }
}

TEST(PrintLayout, BarsTitleAndStatisticsSitAtTheirPlaces) {
  const PrintLayout p = CalcPrintPage(PrintPanel::Both, true, 3000, 4000);
  RecordingCanvas canvas(3000, 4000);
  PrintWinBar(canvas, p, p.BarBY, "Map: Time");
  EXPECT_EQ(canvas.Drawn[0].Points, Outline(200, 1950, 2050, 2800));
  EXPECT_EQ(TextAt(canvas, 250, 1970)->Text, "Map: Time");

  // Cleared so that index 0 and the count refer to the next bar alone.
  canvas.Drawn.clear();
  PrintTitleBar(canvas, p, "Title");  // 35 pixels wide on the recording canvas
  ASSERT_EQ(canvas.Drawn.size(), 1u);
  // Centred on the page at 200 + 2600 / 2; half of 35 is rounded down to 17.
  EXPECT_EQ(canvas.Drawn[0].X1, 200 + 1300 - 17);
  EXPECT_EQ(canvas.Drawn[0].Y1, 200);

  canvas.Drawn.clear();
  // Lengths are multiplied by the spacing of 2.5 mm and the area by its square: 4 * 2.5 = 10.0 mm,
  // 12 * 6.25 = 75.0 mm2.
  PrintStatisticsBar(canvas, p, {12, 4, 3}, 2.5, NumberFormat{});
  EXPECT_EQ(canvas.Drawn[0].Points, Outline(200, 3500, 3600, 2800));
  EXPECT_EQ(TextAt(canvas, 300, 3530)->Text, "Spike nr: 1");
  EXPECT_EQ(TextAt(canvas, 1000, 3530)->Text, "Area    : 12  (75.0 mm2)");
  EXPECT_EQ(TextAt(canvas, 1700, 3530)->Text, "X-length  : 4  (10.0 mm)");
  EXPECT_EQ(TextAt(canvas, 2400, 3530)->Text, "Y-length   : 3  (7.5 mm)");
}

TEST(PrintLayout, MapDescriptionNamesTheMapOfDisplayAOrKeepsTheOneBefore) {
  struct Case {
    PrintedView View;
    MapKind Kind;
    const char* Expected;
  };
  // The names of maps end in a space because the status bar puts the recording's name right after
  // them. A wave map ignores the map kind and shows its number and time, here 3 and 40.
  const Case cases[] = {
      {PrintedView::Map, MapKind::Time, "Time Map: "},
      {PrintedView::Map, MapKind::Count, "Count Map: "},
      {PrintedView::Map, MapKind::Electrode, "Electrode Map: "},
      {PrintedView::Map, MapKind::Amplitude, "before"},
      {PrintedView::Map, MapKind::Interval, "before"},
      {PrintedView::Electrograms, MapKind::Time, "before"},
      {PrintedView::WaveMap, MapKind::Amplitude, "Wave Map[3]:  T = 40"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FillCaptionA(c.View, c.Kind, 3, 40, "before"), c.Expected);
}

}  // namespace
}  // namespace velmora
