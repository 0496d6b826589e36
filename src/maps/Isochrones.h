#pragma once

#include <cstdint>

#include "electrograms/DrawingLayer.h"
#include "maps/MapBuf.h"
#include "maps/MapSettings.h"
#include "recording/ElectrodeMatrix.h"

namespace velmora {

// A square spanning more levels than this draws only its lowest ones: past a few hundred lines a
// square is solid black anyway, and the drawing stays bounded however far apart the values are.
inline constexpr int MaxIsochronesPerSquare = 1000;

// Black lines of equal value, one every isochroneWidth, interpolated between the centres of the
// four cells of every grid square whose corners all hold a value inside the map's time window.
// The window is absolute and a value v lies in it when v + refTime does: refTime is what the
// values are relative to (a time map's reference time; 0 for counts and intervals, which are
// compared as they are).
void DrawIsochrones(DrawingLayer& dsp, const MapBuf& map, const ElectrodeMatrix& matrix,
                    const MapGeometry& geometry, int32_t isochroneWidth, int32_t mapBegTime,
                    int32_t mapWinTime, int32_t refTime);

}  // namespace velmora
