#include "maps/ConnectionPainter.h"

#include <algorithm>

#include "maps/Velocities.h"
#include "recording/Numeric.h"

namespace velmora {
namespace {

// Far enough outside any display that a line to there looks the same as one to its true end, near
// enough that the arrow-head arithmetic stays within int32.
constexpr int32_t FarAway = 1 << 24;

int32_t MarkX(const ElgLayout& layout, int32_t samplingF, int32_t t) {
  const double x = layout.EleArea.Left +
                   Round((t * static_cast<double>(samplingF) / 1000 - layout.First) * layout.PixPerSample);
  return static_cast<int32_t>(std::clamp<double>(x, -FarAway, FarAway));
}

}  // namespace

void ConnectionPainter::DrawTraceConnections(DrawingLayer& dsp, const ElgLayout& layout, int trace,
                                             int32_t electrode) const {
  if (electrode < 1) return;
  const int32_t h = Round(layout.TraceSpacing / 4.0);
  // The panel is the plot area and its margins; arrows wholly beside it leave no pixel.
  const int32_t panelWidth = layout.EleArea.Left + layout.EleArea.Width + 40;
  dsp.DspPenWidth(1);
  dsp.DspPenColor(clFuchsia);
  for (int k = 1; k <= state_.NrConnections; ++k) {
    const ConnEntry& c = state_.Entry(k);
    if (c.EleA != electrode) continue;
    const int f = trace + (c.EleB - c.EleA);
    Point a{MarkX(layout, samplingF_, c.TimeA), TraceBaseLine(layout, trace)};
    Point b{MarkX(layout, samplingF_, c.TimeB), TraceBaseLine(layout, f)};
    if (std::max(a.X, b.X) < -h || std::min(a.X, b.X) > panelWidth + h) continue;
    const Point start = c.Dir == 1 ? a : b;
    const Point end = c.Dir == 1 ? b : a;
    const ArrowHead head = CalcArrowHead(start, end, h);
    dsp.DspLine(start.X, start.Y, end.X, end.Y);
    dsp.DspLine(end.X, end.Y, head.A.X, head.A.Y);
    dsp.DspLine(end.X, end.Y, head.B.X, head.B.Y);
  }
  dsp.DspPenColor(clBlack);
  dsp.DspBrushColor(clWhite);
  dsp.DspPenWidth(1);
}

}  // namespace velmora
