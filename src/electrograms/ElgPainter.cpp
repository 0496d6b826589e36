#include "electrograms/ElgPainter.h"

#include <algorithm>
#include <string>
#include <vector>

#include "electrograms/ElgAxes.h"
#include "electrograms/ElgMarks.h"
#include "recording/Constants.h"

namespace velmora {

namespace {

// A trace is drawn through at most this many points after its first one; longer windows are
// decimated.
constexpr int32_t MaxTracePoints = 16000;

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

// The value a trace shows at each row: the electrode's sample, or with bipolar traces its
// difference to the next electrode.
class TraceSignal {
 public:
  TraceSignal(const RecordingStore& store, int32_t electrode, bool bipolar)
      : column_(store.ElgData.get() + (electrode - 1)), bipolar_(bipolar && electrode < MaxChannels) {}
  // Electrode 256 has no next electrode; its bipolar trace takes 0 for it, showing the plain
  // sample.
  int32_t operator()(int32_t row) const {
    const int32_t* p = column_ + static_cast<std::size_t>(row - 1) * MaxChannels;
    return bipolar_ ? p[0] - p[1] : p[0];
  }

 private:
  const int32_t* column_;
  bool bipolar_;
};

double TraceMean(const TraceSignal& v, RowRange rows) {
  if (rows.Empty()) return 0;
  int64_t sum = 0;
  for (int32_t r = rows.First + 1; r <= rows.Last; ++r)
    sum += v(r);
  return static_cast<double>(sum) / (rows.Last - rows.First);
}

// Every s-th row is drawn so that no more than MaxTracePoints follow the first point.
int32_t DecimationStep(RowRange rows) {
  int32_t s = 1;
  for (int32_t n = rows.Last - rows.First; n > MaxTracePoints; n -= MaxTracePoints)
    ++s;
  return s;
}

// Draws the electrode number and the signal of trace i; returns the mean subtracted from it.
double DrawElgTrace(DrawingLayer& dsp, const ElgPaintInput& in, const ElgLayout& layout, int trace,
                    int32_t electrode, std::vector<Point>& points) {
  const int32_t y0 = TraceBaseLine(layout, trace);
  dsp.DspBrushColor(clWhite);
  dsp.DspTextOut(4, y0 - 4, std::to_string(electrode), clGreen);
  dsp.DspPenColor(in.Traces.EleSelected[static_cast<std::size_t>(electrode)] != NoValue ? clGreen : clBlack);

  const RowRange rows = TraceRows(layout, in.Store);
  const TraceSignal v(in.Store, electrode, in.Traces.Bipolar);
  const double mean = in.Settings.AverageOffset ? TraceMean(v, rows) : 0;
  if (rows.Empty()) return mean;

  const double amplification = in.Store.Amplification;
  const int32_t left = layout.EleArea.Left;
  const int32_t step = DecimationStep(rows);
  points.clear();
  points.push_back({left, y0 - Round((v(rows.First + 1) - mean) * amplification)});
  for (int32_t r = rows.First + step; r <= rows.Last; r += step) {
    points.push_back({left + Round((r - rows.First + 1) * layout.PixPerSample),
                      y0 - Round((v(r) - mean) * amplification)});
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

  const ElgMarkIndex markIndex(marks);
  if (s.ShowElgIntervals || s.ShowSpikeIntervals) {
    CalcMarkIntervals(marks, markIndex, in.BegTime, in.WinTime, s);
  }
  // One point buffer for all traces of the drawing.
  std::vector<Point> points;
  points.reserve(MaxTracePoints + 1);
  for (int i = 1; i <= nrTraces; ++i) {
    const int32_t e = TraceElectrode(in.Traces, in.Matrix, i);
    if (e == NoValue) continue;
    result.ElgOffset = DrawElgTrace(dsp, in, layout, i, e, points);
    DrawTraceMarks(dsp, in, layout, marks, markIndex.Of(e), i, e);
    if (s.ShowAmplitudes) DrawTraceAmplitudes(dsp, in, layout, marks, markIndex.Of(e), i, result.ElgOffset);
  }
  return result;
}

}  // namespace velmora
