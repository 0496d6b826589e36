#include "electrograms/ElgPainter.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "electrograms/ElgAxes.h"
#include "electrograms/ElgMarks.h"
#include "recording/Constants.h"

namespace velmora {

namespace {

// A trace is drawn through at most this many points after its first one; longer windows are
// decimated.
constexpr int32_t MaxTracePoints = 16000;

// Sample values in a 64-byte cache line, and how many rows ahead of the sweep they are fetched.
constexpr std::size_t IntsPerLine = 16;
constexpr int32_t RowsAhead = 16;

// The rows a trace reads, First + 1..Last: the layout's window cut to the rows the store holds,
// 1..min(SigLength, 65535). The prompts take any begin time >= 0 and any window >= 1, so a window
// may start past the recording (then it is empty) or reach past its end (then it is cut there).
struct RowRange {
  int32_t First = 0;
  int32_t Last = 0;
  bool Empty() const { return Last <= First; }
};

RowRange TraceRows(const ElgLayout& layout, const RecordingStore& store) {
  const int32_t held = std::clamp(store.SigLength, 0, MaxElgRows);
  const int32_t last = std::clamp(layout.Last, 0, held);
  return {std::clamp(layout.First, 0, last), last};
}

// Every s-th row is drawn so that no more than MaxTracePoints follow the first point.
int32_t DecimationStep(RowRange rows) {
  int32_t s = 1;
  for (int32_t n = rows.Last - rows.First; n > MaxTracePoints; n -= MaxTracePoints)
    ++s;
  return s;
}

// The signals of all traces of a drawing, read in one sweep over the rows. The store keeps one row
// of 256 channels after the other, so walking one trace after the other would go through the
// whole array once per trace, a new cache line every row and a new page every few rows; one sweep
// reads each row once for all traces. The value of a trace at a row is the electrode's sample,
// or for bipolar traces its difference to the next electrode.
class TraceSweep {
 public:
  TraceSweep(const RecordingStore& store, RowRange rows, bool bipolar, const std::vector<int32_t>& electrodes)
      : rows_(rows), step_(DecimationStep(rows)) {
    const std::size_t nrTraces = electrodes.size();
    sums_.assign(nrTraces, 0);
    if (rows.Empty()) return;
    perTrace_ = 1 + static_cast<std::size_t>((rows.Last - rows.First) / step_);
    samples_.resize(nrTraces * perTrace_);
    // Column of each electrode and of the one it is paired with, the pair weighted 1 for bipolar
    // traces and 0 otherwise. Electrode 256 has no next electrode: its bipolar trace takes 0 for
    // it and shows the plain sample.
    std::vector<std::size_t> column(nrTraces), pair(nrTraces);
    std::vector<int32_t> weight(nrTraces);
    for (std::size_t t = 0; t < nrTraces; ++t) {
      const int32_t e = electrodes[t];
      column[t] = static_cast<std::size_t>(e - 1);
      pair[t] = static_cast<std::size_t>(std::min(e, MaxChannels - 1));
      weight[t] = bipolar && e < MaxChannels ? 1 : 0;
    }
    // The cache lines of a row the traces read. Rows lie 1 KiB apart, so the processor does not
    // fetch the next ones by itself and every row would wait for memory; the sweep asks for the
    // lines of a row a few rows ahead instead.
    std::vector<std::size_t> lines;
    for (std::size_t t = 0; t < nrTraces; ++t) {
      lines.push_back(column[t] / IntsPerLine * IntsPerLine);
      lines.push_back(pair[t] / IntsPerLine * IntsPerLine);
    }
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    // Sample 0 of each trace is row First + 1; sample j > 0 is row First + j * step.
    int32_t untilKept = step_ - 1;
    std::size_t j = 0;
    for (int32_t r = rows.First + 1; r <= rows.Last; ++r, --untilKept) {
      const int32_t* row = store.ElgData.get() + static_cast<std::size_t>(r - 1) * MaxChannels;
      if (r + RowsAhead <= rows.Last) {
        for (const std::size_t line : lines)
          __builtin_prefetch(row + RowsAhead * MaxChannels + line);
      }
      const bool first = r == rows.First + 1;
      const bool kept = untilKept == 0;
      if (kept) {
        untilKept = step_;
        ++j;
      }
      for (std::size_t t = 0; t < nrTraces; ++t) {
        const int32_t v = row[column[t]] - weight[t] * row[pair[t]];
        sums_[t] += v;
        if (first) samples_[t * perTrace_] = v;
        if (kept) samples_[t * perTrace_ + j] = v;
      }
    }
  }

  int32_t Step() const { return step_; }
  double Mean(std::size_t trace) const {
    return rows_.Empty() ? 0 : static_cast<double>(sums_[trace]) / (rows_.Last - rows_.First);
  }
  // Sample 0 at row First + 1, then sample j at row First + j * Step().
  std::span<const int32_t> Samples(std::size_t trace) const {
    return std::span<const int32_t>(samples_).subspan(trace * perTrace_, perTrace_);
  }

