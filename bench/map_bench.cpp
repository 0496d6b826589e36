// A map update on the largest case the program meets: a 16 x 16 grid, a full mark table of 32,767
// marks, the time map with isochrones and arrows, and a count map with the arrows of its time map;
// against one plain pass over the mark table and against the plain scan of the whole table per
// electrode. Each update is timed twice: with the window moved before it, so the map and its
// arrows are computed again, and drawn again with nothing changed. With the user interface built, the same
// time map is also painted into a display's backing image and repainted on screen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>

#include "CountingCanvas.h"
#include "maps/MapPainter.h"

#ifdef VELMORA_MAP_BENCH_QT
#include <QApplication>
#include <cstdlib>

#include "ui/DisplayWidget.h"
#endif

namespace {

using namespace velmora;

// Electrodes 1..256 on a 16 x 16 grid; 128 waves crossing it diagonally, 500 ms apart, with a
// little jitter, in random table order.
struct LargestMap {
  LargestMap() {
    matrix.NrMatrixCols = 16;
    matrix.NrMatrixRows = 16;
    matrix.EleDistance = 1.0;
    for (int e = 1; e <= 256; ++e) {
      matrix.MatrixCol[e] = (e - 1) % 16 + 1;
      matrix.MatrixRow[e] = (e - 1) / 16 + 1;
    }
    std::mt19937 random(4711);
    std::uniform_int_distribution<int> jitter(0, 9);
    marks.NrMarks = MaxMarks;
    for (int k = 1; k <= MaxMarks; ++k) {
      const int e = (k - 1) % 256 + 1;
      const int wave = (k - 1) / 256;
      MarkRecord& m = marks[k];
      m.EleNr = static_cast<int16_t>(e);
      m.Type = 1;
      m.Time = wave * 500 + (matrix.MatrixCol[e] + matrix.MatrixRow[e]) * 12 + jitter(random);
      m.Attribute = 2;
      m.Shown = 1;
    }
    std::shuffle(&marks[1], &marks[MaxMarks] + 1, random);

    settings.ShowMapColors = settings.ShowMapDigits = settings.ShowMapGrid = true;
    settings.PlotIsochrones = settings.PlotArrows = true;
    settings.IsochroneWidth = 50;
    settings.NrColors = 10;
    settings.ArrowSize = 5000;
    settings.IncVel = 1;
    geometry.MapX0 = geometry.MapY0 = 10;
    input.MapBegTime = 0;
    input.MapWinTime = 4000;
    input.MapKind = MapKind::Time;
    input.MarkType = MarkType::SlowWave;
    dsp.SetCanvases(&canvas, nullptr);
    dsp.DrawToA = true;
  }

