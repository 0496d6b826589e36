// A whole display update drawn into a display's backing image (a QtCanvas) without the window:
// 24 traces over all 65,535 samples of the largest recording, then the same with 32,767 marks.
// window_bench times the same through the real window and its repaint.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>

#include "electrograms/ElgPainter.h"
#include "electrograms/MarkOps.h"
#include "recording/RecordingStore.h"
#include "ui/QtCanvas.h"

namespace velmora {
namespace {

struct Scene {
  Scene() {
    std::mt19937 random(3);
    std::normal_distribution<double> noise(0, 200);
    for (int row = 1; row <= MaxElgRows; ++row) {
      for (int c = 1; c <= MaxChannels; ++c)
        store->Elg(row, c) = static_cast<int32_t>(noise(random));
    }
    store->SigLength = MaxElgRows;
    store->SamplingF = 1000;
    store->Amplification = 0.05;
    traces.NrTraces = 24;
    traces.EleArrangement = EleArrangement::Sequential;
    traces.CurElectrode = 17;
    traces.EleSelected.fill(NoValue);
    settings.ShowElgMarks = settings.ShowElgTimes = settings.AverageOffset = true;
    settings.ShowTraceLines = settings.ShowTimeAxis = true;
    canvas.Resize(1900, 1000);
    dsp.SetCanvases(&canvas, nullptr);
    dsp.DrawToA = true;
  }
  void AddMarks() {
    marks.MarkAttribute = 1;
    for (int k = 0; k < MaxMarks; ++k)
      AddMarkRecord(marks, 17 + k % 24, (k * 2) % MaxElgRows, 1);
  }
  void Draw(int32_t winTime = MaxElgRows) {
    ElgPaintInput in{*store, matrix, traces, settings};
    in.BegTime = 0;
    in.WinTime = winTime;
    in.Width = canvas.Width();
    in.Height = canvas.Height();
    benchmark::DoNotOptimize(DrawElectrograms(dsp, in, marks));
  }

  std::unique_ptr<RecordingStore> store = std::make_unique<RecordingStore>();
  ElectrodeMatrix matrix;
  TraceSelection traces;
  ElgDisplaySettings settings;
  MarkTable marks;
  QtCanvas canvas;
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

void BM_QtCanvasElectrograms24x65535(benchmark::State& state) {
  Scene& scene = TheScene();
  for (auto _ : state)
    scene.Draw();
}
BENCHMARK(BM_QtCanvasElectrograms24x65535)->Unit(benchmark::kMillisecond);

void BM_QtCanvasElectrogramsWith32767Marks(benchmark::State& state) {
  Scene& scene = TheScene();
  if (scene.marks.NrMarks == 0) scene.AddMarks();
  for (auto _ : state)
    scene.Draw();
}
BENCHMARK(BM_QtCanvasElectrogramsWith32767Marks)->Unit(benchmark::kMillisecond);

// The usual view: the default 4-second window, with the 32,767 marks of the table spread over the
// whole recording.
void BM_QtCanvasElectrograms4sWith32767Marks(benchmark::State& state) {
  Scene& scene = TheScene();
  if (scene.marks.NrMarks == 0) scene.AddMarks();
  for (auto _ : state)
    scene.Draw(4000);
}
BENCHMARK(BM_QtCanvasElectrograms4sWith32767Marks)->Unit(benchmark::kMillisecond);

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