 private:
  RowRange rows_;
  int32_t step_;
  std::size_t perTrace_ = 0;
  std::vector<int64_t> sums_;
  std::vector<int32_t> samples_;
};

// Draws the electrode number and the signal of trace i, the sweep's trace `slot`; returns the
// mean subtracted from it.
double DrawElgTrace(DrawingLayer& dsp, const ElgPaintInput& in, const ElgLayout& layout, int trace,
                    int32_t electrode, const TraceSweep& sweep, std::size_t slot,
                    std::vector<Point>& points) {
  const int32_t y0 = TraceBaseLine(layout, trace);
  dsp.DspBrushColor(clWhite);
  dsp.DspTextOut(4, y0 - 4, std::to_string(electrode), clGreen);
  dsp.DspPenColor(in.Traces.EleSelected[static_cast<std::size_t>(electrode)] != NoValue ? clGreen : clBlack);

  const double mean = in.Settings.AverageOffset ? sweep.Mean(slot) : 0;
  const std::span<const int32_t> samples = sweep.Samples(slot);
  if (samples.empty()) return mean;

  const double amplification = in.Store.Amplification;
  const int32_t left = layout.EleArea.Left;
  const int32_t step = sweep.Step();
  points.clear();
  points.push_back({left, y0 - Round((samples[0] - mean) * amplification)});
  // Sample j is row First + j * step, drawn at Left + Round((row - First + 1) * PixPerSample).
  for (std::size_t j = 1; j < samples.size(); ++j) {
    const auto rowInWindow = static_cast<int32_t>(j) * step;
    points.push_back({left + Round((rowInWindow + 1) * layout.PixPerSample),
                      y0 - Round((samples[j] - mean) * amplification)});
  }
  if (in.Settings.PlotOnlyDots) {
    for (std::size_t p = 1; p < points.size(); ++p) {
      dsp.DspLine(points[p].X, points[p].Y, points[p].X + 1, points[p].Y + 1);
    }
  } else {
    dsp.ForEachSelected([&](Canvas& c) { c.Polyline(points); });
  }
  return mean;
}

void DrawBaseLines(DrawingLayer& dsp, const ElgLayout& layout, int32_t nrTraces) {
  const Area& a = layout.EleArea;
  dsp.DspPenColor(clLime);
  for (int i = 1; i <= nrTraces; ++i) {
    const int32_t y0 = TraceBaseLine(layout, i);
    dsp.DspLine(a.Left, y0, a.Left + a.Width, y0);
  }
  dsp.DspPenColor(clGreen);
}

}  // namespace

ElgPaintResult DrawElectrograms(DrawingLayer& dsp, const ElgPaintInput& in, MarkTable& marks) {
  const RecordingStore& store = in.Store;
  const ElgDisplaySettings& s = in.Settings;
  const int32_t nrTraces = in.Traces.NrTraces;
  ElgPaintResult result;
  result.Layout = CalcElgLayout(
      in.Width, in.Height, {in.BegTime, in.WinTime, store.SigLength, store.SamplingF, store.SamplingFNot1000},
      nrTraces);
  const ElgLayout& layout = result.Layout;

  dsp.DspBrushColor(clWhite);
  dsp.DspRectangle(0, 0, in.Width, in.Height);
  if (s.ShowTraceLines) DrawBaseLines(dsp, layout, nrTraces);
  if (s.ShowTimeAxis) DrawTimeAxis(dsp, layout, in.BegTime, in.WinTime, store.SamplingF);
  DrawScaleBar(dsp, layout, store.Amplification, in.Format);

  ElgMarkIndex markIndex(marks);
  if (s.ShowElgIntervals || s.ShowSpikeIntervals) {
    CalcMarkIntervals(marks, markIndex, in.BegTime, in.WinTime, s);
  }
  std::vector<int32_t> electrodes;
  for (int i = 1; i <= nrTraces; ++i) {
    const int32_t e = TraceElectrode(in.Traces, in.Matrix, i);
    if (e != NoValue) electrodes.push_back(e);
  }
  const TraceSweep sweep(store, TraceRows(layout, store), in.Traces.Bipolar, electrodes);
  // One point buffer for all traces of the drawing.
  std::vector<Point> points;
  points.reserve(MaxTracePoints + 1);
  std::size_t slot = 0;
  for (int i = 1; i <= nrTraces; ++i) {
    const int32_t e = TraceElectrode(in.Traces, in.Matrix, i);
    if (e == NoValue) continue;
    result.ElgOffset = DrawElgTrace(dsp, in, layout, i, e, sweep, slot++, points);
    DrawTraceMarks(dsp, in, layout, std::as_const(markIndex).Of(e), i, e);
    if (s.ShowAmplitudes)
      DrawTraceAmplitudes(dsp, in, layout, marks, std::as_const(markIndex).Of(e), i, result.ElgOffset);
  }
  return result;
}

}  // namespace velmora
