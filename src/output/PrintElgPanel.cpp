#include "output/PrintElgPanel.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "electrograms/ElgLayout.h"
#include "recording/Numeric.h"
#include "recording/SampleTime.h"

namespace velmora {
namespace {

// The electrode of trace n, or nothing for a trace that shows none.
std::optional<int32_t> PrintedElectrode(const PrintElgInput& in, int n) {
  const int32_t e = TraceElectrode(in.Traces, in.Matrix, n);
  if (e < 1 || e > MaxChannels) return std::nullopt;
  return e;
}

int32_t RowCentre(const PrintPanelArea& area, const PrintElgSize& size, int n) {
  // The parts are rounded one by one, as for the electrode numbers in PrintElgGrid, so that a
  // number and its trace agree. A row height of 40.4 puts row 3 at 20 + 81 = 101 below the panel's
  // top.
  return Round(area.CurPanelY) + Round(size.TraceH / 2) + Round((n - 1) * size.TraceH);
}

Color MarkColor(int16_t type) {
  switch (type) {
    case TypeCode(MarkType::SlowWave):
      return clRed;
    case TypeCode(MarkType::Spike):
      return clBlue;
    case TypeCode(MarkType::Type3):
      return clFuchsia;
    default:
      return clBlack;
  }
}

// One mark: a stroke over the trace row (wide when marked by hand), its time, a small ellipse on a
// reference mark and its interval.
void PrintOneMark(Canvas& canvas, const PrintPanelArea& area, const PrintElgSize& size,
                  const PrintElgInput& in, const MarkRecord& mark, int32_t interval, int32_t y0) {
  const ElgDisplaySettings& show = in.Settings;
  const int32_t h = Round(size.TraceH / 10);
  const int32_t x =
      area.PageLeft + Round((RowOfTime(in.Store, mark.Time) - size.FirstSample) * size.PrintPPS);
  const int32_t yTop = Round(y0 - size.TraceH / 2 + h);
  const int32_t yBottom = Round(y0 + size.TraceH / 2 - h);
  canvas.SetPenColor(MarkColor(mark.Type));
  canvas.SetPenWidth(mark.Attribute == 1 ? 9 : 2);
  if (show.ShowElgMarks) canvas.Line(x, yTop, x, yBottom);
  if (show.ShowElgTimes) canvas.TextOut(x + 15, yTop, std::to_string(mark.Time - in.Marks.RefTime));
  if (mark.Type == TypeCode(MarkType::Reference) && show.ShowElgMarks)
    canvas.Ellipse(x - 4, yTop + 4, x + 4, yTop + 12);
  if ((show.ShowElgIntervals || show.ShowSpikeIntervals) && interval != NoValue) {
    const std::string text = std::to_string(interval);
    canvas.TextOut(x - 50 - canvas.TextWidth(text), yBottom - 20 - canvas.TextHeight(text), text);
  }
  canvas.SetPenWidth(2);
  canvas.SetPenColor(clBlack);
}

// The marks of electrode e inside the printed window, of every type.
void PrintMarks(Canvas& canvas, const PrintPanelArea& area, const PrintElgSize& size, const PrintElgInput& in,
                int32_t e, int32_t y0) {
  for (int k = 1; k <= in.Marks.NrMarks; ++k) {
    const MarkRecord& mark = in.Marks[k];
    if (static_cast<uint16_t>(mark.EleNr) != e || mark.Type == NoValue) continue;
    const int32_t s = RowOfTime(in.Store, mark.Time);
    if (s < size.FirstSample || s > size.LastSample) continue;
    PrintOneMark(canvas, area, size, in, mark, (*in.Marks.AmplSlope)[static_cast<std::size_t>(k)].Interval,
                 y0);
  }
}

// Each connection leaving electrode e (trace n): a line to the row its other end lies on, with a
// circle there. Its ends are placed as the marks they join, by the rows of their times.
void PrintConnections(Canvas& canvas, const PrintPanelArea& area, const PrintElgSize& size,
                      const PrintElgInput& in, int32_t e, int n) {
  canvas.SetPenColor(clBlack);
  const auto xOf = [&](int32_t time) {
    return area.PageLeft +
           Round((static_cast<double>(RowOfTime(in.Store, time)) - size.FirstSample) * size.PrintPPS);
  };
  for (const PrintedConnection& c : in.Connections) {
    if (c.EleA != e) continue;
    const int m = c.EleB - e + n;
    const int32_t x1 = xOf(c.TimeA);
    const int32_t x2 = xOf(c.TimeB);
    const int32_t y1 = RowCentre(area, size, n);
    const int32_t y2 = RowCentre(area, size, m);
    canvas.Line(x1, y1, x2, y2);
    canvas.Ellipse(x2 - 10, y2 - 10, x2 + 10, y2 + 10);
  }
}

void PrintOneSignal(Canvas& canvas, const PrintPanelArea& area, const PrintElgSize& size,
                    const PrintElgInput& in, int n, int32_t e, int32_t y0) {
  const int32_t first = size.FirstSample;
  const int32_t last = size.LastSample;
  ResetPrintTools(canvas);
  if (!in.PrintOnlyMarks && last > first) {
    double sum = 0;
    for (int32_t s = first; s < last; ++s)
      sum += in.Store.Elg(s + 1, e);
    const double mean = sum / (last - first);
    const double gain = in.Store.Amplification * 5;
    std::vector<Point> points;
    points.reserve(static_cast<std::size_t>(last - first));
    for (int32_t s = first; s < last; ++s) {
      points.push_back({area.PageLeft + Round((s - first + 2) * size.PrintPPS),
                        PixelsAbove(y0, Round((in.Store.Elg(s + 1, e) - mean) * gain))});
    }
    canvas.Polyline(points);
  }
  PrintMarks(canvas, area, size, in, e, y0);
  if (in.Settings.ShowConnections) PrintConnections(canvas, area, size, in, e, n);
}

}  // namespace

int32_t PrintTimeStep(int32_t winTime) {
  // A bound belongs to the smaller step: 500 gives 50, 501 gives 100.
  if (winTime <= 100) return 10;
  if (winTime <= 500) return 50;
  if (winTime <= 1000) return 100;
  if (winTime <= 2000) return 200;
  if (winTime <= 10000) return 1000;
  return 2000;
}

PrintElgSize CalcPrintElgSize(const PrintPanelArea& area, const PrintElgInput& in) {
  PrintElgSize size;
  const int32_t winTime = std::max(in.WinTime, 1);
  // The samples read are rows of the electrogram array: the window's times taken to their rows,
  // ending at the last row the recording holds.
  size.FirstSample = std::max(RowOfTime(in.Store, in.BegTime), 0);
  size.LastSample = std::min(RowOfTime(in.Store, int64_t{in.BegTime} + winTime), RowsHeld(in.Store));
  const double windowRows = RowsOfTime(RowRate(in.Store), winTime);
  size.PrintPPS = area.PageWidth / windowRows;
  const int32_t nrTraces = std::max(in.Traces.NrTraces, 0);
  size.TraceH = nrTraces > 0 ? static_cast<double>(area.CurPanelH - PrintLabelSpace) / nrTraces : 0;
  // The window's rows span the page's width at every rate.
  size.ElgW = Round(windowRows * size.PrintPPS);
  size.ElgH = Round(nrTraces * size.TraceH);
  return size;
}

void PrintElgGrid(Canvas& canvas, const PrintPanelArea& area, const PrintElgSize& size,
                  const PrintElgInput& in) {
  ResetPrintTools(canvas);
  const int32_t left = area.PageLeft;
  const int32_t axisY = area.CurPanelY + size.ElgH;
  PrintRectangle(canvas, left, area.CurPanelY, axisY, left + area.PageWidth);
  // The step is chosen from the window in ms and the ticks lie on ms times from the time of the
  // first row printed, so that the axis reads the same at every rate as at 1000 Hz.
  const int32_t step = PrintTimeStep(std::max(in.WinTime, 1));
  const int32_t rate = RowRate(in.Store);
  const int64_t firstTime = std::max(in.BegTime, 0);
  // Each tick is placed from the first, not from the tick before it: rounding step after step
  // would carry each tick's rounding on to the next, up to half a pixel per tick. The ticks the
  // axis has room for are counted in ms from the window's begin, as at 1000 Hz; each is drawn at
  // its time's place between the rows, within half a row of that.
  const double pixPerMs = size.PrintPPS * rate / 1000;
  for (int64_t j = 0, room = left; room < left + size.ElgW + 5; ++j) {
    const int64_t time = firstTime + j * step;
    const int32_t x =
        left + Round((RowsOfTime(rate, static_cast<double>(time)) - size.FirstSample) * size.PrintPPS);
    const std::string label = std::to_string(Round(static_cast<double>(time)));
    canvas.TextOut(x - canvas.TextWidth(label) / 2, axisY + 50, label);
    canvas.Line(x, axisY, x, axisY + 20);
    // A step of less than half a pixel would leave the ticks where they are: one tick is all there
    // is room for.
    const int64_t next = left + int64_t{Round(static_cast<double>(j + 1) * step * pixPerMs)};
    if (next <= room) break;
    room = next;
  }
  int32_t lastY = 0;
  for (int n = 1; n <= in.Traces.NrTraces; ++n) {
    const auto e = PrintedElectrode(in, n);
    if (!e) continue;
    const int32_t y = area.CurPanelY + Round(size.TraceH / 2) + Round((n - 1) * size.TraceH);
    if (std::abs(y - lastY) <= 50) continue;
    const std::string label = std::to_string(*e);
    canvas.TextOut(left - 10 - canvas.TextWidth(label), y, label);
    lastY = y;
  }
}

void PrintElectrograms(Canvas& canvas, const PrintPanelArea& area, const PrintElgSize& size,
                       const PrintElgInput& in) {
  for (int n = 1; n <= in.Traces.NrTraces; ++n) {
    // A trace without an electrode leaves its row empty; the rows below do not move up.
    const auto e = PrintedElectrode(in, n);
    if (e) PrintOneSignal(canvas, area, size, in, n, *e, RowCentre(area, size, n));
  }
}

}  // namespace velmora
