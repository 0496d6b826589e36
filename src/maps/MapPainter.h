#pragma once

#include <functional>

#include "electrograms/DrawingLayer.h"
#include "electrograms/ElgSettings.h"
#include "electrograms/MarkTable.h"
#include "maps/MapBuf.h"
#include "maps/MapCalc.h"
#include "maps/MapSettings.h"
#include "maps/MarksByElectrode.h"
#include "maps/VelBuf.h"
#include "recording/ElectrodeMatrix.h"
#include "recording/Numeric.h"

namespace velmora {

// The tables a map is computed and painted from.
struct MapSources {
  const MarkTable& Marks;
  const ElectrodeMatrix& Matrix;
  const TraceSelection& Traces;  // for the outline of the electrodes shown as traces
  const NumberFormat& Format;    // decimals of the cell digits
};

// The tables a map update writes.
struct MapTables {
  MapSettings& Settings;  // ColorBase and MapCount of a time map
  MapGeometry& Geometry;
  MapBuf& Map;
  VelBuf& Vel;
  MarksByElectrode& Index;  // rebuilt from the mark table on every update
};

// Which displays show maps, for the outline of the shown electrodes.
struct MapDisplays {
  bool TileOn = false;
  bool MapOnA = false;  // DisplayKindA = 0
  bool MapOnB = false;  // DisplayKindB = 0
};

// The steps of other parts of the map subsystem that run inside a map update, when their switches
// (ExpandMap, ShowMapStats) are on: the expansion between computing and painting, the statistics
// last.
struct MapSteps {
  std::function<void(MapBuf&)> ExpandMapCells;
  std::function<void(const MapBuf&)> CalcMapStats;
  // Told of every map computed, after its expansion: where a redraw must not repeat work, tests
  // count the computations with it.
  std::function<void(const MapBuf&)> MapComputed;
};

// The size of the paint box a map is laid out in: the target display's, B's when both are
// targets; nothing when there is no target.
struct PaintBoxSize {
  int32_t Width = 0;
  int32_t Height = 0;
};
PaintBoxSize TargetPaintBox(const DrawingLayer& dsp);

// Lays the map out in a paint box of width x height and computes it with its expansion and, when
// arrows or the velocity map need them, its velocities: what DrawMap paints.
void ComputeDisplayMap(const MapSources& sources, const MapInput& input, const MapSteps& steps, int32_t width,
                       int32_t height, MapTables& tables);

// Computes the map of input.MapKind and paints it on the displays the drawing layer targets:
// cells, digits, grid, outline of the traces, isochrones and arrows. Nothing happens without a
// matrix of at least one column and one row.
void DrawMap(DrawingLayer& dsp, const MapSources& sources, const MapInput& input, const MapDisplays& displays,
             const MapSteps& steps, MapTables& tables);

}  // namespace velmora
