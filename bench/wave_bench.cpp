// The wave calculation on 240 electrodes (a 16 x 15 grid) with 199 slow-wave marks each: plane
// waves crossing the grid every 10 s and noise marks between them, so the growth visits every
// neighbour of every front. And an electrogram update of 24 traces, in the default 4 s window and
// over the whole recording, drawn into a display's backing image, without connections and with 2,999 of them
// between the traces shown. A copy of the mark table's records and a 32 MiB memcpy are the
// yardsticks measured in the same run. The grouping that follows the rhythm runs on the same marks
// and on twenty minutes of a generated gastric rhythm.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "WaveTruth.h"
#include "electrograms/ElgPainter.h"
#include "electrograms/MarkOps.h"
#include "maps/ConnectionPainter.h"
#include "maps/RhythmWaves.h"
#include "maps/Waves.h"
#include "recording/RecordingStore.h"
#include "ui/QtCanvas.h"

namespace velmora {
namespace {

constexpr int GridCols = 16;
constexpr int GridRows = 15;

ElectrodeMatrix WaveGrid() {
  ElectrodeMatrix m;
  m.NrMatrixCols = GridCols;
  m.NrMatrixRows = GridRows;
  m.EleDistance = 1;
  for (int e = FirstWorkingElectrode; e <= MaxChannels; ++e) {
    const int i = e - FirstWorkingElectrode;
    m.MatrixCol[e] = 1 + i % GridCols;
    m.MatrixRow[e] = 1 + i / GridCols;
  }
  return m;
}

// Six plane waves below the 64 s the calculation looks at, 40 ms from column to column, and 193
// noise marks per electrode over the same time.
std::unique_ptr<MarkTable> WaveMarks(const ElectrodeMatrix& m) {
  auto marks = std::make_unique<MarkTable>();
  marks->MarkAttribute = 2;
  std::mt19937 random(12);
  std::uniform_int_distribution<int32_t> anyTime(0, 63999);
  for (int e = FirstWorkingElectrode; e <= MaxChannels; ++e) {
    for (int wave = 0; wave < 6; ++wave)
      AddMarkRecord(*marks, e, 1000 + wave * 10000 + (m.MatrixCol[e] - 1) * 40, 1);
    for (int k = 6; k < MaxTimesPerElectrode; ++k)
      AddMarkRecord(*marks, e, anyTime(random), 1);
  }
  return marks;
}

void BM_CopyMarkRecords(benchmark::State& state) {
  const ElectrodeMatrix m = WaveGrid();
  const std::unique_ptr<MarkTable> marks = WaveMarks(m);
  std::vector<MarkRecord> copy(static_cast<std::size_t>(marks->NrMarks) + 1);
  for (auto _ : state) {
    std::copy(marks->Marks->begin(), marks->Marks->begin() + marks->NrMarks + 1, copy.begin());
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_CopyMarkRecords)->Unit(benchmark::kMillisecond);

void BM_Memcpy32MiB(benchmark::State& state) {
  std::vector<char> from(32 << 20, 1), to(32 << 20);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
  }
}
BENCHMARK(BM_Memcpy32MiB)->Unit(benchmark::kMillisecond);

void BM_CalculateWaves240x199(benchmark::State& state) {
  const ElectrodeMatrix m = WaveGrid();
  const std::unique_ptr<MarkTable> marks = WaveMarks(m);
  auto tables = std::make_unique<WaveTables>();
  int32_t waves = 0;
  for (auto _ : state) {
    waves = CalculateWaves(*tables, m, *marks, MarkType::SlowWave, 0, 500, nullptr);
    benchmark::DoNotOptimize(waves);
  }
  state.counters["waves"] = waves;
}
BENCHMARK(BM_CalculateWaves240x199)->Unit(benchmark::kMillisecond);

// The grouping that follows the rhythm on the same marks, most of them noise.
void BM_RhythmWaves240x199(benchmark::State& state) {
  const ElectrodeMatrix m = WaveGrid();
  const std::unique_ptr<MarkTable> marks = WaveMarks(m);
  auto tables = std::make_unique<WaveTables>();
  int32_t waves = 0;
  for (auto _ : state) {
    waves = CalculateRhythmWaves(*tables, m, *marks, MarkType::SlowWave, 0, nullptr).NrWaves;
    benchmark::DoNotOptimize(waves);
  }
  state.counters["waves"] = waves;
}
BENCHMARK(BM_RhythmWaves240x199)->Unit(benchmark::kMillisecond);

// Twenty minutes of a gastric rhythm (60 waves about 20 s apart from a pacemaker at 5 mm/s) on a
// 16 x 16 grid, 10 % of the marks missing and 5 % stray, grouped by the rhythm: 13,700 marks.
void BM_RhythmWavesGastric20Minutes(benchmark::State& state) {
  tools::WaveMarksOptions o;
  o.Rows = 16;
  o.FirstElectrode = 1;
  o.Pattern = tools::WavePattern::Pacemaker;
  o.SourceRow = 9.6;
  o.Waves = 60;
  const tools::WaveMarks truth = tools::GenerateWaveMarks(o);
  auto marks = std::make_unique<MarkTable>();
  tools::AddWaveMarks(truth.Marks, *marks, MarkType::SlowWave);
  auto tables = std::make_unique<WaveTables>();
  int32_t waves = 0;
  for (auto _ : state) {
    waves = CalculateRhythmWaves(*tables, truth.Matrix, *marks, MarkType::SlowWave, 0, nullptr).NrWaves;
    benchmark::DoNotOptimize(waves);
  }
  state.counters["marks"] = marks->NrMarks;
  state.counters["waves"] = waves;
}
BENCHMARK(BM_RhythmWavesGastric20Minutes)->Unit(benchmark::kMillisecond);

// 24 traces of noise over the largest recording; 2,999 connections between neighbouring traces,
// spread over the whole recording so that a 4 s window shows some of them.
struct ElgScene {
  ElgScene() {
    std::minstd_rand random(5);
    for (int row = 1; row <= MaxElgRows; ++row) {
      for (int c = 1; c <= 48; ++c)
        store->Elg(row, c) = static_cast<int32_t>(random() % 400) - 200;
    }
    // The block sums a load computes with the rows, which the trace means come from.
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
    settings.ShowConnections = true;
    for (int k = 1; k < MaxConnections; ++k) {
      const int32_t a = 17 + k % 23;
      const int32_t t = (k * 22) % (MaxElgRows - 500);
      connections->Append({a, t, a + 1, t + 300, static_cast<int16_t>(k % 2 == 0 ? 1 : -1)});
    }
    canvas.Resize(1900, 1000);
    dsp.SetCanvases(&canvas, nullptr);
    dsp.DrawToA = true;
  }
  void Draw(const TraceConnections* drawn, int32_t winTime) {
    ElgPaintInput in{*store, matrix, traces, settings};
    in.BegTime = winTime < MaxElgRows ? 20000 : 0;
    in.WinTime = winTime;
    in.Width = 1900;
    in.Height = 1000;
    in.Sweeps = &sweeps;
    in.Connections = drawn;
    benchmark::DoNotOptimize(DrawElectrograms(dsp, in, marks));
  }

  std::unique_ptr<RecordingStore> store = std::make_unique<RecordingStore>();
  std::unique_ptr<ConnectionState> connections = std::make_unique<ConnectionState>();
  ElectrodeMatrix matrix;
  TraceSelection traces;
  ElgDisplaySettings settings;
  MarkTable marks;
  TraceSweepCache sweeps;
  QtCanvas canvas;
  DrawingLayer dsp;
};

void BM_ElectrogramUpdateWithConnections(benchmark::State& state) {
  static ElgScene scene;
  const ConnectionPainter painter(*scene.connections, 1000);
  for (auto _ : state)
    scene.Draw(state.range(0) == 0 ? nullptr : &painter, static_cast<int32_t>(state.range(1)));
  state.counters["connections"] = state.range(0) == 0 ? 0 : scene.connections->NrConnections;
}
BENCHMARK(BM_ElectrogramUpdateWithConnections)
    ->ArgNames({"drawn", "window"})
    ->ArgsProduct({{0, 1}, {4000, MaxElgRows}})
    ->Unit(benchmark::kMillisecond);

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
