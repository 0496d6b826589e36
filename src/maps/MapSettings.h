#pragma once

#include <cstdint>

#include "electrograms/ElgLayout.h"

namespace velmora {

// How velocity arrows are found: from the four corners of each grid square, from a surface
// fitted by least squares to the activation times around each electrode, or from a plane fitted
// to the window around each electrode that suits the times best (see VelocityAdaptive.h).
enum class VelMethod : int32_t { Squares = 0, PlaneFit = 1, QuadraticFit = 2, Adaptive = 3 };

// How maps are computed and drawn.
struct MapSettings {
  int32_t DigitType = 0;
  int32_t DigitTypeReal = 0;
  bool ShowMapDigits = false;
  bool ShowMapColors = false;
  bool ShowMapGrid = false;
  int32_t IsochroneWidth = 0;
  int32_t NrColors = 0;
  bool PlotIsochrones = false;
  bool PlotArrows = false;
  int32_t ColorBase = 0;  // smallest value of the last time map, origin of its colour bands
  int32_t MapCount = 0;   // cell updates of the last time map
  bool ShowMapStats = false;
  bool ExpandMap = false;
  int32_t NrExpCycles = 0;
  int32_t NrNeighbours = 0;
  int32_t MaxCondVel = 0;
  bool SetMaxCondVel = false;
  int32_t ArrowSize = 0;
  int32_t IncVel = 0;
  bool ShowSWandSpikes = false;
  VelMethod VelocityMethod = VelMethod::Squares;
  int32_t FitRadius = 0;         // electrodes on each side of the fitted one
  int32_t FitMinNeighbours = 0;  // cells with a time around the fitted one, at least
  int32_t FitMinQuality = 0;     // R^2 of the fit in percent, at least, for an arrow to count
  bool FitPoorGrey = false;      // arrows of poorer fits drawn grey instead of left out
};

// Where the cells of the map lie in the paint box.
struct MapGeometry {
  int32_t MapX0 = 0;
  int32_t MapY0 = 0;
  int32_t CellWidth = 0;
  int32_t CellHeight = 0;
  int32_t MapRight = 0;  // right and bottom edge of the last column and row
  int32_t MapBottom = 0;
  Area MapArea;  // the paint box the map was laid out in
};

// Waves: marks grouped into propagating waves.
struct WaveSettings {
  int32_t WaveDiff[4] = {};       // [1..3] ms, per mark type
  bool AutoWaveDiff[4] = {};      // [1..3]: the difference follows the rhythm of the marks instead
  int32_t UsedWaveDiff = 0;       // ms, the difference the last calculation grouped with
  bool UsedAutoWaveDiff = false;  // ... and whether it came from the rhythm
  int32_t NrWaves = 0;
  bool WaveStatsShown = false;
  bool AutoPosition = false;
  bool LocalTimes = false;
  bool WaveChanged = false;
};

}  // namespace velmora
