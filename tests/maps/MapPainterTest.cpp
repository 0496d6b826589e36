#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "maps/MapCellPainter.h"
#include "maps/MapColors.h"
#include "maps/MapPainter.h"
#include "maps/MapTestSupport.h"

namespace velmora {
namespace {

using testing::AddMark;
using testing::GridMatrix;
using testing::LayerOnA;
using Kind = testing::RecordingCanvas::Kind;

MapSettings Shown() {
  MapSettings s;
  s.ShowMapColors = true;
  s.ShowMapDigits = true;
  s.ShowMapGrid = true;
  s.IsochroneWidth = 500;
  s.NrColors = 10;
  s.DigitTypeReal = 2;
  s.ArrowSize = 5000;
  s.IncVel = 1;
  return s;
}

// A 2 x 1 map of electrodes 17 and 18 in a 51 x 31 box: cells of 20 pixels from (10, 10), with
// the grid's closing lines on the last column and row.
class MapPainterTest : public ::testing::Test {
 protected:
  MapPainterTest() : layer(51, 31), matrix(GridMatrix(2, 1)), settings(Shown()) {
    geometry.MapX0 = 10;
    geometry.MapY0 = 10;
  }

  void Draw(const MapInput& input, const MapDisplays& displays = {}, const MapSteps& steps = {}) {
    MapTables tables{settings, geometry, map, vel, index};
    DrawMap(layer.Dsp, {marks, matrix, traces, format}, input, displays, steps, tables);
  }
  const std::vector<testing::RecordingCanvas::Primitive>& Drawn() const { return layer.CanvasA.Drawn; }

