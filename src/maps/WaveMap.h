#pragma once

#include <cstdint>

#include "electrograms/DrawingLayer.h"
#include "electrograms/ElgSettings.h"
#include "maps/MapBuf.h"
#include "maps/MapKind.h"
#include "maps/MapPainter.h"
#include "maps/Waves.h"
#include "recording/ElectrodeMatrix.h"
#include "recording/Numeric.h"

namespace velmora {

// Extent of the wave in the map: sites with a time, the size of their bounding box in grid cells
// and its centre. An empty wave leaves the centre as it was.
struct WaveStats {
  int32_t NrSites = 0;
  int32_t XSize = 0;
  int32_t YSize = 0;
  int32_t CenterCol = 1;
  int32_t CenterRow = 1;
};

// The waves of the last calculation and what the wave maps drawn from them leave behind.
struct WaveMapState {
  WaveTables Tables;
  WaveStats Stats;
  int32_t CurWaveNr = 1;   // wave of the map being drawn
  int32_t PrevWaveNr = 0;  // wave of the wave map drawn before
};

// Wave n into the Value fields of the map; every other cell and field is emptied. A wave outside
// 1..200 is empty. With localTimes the earliest site shows 0 and the others their delay from it.
void LoadMapBuf(const WaveTables& tables, const ElectrodeMatrix& matrix, int n, bool localTimes, MapBuf& map);

void CalcWaveStats(const MapBuf& map, const ElectrodeMatrix& matrix, WaveStats& stats);

// The statistics line above the map: area, width and height of the wave, also in mm.
void DisplayWaveStats(DrawingLayer& dsp, const MapBuf& map, const ElectrodeMatrix& matrix,
                      const NumberFormat& format, WaveStats& stats);

// What a wave map is painted with besides the map tables.
struct WavePaint {
  velmora::MapKind MapKind = velmora::MapKind::Time;  // the colour scale follows the display's map kind
  int32_t RefTime = 0;                                // what the wave's times are relative to
  bool WaveStatsShown = false;
  MapDisplays Displays;  // which displays show maps, for the outline of the traces
};

// Paints the wave map in tables.Map on the displays the layer targets: cells, digits, grid,
// isochrones, the outline of the traces, the statistics line and the velocity arrows. The map
// starts 20 px lower when the statistics are shown, and later maps keep that offset.
void DisplayWave(DrawingLayer& dsp, const MapSources& sources, const WavePaint& paint, const MapSteps& steps,
                 MapTables& tables, WaveStats& stats);

// Starts the traces at the centre of the wave, so that they run through it; only while two
// displays are shown.
void AutomaticPositionElectrograms(const MapBuf& map, const ElectrodeMatrix& matrix, bool tileOn,
                                   TraceSelection& traces, WaveStats& stats);

}  // namespace velmora
