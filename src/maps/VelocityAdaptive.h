#pragma once

#include "maps/MapBuf.h"
#include "maps/MapSettings.h"
#include "maps/VelBuf.h"
#include "recording/ElectrodeMatrix.h"

namespace velmora {

// The velocity at every electrode of the grid, into `vel` (already cleared), from a plane fitted
// by least squares to the activation times of the window around the electrode that suits them
// best. The windows are rectangles of 1 to AdaptiveMaxRadius electrodes on each side: centred on
// the electrode, or on one side of it (halves and quarters that end at the electrode), so that an
// electrode next to where the times stop being smooth (where a wave starts, where two waves meet,
// where the times jump across a block) can take its window from its own side.
//
// The timing noise of the map is estimated from the third differences of the times along the rows
// and columns, which a smooth front leaves nearly untouched. The windows of each shape grow while
// their gradients agree within their confidence intervals and the times spread about their plane
// no more than that noise explains (for a centred window, a quadratic may fit instead: a front
// that bends evenly leaves the gradient at the middle as it is). Of those windows the one whose
// gradient varies least with the noise is taken, a centred one whenever a centred window of two
// electrodes a side or more qualifies: the window shrinks where the times bend and grows where
// they are plain. When none qualifies (noiseless curved fronts, the edges of singular places) a
// quadratic over the smallest windows that hold no other electrode's minimum of time is taken,
// centred first. Times far off the chosen plane are weighed down by a robust refit (Tukey's
// biweight), so that a single mistaken mark does not turn the arrows around it.
//
// An electrode with a time and no arrow keeps the reason in VelRecord::Gap; pacemakers (every
// neighbour's arrow leads away), collision lines (the arrows on both sides of a cell border lead
// into it from different directions) and blocks (the times jump across a border by far more than
// the gradients carry) are kept in VelRecord::Marks. An arrow whose gradient is within two
// standard errors of none is poor: drawn grey with FitPoorGrey, else left out with the reason
// PoorFit, as is an arrow at or over the maximum conduction velocity. FitRadius,
// FitMinNeighbours and FitMinQuality are not used; Quality keeps the R^2 of the chosen fit.
void CalcAdaptiveVelocities(const MapBuf& times, const ElectrodeMatrix& matrix, const MapGeometry& geometry,
                            const MapSettings& settings, VelBuf& vel);

// The largest window of the adaptive fit, in electrodes on each side of the fitted one.
constexpr int AdaptiveMaxRadius = 6;

}  // namespace velmora
