#pragma once

#include <cstdint>

#include "electrograms/Canvas.h"
#include "electrograms/DrawingLayer.h"
#include "maps/MapBuf.h"
#include "maps/MapSettings.h"
#include "maps/VelBuf.h"
#include "recording/ElectrodeMatrix.h"

namespace velmora {

// The two points of an arrow head h pixels back from the tip; both are the tip for an arrow of no
// length, which has no direction.
struct ArrowHead {
  Point A;
  Point B;
  bool operator==(const ArrowHead&) const = default;
};
ArrowHead CalcArrowHead(Point base, Point tip, int32_t h);

// Direction of the arrow in degrees, [0, 360): 0 right, 90 up, 180 left, 270 down; 0 for an arrow
// of no length.
double CalcArrowAngle(Point base, Point tip);

// Stores the arrow from base to tip, with its head, as the pixels of r.
void SetArrowPixels(VelRecord& r, Point base, Point tip, const ArrowHead& head);

// The conduction velocity of every grid square of IncVel electrodes a side, from the local gradient
// of the activation times in `times` (a time map or a wave map), into `vel`. Other maps hold no
// times: their gradients are no propagation. With a fitting method the velocity of every
// electrode comes from the surface fitted around it instead.
void CalcVelocities(const MapBuf& times, const ElectrodeMatrix& matrix, const MapGeometry& geometry,
                    const MapSettings& settings, VelBuf& vel);

// The arrows of `vel` over the grid, in black, those of poor fits in grey. An arrow of no length
// is kept in `vel` but not drawn.
void DrawVelocityArrows(DrawingLayer& dsp, const ElectrodeMatrix& matrix, const VelBuf& vel);

// What the adaptive fit found, over the grid: a white ring edged black on each pacemaker, a thick line along
// each cell border where two waves meet, a double line along each border the times jump across (a block), and
// on every other electrode that has a time but no arrow a small mark of why: a dot for too few neighbours, a
// cross for a poor fit, a short bar on a collision line. Nothing for the other methods, which leave no marks.
void DrawVelocityMarks(DrawingLayer& dsp, const ElectrodeMatrix& matrix, const MapGeometry& geometry,
                       const VelBuf& vel);

// The arrows of the grid positions and the positions with a time but no arrow, by reason.
struct VelocityCounts {
  int32_t Arrows = 0;
  int32_t FewNeighbours = 0;
  int32_t PoorFit = 0;
  int32_t Pacemaker = 0;
  int32_t Collision = 0;
  int32_t Missing() const { return FewNeighbours + PoorFit + Pacemaker + Collision; }
};
VelocityCounts CountVelocities(const VelBuf& vel, const ElectrodeMatrix& matrix);

}  // namespace velmora
