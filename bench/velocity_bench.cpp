// The velocities of the largest grid, 50 x 50 electrodes, from a noisy plane wave: the squares and
// the local fits at several radii and the adaptive fit, against a memcpy of the velocity table
// they fill.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>

#include "CountingCanvas.h"
#include "maps/Velocities.h"

namespace {

using namespace velmora;

struct LargestGrid {
  LargestGrid() {
    matrix.NrMatrixCols = MapBufSize;
    matrix.NrMatrixRows = MapBufSize;
    matrix.EleDistance = 4.0;
    geometry.MapX0 = geometry.MapY0 = 10;
    geometry.CellWidth = geometry.CellHeight = 16;
    std::mt19937 random(50);
    std::normal_distribution<double> noise(0, 500);
    // 5 mm/s at 30 degrees; a few cells without a time, as a real map has.
    for (int x = 1; x <= MapBufSize; ++x) {
      for (int y = 1; y <= MapBufSize; ++y) {
        const double t = 100000 + (x * 4 * 0.866 - y * 4 * 0.5) * 200 + noise(random);
        times.Cell(x, y).Value = (x * 7 + y * 3) % 41 == 0 ? NoValue : static_cast<int32_t>(t);
      }
    }
    settings.IncVel = 1;
    settings.ArrowSize = 5000;
    settings.FitMinNeighbours = 8;
    settings.FitMinQuality = 50;
  }
  ElectrodeMatrix matrix;
  MapGeometry geometry;
  MapBuf times;
  MapSettings settings;
  VelBuf vel;
  VelBuf copy;
};

LargestGrid& Grid() {
  static const auto grid = std::make_unique<LargestGrid>();
  return *grid;
}

// Every row times the computation in full: the table keeps the arrows of the same inputs, so
// what it was computed from is forgotten first.
void Forget(VelBuf& vel) {
  vel.Key.Valid = false;
}

void BM_MemcpyOfTheVelocityTable(benchmark::State& state) {
  LargestGrid& g = Grid();
  for (auto _ : state) {
    std::memcpy(g.copy.Records.data(), g.vel.Records.data(), sizeof(g.vel.Records));
    benchmark::DoNotOptimize(g.copy);
  }
}
BENCHMARK(BM_MemcpyOfTheVelocityTable)->Unit(benchmark::kMicrosecond);

void BM_Squares(benchmark::State& state) {
  LargestGrid& g = Grid();
  MapSettings s = g.settings;
  s.VelocityMethod = VelMethod::Squares;
  for (auto _ : state) {
    Forget(g.vel);
    CalcVelocities(g.times, g.matrix, g.geometry, s, g.vel);
    benchmark::DoNotOptimize(g.vel);
  }
}
BENCHMARK(BM_Squares)->Unit(benchmark::kMicrosecond);

// Argument: the radius of the fitted window.
void BM_PlaneFit(benchmark::State& state) {
  LargestGrid& g = Grid();
  MapSettings s = g.settings;
  s.VelocityMethod = VelMethod::PlaneFit;
  s.FitRadius = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    Forget(g.vel);
    CalcVelocities(g.times, g.matrix, g.geometry, s, g.vel);
    benchmark::DoNotOptimize(g.vel);
  }
}
BENCHMARK(BM_PlaneFit)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_QuadraticFit(benchmark::State& state) {
  LargestGrid& g = Grid();
  MapSettings s = g.settings;
  s.VelocityMethod = VelMethod::QuadraticFit;
  s.FitRadius = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    Forget(g.vel);
    CalcVelocities(g.times, g.matrix, g.geometry, s, g.vel);
    benchmark::DoNotOptimize(g.vel);
  }
}
BENCHMARK(BM_QuadraticFit)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

// The adaptive fit: the windows that suit the times, from one to six electrodes a side.
void BM_Adaptive(benchmark::State& state) {
  LargestGrid& g = Grid();
  MapSettings s = g.settings;
  s.VelocityMethod = VelMethod::Adaptive;
  for (auto _ : state) {
    Forget(g.vel);
    CalcVelocities(g.times, g.matrix, g.geometry, s, g.vel);
    benchmark::DoNotOptimize(g.vel);
  }
}
BENCHMARK(BM_Adaptive)->Unit(benchmark::kMicrosecond);

// The adaptive fit on a noiseless wave from a pacemaker in the middle of the grid, whose bending
// times leave no large window to fit, with the marks it draws.
void BM_AdaptiveAroundAPacemakerWithItsMarks(benchmark::State& state) {
  LargestGrid& g = Grid();
  MapBuf times;
  for (int x = 1; x <= MapBufSize; ++x) {
    for (int y = 1; y <= MapBufSize; ++y)
      times.Cell(x, y).Value = static_cast<int32_t>(100000 + std::hypot(x - 25, y - 25) * 800);
  }
  MapSettings s = g.settings;
  s.VelocityMethod = VelMethod::Adaptive;
  CountingCanvas canvas;
  DrawingLayer dsp;
  dsp.SetCanvases(&canvas, nullptr);
  dsp.DrawToA = true;
  for (auto _ : state) {
    Forget(g.vel);
    CalcVelocities(times, g.matrix, g.geometry, s, g.vel);
    DrawVelocityArrows(dsp, g.matrix, g.vel);
    DrawVelocityMarks(dsp, g.matrix, g.geometry, g.vel);
    benchmark::DoNotOptimize(g.vel);
  }
}
BENCHMARK(BM_AdaptiveAroundAPacemakerWithItsMarks)->Unit(benchmark::kMicrosecond);

}  // namespace
