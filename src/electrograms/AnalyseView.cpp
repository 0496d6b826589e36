/*
 * Draws one electrode as its electrogram and as its differentiated signal, and collects the memo
 * lines that go with the picture. DrawAnalyseView computes the layout first, because both traces
 * are placed by it, then the standard deviation, which sets both the event threshold and the depth
 * of the red line. Trace and events share one sweep and one set of columns, so each event line
 * stands on its sample. Without an electrode on trace 1 the result holds just the layout.
 */
#include "electrograms/AnalyseView.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "electrograms/AutoMarkSW.h"
#include "electrograms/ElgAxes.h"
#include "electrograms/ElgMarks.h"
#include "electrograms/TraceSweep.h"
#include "recording/Constants.h"
#include "recording/Numeric.h"

namespace velmora {
namespace {

// Counted in rows, not ms: an event at row 1200 blocks rows up to and including 2200, so the next
// can come at 2201.
constexpr int32_t EventRefractoryRows = 1000;

// Walks the points of trace 1 after the first and draws a line one spacing high through each
// event; returns the event rows.
std::vector<int32_t> DrawEvents(DrawingLayer& dsp, const ElgPaintInput& in, const ElgLayout& layout,
                                const TraceSweep& sweep, std::span<const int32_t> xs, int32_t e, double sd) {
  std::vector<int32_t> events;
  const double mean = sweep.Mean(0);
  const std::size_t n = sweep.Samples(0).size();
  const int32_t y0 = TraceBaseLine(layout, 1);
  const int32_t half = layout.TraceSpacing / 2;
  int32_t blockedTo = std::numeric_limits<int32_t>::min();
  for (std::size_t j = 1; j < n; ++j) {
    const int32_t r = layout.First + static_cast<int32_t>(j) * sweep.Step();
    // Rows advance by the sweep's step, so with a step of 4 a dip lying between two visited rows
    // raises no event. The comparison is strict: a sample equal to the mean is no event even when
    // sd is 0.
    if (r <= blockedTo || !(in.Store.Elg(r, e) - mean < -3.0 * sd)) continue;
    dsp.DspLine(xs[j], y0 - half, xs[j], y0 + half);
    events.push_back(r);
    blockedTo = r + EventRefractoryRows;
  }
  return events;
}

void DrawDifferentiated(DrawingLayer& dsp, const ElgPaintInput& in, const ElgLayout& layout,
                        const DetectorSettings& detector, int32_t e) {
  const int32_t y0 = TraceBaseLine(layout, 2);
  dsp.DspBrushColor(clWhite);
  dsp.DspTextOut(4, y0 - 4, std::to_string(e), clGreen);
  dsp.DspPenColor(clBlack);
  // Integer halving: a distance of 25 gives 12, so the difference spans 24 rows.
  const int32_t d = detector.DiffDist[1] / 2;
  const double amplification = in.Store.Amplification;
  // The rows of trace 1, every one of them.
  const RowRange rows = TraceRows(layout, in.Store);
  std::vector<Point> points;
  // Point 0 repeats the value of row First + 1, which the loop places again two steps in: at 0.5
  // pixels per row that is Left + 1. Dots therefore start at point 1, and a list holding point 0
  // alone draws nothing.
  points.push_back({layout.EleArea.Left,
                    PixelsAbove(y0, Round(ShownDiffValue(in.Store, e, rows.First + 1, d) * amplification))});
  for (int32_t r = rows.First + 1; r <= rows.Last; ++r) {
    points.push_back({layout.EleArea.Left + Round((r - rows.First + 1) * layout.PixPerSample),
                      PixelsAbove(y0, Round(ShownDiffValue(in.Store, e, r, d) * amplification))});
  }
  if (in.Settings.PlotOnlyDots) {
    for (std::size_t p = 1; p < points.size(); ++p)
      dsp.DspLine(points[p].X, points[p].Y, points[p].X + 1, points[p].Y + 1);
  } else if (points.size() > 1) {
    dsp.ForEachSelected([&](Canvas& c) { c.Polyline(points); });
  }
}

}  // namespace

int64_t ShownDiffValue(const RecordingStore& store, int32_t e, int32_t r, int32_t d) {
  const int64_t lo = int64_t{r} - d;
  const int64_t hi = int64_t{r} + d;
  const int32_t rows = RowsHeld(store);
  // min and max also cover a negative d, which swaps the ends and turns the sign. Past this check
  // both rows fit 32 bits, so the casts lose nothing.
  if (std::min(lo, hi) < 1 || std::max(lo, hi) > rows) return 0;
  return int64_t{store.Elg(static_cast<int32_t>(hi), e)} - store.Elg(static_cast<int32_t>(lo), e);
}

AnalyseViewResult DrawAnalyseView(DrawingLayer& dsp, const ElgPaintInput& in,
                                  const DetectorSettings& detector, MarkTable& marks) {
  const RecordingStore& store = in.Store;
  AnalyseViewResult result;
  result.Layout = CalcElgLayout(
      in.Width, in.Height, {in.BegTime, in.WinTime, store.SigLength, store.SamplingF, store.SamplingFNot1000},
      in.Traces.NrTraces);
  const ElgLayout& layout = result.Layout;
  dsp.DspResetTools();
  dsp.DspRectangle(0, 0, in.Width, in.Height);
  if (in.Settings.ShowTraceLines) DrawBaseLines(dsp, layout, in.Traces.NrTraces);
  if (in.Settings.ShowTimeAxis) DrawTimeAxis(dsp, layout, in.BegTime, in.WinTime, RowRate(store));
  const int32_t e = TraceElectrode(in.Traces, in.Matrix, 1);
  if (e == NoValue) return result;

  result.ElgSD = CalcEleSD(store, e, in.WinTime);
  result.MemoLines.push_back(EleSDLine(e, result.ElgSD, in.Format));
  const TraceSweep sweep(store, TraceRows(layout, store), in.Traces.Bipolar, in.Settings.AverageOffset, {e});
  std::vector<int32_t> xs;
  PointColumns(layout, sweep, xs);
  std::vector<Point> points;
  DrawElgTrace(dsp, in, layout, 1, e, sweep, 0, xs, points);
  for (const int32_t r : DrawEvents(dsp, in, layout, sweep, xs, e, result.ElgSD))
    result.MemoLines.push_back(std::to_string(r));
  const ElgMarkIndex markIndex(marks);
  DrawTraceMarks(dsp, in, layout, markIndex.Of(e), 1, e);

  DrawDifferentiated(dsp, in, layout, detector, e);
  dsp.DspPenColor(clRed);
  const int32_t y = TraceBaseLine(layout, 1) + Round(3.0 * result.ElgSD * store.Amplification);
  const double windowRows = RowsOfTime(RowRate(store), in.WinTime);
  dsp.DspLine(layout.EleArea.Left, y, layout.EleArea.Left + Round(windowRows * layout.PixPerSample), y);
  dsp.DspPenColor(clBlack);
  dsp.DspPenWidth(1);
  return result;
}

}  // namespace velmora