  LayerOnA layer;
  ElectrodeMatrix matrix;
  MarkTable marks;
  TraceSelection traces;
  NumberFormat format;
  MapSettings settings;
  MapGeometry geometry;
  MapBuf map;
  VelBuf vel;
  MarksByElectrode index;
};

TEST_F(MapPainterTest, TimeMapPaintsClearCellsDigitsAndGrid) {
  AddMark(marks, 17, 1, 1234);
  MapInput input;
  input.MapWinTime = 4000;
  Draw(input);
  EXPECT_EQ(settings.ColorBase, 1234);
  EXPECT_EQ(settings.MapCount, 1);
  const auto& d = Drawn();
  ASSERT_EQ(d.size(), 5u);
  EXPECT_EQ(d[0].What, Kind::Rectangle);  // the whole box white
  EXPECT_EQ(std::vector<int>({d[0].X1, d[0].Y1, d[0].X2, d[0].Y2}), std::vector<int>({0, 0, 51, 31}));
  EXPECT_EQ(d[0].Brush, clWhite);
  EXPECT_EQ(d[1].What, Kind::Rectangle);  // electrode 17 in band 1; 18 has no value
  EXPECT_EQ(std::vector<int>({d[1].X1, d[1].Y1, d[1].X2, d[1].Y2}), std::vector<int>({10, 10, 30, 30}));
  EXPECT_EQ(d[1].Brush, MapColor(1));
  EXPECT_EQ(d[1].Pen, MapColor(1));
  EXPECT_EQ(d[2].What, Kind::Text);  // 4 characters of 7 px, 16 px high, centred
  EXPECT_EQ(d[2].Text, "1234");
  EXPECT_EQ(d[2].X1, 10 + 10 - 14);
  EXPECT_EQ(d[2].Y1, 10 + 10 - 8);
  EXPECT_EQ(d[2].Font, clBlack);
  EXPECT_EQ(std::vector<int>({d[3].X1, d[3].Y1, d[3].X2, d[3].Y2}), std::vector<int>({10, 10, 31, 31}));
  EXPECT_EQ(std::vector<int>({d[4].X1, d[4].Y1, d[4].X2, d[4].Y2}), std::vector<int>({30, 10, 51, 31}));
  EXPECT_EQ(d[4].Pen, clBlack);
  EXPECT_EQ(layer.CanvasA.Brush, BrushStyle::Clear);
}

// The map is laid out in the target display's paint box, B's when both displays are targets; in
// none without a target.
TEST_F(MapPainterTest, CellsFollowTheTargetPaintBox) {
  AddMark(marks, 17, 1, 1234);
  settings.ShowMapDigits = settings.ShowMapGrid = false;
  MapInput input;
  input.MapWinTime = 4000;
  const struct {
    bool ToA, ToB;
    int32_t Cell, AreaWidth;
  } cases[] = {
      {true, false, 20, 51},
      {false, true, 394, 800},  // B's 800 x 600 box: 789 / 2 = 394, 589 / 1 = 589
      {true, true, 394, 800},
      {false, false, 0, 0},
  };
  for (const auto& c : cases) {
    layer.CanvasA.Drawn.clear();
    layer.CanvasB.Drawn.clear();
    layer.Dsp.DrawToA = c.ToA;
    layer.Dsp.DrawToB = c.ToB;
    Draw(input);
    EXPECT_EQ(geometry.CellWidth, c.Cell) << c.ToA << c.ToB;
    EXPECT_EQ(geometry.MapArea.Width, c.AreaWidth) << c.ToA << c.ToB;
    const auto& drawn = c.ToA ? layer.CanvasA.Drawn : layer.CanvasB.Drawn;
    if (!c.ToA && !c.ToB) {
      EXPECT_TRUE(layer.CanvasA.Drawn.empty());
      EXPECT_TRUE(layer.CanvasB.Drawn.empty());
      continue;
    }
    ASSERT_EQ(drawn.size(), 2u) << c.ToA << c.ToB;
    EXPECT_EQ(std::vector<int>({drawn[1].X1, drawn[1].Y1, drawn[1].X2, drawn[1].Y2}),
              std::vector<int>({10, 10, 10 + c.Cell, 10 + c.Cell}));
  }
}

// Digits wider than their cell (5 characters of 7 px in a 20 px cell) are cut to the filled cell,
// so they never run into the neighbouring cells.
TEST_F(MapPainterTest, DigitsAreCutToTheirOwnCell) {
  AddMark(marks, 17, 1, 12345);
  AddMark(marks, 18, 1, 1);
  MapInput input;
  input.MapWinTime = 20000;
  Draw(input);
  struct Case {
    const char* Text;
    int Left;  // of the cell
  };
  for (const Case& c : {Case{"12345", 10}, Case{"1", 30}}) {
    const auto text = std::find_if(Drawn().begin(), Drawn().end(),
                                   [&](const auto& p) { return p.What == Kind::Text && p.Text == c.Text; });
    ASSERT_NE(text, Drawn().end()) << c.Text;
    EXPECT_TRUE(text->Clipped) << c.Text;
    EXPECT_EQ(std::vector<int>({text->ClipX1, text->ClipY1, text->ClipX2, text->ClipY2}),
              std::vector<int>({c.Left, 10, c.Left + 20, 30}))
        << c.Text;
  }
}

TEST_F(MapPainterTest, SwitchesLeaveOutColoursDigitsAndGrid) {
  AddMark(marks, 17, 1, 100);
  settings.ShowMapColors = settings.ShowMapDigits = settings.ShowMapGrid = false;
  MapInput input;
  input.MapWinTime = 4000;
  Draw(input);
  ASSERT_EQ(Drawn().size(), 1u);  // only the white box
}

TEST_F(MapPainterTest, RealKindsShowTheRoundedValueAndSkipEmptyCells) {
  const int k = AddMark(marks, 17, 1, 100);
  (*marks.AmplSlope)[k] = {17, 0, 0, 0, 0, 0, 2.5, NoValue};
  MapInput input;
  input.MapKind = MapKind::Slope;
  input.MapWinTime = 4000;
  settings.ShowMapGrid = false;
  Draw(input);
  const auto& d = Drawn();
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[1].Brush, MapColor(CalcColorIndex(2, MapKind::Slope, settings)));  // Round(2.5) = 2
  EXPECT_EQ(d[2].Text, "2.50");
}

TEST_F(MapPainterTest, ExpandedCellsAreWrittenInItalicsAndStepsRunInOrder) {
  AddMark(marks, 17, 1, 100);
  settings.ExpandMap = true;
  settings.ShowMapStats = true;
  settings.ShowMapGrid = false;
  std::vector<std::string> order;
  MapSteps steps;
  steps.ExpandMapCells = [&](MapBuf& m) {
    order.push_back("expand " + std::to_string(layer.CanvasA.Drawn.size()));
    m.Cell(2, 1).Value = 300;
    m.Cell(2, 1).Expanded = true;
  };
  steps.CalcMapStats = [&](const MapBuf& m) {
    order.push_back("stats " + std::to_string(layer.CanvasA.Drawn.size()) + " " +
                    std::to_string(m.Cell(2, 1).Value));
  };
  MapInput input;
  input.MapWinTime = 4000;
  Draw(input, {}, steps);
  EXPECT_EQ(order, (std::vector<std::string>{"expand 0", "stats 5 300"}));
  EXPECT_EQ(Drawn()[4].Text, "300");
  EXPECT_TRUE(layer.CanvasA.Style.Italic);
}

TEST_F(MapPainterTest, NoMatrixNoMap) {
  matrix.NrMatrixRows = 0;
  Draw(MapInput{});
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(MapPainterTest, OverlaysFollowTheGrid) {
  matrix = GridMatrix(2, 2);  // 17 18 / 19 20
  AddMark(marks, 17, 1, 0);
  AddMark(marks, 18, 1, 1000);
  AddMark(marks, 19, 1, 0);
  AddMark(marks, 20, 1, 1000);
  settings.ShowMapColors = settings.ShowMapDigits = false;
  settings.PlotIsochrones = settings.PlotArrows = true;
  MapInput input;
  input.MapWinTime = 4000;
  traces.NrTraces = 1;
  traces.EleArrangement = EleArrangement::Sequential;
  traces.CurElectrode = 20;
  Draw(input, {true, true, false});
  const auto& d = Drawn();
  // Box, four grid cells, one outline, isochrones at 500 and 1000, one arrow of three lines.
  ASSERT_EQ(d.size(), 1u + 4 + 1 + 2 + 3);
  EXPECT_EQ(d[5].PenWidth, 2);
  for (std::size_t i = 6; i < d.size(); ++i)
    EXPECT_EQ(d[i].What, Kind::Line);
  EXPECT_DOUBLE_EQ(vel.Cell(1, 1).Speed, 0.1);  // 1000 ms/mm
}

// Time maps hold times relative to the reference time and are placed in the window with it;
// intervals are not times of the recording and are compared with the window as they are.
TEST_F(MapPainterTest, IsochronesPlaceOnlyTimeMapsByTheReferenceTime) {
  matrix = GridMatrix(2, 2);  // 17 18 / 19 20
  for (const auto& [e, t] : std::vector<std::pair<int, int32_t>>{
           {17, 2000}, {17, 3000}, {19, 2000}, {19, 3000}, {18, 1000}, {18, 3000}, {20, 1000}, {20, 3000}})
    AddMark(marks, e, 1, t);
  settings.ShowMapColors = settings.ShowMapDigits = settings.ShowMapGrid = false;
  settings.PlotIsochrones = true;
  MapInput input;
  input.MapBegTime = 3000;
  input.MapWinTime = 4000;
  input.RefTime = 3000;
  struct Case {
    MapKind Kind;
    std::size_t Lines;
  };
  // The time map holds 0 in every cell: no level. The interval map holds 1000 (left) and 2000
  // (right), below the window when compared as they are.
  for (const Case c : {Case{MapKind::Time, 0}, Case{MapKind::Interval, 0}}) {
    layer.CanvasA.Drawn.clear();
    input.MapKind = c.Kind;
    Draw(input);
    EXPECT_EQ(layer.Lines().size(), c.Lines) << static_cast<int>(c.Kind);
  }
  // A later reference mark brings the right column's times to 1000 ms after the left one's.
  marks.NrMarks = 0;
  for (const auto& [e, t] :
       std::vector<std::pair<int, int32_t>>{{17, 3000}, {19, 3000}, {18, 4000}, {20, 4000}})
    AddMark(marks, e, 1, t);
  layer.CanvasA.Drawn.clear();
  input.MapKind = MapKind::Time;
  Draw(input);
  EXPECT_EQ(layer.Lines().size(), 2u);  // the levels 500 and 1000
}

// A 2 x 2 grid (17 18 / 19 20) whose first wave, in 0..4000 ms, reaches the right column 1000 ms
// after the left one: 1 mm in 1000 ms is 0.1 cm/s to the right, an arrow of 5 pixels. A second
// wave, in 6000..10000 ms, runs to the left.
struct MapVelocities : MapPainterTest {
  MapVelocities() {
    matrix = GridMatrix(2, 2);
    const std::pair<int, int32_t> waves[] = {{17, 0},    {18, 1000}, {19, 0},    {20, 1000},
                                             {17, 9000}, {18, 8000}, {19, 9000}, {20, 8000}};
    for (const auto& [e, t] : waves)
      AddMark(marks, e, 1, t);
    settings.ShowMapColors = settings.ShowMapDigits = settings.ShowMapGrid = false;
    input.MapWinTime = 4000;
  }
  void Redraw() {
    layer.CanvasA.Drawn.clear();
    Draw(input);
  }
  std::vector<std::vector<int>> Arrows() const {
    std::vector<std::vector<int>> lines;
    for (const auto& l : layer.Lines())
      lines.push_back({l.X1, l.Y1, l.X2, l.Y2});
    return lines;
  }
  MapInput input;
};

TEST_F(MapVelocities, ArrowsOverEveryKindAreThoseOfTheTimeMapOfTheWindow) {
  settings.PlotArrows = true;
  settings.ColorBase = 777;
  // Cells of 10 pixels from (10, 10): the square's base is the corner (19, 20).
  const std::vector<std::vector<int>> arrow = {{19, 20, 24, 20}, {24, 20, 19, 25}, {24, 20, 19, 15}};
  for (const MapKind kind : {MapKind::Count, MapKind::Electrode, MapKind::Interval, MapKind::Amplitude,
                             MapKind::Slope, MapKind::Velocity, MapKind::Time}) {
    input.MapKind = kind;
    Redraw();
    EXPECT_EQ(Arrows(), arrow) << static_cast<int>(kind);
    EXPECT_DOUBLE_EQ(vel.Cell(1, 1).Speed, 0.1) << static_cast<int>(kind);
    // The time map computed aside is not the map drawn.
    EXPECT_EQ(settings.ColorBase, kind == MapKind::Time ? 0 : 777) << static_cast<int>(kind);
  }
}

TEST_F(MapVelocities, VelocityMapShowsTheVelocitiesOfItsWindowOnEveryUpdate) {
  input.MapKind = MapKind::Velocity;
  for (const bool arrows : {true, false}) {
    settings.PlotArrows = arrows;
    for (int update = 1; update <= 2; ++update) {
      Redraw();
      EXPECT_DOUBLE_EQ(map.Cell(1, 1).Velocity, 0.1) << arrows << " " << update;
      EXPECT_EQ(map.Cell(2, 2).Velocity, NoValue);
      EXPECT_EQ(layer.Lines().size(), arrows ? 3u : 0u);
    }
  }
  input.MapBegTime = 6000;
  Redraw();
  EXPECT_DOUBLE_EQ(map.Cell(1, 1).Velocity, 0.1);
  EXPECT_DOUBLE_EQ(vel.Cell(1, 1).Direction, 180);
}

// A repaint that changes nothing the arrows come from keeps them; every change of the window, the
// marks, the paint box or a velocity setting computes them again, and they are those a fresh
// table gets.
TEST_F(MapVelocities, RepaintKeepsTheArrowsUntilWhatTheyComeFromChanges) {
  settings.PlotArrows = true;
  settings.FitRadius = 1;
  settings.FitMinNeighbours = 3;
  const struct {
    const char* Name;
    std::function<void()> Change;
  } cases[] = {
      {"window start", [this] { input.MapBegTime = 6000; }},
      {"window length", [this] { input.MapWinTime = 500; }},
      {"a mark moved", [this] { marks[2].Time = 2000; }},
      {"a mark hidden", [this] { marks[2].Shown = 0; }},
      {"paint box", [this] { layer.CanvasA.Resize(81, 61); }},
      {"distance", [this] { matrix.EleDistance = 2; }},
      {"step", [this] { settings.IncVel = 2; }},
      {"arrow size", [this] { settings.ArrowSize = 10000; }},
      {"speed limit on", [this] { settings.SetMaxCondVel = true; }},
      {"method", [this] { settings.VelocityMethod = VelMethod::PlaneFit; }},
      {"adaptive", [this] { settings.VelocityMethod = VelMethod::Adaptive; }},
  };
  const MarkRecord startMark = marks[2];
  const ElectrodeMatrix startMatrix = matrix;
  const MapSettings startSettings = settings;
  for (const MapKind kind : {MapKind::Time, MapKind::Count}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + (kind == MapKind::Time ? " time map" : " count map"));
      marks[2] = startMark;
      matrix = startMatrix;
      settings = startSettings;
      input = MapInput{};
      input.MapWinTime = 4000;
      input.MapKind = kind;
      layer.CanvasA.Resize(51, 31);
      vel = VelBuf{};
      Redraw();
      ASSERT_EQ(vel.Computations, 1);
      const auto first = Arrows();
      ASSERT_FALSE(first.empty());
      Redraw();
      EXPECT_EQ(vel.Computations, 1);
      EXPECT_EQ(Arrows(), first);
      c.Change();
      Redraw();
      EXPECT_EQ(vel.Computations, 2);
      const auto changed = Arrows();
      vel = VelBuf{};
      Redraw();
      EXPECT_EQ(Arrows(), changed);
    }
  }
}

