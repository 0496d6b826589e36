// A painter of a whole view draws the same primitives, with the same pen, brush and font, whatever
// was drawn on the canvas before it.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "electrograms/ElgPainter.h"
#include "maps/MapPainter.h"
#include "maps/MapTestSupport.h"
#include "recording/Constants.h"
#include "support/E00Fixture.h"

namespace velmora {
namespace {

using testing::AddMark;
using testing::GridMatrix;
using testing::RecordingCanvas;

// A 4 x 2 grid of electrodes 17..24 with one slow-wave mark and one reference mark on electrode
// 17, shown as four horizontal traces or as a time map in a 400 x 300 display.
struct PainterStart : ::testing::Test {
  void SetUp() override {
    store.SigLength = 2000;
    store.SamplingF = 1000;
    store.SamplingFNot1000 = false;
    store.Amplification = 0.1;
    for (int e = 17; e <= 24; ++e) {
      for (int r = 1; r <= 2000; ++r)
        store.Elg(r, e) = (r * e) % 500 - 250;
    }
    traces.NrTraces = 4;
    traces.EleArrangement = EleArrangement::Horizontal;
    traces.CurCol = 1;
    traces.CurRow = 1;
    traces.EleSelected.fill(NoValue);
    AddMark(marks, 17, 1, 700);
    AddMark(marks, 17, -1, 1200);
    geometry.MapX0 = 10;
    geometry.MapY0 = 10;
    settings.ShowMapColors = settings.ShowMapDigits = settings.ShowMapGrid = true;
    settings.IsochroneWidth = 500;
    settings.NrColors = 10;
    input.MapWinTime = 2000;
  }

  void DrawElectrogramsOn(testing::LayerOnA& layer) {
    ElgPaintInput in{store, matrix, traces, elg};
    in.BegTime = 0;
    in.WinTime = 2000;
    in.Width = 400;
    in.Height = 300;
    DrawElectrograms(layer.Dsp, in, marks);
  }

  // The map of display A, as it is drawn beside electrograms in display B; expanded cells are
  // written in italics. Expanded cells keep their values from one map to the next, so each map
  // starts from an empty map store to draw the same content.
  void DrawMapOn(testing::LayerOnA& layer) {
    map = MapBuf{};
    MapTables tables{settings, geometry, map, vel, index};
    MapSteps steps;
    steps.ExpandMapCells = [](MapBuf& m) { m.Cell(1, 1).Expanded = true; };
    settings.ExpandMap = true;
    DrawMap(layer.Dsp, {marks, matrix, traces, format}, input, {true, true, false}, steps, tables);
  }

  RecordingStore& store = testing::SharedStore();
  ElectrodeMatrix matrix = GridMatrix(4, 2);
  TraceSelection traces;
  ElgDisplaySettings elg;
  MarkTable marks;
  NumberFormat format;
  MapSettings settings;
  MapGeometry geometry;
  MapInput input;
  MapBuf map;
  VelBuf vel;
  MarksByElectrode index;
};

struct LeftBehind {
  std::string Name;
  std::function<void(PainterStart&, testing::LayerOnA&)> Draw;
};

std::vector<LeftBehind> LeftBehindCases() {
  auto tool = [](std::function<void(Canvas&)> set) {
    return [set](PainterStart&, testing::LayerOnA& layer) { set(layer.CanvasA); };
  };
  return {
      {"AMap", [](PainterStart& t, testing::LayerOnA& layer) { t.DrawMapOn(layer); }},
      {"AClearBrush", tool([](Canvas& c) { c.SetBrushStyle(BrushStyle::Clear); })},
      {"AColouredBrushAndPen", tool([](Canvas& c) {
         c.SetBrushColor(clRed);
         c.SetPenColor(clFuchsia);
         c.SetFontColor(clLime);
       })},
      {"AWidePen", tool([](Canvas& c) { c.SetPenWidth(2); })},
      {"AXorPen", tool([](Canvas& c) { c.SetPenMode(PenMode::Xor); })},
      {"AnItalicBoldFont", tool([](Canvas& c) { c.SetFontStyle({.Bold = true, .Italic = true}); })},
  };
}

using Painter = void (PainterStart::*)(testing::LayerOnA&);

void ExpectSameAsFresh(PainterStart& test, Painter paint) {
  testing::LayerOnA fresh(400, 300);
  (test.*paint)(fresh);
  ASSERT_FALSE(fresh.CanvasA.Drawn.empty());
  for (const LeftBehind& before : LeftBehindCases()) {
    SCOPED_TRACE(before.Name);
    testing::LayerOnA used(400, 300);
    before.Draw(test, used);
    used.CanvasA.Drawn.clear();
    (test.*paint)(used);
    const std::vector<RecordingCanvas::Primitive>& drawn = used.CanvasA.Drawn;
    const std::vector<RecordingCanvas::Primitive>& expected = fresh.CanvasA.Drawn;
    EXPECT_EQ(drawn.size(), expected.size());
    const std::size_t n = std::min(drawn.size(), expected.size());
    std::size_t firstDifference = 0;
    while (firstDifference < n && drawn[firstDifference] == expected[firstDifference])
      ++firstDifference;
    EXPECT_EQ(firstDifference, n) << "the first primitive drawn differently";
  }
}

TEST_F(PainterStart, ElectrogramsDrawTheSameWhateverWasDrawnBefore) {
  ExpectSameAsFresh(*this, &PainterStart::DrawElectrogramsOn);
}

TEST_F(PainterStart, MapsDrawTheSameWhateverWasDrawnBefore) {
  ExpectSameAsFresh(*this, &PainterStart::DrawMapOn);
}

}  // namespace
}  // namespace velmora
