#pragma once

#include "maps/MapBuf.h"
#include "maps/MapSettings.h"
#include "maps/VelBuf.h"
#include "recording/ElectrodeMatrix.h"

namespace velmora {

// A surface fitted by least squares to the activation times of the cells around one electrode.
struct LocalFit {
  bool Valid = false;  // enough neighbours with a time, and they do not all lie on one line
  double Gx = 0;       // time gradient at the electrode in ms per electrode, along the columns
  double Gy = 0;       // and down the rows
  double Quality = 0;  // R^2 of the fit, 0..1; 1 when the times do not vary at all
  int Neighbours = 0;  // cells with a time around the electrode, the electrode left out
};

// How the surface is fitted around (x, y): a plane or a quadratic surface over the cells at most
// `radius` columns and rows away; cells without a time (negative values) are left out. The
// electrode itself must hold a time.
struct FitWindow {
  bool Quadratic = false;
  int Radius = 1;
  int MinNeighbours = 1;
};
LocalFit FitTimesAround(const MapBuf& times, int nX, int nY, int x, int y, const FitWindow& window);

// The velocity at every electrode of the grid from the fitted surface around it, into `vel`
// (already cleared): its base is the centre of the electrode's cell.
void CalcFitVelocities(const MapBuf& times, const ElectrodeMatrix& matrix, const MapGeometry& geometry,
                       const MapSettings& settings, VelBuf& vel);

}  // namespace velmora
