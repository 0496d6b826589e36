/*
 * Draws one propagating wave as a colour map over the electrode grid and measures how far it
 * reaches. LoadMapBuf first copies the wave's times into a MapBuf; painting, statistics and the
 * placing of the traces then read that buffer, not the wave tables. DisplayWave sets up the
 * geometry and lays the parts over each other, with the cells at the bottom. CalcWaveStats serves
 * both the statistics line and AutomaticPositionElectrograms.
 */
#include "maps/WaveMap.h"

#include <algorithm>
#include <limits>
#include <string>

#include "electrograms/ElgLayout.h"
#include "maps/CellGeometry.h"
#include "maps/Isochrones.h"
#include "maps/MapCellPainter.h"
#include "maps/MapColors.h"
#include "maps/Velocities.h"

namespace velmora {
namespace {

// The grid positions that have map cells.
int WaveCols(const ElectrodeMatrix& matrix) {
  // A matrix larger than the buffer is cut to MapBufSize, and a negative count becomes 0, so that
  // the loops over it do not run.
  return std::clamp(matrix.NrMatrixCols, 0, MapBufSize);
}
int WaveRows(const ElectrodeMatrix& matrix) {
  return std::clamp(matrix.NrMatrixRows, 0, MapBufSize);
}

// Painting and statistics share this test, so an excluded site is neither coloured nor counted in
// the area.
bool HoldsValue(int32_t v) {
  return v != NoValue && v != ExcludedValue;
}

void PaintWaveCells(DrawingLayer& dsp, const MapSources& sources, MapKind mapKind, const MapTables& tables) {
  const MapSettings& settings = tables.Settings;
  for (int col = 1; col <= WaveCols(sources.Matrix); ++col) {
    for (int row = 1; row <= WaveRows(sources.Matrix); ++row) {
      const int32_t v = tables.Map.Cell(col, row).Value;
      if (!HoldsValue(v)) continue;
      const GridCell g = CalcGridCell(tables.Geometry, col, row);
      FillCell(dsp, tables.Geometry, settings, g.X0, g.Y0, MapColor(CalcColorIndex(v, mapKind, settings)));
      if (settings.ShowMapDigits) {
        DrawCellDigits(dsp, tables.Geometry, settings, sources.Format, g.X0, g.Y0, v, v, false);
      }
    }
  }
}

}  // namespace

void LoadMapBuf(const WaveTables& tables, const ElectrodeMatrix& matrix, int n, bool localTimes,
                MapBuf& map) {
  map.Cells.fill(MapCell{});
  // Starts above WaveSentinel, so the first time below that replaces it. With times 120, 135 and
  // 150 it ends at 120 and the local times become 0, 15 and 30.
  int32_t earliest = 64999;
  for (int col = 1; col <= WaveCols(matrix); ++col) {
    for (int row = 1; row <= WaveRows(matrix); ++row) {
      const int32_t e = EleAtGrid(matrix, col, row);
      if (e == NoValue) continue;
      const int32_t v = tables.WaveTime(e, n);
      map.Cell(col, row).Value = v;
      if (v != NoValue) earliest = std::min(earliest, v);
    }
  }
  if (!localTimes) return;
  for (MapCell& cell : map.Cells) {
    // A site outside the wave keeps NoValue; subtracting from it would turn the marker into an
    // ordinary-looking time.
    if (cell.Value != NoValue) cell.Value -= earliest;
  }
}

void CalcWaveStats(const MapBuf& map, const ElectrodeMatrix& matrix, WaveStats& stats) {
  // The minima start at the largest int and the maxima at 0, so the first site sets all four.
  // Sites in columns 3 to 8 give XSize 6 and CenterCol 5, the half being dropped.
  int minCol = std::numeric_limits<int>::max(), maxCol = 0;
  int minRow = std::numeric_limits<int>::max(), maxRow = 0;
  stats.NrSites = 0;
  for (int col = 1; col <= WaveCols(matrix); ++col) {
    for (int row = 1; row <= WaveRows(matrix); ++row) {
      if (!HoldsValue(map.Cell(col, row).Value)) continue;
      ++stats.NrSites;
      minCol = std::min(minCol, col);
      maxCol = std::max(maxCol, col);
      minRow = std::min(minRow, row);
      maxRow = std::max(maxRow, row);
    }
  }
  // Without this exit the untouched minima would give negative sizes and a centre far off the
  // grid.
  if (stats.NrSites == 0) {
    stats.XSize = 0;
    stats.YSize = 0;
    return;
  }
  stats.XSize = maxCol - minCol + 1;
  stats.YSize = maxRow - minRow + 1;
  stats.CenterCol = (minCol + maxCol) / 2;
  stats.CenterRow = (minRow + maxRow) / 2;
}

void DisplayWaveStats(DrawingLayer& dsp, const MapBuf& map, const ElectrodeMatrix& matrix,
                      const NumberFormat& format, WaveStats& stats) {
  CalcWaveStats(map, matrix, stats);
  if (stats.NrSites <= 0) return;
  // The spacing turns counts into mm: at 2 mm, 12 sites cover 48 mm2. The area counts sites, so
  // gaps inside the bounding box add nothing to it.
  const double d = matrix.EleDistance;
  auto mm = [&](double value) { return FormatFixed(value, 1, true, format); };
  const std::string texts[] = {
      "Area = " + std::to_string(stats.NrSites) + " (" + mm(stats.NrSites * d * d) + " mm2)",
      "X-size = " + std::to_string(stats.XSize) + " (" + mm(stats.XSize * d) + " mm)",
      "Y-size = " + std::to_string(stats.YSize) + " (" + mm(stats.YSize * d) + " mm)",
  };
  // Each text at its place, or further right when the one before it runs longer.
  constexpr int Places[] = {4, 140, 280};
  constexpr int Gap = 8;
  Canvas* measure = dsp.CanvasA() != nullptr ? dsp.CanvasA() : dsp.CanvasB();
  dsp.DspBrushStyle(BrushStyle::Solid);
  dsp.DspBrushColor(clWhite);
  int x = 0;
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    // A first text 150 px wide ends at 154, so the second starts at 162 instead of 140.
    x = std::max(Places[i], x);
    dsp.DspTextOut(x, 4, texts[i], clBlack);
    x += (measure != nullptr ? measure->TextWidth(texts[i]) : 0) + Gap;
  }
}

