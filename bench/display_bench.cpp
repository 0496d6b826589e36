// A whole display update drawn into a display's backing image (a QtCanvas) without the window:
// 24 traces over all 65,535 samples of the largest recording, without marks, with 32,767 marks
// spread over all electrodes and with all of them on the traces shown; one display across the
// window, and both displays side by side as the tiled window draws them, A and then B; and both
// displays as a user moves them, display A over 10 s stepped by a wheel notch before every update
// and display B over the whole recording, with the sweep cache kept as the window keeps it. Every
// channel carries noise of +-2,000 units, so every trace swings over its whole height.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>

#include "electrograms/ElgPainter.h"
#include "electrograms/MarkOps.h"
#include "electrograms/WaveformView.h"
#include "recording/RecordingStore.h"
#include "ui/QtCanvas.h"

namespace velmora {
namespace {

struct Scene {
  Scene() {
    std::mt19937 random(3);
    std::uniform_int_distribution<int32_t> noise(-2000, 2000);
    for (int row = 1; row <= MaxElgRows; ++row) {
      for (int c = 1; c <= MaxChannels; ++c)
        store->Elg(row, c) = noise(random);
    }
    // The block sums a load computes with the rows.
    BeginBlockSums(*store);
    SumChunkBlocks(*store, 0, MaxElgRows);
    EndBlockSums(*store, MaxElgRows);
    store->SigLength = MaxElgRows;
    store->SamplingF = 1000;
    store->Amplification = 0.05;
    traces.NrTraces = 24;
    traces.EleArrangement = EleArrangement::Sequential;
    traces.CurElectrode = 17;
    traces.EleSelected.fill(NoValue);
    settings.ShowElgMarks = settings.ShowElgTimes = settings.AverageOffset = true;
    settings.ShowTraceLines = settings.ShowTimeAxis = true;
    spread.MarkAttribute = onShown.MarkAttribute = 1;
    for (int k = 0; k < MaxMarks; ++k) {
      AddMarkRecord(spread, 1 + k % MaxChannels, (k * 2) % MaxElgRows, 1);
      AddMarkRecord(onShown, 17 + k % 24, (k * 2) % MaxElgRows, 1);
    }
  }
  // Display A across the whole window, or A and B side by side, each half as wide. Unless `keepSweep`,
  // each update reads the samples as if they had changed since the one before.
  void Draw(MarkTable& marks, bool both, int32_t winTime = MaxElgRows, int32_t begTime = 0,
            int32_t winTimeB = MaxElgRows, bool keepSweep = false) {
    const int width = both ? 950 : 1900;
    if (canvasA.Width() != width) {
      canvasA.Resize(width, 1000);
      canvasB.Resize(width, 1000);
    }
    dsp.SetCanvases(&canvasA, &canvasB);
    if (!keepSweep) sweeps = TraceSweepCache{};
    ElgPaintInput in{*store, matrix, traces, settings};
    in.BegTime = begTime;
    in.WinTime = winTime;
    in.Width = width;
    in.Height = 1000;
    in.TileOn = both;
    in.Sweeps = &sweeps;
    dsp.DrawToA = true;
    dsp.DrawToB = false;
    benchmark::DoNotOptimize(DrawElectrograms(dsp, in, marks));
    if (!both) return;
    dsp.DrawToA = false;
    dsp.DrawToB = true;
    in.BegTime = 0;
    in.WinTime = winTimeB;
    benchmark::DoNotOptimize(DrawElectrograms(dsp, in, marks));
  }

  std::unique_ptr<RecordingStore> store = std::make_unique<RecordingStore>();
  ElectrodeMatrix matrix;
  TraceSelection traces;
  ElgDisplaySettings settings;
  MarkTable none;
  MarkTable spread;   // electrode after electrode, all 256
  MarkTable onShown;  // on the 24 traces shown
  TraceSweepCache sweeps;
  QtCanvas canvasA;
  QtCanvas canvasB;
  DrawingLayer dsp;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_Memcpy32MiB(benchmark::State& state) {
  std::vector<char> from(32 << 20, 1), to(32 << 20);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
  }
}
BENCHMARK(BM_Memcpy32MiB)->Unit(benchmark::kMillisecond);

// Which marks: none, spread over all electrodes, or all on the traces shown.
MarkTable& MarksOf(Scene& scene, int64_t which) {
  return which == 0 ? scene.none : which == 1 ? scene.spread : scene.onShown;
}

void BM_QtCanvasOneDisplay24x65535(benchmark::State& state) {
  Scene& scene = TheScene();
  MarkTable& marks = MarksOf(scene, state.range(0));
  for (auto _ : state)
    scene.Draw(marks, false);
}
BENCHMARK(BM_QtCanvasOneDisplay24x65535)->ArgName("marks")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_QtCanvasBothDisplays24x65535(benchmark::State& state) {
  Scene& scene = TheScene();
  MarkTable& marks = MarksOf(scene, state.range(0));
  for (auto _ : state)
    scene.Draw(marks, true);
}
BENCHMARK(BM_QtCanvasBothDisplays24x65535)->ArgName("marks")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Both displays side by side, display A over 10 s from 20 s moved by a tenth of its window (a wheel
// notch) forward and back in turn before every update, display B over the whole recording, with the
// sweep cache kept: A reads a window not drawn just before, and B, which the drawing of A pushed
// out of the cache, is read again as well.
void BM_QtCanvasBothDisplaysMoving24(benchmark::State& state) {
  Scene& scene = TheScene();
  MarkTable& marks = MarksOf(scene, state.range(0));
  int step = 0;
  for (auto _ : state)
    scene.Draw(marks, true, 10000, ++step % 2 == 0 ? 20000 : 21000, MaxElgRows, true);
}
BENCHMARK(BM_QtCanvasBothDisplaysMoving24)->ArgName("marks")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The usual view: the default 4-second window, with the 32,767 marks on the traces shown spread
// over the whole recording.
void BM_QtDisplay4sWith32767Marks(benchmark::State& state) {
  Scene& scene = TheScene();
  for (auto _ : state)
    scene.Draw(scene.onShown, false, 4000);
}
BENCHMARK(BM_QtDisplay4sWith32767Marks)->Unit(benchmark::kMillisecond);

// A 16 x 16 grid of electrodes 1..256, column by column.
class GridCells final : public WaveCells {
 public:
  int32_t ElectrodeAt(int col, int row) const override { return (col - 1) * 16 + row; }
  int32_t AlignTime(int, int) const override { return NoValue; }
};

// The waveform view at its largest: 256 cells of the whole recording each, on the display's image.
void BM_QtDisplayWaveforms256x65535(benchmark::State& state) {
  Scene& scene = TheScene();
  ElectrodeMatrix grid;
  grid.NrMatrixCols = 16;
  grid.NrMatrixRows = 16;
  const GridCells cells;
  scene.canvasA.Resize(1900, 1000);
  scene.dsp.SetCanvases(&scene.canvasA, nullptr);
  scene.dsp.DrawToA = true;
  scene.dsp.DrawToB = false;
  WaveformSettings settings;
  WavePaintInput in{*scene.store, grid, cells};
  in.WinTime = MaxElgRows;
  in.Width = 1900;
  in.Height = 1000;
  for (auto _ : state)
    benchmark::DoNotOptimize(DrawWaveforms(scene.dsp, in, settings));
}
BENCHMARK(BM_QtDisplayWaveforms256x65535)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
