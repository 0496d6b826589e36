/*
 * Draws the analyse form's two plots, electrogram above and differentiated signal below, and fills
 * its text fields from the detector settings and the mouse position. InitialiseAnalyse comes
 * first, as it sets the electrode and the horizontal scale that drawing and mouse reading both
 * rely on. Stepping to another electrode changes the form alone; the picture follows with the next
 * DrawAnalysePanel.
 */
#include "electrograms/AnalyseWindow.h"

#include <algorithm>
#include <vector>

#include "electrograms/AnalyseView.h"
#include "electrograms/TraceSweep.h"
#include "recording/Constants.h"
#include "recording/Numeric.h"
#include "recording/SampleTime.h"

namespace velmora {
namespace {

constexpr int32_t PlotLeft = 10;
constexpr int32_t ElgBaseLine = 60;
constexpr int32_t DiffBaseLine = 140;
// Equal to UnitsPerMillivolt in Amplitudes.h; if the two differed, this window and the Data Pad
// would give different mV for the same sample.
constexpr double SampleUnitsPerMillivolt = 747.0;

// The points of one signal from row before + 1 to `last`, point 0 at the plot's left edge.
template <typename Value>
std::vector<Point> SignalPoints(int32_t before, int32_t last, double pixPerSample, Value&& y) {
  // y is called for row before + 1 without a look at last, so callers first make sure that last is
  // at least before + 1.
  std::vector<Point> points;
  points.push_back({PlotLeft, y(before + 1)});
  for (int32_t r = before + 1; r <= last; ++r)
    points.push_back({PlotLeft + Round((r - before + 1) * pixPerSample), y(r)});
  return points;
}

void DrawSignal(Canvas& canvas, const std::vector<Point>& points, bool dots) {
  if (dots) {
    for (std::size_t p = 1; p < points.size(); ++p)
      canvas.Line(points[p].X, points[p].Y, points[p].X + 1, points[p].Y + 1);
  } else {
    canvas.Polyline(points);
  }
}

void Text(Canvas& canvas, int x, int y, const std::string& text, Color color) {
  canvas.SetFontColor(color);
  canvas.TextOut(x, y, text);
}

void ClearPaintBox(Canvas& canvas) {
  canvas.SetPenMode(PenMode::Copy);
  canvas.SetPenWidth(1);
  canvas.SetBrushStyle(BrushStyle::Solid);
  canvas.SetFontStyle({});
  canvas.SetBrushColor(clWhite);
  canvas.SetPenColor(clWhite);
  canvas.Rectangle(0, 0, AlyPaintWidth, AlyPaintHeight);
}

void DrawSignals(Canvas& canvas, const AnalyseElgForm& form, const AnalysePanelInput& in) {
  const RecordingStore& store = in.Store;
  const int32_t e = form.AlyEle;
  const int32_t before = AnalyseFirstRow(store, in.BegTime);
  const int32_t last = AnalyseLastRow(store, in.BegTime);
  const double amplification = store.Amplification;
  canvas.SetBrushColor(clWhite);
  Text(canvas, 4, 56, std::to_string(e), clGreen);
  if (e >= 1 && e <= MaxChannels && last >= before + 1) {
    // The divisor is the number of rows plotted, at least 1 because of the check above. Without
    // AverageOffset the sample value 0 lies on the baseline instead of the mean.
    const double m =
        in.AverageOffset ? static_cast<double>(SumOfRows(store, e, before, last)) / (last - before) : 0;
    canvas.SetPenColor(clGreen);
    DrawSignal(canvas,
               SignalPoints(before, last, form.PixPerSample,
                            [&](int32_t r) {
                              return PixelsAbove(ElgBaseLine, Round((store.Elg(r, e) - m) * amplification));
                            }),
               in.PlotOnlyDots);
  }
  Text(canvas, 4, 126, " differentiated", clBlack);
  canvas.SetPenColor(clBlack);
  if (e >= 1 && e <= MaxChannels && last >= before + 1) {
    const int32_t d = in.Detector.DiffDist[1] / 2;
    DrawSignal(canvas,
               SignalPoints(before, last, form.PixPerSample,
                            [&](int32_t r) {
                              return PixelsAbove(DiffBaseLine,
                                                 Round(ShownDiffValue(store, e, r, d) * amplification));
                            }),
               in.PlotOnlyDots);
  }
  // The clamp keeps the index within 1..3: a type code of 0 would read entry 1, one of 7 entry 3.
  const int32_t level =
      in.Detector.MinDiffVal[static_cast<std::size_t>(std::clamp<int>(TypeCode(in.ActiveType), 1, 3))];
  const int32_t y = PixelsAbove(DiffBaseLine, Round(level * amplification));
  canvas.SetPenColor(clRed);
  canvas.Line(1, y, Round(RowsOfTime(RowRate(store), in.WinTime) * form.PixPerSample), y);
  canvas.SetPenColor(clBlack);
}

}  // namespace

// At least 1, because InitialiseAnalyse divides by it.
int32_t AnalyseWindowRows(const RecordingStore& store) {
  return std::max(RowsOfSpan(store, AnalyseWindowMs), 1);
}

// DrawSignals takes this as the row before the first one it plots.
int32_t AnalyseFirstRow(const RecordingStore& store, int32_t begTime) {
  return RowOfTime(store, begTime);
}

// Summed in 64 bits, since a late start could overflow 32. A start at row 9500 with a window of
// 1000 rows and 10000 rows held gives 10000; when no row is left after the start, DrawSignals
// skips both curves.
int32_t AnalyseLastRow(const RecordingStore& store, int32_t begTime) {
  return static_cast<int32_t>(std::min<int64_t>(
      int64_t{AnalyseFirstRow(store, begTime)} + AnalyseWindowRows(store), RowsHeld(store)));
}

void InitialiseAnalyse(AnalyseElgForm& form, int32_t curElectrode, const AnalysePanelInput& in) {
  if (form.AlyPaint != nullptr) ClearPaintBox(*form.AlyPaint);
  form.AlyEle = curElectrode;
  // DrawAnalysePanel uses this scale without computing it, so it must be set before that call, and
  // again when the recording's rate changes.
  form.PixPerSample = (AlyPaintWidth - 20.0) / AnalyseWindowRows(in.Store);
  DrawAnalysePanel(form, in);
}

void DrawAnalysePanel(AnalyseElgForm& form, const AnalysePanelInput& in) {
  if (in.DisplayAType == MarkType::SlowWave) form.TypeLabel1 = "Slow Waves";
  if (in.DisplayAType == MarkType::Spike) form.TypeLabel1 = "Spikes";
  form.MinDiffValEdit1 = std::to_string(in.Detector.MinDiffVal[1]);
  form.WidthEdit1 = std::to_string(in.Detector.SearchWidth[1]);
  form.DiffDistEdit1 = std::to_string(in.Detector.DiffDist[1]);
  // Without a canvas the text fields above are still filled.
  if (form.AlyPaint == nullptr) return;
  Canvas& canvas = *form.AlyPaint;
  ClearPaintBox(canvas);
  DrawSignals(canvas, form, in);
}

// A direction of 0 steps down. On false the electrode is unchanged.
bool StepAlyEle(AnalyseElgForm& form, int direction) {
  const int32_t next = form.AlyEle + (direction > 0 ? 1 : -1);
  if (next <= 0 || next >= MaxChannels) return false;
  form.AlyEle = next;
  return true;
}

void AnalyseMouseMove(AnalyseElgForm& form, const RecordingStore& store, int32_t begTime, int x,
                      const NumberFormat& format) {
  const int32_t a = x - PlotLeft;
  form.SampleLabel = " Sample nr: " + std::to_string(a);
  const int32_t s = form.PixPerSample > 0 ? Round(a / form.PixPerSample) : 0;
  // Reverses the x formula of SignalPoints, so the two must change together: at 0.5 pixels per row
  // and a start at row 1000, row 1001 is drawn at x = 11, and x = 11 gives a = 1, s = 2 and row
  // 1001 again.
  const int64_t row = int64_t{s} + AnalyseFirstRow(store, begTime) - 1;
  form.TimeLabel = " Time: " + std::to_string(TimeOfRow(store, row));
  // Set back to bare captions before the range check, so that no amplitude of an earlier position
  // stays when the mouse leaves the recording's rows.
  form.AmplitudeLabel = " Amplitude: ";
  form.VLabel = " Amplitude: ";
  if (row < 1 || row > RowsHeld(store) || form.AlyEle < 1 || form.AlyEle > MaxChannels) return;
  const int32_t v = store.Elg(static_cast<int32_t>(row), form.AlyEle);
  form.AmplitudeLabel += std::to_string(v);
  form.VLabel += FormatFixed(v / SampleUnitsPerMillivolt, 2, false, format) + " mV";
}

}  // namespace velmora
