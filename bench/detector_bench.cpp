// Automatic marking at its largest: "Automatic SW marking" over 256 channels x 65,535 rows (the
// standard deviation over the whole window) with either detector, next to one plain pass over the
// same ElgData as the baseline, a W spread over a 16 x 16 grid, and the adaptive detector's
// Shift-click, the first on an electrode (its noise level computed) and a later one. Compare the
// passes with the baselines of the same run: the plain pass and a memcpy of the same 64 MiB.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "electrograms/AdaptivePass.h"
#include "electrograms/AutoMarkSW.h"
#include "electrograms/AutoMarking.h"
#include "mainwindow/Defaults.h"
#include "maps/SpreadMarks.h"
#include "recording/Constants.h"

namespace {

using namespace velmora;

constexpr int GridSize = 16;

// When the wave reaches electrode e: a plane wave across the 16 x 16 grid, 40 ms a column and 10
// ms a row, every 20 s.
int32_t WaveDelay(int32_t e) {
  const int index = e - 1;
  return 40 * (index % GridSize) + 10 * (index / GridSize);
}

// The full store at 1000 Hz: slow-wave downstrokes on every channel with noise, summed in blocks
// as a load sums them.
const RecordingStore& Store() {
  static const auto store = [] {
    auto made = std::make_unique<RecordingStore>();
    std::mt19937 random(12345);
    std::uniform_int_distribution<int32_t> noise(-20, 20);
    for (int r = 1; r <= MaxElgRows; ++r) {
      for (int e = 1; e <= MaxChannels; ++e) {
        const int phase = (r + 20000 - WaveDelay(e)) % 20000;
        const int32_t wave =
            phase < 60 ? -8 * phase : static_cast<int32_t>(-480 * std::exp(-(phase - 60) / 1800.0));
        made->Elg(r, e) = wave + noise(random);
      }
    }
    made->SigLength = MaxElgRows;
    made->SamplingF = 1000;
    made->NrChanInFrame = MaxChannels;
    made->LoadedRows = MaxElgRows;
    made->LastLoadedChannel = MaxChannels;
    made->InputKind = InputKind::M00;
    BeginBlockSums(*made);
    SumChunkBlocks(*made, 0, MaxElgRows);
    EndBlockSums(*made, MaxElgRows);
    return made;
  }();
  return *store;
}

void BM_PlainPassOverElgData(benchmark::State& state) {
  const RecordingStore& store = Store();
  const std::size_t n = std::size_t{MaxElgRows} * MaxChannels;
  for (auto _ : state) {
    int64_t sum = 0;
    for (std::size_t i = 0; i < n; ++i)
      sum += store.ElgData[i];
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_PlainPassOverElgData)->Unit(benchmark::kMillisecond);

void BM_MemcpyElgData(benchmark::State& state) {
  const RecordingStore& store = Store();
  const std::size_t n = std::size_t{MaxElgRows} * MaxChannels;
  std::vector<int32_t> to(n);
  for (auto _ : state) {
    std::memcpy(to.data(), store.ElgData.get(), n * sizeof(int32_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemcpyElgData)->Unit(benchmark::kMillisecond);

void BM_AutomaticSWMarking256x65535(benchmark::State& state) {
  const RecordingStore& store = Store();
  auto marks = std::make_unique<MarkTable>();
  for (auto _ : state) {
    marks->NrMarks = 0;
    AutoMarkAllSW(*marks, {store, 0, MaxElgRows, MarkType::SlowWave}, {});
    benchmark::DoNotOptimize(marks->NrMarks);
  }
  state.counters["marks"] = marks->NrMarks;
}
BENCHMARK(BM_AutomaticSWMarking256x65535)->Unit(benchmark::kMillisecond);

void BM_AdaptiveSWMarking256x65535(benchmark::State& state) {
  const RecordingStore& store = Store();
  auto ws = std::make_unique<Workspace>();
  SetDefaults(*ws);
  auto marks = std::make_unique<MarkTable>();
  for (auto _ : state) {
    marks->NrMarks = 0;
    AutoMarkAllSWAdaptive(*marks, {store, ws->Detector.Adaptive, MarkType::SlowWave}, {});
    benchmark::DoNotOptimize(marks->NrMarks);
  }
  state.counters["marks"] = marks->NrMarks;
}
BENCHMARK(BM_AdaptiveSWMarking256x65535)->Unit(benchmark::kMillisecond);

// A Shift-click's search of 300 ms around a downstroke with the adaptive detector. The first click
// on an electrode computes its noise level over the whole recording; later ones reuse it.
void AdaptiveShiftClick(benchmark::State& state, bool firstOnElectrode) {
  const RecordingStore& store = Store();
  auto ws = std::make_unique<Workspace>();
  SetDefaults(*ws);
  ws->Detector.Method = DetectorMethod::Adaptive;
  ws->Detector.DoubleMarks = false;
  auto levels = std::make_unique<NoiseLevels>();
  auto marks = std::make_unique<MarkTable>();
  int32_t found = 0;
  for (auto _ : state) {
    if (firstOnElectrode) {
      state.PauseTiming();
      levels = std::make_unique<NoiseLevels>();
      state.ResumeTiming();
    }
    const Detection detection{store, ws->Detector, MarkType::SlowWave, {}, levels.get()};
    const int32_t click = 20000 + WaveDelay(100) + 30;
    found = Detect(detection, *marks, 100, click - 150, click + 150);
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = found;
}
void BM_AdaptiveShiftClickFirst(benchmark::State& state) {
  AdaptiveShiftClick(state, true);
}
BENCHMARK(BM_AdaptiveShiftClickFirst)->Unit(benchmark::kMicrosecond);
void BM_AdaptiveShiftClickLater(benchmark::State& state) {
  AdaptiveShiftClick(state, false);
}
BENCHMARK(BM_AdaptiveShiftClickLater)->Unit(benchmark::kMicrosecond);

void BM_SpreadMarks16x16(benchmark::State& state) {
  const RecordingStore& store = Store();
  ElectrodeMatrix matrix;
  matrix.NrMatrixCols = GridSize;
  matrix.NrMatrixRows = GridSize;
  for (int e = 1; e <= MaxChannels; ++e) {
    matrix.MatrixCol[static_cast<std::size_t>(e)] = (e - 1) % GridSize + 1;
    matrix.MatrixRow[static_cast<std::size_t>(e)] = (e - 1) / GridSize + 1;
  }
  auto ws = std::make_unique<Workspace>();
  SetDefaults(*ws);
  const DetectorSettings& settings = ws->Detector;
  const Detection detection{store, settings, MarkType::SlowWave, {}};
  auto marks = std::make_unique<MarkTable>();
  for (auto _ : state) {
    marks->NrMarks = 0;
    SpreadMarks(matrix, 1, 20000,
                [&](int32_t e, int32_t t) { return MarkNear(*marks, detection, e, t, MarkType::SlowWave); });
    benchmark::DoNotOptimize(marks->NrMarks);
  }
  state.counters["marks"] = marks->NrMarks;
}
BENCHMARK(BM_SpreadMarks16x16)->Unit(benchmark::kMillisecond);

}  // namespace
