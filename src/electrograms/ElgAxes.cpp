#include "electrograms/ElgAxes.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "recording/SampleTime.h"

namespace velmora {

namespace {

// Pixels per mV at amplification 1: the data are stored in units of 1/747 mV.
constexpr double PixPerMillivolt = 747;

}  // namespace

int32_t TimeAxisStep(int32_t winTime) {
  if (winTime <= 100) return 10;
  if (winTime <= 500) return 50;
  if (winTime <= 1000) return 100;
  if (winTime <= 5000) return 500;
  if (winTime <= 10000) return 1000;
  return 2000;
}

ScaleBar ScaleBarFor(double amplification) {
  ScaleBar bar;
  bar.Height = Round(PixPerMillivolt * amplification * bar.Millivolts);
  if (bar.Height > 200) {
    // Halving ends even for an infinite amplification: v reaches 0 and the product turns NaN.
    do {
      bar.Millivolts /= 2;
      bar.Height = Round(PixPerMillivolt * amplification * bar.Millivolts);
    } while (bar.Height >= 200);
  }
  bar.Tick = Round(PixPerMillivolt * amplification * bar.Millivolts / 5);
  return bar;
}

TimeAxis CalcTimeAxis(const ElgLayout& layout, int32_t begTime, int32_t winTime, int32_t samplingF,
                      const TextWidthFn& textWidth) {
  const Area& a = layout.EleArea;
  TimeAxis axis;
  axis.LineBottom = a.Height;
  // Without pixels per sample the ticks would never advance.
  if (!(layout.PixPerSample > 0)) return axis;
  // The rows take an unset rate as 1000 Hz; so does the axis, instead of dividing by zero.
  const int32_t rate = samplingF > 0 ? samplingF : 1000;
  // The step is chosen from the window in ms and the ticks lie on ms times, so that the axis reads
  // the same at every rate as at 1000 Hz, where a row is a ms.
  const int32_t step = TimeAxisStep(winTime);
  const int32_t first = RowOfTime(rate, begTime);
  // Ticks closer than a pixel fall on columns already drawn: past one tick per column of the plot
  // (absurd rates or windows) the rest would only cost time.
  const int64_t maxTicks = std::max(a.Width, 0);
  // Left and right edge of the last label written; none yet.
  std::optional<std::pair<int32_t, int32_t>> written;
  for (int64_t j = 0; j <= maxTicks; ++j) {
    // 64 bits: a window of nearly 2^31 ms walks the time past the 32-bit range.
    const int64_t time = begTime + j * step;
    // Where a mark of that time is drawn: its place between the rows, from the window's first row.
    // The axis reaches the window's end time, which lies within half a row of the right edge.
    if (time > int64_t{begTime} + winTime) break;
    const double x = a.Left + (RowsOfTime(rate, static_cast<double>(time)) - first) * layout.PixPerSample;
    const int32_t px = Round(x);
    // Centred by the characters of the time written in full, 7 pixels for each two.
    const int32_t halfLabel = static_cast<int32_t>(std::to_string(time).size()) / 2 * 7;
    const int32_t labelX = px - halfLabel;
    std::string label = std::to_string(Round(static_cast<double>(time)));
    // A space's width kept clear after a label, so that neighbours do not read as one number.
    const int32_t labelEnd = labelX + textWidth(label + " ");
    if (written && labelX < written->second && written->first < labelEnd)
      label.clear();
    else
      written = {labelX, labelEnd};
    axis.Ticks.push_back({px, labelX, std::move(label)});
  }
  return axis;
}

ScaleBarDrawing CalcScaleBar(const ElgLayout& layout, double amplification, const NumberFormat& format) {
  const ScaleBar bar = ScaleBarFor(amplification);
  // The bar's corner is given in plot sizes, used as pixel coordinates as they are.
  const int32_t x = layout.EleArea.Width + 50;
  const int32_t yb = layout.EleArea.Height;
  const int32_t top = yb - bar.Height;
  ScaleBarDrawing drawing;
  drawing.Lines = {{{x, yb, x, top}, {x - 5, yb, x + 5, yb}, {x - 5, top, x + 5, top}}};
  for (int j = 1; j <= 4; ++j)
    drawing.Lines[static_cast<std::size_t>(2 + j)] = {x - 5, yb - j * bar.Tick, x, yb - j * bar.Tick};
  drawing.LabelX = x - 40;
  drawing.LabelY = yb + 5;
  drawing.Label = FormatFixed(bar.Millivolts, 3, false, format) + " mV";
  return drawing;
}

void DrawTimeAxis(DrawingLayer& dsp, const ElgLayout& layout, int32_t begTime, int32_t winTime,
                  int32_t samplingF) {
  // Text is measured on the first selected canvas; the layer mirrors the same text onto the other.
  Canvas* measure = nullptr;
  dsp.ForEachSelected([&](Canvas& c) {
    if (measure == nullptr) measure = &c;
  });
  if (measure == nullptr) return;
  const TimeAxis axis = CalcTimeAxis(layout, begTime, winTime, samplingF,
                                     [measure](const std::string& text) { return measure->TextWidth(text); });
  if (axis.Ticks.empty()) return;
  dsp.DspBrushColor(clWhite);
  dsp.DspPenColor(clLime);
  for (const TimeAxisTick& tick : axis.Ticks) {
    if (!tick.Label.empty()) dsp.DspTextOut(tick.LabelX, axis.LabelTop, tick.Label, clGreen);
    dsp.DspLine(tick.X, axis.LineTop, tick.X, axis.LineBottom);
  }
}

void DrawScaleBar(DrawingLayer& dsp, const ElgLayout& layout, double amplification,
                  const NumberFormat& format) {
  const ScaleBarDrawing bar = CalcScaleBar(layout, amplification, format);
  dsp.DspPenColor(clBlack);
  for (const AxisLine& l : bar.Lines)
    dsp.DspLine(l.X1, l.Y1, l.X2, l.Y2);
  dsp.DspTextOut(bar.LabelX, bar.LabelY, bar.Label, clBlack);
}

}  // namespace velmora