  ElectrodeMatrix matrix;
  MarkTable marks;
  TraceSelection traces;
  NumberFormat format;
  MapSettings settings;
  MapGeometry geometry;
  MapBuf map;
  VelBuf vel;
  MarksByElectrode index;
  MapInput input;
  CountingCanvas canvas;
  DrawingLayer dsp;
};

LargestMap& Largest() {
  static const auto largest = std::make_unique<LargestMap>();
  return *largest;
}

void BM_PlainPassOverMarks(benchmark::State& state) {
  const LargestMap& m = Largest();
  for (auto _ : state) {
    int64_t sum = 0;
    for (int k = 1; k <= m.marks.NrMarks; ++k) {
      const MarkRecord& r = m.marks[k];
      if (r.Type == 1 && r.Time <= m.input.MapWinTime) sum += r.Time;
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_PlainPassOverMarks)->Unit(benchmark::kMicrosecond);

// The time map as a scan of the whole table for every electrode, without the index.
void BM_PlainScanTimeMap(benchmark::State& state) {
  LargestMap& m = Largest();
  for (auto _ : state) {
    for (int e = 1; e <= 256; ++e) {
      MapCell& cell = m.map.Cell(m.matrix.MatrixCol[e], m.matrix.MatrixRow[e]);
      cell.Value = NoValue;
      for (int k = 1; k <= m.marks.NrMarks; ++k) {
        const MarkRecord& r = m.marks[k];
        if (static_cast<uint16_t>(r.EleNr) != e || r.Shown != 1 || r.Type != 1) continue;
        if (r.Time < m.input.MapBegTime || r.Time > m.input.MapBegTime + m.input.MapWinTime) continue;
        if (cell.Value == NoValue || cell.Value > r.Time) cell.Value = r.Time;
      }
    }
    benchmark::DoNotOptimize(m.map);
  }
}
BENCHMARK(BM_PlainScanTimeMap)->Unit(benchmark::kMicrosecond);

// The window moved by a wheel notch before every update, back and forth between two windows whose
// times differ: the map and its arrows are computed again each time.
void MoveWindow(MapInput& input) {
  input.MapBegTime = input.MapBegTime == 0 ? 250 : 0;
}

void BM_CountingCanvasTimeMapWithIsochronesAndArrowsWindowMoved(benchmark::State& state) {
  LargestMap& m = Largest();
  MapTables tables{m.settings, m.geometry, m.map, m.vel, m.index};
  MapInput input = m.input;
  const long before = m.canvas.Primitives;
  for (auto _ : state) {
    MoveWindow(input);
    DrawMap(m.dsp, {m.marks, m.matrix, m.traces, m.format}, input, {}, {}, tables);
    benchmark::DoNotOptimize(m.canvas.Primitives);
  }
  state.counters["primitives"] =
      static_cast<double>(m.canvas.Primitives - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CountingCanvasTimeMapWithIsochronesAndArrowsWindowMoved)->Unit(benchmark::kMicrosecond);

// The same map drawn again with nothing changed, as when another display or the window is
// uncovered: the arrows of the last update are kept.
void BM_CountingCanvasTimeMapWithIsochronesAndArrowsUnchanged(benchmark::State& state) {
  LargestMap& m = Largest();
  MapTables tables{m.settings, m.geometry, m.map, m.vel, m.index};
  for (auto _ : state) {
    DrawMap(m.dsp, {m.marks, m.matrix, m.traces, m.format}, m.input, {}, {}, tables);
    benchmark::DoNotOptimize(m.canvas.Primitives);
  }
}
BENCHMARK(BM_CountingCanvasTimeMapWithIsochronesAndArrowsUnchanged)->Unit(benchmark::kMicrosecond);

void BM_CountingCanvasTimeMapWithIsochronesAndAdaptiveArrowsWindowMoved(benchmark::State& state) {
  LargestMap& m = Largest();
  m.settings.VelocityMethod = VelMethod::Adaptive;
  MapTables tables{m.settings, m.geometry, m.map, m.vel, m.index};
  MapInput input = m.input;
  for (auto _ : state) {
    MoveWindow(input);
    DrawMap(m.dsp, {m.marks, m.matrix, m.traces, m.format}, input, {}, {}, tables);
    benchmark::DoNotOptimize(m.canvas.Primitives);
  }
  m.settings.VelocityMethod = VelMethod::Squares;
}
BENCHMARK(BM_CountingCanvasTimeMapWithIsochronesAndAdaptiveArrowsWindowMoved)->Unit(benchmark::kMicrosecond);

void BM_CountingCanvasTimeMapWithIsochronesAndAdaptiveArrowsUnchanged(benchmark::State& state) {
  LargestMap& m = Largest();
  m.settings.VelocityMethod = VelMethod::Adaptive;
  MapTables tables{m.settings, m.geometry, m.map, m.vel, m.index};
  for (auto _ : state) {
    DrawMap(m.dsp, {m.marks, m.matrix, m.traces, m.format}, m.input, {}, {}, tables);
    benchmark::DoNotOptimize(m.canvas.Primitives);
  }
  m.settings.VelocityMethod = VelMethod::Squares;
}
BENCHMARK(BM_CountingCanvasTimeMapWithIsochronesAndAdaptiveArrowsUnchanged)->Unit(benchmark::kMicrosecond);

// Arrows over another kind come from the time map of the window, computed aside: two maps
// an update.
void BM_CountingCanvasCountMapWithArrowsOfItsTimeMapWindowMoved(benchmark::State& state) {
  LargestMap& m = Largest();
  MapTables tables{m.settings, m.geometry, m.map, m.vel, m.index};
  MapInput input = m.input;
  input.MapKind = MapKind::Count;
  for (auto _ : state) {
    MoveWindow(input);
    DrawMap(m.dsp, {m.marks, m.matrix, m.traces, m.format}, input, {}, {}, tables);
    benchmark::DoNotOptimize(m.vel);
  }
}
BENCHMARK(BM_CountingCanvasCountMapWithArrowsOfItsTimeMapWindowMoved)->Unit(benchmark::kMicrosecond);

void BM_CountingCanvasCountMapWithArrowsOfItsTimeMapUnchanged(benchmark::State& state) {
  LargestMap& m = Largest();
  MapTables tables{m.settings, m.geometry, m.map, m.vel, m.index};
  MapInput input = m.input;
  input.MapKind = MapKind::Count;
  for (auto _ : state) {
    DrawMap(m.dsp, {m.marks, m.matrix, m.traces, m.format}, input, {}, {}, tables);
    benchmark::DoNotOptimize(m.vel);
  }
}
BENCHMARK(BM_CountingCanvasCountMapWithArrowsOfItsTimeMapUnchanged)->Unit(benchmark::kMicrosecond);

#ifdef VELMORA_MAP_BENCH_QT
// A shown display of the usual size, with the map drawn into its backing image.
struct QtMapDisplay {
  QtMapDisplay() {
    widget.resize(1280, 900);
    widget.Canvas().Resize(1280, 900);
    widget.show();
    QApplication::processEvents();
    dsp.SetCanvases(&widget.Canvas(), nullptr);
    dsp.DrawToA = true;
  }
  void Draw(LargestMap& m) {
    MapTables tables{m.settings, m.geometry, m.map, m.vel, m.index};
    DrawMap(dsp, {m.marks, m.matrix, m.traces, m.format}, m.input, {}, {}, tables);
  }

  DisplayWidget widget{nullptr};
  DrawingLayer dsp;
};

// Made on first use and destroyed before the application, as widgets must be.
std::unique_ptr<QtMapDisplay>& DisplayHolder() {
  static std::unique_ptr<QtMapDisplay> display;
  return display;
}

QtMapDisplay& Display() {
  if (!DisplayHolder()) DisplayHolder() = std::make_unique<QtMapDisplay>();
  return *DisplayHolder();
}

void BM_QtTimeMapWithIsochronesAndArrowsWindowMoved(benchmark::State& state) {
  LargestMap& m = Largest();
  QtMapDisplay& display = Display();
  const int32_t start = m.input.MapBegTime;
  for (auto _ : state) {
    MoveWindow(m.input);
    display.Draw(m);
    benchmark::DoNotOptimize(display.widget.Canvas().Image().constBits());
  }
  m.input.MapBegTime = start;
}
BENCHMARK(BM_QtTimeMapWithIsochronesAndArrowsWindowMoved)->Unit(benchmark::kMicrosecond);

// The map update as the user sees it: drawn, then the display repainted from its image; with the
// window moved before every update, and drawn again with nothing changed.
void QtMapAndRepaint(benchmark::State& state, VelMethod method, bool moved) {
  LargestMap& m = Largest();
  QtMapDisplay& display = Display();
  m.settings.VelocityMethod = method;
  const int32_t start = m.input.MapBegTime;
  for (auto _ : state) {
    if (moved) MoveWindow(m.input);
    display.Draw(m);
    display.widget.repaint();
  }
  m.input.MapBegTime = start;
  m.settings.VelocityMethod = VelMethod::Squares;
}

void BM_QtTimeMapAndRepaintWindowMoved(benchmark::State& state) {
  QtMapAndRepaint(state, VelMethod::Squares, true);
}
BENCHMARK(BM_QtTimeMapAndRepaintWindowMoved)->Unit(benchmark::kMicrosecond);

void BM_QtTimeMapAndRepaintUnchanged(benchmark::State& state) {
  QtMapAndRepaint(state, VelMethod::Squares, false);
}
BENCHMARK(BM_QtTimeMapAndRepaintUnchanged)->Unit(benchmark::kMicrosecond);

void BM_QtTimeMapAndRepaintAdaptiveWindowMoved(benchmark::State& state) {
  QtMapAndRepaint(state, VelMethod::Adaptive, true);
}
BENCHMARK(BM_QtTimeMapAndRepaintAdaptiveWindowMoved)->Unit(benchmark::kMicrosecond);

void BM_QtTimeMapAndRepaintAdaptiveUnchanged(benchmark::State& state) {
  QtMapAndRepaint(state, VelMethod::Adaptive, false);
}
BENCHMARK(BM_QtTimeMapAndRepaintAdaptiveUnchanged)->Unit(benchmark::kMicrosecond);

void BM_QtRepaintOnly(benchmark::State& state) {
  QtMapDisplay& display = Display();
  for (auto _ : state)
    display.widget.repaint();
}
BENCHMARK(BM_QtRepaintOnly)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace

#ifdef VELMORA_MAP_BENCH_QT
int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  DisplayHolder().reset();
  return 0;
}
#endif
