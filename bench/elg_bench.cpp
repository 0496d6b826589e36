// Drawing the electrogram view at its largest (24 traces over the full 65,535-sample window), with
// and without a full mark table, on a canvas that only counts what it is given, so the painter's
// own cost is measured; a 32 MiB memcpy is the baseline.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "CountingCanvas.h"
#include "electrograms/ElgPainter.h"
#include "electrograms/WaveformView.h"
#include "recording/Constants.h"

namespace {

using namespace velmora;

// The full store at 1000 Hz, every sample pseudo-random.
const RecordingStore& Store() {
  static const auto store = [] {
    auto made = std::make_unique<RecordingStore>();
    std::mt19937 random(12345);
    std::uniform_int_distribution<int32_t> value(-2000, 2000);
    for (std::size_t i = 0; i < std::size_t{MaxElgRows} * MaxChannels; ++i)
      made->ElgData[i] = value(random);
    // The block sums a load computes with the rows, which the trace means are taken from.
    BeginBlockSums(*made);
    SumChunkBlocks(*made, 0, MaxElgRows);
    EndBlockSums(*made, MaxElgRows);
    made->SigLength = MaxElgRows;
    made->SamplingF = 1000;
    made->Amplification = 0.05;
    return made;
  }();
  return *store;
}

// 32,767 marks of all types on electrodes 1..24 over the window, with the amplitudes of the slow
// waves computed.
std::unique_ptr<MarkTable> FullMarkTable() {
  auto marks = std::make_unique<MarkTable>();
  std::mt19937 random(678);
  std::uniform_int_distribution<int> electrode(1, 24), time(0, MaxElgRows - 1), type(0, 3);
  constexpr int16_t Types[] = {-1, 1, 2, 3};
  for (int k = 1; k <= MaxMarks; ++k) {
    MarkRecord& m = (*marks)[k];
    m.EleNr = static_cast<int16_t>(electrode(random));
    m.Time = time(random);
    m.Type = Types[type(random)];
    m.Attribute = static_cast<int16_t>(1 + k % 2);
    if (m.Type == 1)
      (*marks->AmplSlope)[static_cast<std::size_t>(k)] = {m.EleNr,     900, m.Time - 20, -900,
                                                          m.Time + 20, 0,   0,           NoValue};
  }
  marks->NrMarks = MaxMarks;
  return marks;
}

void DrawLoop(benchmark::State& state, const ElgDisplaySettings& settings, MarkTable& marks) {
  ElectrodeMatrix matrix;
  TraceSelection traces;
  traces.NrTraces = 24;
  traces.CurElectrode = 1;
  traces.EleSelected.fill(NoValue);
  CountingCanvas canvas;
  DrawingLayer dsp;
  dsp.SetCanvases(&canvas, nullptr);
  dsp.DrawToA = true;
  ElgPaintInput in{Store(), matrix, traces, settings};
  in.BegTime = 0;
  in.WinTime = MaxElgRows;
  in.Width = canvas.Width();
  in.Height = canvas.Height();
  for (auto _ : state) {
    const ElgPaintResult result = DrawElectrograms(dsp, in, marks);
    benchmark::DoNotOptimize(result);
  }
  state.counters["points"] = static_cast<double>(canvas.Points) / static_cast<double>(state.iterations());
  state.counters["primitives"] =
      static_cast<double>(canvas.Primitives) / static_cast<double>(state.iterations());
}

void BM_CountingCanvasElectrograms24x65535(benchmark::State& state) {
  ElgDisplaySettings settings;
  settings.AverageOffset = true;
  settings.ShowTraceLines = true;
  settings.ShowTimeAxis = true;
  MarkTable marks;
  DrawLoop(state, settings, marks);
}
BENCHMARK(BM_CountingCanvasElectrograms24x65535)->Unit(benchmark::kMillisecond);

void BM_CountingCanvasElectrogramsWith32767Marks(benchmark::State& state) {
  ElgDisplaySettings settings;
  settings.AverageOffset = true;
  settings.ShowTraceLines = true;
  settings.ShowTimeAxis = true;
  settings.ShowElgMarks = true;
  settings.ShowElgTimes = true;
  settings.ShowElgIntervals = true;
  settings.ShowSpikeIntervals = true;
  settings.ShowAmplitudes = true;
  const std::unique_ptr<MarkTable> marks = FullMarkTable();
  DrawLoop(state, settings, *marks);
}
BENCHMARK(BM_CountingCanvasElectrogramsWith32767Marks)->Unit(benchmark::kMillisecond);

// A 16 x 16 grid of electrodes 1..256, column by column.
class GridCells final : public WaveCells {
 public:
  int32_t ElectrodeAt(int col, int row) const override { return (col - 1) * 16 + row; }
  int32_t AlignTime(int, int) const override { return MaxElgRows / 2; }
};

// The waveform view at its largest: 256 cells, each of the full window.
void BM_CountingCanvasWaveforms256x65535(benchmark::State& state) {
  ElectrodeMatrix matrix;
  matrix.NrMatrixCols = 16;
  matrix.NrMatrixRows = 16;
  const GridCells cells;
  CountingCanvas canvas;
  DrawingLayer dsp;
  dsp.SetCanvases(&canvas, nullptr);
  dsp.DrawToA = true;
  WaveformSettings settings;
  settings.WaveGrid = true;
  settings.WaveGridLabel = true;
  WavePaintInput in{Store(), matrix, cells};
  in.BegTime = 0;
  in.WinTime = MaxElgRows - 1;
  in.Width = canvas.Width();
  in.Height = canvas.Height();
  for (auto _ : state) {
    const WaveGeometry g = DrawWaveforms(dsp, in, settings);
    benchmark::DoNotOptimize(g);
  }
  state.counters["points"] = static_cast<double>(canvas.Points) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CountingCanvasWaveforms256x65535)->Unit(benchmark::kMillisecond);

void BM_Memcpy32MiB(benchmark::State& state) {
  const std::size_t size = std::size_t{32} << 20;
  std::vector<char> from(size, 1), to(size);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), size);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Memcpy32MiB)->Unit(benchmark::kMillisecond);

}  // namespace
