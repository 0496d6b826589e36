/*
 * Computes an electrode map and paints it, cell by cell, on the display the drawing layer targets.
 * DrawMap takes the layout size from the target canvas, lets ComputeDisplayMap fill the tables
 * behind MapTables, then paints from those same tables. Settings is read and written on the way:
 * the colour base a computation yields is stored there before the cells are coloured. Velocities
 * are derived from activation times, so a map of another kind may need a second computation.
 */
#include "maps/MapPainter.h"

#include <optional>

#include "maps/CellGeometry.h"
#include "maps/Isochrones.h"
#include "maps/MapCellPainter.h"
#include "maps/MapColors.h"
#include "maps/Velocities.h"

namespace velmora {
namespace {

void PaintCells(DrawingLayer& dsp, const MapSources& sources, MapKind mapKind, const MapTables& tables) {
  const MapSettings& settings = tables.Settings;
  const bool isReal = IsRealKind(mapKind);
  for (int e = 1; e <= MaxChannels; ++e) {
    if (!HasMapCell(sources.Matrix, e)) continue;
    const MapCell& cell = tables.Map.Cell(sources.Matrix.MatrixCol[e], sources.Matrix.MatrixRow[e]);
    double d = 0;
    if (mapKind == MapKind::Amplitude) d = cell.Amplitude;
    if (mapKind == MapKind::Slope) d = cell.Slope;
    if (mapKind == MapKind::Velocity) d = cell.Velocity;
    // Real kinds are rounded first, so the test for missing values and the colour band use the
    // rounded number, while the digits also receive the unrounded one.
    const int32_t v = isReal ? Round(d) : cell.Value;
    if (v == NoValue || v == ExcludedValue) continue;
    const GridCell g =
        CalcGridCell(tables.Geometry, sources.Matrix.MatrixCol[e], sources.Matrix.MatrixRow[e]);
    // For a time map with IsochroneWidth 10, NrColors 10 and ColorBase 23 the bands start at 20,
    // so value 57 gives 37 / 10 + 1 = 4, light green.
    FillCell(dsp, tables.Geometry, settings, g.X0, g.Y0, MapColor(CalcColorIndex(v, mapKind, settings)));
    FontStyle style;
    // Set for every painted cell, so the italics of an expanded cell do not carry over to the next
    // one.
    style.Italic = cell.Expanded;
    dsp.DspFontStyle(style);
    if (settings.ShowMapDigits) {
      DrawCellDigits(dsp, tables.Geometry, settings, sources.Format, g.X0, g.Y0, v, d, isReal);
    }
  }
}

// CalcMap and, when switched on, the expansion of its cells.
std::optional<TimeMapTotals> ComputeMap(const MapSources& sources, const MapInput& input,
                                        const MapSteps& steps, MapTables& tables, MapBuf& map) {
  const auto totals = CalcMap(sources.Marks, tables.Index, sources.Matrix, tables.Vel, input, map);
  // The expansion changes the map in place, so velocities calculated from a time map also use its
  // estimated cells.
  if (tables.Settings.ExpandMap && steps.ExpandMapCells) steps.ExpandMapCells(map);
  if (steps.MapComputed) steps.MapComputed(map);
  return totals;
}

// Velocities are the propagation of activation times: over a map of another kind they come from
// the time map of the same window, computed aside. It is not the map drawn, so the colour base
// and the count of the last time map stay.
void CalcVelocitiesOfWindow(const MapSources& sources, const MapInput& input, const MapSteps& steps,
                            MapTables& tables) {
  MapInput timeInput = input;
  timeInput.MapKind = MapKind::Time;
  MapBuf times;
  ComputeMap(sources, timeInput, steps, tables, times);
  CalcVelocities(times, sources.Matrix, tables.Geometry, tables.Settings, tables.Vel);
}

}  // namespace

PaintBoxSize TargetPaintBox(const DrawingLayer& dsp) {
  const Canvas* target = nullptr;
  if (dsp.DrawToA) target = dsp.CanvasA();
  if (dsp.DrawToB) target = dsp.CanvasB();
  if (target == nullptr) return {};
  return {target->Width(), target->Height()};
}

void ComputeDisplayMap(const MapSources& sources, const MapInput& input, const MapSteps& steps, int32_t width,
                       int32_t height, MapTables& tables) {
  MapSettings& settings = tables.Settings;
  // Layout and mark index come before any computation: CalcVelocities takes the geometry and
  // CalcMap the index.
  SetMapGeometry(width, height, sources.Matrix, tables.Geometry);
  tables.Index.Build(sources.Marks);
  // The velocity map shows VelBuf, so its velocities come before its cells.
  const bool velocities = settings.PlotArrows || input.MapKind == MapKind::Velocity;
  if (velocities && input.MapKind != MapKind::Time) CalcVelocitiesOfWindow(sources, input, steps, tables);
  // PaintCells reads ColorBase through the same Settings, so it must be stored before painting or
  // the bands would start at the origin of an earlier time map.
  if (const auto totals = ComputeMap(sources, input, steps, tables, tables.Map)) {
    settings.ColorBase = totals->ColorBase;
    settings.MapCount = totals->MapCount;
  }
  // A time map is its own source of velocities, so they follow it: Time with arrows computes one
  // map, Amplitude with arrows two.
  if (velocities && input.MapKind == MapKind::Time) {
    CalcVelocities(tables.Map, sources.Matrix, tables.Geometry, settings, tables.Vel);
  }
}

void DrawMap(DrawingLayer& dsp, const MapSources& sources, const MapInput& input, const MapDisplays& displays,
             const MapSteps& steps, MapTables& tables) {
  if (sources.Matrix.NrMatrixCols < 1 || sources.Matrix.NrMatrixRows < 1) return;
  const MapSettings& settings = tables.Settings;
  dsp.DspResetTools();
  const PaintBoxSize box = TargetPaintBox(dsp);
  ComputeDisplayMap(sources, input, steps, box.Width, box.Height, tables);
  // The clearing uses the geometry just laid out. From here on later layers lie over earlier ones,
  // so filled cells painted any later would cover the grid, outlines, isochrones and arrows.
  ClearMap(dsp, tables.Geometry);
  PaintCells(dsp, sources, input.MapKind, tables);
  if (settings.ShowMapGrid) DrawMapGrid(dsp, tables.Geometry, sources.Matrix);
  if (displays.TileOn) {
    OutlineShownElectrodes(dsp, tables.Geometry, sources.Matrix, sources.Traces, displays.MapOnA,
                           displays.MapOnB);
  }
  if (settings.PlotIsochrones) {
    DrawIsochrones(dsp, tables.Map, sources.Matrix, tables.Geometry, settings.IsochroneWidth,
                   input.MapBegTime, input.MapWinTime, input.MapKind == MapKind::Time ? input.RefTime : 0);
  }
  if (settings.PlotArrows) {
    DrawVelocityArrows(dsp, sources.Matrix, tables.Vel);
    DrawVelocityMarks(dsp, sources.Matrix, tables.Geometry, tables.Vel);
  }
  if (settings.ShowMapStats && steps.CalcMapStats) steps.CalcMapStats(tables.Map);
}

}  // namespace velmora
