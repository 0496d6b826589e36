#pragma once

#include <cstdint>

#include "electrograms/Canvas.h"
#include "electrograms/ElgSettings.h"
#include "maps/MapBuf.h"
#include "maps/MapKind.h"
#include "maps/VelBuf.h"
#include "output/PrintLayout.h"
#include "recording/ElectrodeMatrix.h"
#include "recording/Numeric.h"

namespace velmora {

// Square cells as large as the panel allows, with room for the labels under the map.
struct PrintMapSize {
  int32_t PrintCell = 0;
  int32_t PrintMapW = 0;
  int32_t PrintMapH = 0;
  int32_t TickLen = 0;
  int32_t Cols = 0;  // grid columns and rows that have cells
  int32_t Rows = 0;
};
PrintMapSize CalcPrintMapSize(const PrintPanelArea& area, const ElectrodeMatrix& matrix);

// The frame with its ticks at the cell boundaries, italic column numbers under the map and row
// numbers left of it.
void PrintMapOutLine(Canvas& canvas, const PrintPanelArea& area, const PrintMapSize& size);

// A circle around the cell of every working electrode the electrogram display shows as a trace.
void PrintChannelsOnMap(Canvas& canvas, const PrintPanelArea& area, const PrintMapSize& size,
                        const ElectrodeMatrix& matrix, const TraceSelection& traces);

// How the cells are written.
struct PrintMapCells {
  const MapBuf& Map;
  const VelBuf& Vel;
  bool PlotArrows = false;  // the velocities instead of the values
  bool ShowMapDigits = false;
  int32_t DigitType = 0;
  NumberFormat Format;
  MapKind Kind = MapKind::Time;  // the kind the map was computed as
};

// The text a cell is printed with: its velocity, or its integer value by DigitType as the screen
// writes it; empty for a cell without one. The page carries no real values: an amplitude, slope
// or velocity map prints no numbers without arrows, whatever integer an expanded cell kept from
// an earlier map.
std::string PrintCellText(const PrintMapCells& cells, int col, int row);

// Every cell: a cross where no electrode lies, otherwise its text when digits are shown.
void PrintMap(Canvas& canvas, const PrintPanelArea& area, const PrintMapSize& size,
              const ElectrodeMatrix& matrix, const PrintMapCells& cells);

// Where isochrones are drawn: every IsochroneWidth, over the squares whose corners lie in the map
// window. Values are relative to refTime (a time map's reference time, 0 for other kinds).
struct PrintIsoLevels {
  int32_t IsochroneWidth = 0;
  int32_t MapBegTime = 0;
  int32_t MapWinTime = 0;
  int32_t RefTime = 0;
};
// Lines 3 pixels wide, interpolated between the cell centres of each grid square.
void PrintIsoLines(Canvas& canvas, const PrintPanelArea& area, const PrintMapSize& size,
                   const ElectrodeMatrix& matrix, const MapBuf& map, const PrintIsoLevels& levels);

}  // namespace velmora
