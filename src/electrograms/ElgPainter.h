#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "electrograms/Canvas.h"
#include "electrograms/DrawingLayer.h"
#include "electrograms/ElgLayout.h"
#include "electrograms/ElgSettings.h"
#include "electrograms/MarkTable.h"
#include "electrograms/TraceSweep.h"
#include "recording/ElectrodeMatrix.h"
#include "recording/Numeric.h"
#include "recording/RecordingStore.h"

namespace velmora {

// Gives the label of a mark time the colour its cell has on the map, so the electrograms can be
// read against the map beside them.
class LabelBackground {
 public:
  virtual ~LabelBackground() = default;
  // Colour of the map cell of electrode for the label value (mark time minus reference time), or
  // nothing to keep the label on white.
  virtual std::optional<Color> ColorFor(int32_t electrode, int32_t labelValue) const = 0;
};

// Draws the connections that start on a trace and end on the trace below it.
class TraceConnections {
 public:
  virtual ~TraceConnections() = default;
  // Trace i shows electrode e; the layout is that of the drawing under way.
  virtual void DrawTraceConnections(DrawingLayer& dsp, const ElgLayout& layout, int trace,
                                    int32_t electrode) const = 0;
};

// Everything one drawing of the electrogram view reads.
struct ElgPaintInput {
  const RecordingStore& Store;
  const ElectrodeMatrix& Matrix;
  const TraceSelection& Traces;
  const ElgDisplaySettings& Settings;
  NumberFormat Format{};  // of the scale bar label
  int32_t BegTime = 0;    // ms
  int32_t WinTime = 1;    // ms
  int Width = 0;          // display A's panel, title bar included; display B is drawn with the same size
  int Height = 0;
  bool TileOn = false;
  int32_t RefTime = 0;  // ms subtracted from mark times in their labels
  const LabelBackground* Background = nullptr;
  // Where the traces' samples of the drawing before are kept for the next; without it every
  // drawing reads them afresh.
  TraceSweepCache* Sweeps = nullptr;
  // Drawn after each trace but the last when ShowConnections is on; none without it.
  const TraceConnections* Connections = nullptr;
};

struct ElgPaintResult {
  ElgLayout Layout;
  double ElgOffset = 0;  // the mean subtracted from the last trace drawn
};

// Draws the whole electrogram view on the canvases selected in the layer: base lines, time axis,
// amplitude scale bar, then every trace with its marks and amplitudes. Fills the mark intervals
// when they are shown.
ElgPaintResult DrawElectrograms(DrawingLayer& dsp, const ElgPaintInput& in, MarkTable& marks);

// The parts of the view, for the views drawn from them.
// The x of each point the sweep's traces are drawn through, the same for all traces.
void PointColumns(const ElgLayout& layout, const TraceSweep& sweep, std::vector<int32_t>& xs);
// Where the pixel columns of the points xs, which never go left, begin: the index of the first
// point of each column, then xs.size().
void ColumnStarts(std::span<const int32_t> xs, std::vector<uint32_t>& starts);
// Draws the electrode number and the signal of trace i, the sweep's trace `slot`, through the
// points xs; returns the mean subtracted from it. points is the buffer shared by all traces. With
// the ColumnStarts of xs given, canvases that set their segments' pixels get only the points that
// decide a column's pixels (see ColumnPoints).
double DrawElgTrace(DrawingLayer& dsp, const ElgPaintInput& in, const ElgLayout& layout, int trace,
                    int32_t electrode, const TraceSweep& sweep, std::size_t slot, std::span<const int32_t> xs,
                    std::vector<Point>& points, std::span<const uint32_t> columns = {});
// The polyline through (xs[j], y(samples[j])) cut down to the points that decide its pixels, for a
// canvas that sets the pixels of its segments. Within a column the segments of the points there
// cover every row from the lowest point to the highest, and the segments into and out of the
// column start and end at its first and last point; so the first point, the lowest, the highest
// and the last set the same pixels. The last column keeps all its points, since the polyline's
// very last point is left out and another may stand on its row. y must be monotonic, so that the
// lowest and highest samples give the lowest and highest rows.
template <typename Y>
void ColumnPoints(std::span<const int32_t> xs, std::span<const int32_t> samples,
                  std::span<const uint32_t> columns, Y&& y, std::vector<Point>& points) {
  points.clear();
  if (columns.size() < 2) return;
  const std::size_t lastColumn = columns.size() - 2;
  for (std::size_t k = 0; k < lastColumn; ++k) {
    const uint32_t begin = columns[k];
    const uint32_t end = columns[k + 1];
    const int32_t x = xs[begin];
    points.push_back({x, y(samples[begin])});
    if (end - begin >= 3) {
      int32_t lo = samples[begin + 1];
      int32_t hi = lo;
      for (uint32_t j = begin + 2; j + 1 < end; ++j) {
        lo = std::min(lo, samples[j]);
        hi = std::max(hi, samples[j]);
      }
      points.push_back({x, y(lo)});
      if (hi != lo) points.push_back({x, y(hi)});
    }
    if (end - begin >= 2) points.push_back({x, y(samples[end - 1])});
  }
  for (uint32_t j = columns[lastColumn]; j < columns[lastColumn + 1]; ++j)
    points.push_back({xs[j], y(samples[j])});
}
// The lime base line of every trace; the pen is green afterwards.
void DrawBaseLines(DrawingLayer& dsp, const ElgLayout& layout, int32_t nrTraces);

}  // namespace velmora