// Fitted, every electrode has a velocity of its own, and the velocity map shows it in its cell.
TEST_F(MapVelocities, FittedVelocitiesFillEveryCellOfTheVelocityMap) {
  settings.VelocityMethod = VelMethod::PlaneFit;
  settings.FitRadius = 1;
  settings.FitMinNeighbours = 3;
  settings.PlotArrows = true;
  input.MapKind = MapKind::Velocity;
  Redraw();
  for (int x = 1; x <= 2; ++x) {
    for (int y = 1; y <= 2; ++y) {
      EXPECT_NEAR(map.Cell(x, y).Velocity, 0.1, 1e-12) << x << "," << y;
      EXPECT_DOUBLE_EQ(vel.Cell(x, y).Direction, 0) << x << "," << y;
    }
  }
  EXPECT_EQ(layer.Lines().size(), 4u * 3);
}

TEST(MapCellDigits, TextByDigitType) {
  MapSettings s;
  const NumberFormat point;
  const NumberFormat comma{',', '.'};
  const struct {
    int32_t DigitType;
    int32_t Value;
    const NumberFormat& Format;
    std::string Text;
  } integer[] = {{0, 1234, point, "1234"},
                 {1, 1234, point, "1.234"},
                 {2, 1234, point, "1.23"},
                 {3, 1234, point, "1.2"},
                 {4, 1234, point, "1"},
                 {5, 1234, point, "1234"},
                 {-1, -1500, point, "-1500"},
                 {2, -1500, point, "-1.50"},
                 {2, 1234, comma, "1,23"},
                 {1, 2147483647, point, "2147484.000"},
                 // Halves to even, exactly from the integer.
                 {3, 1150, point, "1.2"},
                 {3, 1350, point, "1.4"},
                 {3, 1250, point, "1.2"},
                 {3, 1251, point, "1.3"},
                 {2, 1245, point, "1.24"},
                 {2, 1235, point, "1.24"},
                 {2, 999995, point, "1000.00"},
                 {4, 2500, point, "2"},
                 {4, 500, point, "0"},
                 {4, 1500, point, "2"},
                 {3, -1150, point, "-1.2"},
                 {3, -40, point, "0.0"},
                 {1, 5, point, "0.005"},
                 {1, -2147483647 - 1, point, "-2147484.000"},
                 // Seven significant digits, the rest zeros.
                 {1, 12345678, point, "12345.680"},
                 {2, 1234567890, point, "1234568.00"},
                 {1, 1000000050, point, "1000000.000"}};
  for (const auto& c : integer) {
    s.DigitType = c.DigitType;
    EXPECT_EQ(CellDigitsText(s, c.Format, c.Value, 0, false), c.Text) << c.DigitType << " " << c.Value;
  }
  const struct {
    int32_t DigitTypeReal;
    double Value;
    std::string Text;
  } real[] = {
      {1, 12.3456, "12.346"}, {2, 12.3456, "12.35"}, {3, 12.3456, "12.3"},           {4, 12.3456, "12"},
      {0, 12.3456, "12"},     {7, 12.3456, "12"},    {1, 1234567.89, "1234568.000"}, {2, 1e8, "1.000000E+08"},
      {2, -0.004, "0.00"}};
  for (const auto& c : real) {
    s.DigitTypeReal = c.DigitTypeReal;
    EXPECT_EQ(CellDigitsText(s, point, 12, c.Value, true), c.Text) << c.DigitTypeReal << " " << c.Value;
  }
}

