#pragma once

#include <cstdint>

#include "electrograms/DrawingLayer.h"
#include "electrograms/ElgLayout.h"
#include "recording/Numeric.h"

namespace velmora {

// Samples between two ticks of the time axis for a window of nrSamples samples.
int32_t TimeAxisStep(int32_t nrSamples);

// The amplitude scale bar: v mV drawn h pixels high with a small tick every t pixels.
struct ScaleBar {
  double Millivolts = 1.0;
  int32_t Height = 0;
  int32_t Tick = 0;
};
ScaleBar ScaleBarFor(double amplification);

// Tick lines and ms labels along the top of the plot, starting at the window's first sample.
void DrawTimeAxis(DrawingLayer& dsp, const ElgLayout& layout, int32_t begTime, int32_t winTime,
                  int32_t samplingF);

// The scale bar right of the plot, with its value in mV below it.
void DrawScaleBar(DrawingLayer& dsp, const ElgLayout& layout, double amplification,
                  const NumberFormat& format);

}  // namespace velmora
