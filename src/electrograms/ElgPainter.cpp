/*
 * Draws the electrogram view: background, optional base lines and time axis, scale bar, then for
 * each trace its signal, marks, amplitudes and connections. DrawElectrograms first copies the
 * marks into an index per electrode and gathers the traces that have an electrode. One sweep
 * supplies the samples of all of them, and their pixel columns are worked out once and shared.
 * DrawElgTrace returns the mean it drew around, which the amplitudes of the same trace need, so it
 * has to run before them.
 */
#include "electrograms/ElgPainter.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "electrograms/ElgAxes.h"
#include "electrograms/ElgMarks.h"
#include "electrograms/TraceSweep.h"
#include "recording/Constants.h"
#include "recording/Numeric.h"

namespace velmora {

// Sample j is row First + j * step (sample 0 row First + 1, at Left), drawn at Left +
// Round((row - First + 1) * PixPerSample).
void PointColumns(const ElgLayout& layout, const TraceSweep& sweep, std::vector<int32_t>& xs) {
  const std::size_t n = sweep.Samples(0).size();
  xs.resize(n);
  for (std::size_t j = 0; j < n; ++j) {
    const int32_t rowInWindow = static_cast<int32_t>(j) * sweep.Step();
    // With a step of 4 and 0.25 pixels per row, sample 3 is row 12 of the window and lands at Left
    // + Round(13 * 0.25) = Left + 3.
    xs[j] = layout.EleArea.Left + (j == 0 ? 0 : FastRound((rowInWindow + 1) * layout.PixPerSample));
  }
}

// The xs 10, 10, 11, 13 give 0, 2, 3, 4: three columns and the closing end, so column k spans
// starts[k] up to starts[k + 1]. Empty xs give the single entry 0, which ColumnPoints takes as no
// column at all.
void ColumnStarts(std::span<const int32_t> xs, std::vector<uint32_t>& starts) {
  starts.clear();
  for (std::size_t j = 0; j < xs.size(); ++j) {
    if (j == 0 || xs[j] != xs[j - 1]) starts.push_back(static_cast<uint32_t>(j));
  }
  starts.push_back(static_cast<uint32_t>(xs.size()));
}

double DrawElgTrace(DrawingLayer& dsp, const ElgPaintInput& in, const ElgLayout& layout, int trace,
                    int32_t electrode, const TraceSweep& sweep, std::size_t slot, std::span<const int32_t> xs,
                    std::vector<Point>& points, std::span<const uint32_t> columns) {
  const int32_t y0 = TraceBaseLine(layout, trace);
  dsp.DspBrushColor(clWhite);
  dsp.DspTextOut(4, y0 - 4, std::to_string(electrode), clGreen);
  dsp.DspPenColor(in.Traces.EleSelected[static_cast<std::size_t>(electrode)] != NoValue ? clGreen : clBlack);

  const double mean = sweep.Mean(slot);
  const std::span<const int32_t> samples = sweep.Samples(slot);
  // The electrode number is already drawn here, so a trace without samples still shows it.
  if (samples.empty()) return mean;
  const double amplification = in.Store.Amplification;
  const auto y = [&](int32_t sample) { return PixelsAbove(y0, FastRound((sample - mean) * amplification)); };
  // ColumnPoints drops points, so it is used only if all selected canvases set their segments'
  // pixels; a single one that does not sends the full polyline to all of them. Plotting dots needs
  // the separate points and rules it out too.
  bool exact = !columns.empty() && !in.Settings.PlotOnlyDots;
  dsp.ForEachSelected([&](Canvas& c) { exact = exact && c.SetsSegmentPixels(); });
  if (exact) {
    ColumnPoints(xs, samples, columns, y, points);
    dsp.ForEachSelected([&](Canvas& c) { c.Polyline(points); });
    return mean;
  }
  points.clear();
  for (std::size_t j = 0; j < samples.size(); ++j) {
    points.push_back({xs[j], y(samples[j])});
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

ElgPaintResult DrawElectrograms(DrawingLayer& dsp, const ElgPaintInput& in, MarkTable& marks) {
  const RecordingStore& store = in.Store;
  const ElgDisplaySettings& s = in.Settings;
  const int32_t nrTraces = in.Traces.NrTraces;
  ElgPaintResult result;
  result.Layout = CalcElgLayout(
      in.Width, in.Height, {in.BegTime, in.WinTime, store.SigLength, store.SamplingF, store.SamplingFNot1000},
      nrTraces);
  const ElgLayout& layout = result.Layout;

  dsp.DspResetTools();
  dsp.DspRectangle(0, 0, in.Width, in.Height);
  if (s.ShowTraceLines) DrawBaseLines(dsp, layout, nrTraces);
  if (s.ShowTimeAxis) DrawTimeAxis(dsp, layout, in.BegTime, in.WinTime, RowRate(store));
  DrawScaleBar(dsp, layout, store.Amplification, in.Format);

  // The index is a copy of the table as it stands now. It has to exist before the intervals are
  // calculated, because they are written to both and the marks are drawn from the index.
  ElgMarkIndex markIndex(marks);
  if (s.ShowElgIntervals || s.ShowSpikeIntervals) {
    CalcMarkIntervals(marks, markIndex, in.BegTime, in.WinTime, s);
  }
  // The traces that show an electrode, with their electrodes; the others draw nothing.
  std::vector<int> shown;
  // Runs parallel to shown: one slot number finds the trace, its electrode and its samples in the
  // sweep. If only traces 1 and 3 show an electrode, slot 1 is trace 3.
  std::vector<int32_t> electrodes;
  for (int i = 1; i <= nrTraces; ++i) {
    const int32_t e = TraceElectrode(in.Traces, in.Matrix, i);
    if (e == NoValue) continue;
    shown.push_back(i);
    electrodes.push_back(e);
  }
  const RowRange rows = TraceRows(layout, store);
  // Holds the sweep when there is no cache. It is declared out here because the reference below
  // must stay valid until the last trace is drawn.
  std::optional<TraceSweep> ownSweep;
  const TraceSweep& sweep =
      in.Sweeps != nullptr ? in.Sweeps->Of(store, rows, in.Traces.Bipolar, s.AverageOffset, electrodes)
                           : ownSweep.emplace(store, rows, in.Traces.Bipolar, s.AverageOffset, electrodes);
  std::vector<int32_t> xs;
  std::vector<uint32_t> columns;
  // PointColumns reads trace 0 of the sweep, so at least one electrode is needed.
  if (!electrodes.empty()) {
    PointColumns(layout, sweep, xs);
    ColumnStarts(xs, columns);
  }
  // One point buffer for all traces of the drawing.
  std::vector<Point> points;
  // Enough for either way of drawing: ColumnPoints keeps at most four points of a column and never
  // more than the column has.
  points.reserve(xs.size());
  for (std::size_t slot = 0; slot < shown.size(); ++slot) {
    const int i = shown[slot];
    const int32_t e = electrodes[slot];
    const std::span<const IndexedMark> marksOfTrace = std::as_const(markIndex).Of(e);
    result.ElgOffset = DrawElgTrace(dsp, in, layout, i, e, sweep, slot, xs, points, columns);
    DrawTraceMarks(dsp, in, layout, marksOfTrace, i, e);
    if (s.ShowAmplitudes) DrawTraceAmplitudes(dsp, in, layout, marks, marksOfTrace, i, result.ElgOffset);
    if (s.ShowConnections && in.Connections != nullptr && i < nrTraces) {
      in.Connections->DrawTraceConnections(dsp, layout, i, e);
    }
  }
  return result;
}

}  // namespace velmora