TEST(MapCells, CrossAndOutline) {
  MapGeometry g;
  g.MapX0 = g.MapY0 = 10;
  g.CellWidth = g.CellHeight = 20;
  ElectrodeMatrix matrix = GridMatrix(3, 1);  // 17 18 19
  {
    LayerOnA layer;
    CrossCell(layer.Dsp, g, matrix, 18);
    CrossCell(layer.Dsp, g, matrix, 20);  // no cell
    const auto lines = layer.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(std::vector<int>({lines[0].X1, lines[0].Y1, lines[0].X2, lines[0].Y2}),
              std::vector<int>({30, 10, 51, 31}));
    EXPECT_EQ(std::vector<int>({lines[1].X1, lines[1].Y1, lines[1].X2, lines[1].Y2}),
              std::vector<int>({51, 10, 30, 31}));
  }
  TraceSelection traces;
  traces.NrTraces = 3;
  traces.EleArrangement = EleArrangement::Horizontal;  // horizontal from column 2: 18, 19, nothing
  traces.CurCol = 2;
  traces.CurRow = 1;
  const struct {
    bool MapOnA, MapOnB;
    std::size_t OnA, OnB;
  } cases[] = {{true, false, 2, 0}, {false, true, 0, 2}, {true, true, 0, 2}, {false, false, 0, 0}};
  for (const auto& c : cases) {
    LayerOnA layer;
    OutlineShownElectrodes(layer.Dsp, g, matrix, traces, c.MapOnA, c.MapOnB);
    EXPECT_EQ(layer.CanvasA.Drawn.size(), c.OnA);
    EXPECT_EQ(layer.CanvasB.Drawn.size(), c.OnB);
    for (const auto* canvas : {&layer.CanvasA, &layer.CanvasB}) {
      for (const auto& p : canvas->Drawn)
        EXPECT_EQ(p.PenWidth, 2);
      if (!canvas->Drawn.empty()) {
        EXPECT_EQ(canvas->Drawn[0].X1, 30);
      }
    }
    EXPECT_TRUE(layer.Dsp.DrawToA);
    EXPECT_FALSE(layer.Dsp.DrawToB);
  }
}

}  // namespace
}  // namespace velmora