void DisplayWave(DrawingLayer& dsp, const MapSources& sources, const WavePaint& paint, const MapSteps& steps,
                 MapTables& tables, WaveStats& stats) {
  const ElectrodeMatrix& matrix = sources.Matrix;
  if (matrix.NrMatrixCols < 1 || matrix.NrMatrixRows < 1) return;
  dsp.DspResetTools();
  // Set ahead of the calls that receive the geometry; the 20 px hold the statistics line, whose
  // text is drawn at y 4.
  tables.Geometry.MapY0 = paint.WaveStatsShown ? 20 : 0;
  const PaintBoxSize box = TargetPaintBox(dsp);
  SetMapGeometry(box.Width, box.Height, matrix, tables.Geometry);
  ClearMap(dsp, tables.Geometry);
  PaintWaveCells(dsp, sources, paint.MapKind, tables);
  if (tables.Settings.ShowMapGrid) DrawMapGrid(dsp, tables.Geometry, matrix);
  if (tables.Settings.PlotIsochrones) {
    // A wave spans the recording rather than a display's window: its isochrones cover all of it.
    DrawIsochrones(dsp, tables.Map, matrix, tables.Geometry, tables.Settings.IsochroneWidth, 0,
                   std::numeric_limits<int32_t>::max(), 0);
  }
  if (paint.Displays.TileOn) {
    OutlineShownElectrodes(dsp, tables.Geometry, matrix, sources.Traces, paint.Displays.MapOnA,
                           paint.Displays.MapOnB);
  }
  if (paint.WaveStatsShown) DisplayWaveStats(dsp, tables.Map, matrix, sources.Format, stats);
  if (tables.Settings.PlotArrows) {
    // Arrows and marks are both drawn from tables.Vel, so it must be filled from this map first.
    CalcVelocities(tables.Map, matrix, tables.Geometry, tables.Settings, tables.Vel);
    DrawVelocityArrows(dsp, matrix, tables.Vel);
    DrawVelocityMarks(dsp, matrix, tables.Geometry, tables.Vel);
  }
  if (tables.Settings.ShowMapStats && steps.CalcMapStats) steps.CalcMapStats(tables.Map);
}

void AutomaticPositionElectrograms(const MapBuf& map, const ElectrodeMatrix& matrix, bool tileOn,
                                   TraceSelection& traces, WaveStats& stats) {
  CalcWaveStats(map, matrix, stats);
  if (!tileOn) return;
  int col = stats.CenterCol;
  int row = stats.CenterRow;
  // Half the traces go before the centre: 8 traces around column 10 start at column 6. Around
  // column 3 the start would be -1 and is held at 1 below.
  if (traces.EleArrangement == EleArrangement::Horizontal) col -= traces.NrTraces / 2;
  if (traces.EleArrangement == EleArrangement::Vertical) row -= traces.NrTraces / 2;
  col = std::max(col, 1);
  row = std::max(row, 1);
  // The horizontal and vertical arrangements start from the grid position, the others from the
  // electrode: both move, so the traces run through the wave whichever arrangement is chosen.
  traces.CurCol = col;
  traces.CurRow = row;
  const int32_t e = EleAtGrid(matrix, col, row);
  // An empty grid position keeps the former electrode, though CurCol and CurRow have moved.
  if (e != NoValue) traces.CurElectrode = e;
}

}  // namespace velmora
