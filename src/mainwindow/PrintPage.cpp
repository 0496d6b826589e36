#include "mainwindow/PrintPage.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "mainwindow/WaveformCommands.h"
#include "maps/MapPainter.h"
#include "output/PrintEleMapPanel.h"
#include "output/PrintElgPanel.h"
#include "output/PrintMapPanel.h"
#include "recording/Files.h"

namespace velmora {
namespace {

PrintedView ViewOf(const Display& d) {
  switch (d.Kind) {
    case DisplayKind::Map:
      return PrintedView::Map;
    case DisplayKind::WaveMap:
      return PrintedView::WaveMap;
    default:
      return PrintedView::Electrograms;
  }
}

// The isochrone levels of a printed map, as the screen draws them: an activation map's within its
// window (time maps relative to the reference); a wave spans the recording, so its isochrones
// cover all of it.
PrintIsoLevels IsoLevelsOf(const Workspace& ws, const Display& d) {
  if (d.Kind == DisplayKind::WaveMap)
    return {ws.Maps.IsochroneWidth, 0, std::numeric_limits<int32_t>::max(), 0};
  // Only a time map is shifted by the reference time; other map kinds use 0.
  const int32_t ref = d.Map == MapKind::Time ? ws.Marks.RefTime : 0;
  return {ws.Maps.IsochroneWidth, d.BegTime, d.WinTime, ref};
}

// The map tables as the display's map, computed afresh; aside from the screen's geometry and
// colour base, which the next display update relies on.
void ComputePrintedMap(Workspace& ws, const Display& d, MapKind kind) {
  if (d.Kind == DisplayKind::WaveMap) {
    // The table may still hold another display's map, so it is blanked before the wave is loaded.
    // Without a LoadMapBuf step the cells stay at their defaults.
    for (MapCell& cell : ws.Map.Cells)
      cell = MapCell{};
    if (ws.Printing.Steps.LoadMapBuf) ws.Printing.Steps.LoadMapBuf(d.WaveNr, ws.Map);
    return;
  }
  const MapSources sources{ws.Marks, ws.Matrix, ws.Traces, ws.Format};
  const MapInput input{d.BegTime,
                       d.WinTime,
                       kind,
                       d.MarkType,
                       ws.Marks.RefTime,
                       ws.Maps.ShowSWandSpikes,
                       ws.Elg.LimitIntervals,
                       ws.Elg.MaxIntervalVal};
  // DrawMap gets a copy of the settings and a fresh geometry, so whatever it changes in them is
  // dropped on return. The map, velocity and mark index tables are the workspace's own and keep
  // the result.
  MapSettings settings = ws.Maps;
  MapGeometry geometry;
  MapTables tables{settings, geometry, ws.Map, ws.Vel, ws.MarkIndex};
  DrawingLayer nowhere;  // computes without painting
  DrawMap(nowhere, sources, input, MapDisplays{}, ws.MapUpdateSteps, tables);
}

void PrintMapPanel(Workspace& ws, Canvas& page, const PrintLayout& layout, const PrintPanelArea& area,
                   const Display& d) {
  const PrintMapSize size = CalcPrintMapSize(area, ws.Matrix);
  if (size.PrintCell < 1) return;
  PrintMapOutLine(page, area, size);
  if (layout.PrintBoth) PrintChannelsOnMap(page, area, size, ws.Matrix, ws.Traces);
  const MapKind kind = d.Kind == DisplayKind::WaveMap ? MapKind::Time : d.Map;
  ComputePrintedMap(ws, d, kind);
  const PrintMapCells cells{ws.Map,    ws.Vel, ws.Maps.PlotArrows, ws.Maps.ShowMapDigits, ws.Maps.DigitType,
                            ws.Format, kind};
  PrintMap(page, area, size, ws.Matrix, cells);
  if (ws.Maps.PlotIsochrones) PrintIsoLines(page, area, size, ws.Matrix, ws.Map, IsoLevelsOf(ws, d));
  if (ws.Waves.WaveStatsShown) {
    const PrintWaveStatistics stats =
        ws.Printing.Steps.WaveStatistics ? ws.Printing.Steps.WaveStatistics() : PrintWaveStatistics{};
    PrintStatisticsBar(page, layout, stats, ws.Matrix.EleDistance, ws.Format);
  }
}

// Collects the connections through the installed step, or uses an empty list when none is set,
// then sizes the plot from the same input that the grid and the traces are drawn from.
void PrintElgPanel(Workspace& ws, Canvas& page, const PrintPanelArea& area, const Display& d) {
  const std::vector<PrintedConnection> connections =
      ws.Printing.Steps.Connections ? ws.Printing.Steps.Connections() : std::vector<PrintedConnection>{};
  const PrintElgInput in{ws.Store,  ws.Matrix, ws.Traces,
                         ws.Elg,    ws.Marks,  connections,
                         d.BegTime, d.WinTime, ws.Print.PrintOnlyMarks};
  const PrintElgSize size = CalcPrintElgSize(area, in);
  PrintElgGrid(page, area, size, in);
  PrintElectrograms(page, area, size, in);
}

// Display A's waveform view: one small waveform per grid cell, aligned on the time map when asked.
void PrintWaveformPanel(Workspace& ws, Canvas& page, const PrintPanelArea& area, const Display& d) {
  // Set from the display's window first, because CalcEleMap sizes the cells with this length.
  ws.Waveform.WaveSignalLength = d.WinTime;
  if (ws.Waveform.WaveMarkAlign) CalcAlignTimes(ws, d.BegTime, d.WinTime);
  const PrintEleMapSize size = CalcEleMap(area, ws.Matrix, ws.Waveform.WaveSignalLength);
  // Either side below one pixel is enough to leave the panel empty.
  if (size.EleCellW < 1 || size.EleCellH < 1) return;
  PrintEleMapGrid2(page, area, size, ws.Maps.ShowMapGrid);
  const PrintEleMapInput in{ws.Store,
                            ws.Matrix,
                            ws.Waveform,
                            ws.Map,
                            ws.Maps.ShowMapGrid,
                            d.BegTime,
                            d.WinTime,
                            ws.Print.PrintOnlyMarks};
  PrintEleMap(page, area, size, in);
}

void PrintDisplayPanel(Workspace& ws, Canvas& page, const PrintLayout& layout, const PrintPanelArea& area,
                       const Display& d, bool waveforms) {
  // Both map kinds leave here, so the waveform flag matters only for a display of kind
  // Electrograms.
  if (d.Kind != DisplayKind::Electrograms) return PrintMapPanel(ws, page, layout, area, d);
  if (waveforms) return PrintWaveformPanel(ws, page, area, d);
  PrintElgPanel(ws, page, area, d);
}

// Whether the waves of a mark type are grouped with a difference that follows the rhythm.
bool AutoWaveDiffOf(const Workspace& ws, MarkType type) {
  const int t = TypeCode(type);
  return t >= 1 && t <= 3 && ws.Waves.AutoWaveDiff[t];
}

// The time difference of the waves of a mark type: the typed one, or the one the last calculation
// derived from the rhythm.
int32_t WaveDiffOf(const Workspace& ws, MarkType type) {
  const int t = TypeCode(type);
  if (AutoWaveDiffOf(ws, type)) return ws.Waves.UsedAutoWaveDiff ? ws.Waves.UsedWaveDiff : 0;
  return t >= 1 && t <= 3 ? ws.Waves.WaveDiff[t] : 0;
}

PrintStatusTexts StatusTexts(const Workspace& ws, bool waveMapOnA) {
  PrintStatusTexts t;
  t.MapDescription = ws.Printing.MapDescription;
  t.RecordingName =
      FileNamePart(ws.Store.InputKind == InputKind::NIText ? ws.Store.NIFileName : ws.Store.ElgFileName);
  t.MatrixName = FileNamePart(ws.Store.MatrixFileName);
  t.MapBegTime = ws.Display.MapBegTime;
  t.EndTime = ws.Display.A().BegTime + ws.Display.A().WinTime;
  t.RefTime = ws.Marks.RefTime;
  t.SigLength = ws.Store.SigLength;
  t.IsochroneWidth = ws.Maps.IsochroneWidth;
  t.Amplification = ws.Store.Amplification;
  if (waveMapOnA) {
    t.TimDiff = WaveDiffOf(ws, ws.Display.Mouse().MarkType);
    t.TimDiffAutomatic = AutoWaveDiffOf(ws, ws.Display.Mouse().MarkType);
  }
  return t;
}

}  // namespace

void PrintOnePage(Workspace& ws, Canvas& page) {
  PrintState& p = ws.Printing;
  const PrintLayout layout = CalcPrintPage(p.Panel, ws.Waves.WaveStatsShown, page.Width(), page.Height());
  const Display& a = ws.Display.A();
  const Display& b = ws.Display.B();
  bool waveMapOnA = false;
  if (p.Panel != PrintPanel::B) {
    PrintWinBar(page, layout, layout.BarAY, a.Bar.Caption);
    // The time difference is the one of the active display's mark type, which "change Wave
    // Difference" edits.
    p.MapDescription = FillCaptionA(ViewOf(a), a.Map, a.WaveNr, WaveDiffOf(ws, ws.Display.Mouse().MarkType),
                                    p.MapDescription);
    PrintDisplayPanel(ws, page, layout, PanelAreaA(layout), a, a.EleView == 2);
    waveMapOnA = a.Kind == DisplayKind::WaveMap;
  }
  if (p.Panel != PrintPanel::A) {
    PrintWinBar(page, layout, layout.BarBY, b.Bar.Caption);
    PrintDisplayPanel(ws, page, layout, PanelAreaB(layout), b, false);
  }
  PrintStatusBar(page, layout, StatusTexts(ws, waveMapOnA), ws.Format);
  PrintTitleBar(page, layout, p.PrintTitle);
}

}  // namespace velmora
