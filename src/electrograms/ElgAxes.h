#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "electrograms/DrawingLayer.h"
#include "electrograms/ElgLayout.h"
#include "recording/Numeric.h"

namespace velmora {

// Ms between two ticks of the time axis for a window of winTime ms.
int32_t TimeAxisStep(int32_t winTime);

// One tick of the time axis: its vertical line at X and its ms label, left edge LabelX. The label
// is empty when it would run into the label before it.
struct TimeAxisTick {
  int32_t X = 0;
  int32_t LabelX = 0;
  std::string Label;
  bool operator==(const TimeAxisTick&) const = default;
};

// The time axis along the top of the plot: labels with their tops at LabelTop, tick lines from
// LineTop down to LineBottom.
struct TimeAxis {
  int32_t LabelTop = 1;
  int32_t LineTop = 15;
  int32_t LineBottom = 0;
  std::vector<TimeAxisTick> Ticks;
};

// The width in pixels of a text as the canvas draws it.
using TextWidthFn = std::function<int32_t(const std::string&)>;

// The ticks of the time axis, every TimeAxisStep ms from the window's begin time, each where a
// mark of its time is drawn; none without pixels per sample. A label that would overlap the last label
// written, or the space after it, is left out; its tick stays.
TimeAxis CalcTimeAxis(const ElgLayout& layout, int32_t begTime, int32_t winTime, int32_t samplingF,
                      const TextWidthFn& textWidth);

// The amplitude scale bar: v mV drawn h pixels high with a small tick every t pixels.
struct ScaleBar {
  double Millivolts = 1.0;
  int32_t Height = 0;
  int32_t Tick = 0;
};
ScaleBar ScaleBarFor(double amplification);

struct AxisLine {
  int32_t X1 = 0;
  int32_t Y1 = 0;
  int32_t X2 = 0;
  int32_t Y2 = 0;
  bool operator==(const AxisLine&) const = default;
};

// Where the scale bar is drawn: the bar, its end ticks and its four small ticks, in drawing
// order, and the label with its left top corner.
struct ScaleBarDrawing {
  std::array<AxisLine, 7> Lines;
  int32_t LabelX = 0;
  int32_t LabelY = 0;
  std::string Label;
};
ScaleBarDrawing CalcScaleBar(const ElgLayout& layout, double amplification, const NumberFormat& format);

// Tick lines and ms labels of CalcTimeAxis.
void DrawTimeAxis(DrawingLayer& dsp, const ElgLayout& layout, int32_t begTime, int32_t winTime,
                  int32_t samplingF);

// The scale bar of CalcScaleBar right of the plot, with its value in mV below it.
void DrawScaleBar(DrawingLayer& dsp, const ElgLayout& layout, double amplification,
                  const NumberFormat& format);

}  // namespace velmora
