#pragma once

#include "electrograms/Canvas.h"
#include "maps/MapBuf.h"
#include "maps/MapSettings.h"
#include "maps/VelBuf.h"
#include "recording/ElectrodeMatrix.h"

namespace velmora {

// The velocity at every electrode of the grid, into `vel` (already cleared), from a plane or a
// quadratic surface fitted by least squares to the activation times of the cells at most
// FitRadius columns and rows away; cells without a time (negative values) are left out. An
// electrode without a time, with fewer than FitMinNeighbours cells with a time around it, or with
// cells that do not fix the surface gets no arrow. The arrow starts at the centre of the
// electrode's cell and keeps the fit's R^2 as its quality.
void CalcFitVelocities(const MapBuf& times, const ElectrodeMatrix& matrix, const MapGeometry& geometry,
                       const MapSettings& settings, VelBuf& vel);

// Stores the arrow of velocity (vx, vy) mm/ms (y down the rows) from `base` in r: speed,
// direction and pixels; a very long arrow is shortened along its direction to keep its pixels in
// range.
void KeepFittedArrow(VelRecord& r, Point base, double vx, double vy, const MapSettings& settings);

}  // namespace velmora
