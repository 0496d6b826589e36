/*
 * Redraws the displays and handles the controls that change their layout, kind, amplification or
 * electrode arrangement. An update focuses one display, copies its window or map kind into the
 * shared display state, and draws from there, so the shared fields keep the values of the view
 * drawn last. DrawDisplay then picks the blank, map, electrogram or wave-map view. When both
 * displays would show an identical map, display A's update paints it on both and display B's only
 * refreshes its surroundings. Commands change the state first and redraw last.
 */
#include <algorithm>
#include <limits>
#include <optional>

#include "electrograms/ElgPainter.h"
#include "mainwindow/Captions.h"
#include "mainwindow/DetectorCommands.h"
#include "mainwindow/DisplayCommands.h"
#include "mainwindow/MiniMapCommands.h"
#include "mainwindow/Panels.h"
#include "mainwindow/Refresh.h"
#include "mainwindow/ValuePrompt.h"
#include "mainwindow/WaveformCommands.h"
#include "maps/ConnectionPainter.h"
#include "maps/MapColors.h"
#include "maps/MapPainter.h"

namespace velmora {
namespace {

// The whole paint box white, outline included.
void ClearToWhite(DrawingLayer& dsp, const PanelState& panels) {
  dsp.DspResetTools();
  dsp.DspPenColor(clWhite);
  dsp.DspRectangle(0, 0, PaintWidth(panels), PaintHeight(panels));
  // Black is put back so that later drawing does not start with a white pen.
  dsp.DspPenColor(clBlack);
}

}  // namespace

void DisplayCommands::UpdateDisplay() {
  UpdateStatusBar(ws_);
  UpdateHints(ws_);
  UpdateChecks(ws_);
  // Two displays showing the same map: it is computed once, and painted on both by A's update.
  if (SameMapOnBoth()) {
    // Display A has to go first, since its update paints the map that display B then keeps. B
    // still gets its own update for its focus, title bar and caption.
    UpdateOneDisplay(DisplayId::A, MapShare::AlsoOnB);
    UpdateOneDisplay(DisplayId::B, MapShare::KeptFromA);
    return;
  }
  UpdateDisplayA();
  if (ws_.Display.TileOn) UpdateDisplayB();
}

// Compares what DrawMapView takes from the single display (map kind, mark type and window) and the
// canvas sizes. If the map comes to depend on another setting of a single display, it must be
// compared here too, or B would show A's map.
bool DisplayCommands::SameMapOnBoth() const {
  const DisplayState& d = ws_.Display;
  const Display& a = d.A();
  const Display& b = d.B();
  const Canvas* canvasA = ws_.Dsp.CanvasA();
  const Canvas* canvasB = ws_.Dsp.CanvasB();
  return d.TileOn && a.Kind == DisplayKind::Map && b.Kind == DisplayKind::Map && a.Map == b.Map &&
         a.MarkType == b.MarkType && a.BegTime == b.BegTime && a.WinTime == b.WinTime && canvasA != nullptr &&
         canvasB != nullptr && canvasA->Width() == canvasB->Width() && canvasA->Height() == canvasB->Height();
}

void DisplayCommands::UpdateDisplayA() {
  UpdateOneDisplay(DisplayId::A);
}

void DisplayCommands::UpdateDisplayB() {
  UpdateOneDisplay(DisplayId::B);
}

void DisplayCommands::UpdateDisplayOf(DisplayId id) {
  id == DisplayId::A ? UpdateDisplayA() : UpdateDisplayB();
}

// Display B differs from display A only in its state; its electrograms are always the plain view.
void DisplayCommands::UpdateOneDisplay(DisplayId id, MapShare share) {
  DisplayState& d = ws_.Display;
  // Focus moves first, because the title bars, check marks and drawing that follow work on the
  // display in focus.
  FocusDisplay(ws_, id);
  SetTitleBars(ws_);
  UpdateChecks(ws_);
  ws_.Dsp.DspPenMode(PenMode::Copy);
  const Display& shown = d.Of(id);
  if (shown.Kind == DisplayKind::Electrograms) {
    // Commands such as MakeConnections read this shared window later. With two electrogram
    // displays tiled, B is drawn last in a full update, so B's window is the one that remains.
    d.BegTime = shown.BegTime;
    d.WinTime = shown.WinTime;
  } else {
    // Wave maps keep the window of the map drawn last.
    if (shown.Kind == DisplayKind::Map) {
      d.MapBegTime = shown.BegTime;
      d.MapWinTime = shown.WinTime;
    }
    // Set for wave maps as well. The electrogram view does not change it, so its label background
    // follows the map kind set last.
    d.MapKind = shown.Map;
  }
  DrawDisplay(id, share);
  DisplayCaption(ws_, id);
}

// Before a recording is loaded there is nothing to show, and without a grid there is no map or
// wave map: the display is blank rather than keeping the view drawn before.
void DisplayCommands::DrawDisplay(DisplayId id, MapShare share) {
  const DisplayKind kind = ws_.Display.Of(id).Kind;
  const bool hasGrid = ws_.Matrix.NrMatrixCols >= 1 && ws_.Matrix.NrMatrixRows >= 1;
  // Electrograms need only a loaded recording; both kinds of map also need a grid of at least one
  // column and one row.
  if (!ws_.Store.FileLoaded || (kind != DisplayKind::Electrograms && !hasGrid))
    return ClearToWhite(ws_.Dsp, ws_.Panels);
  if (kind == DisplayKind::Map) return DrawMapView(id, share);
  if (kind == DisplayKind::Electrograms) return DrawElectrogramView(id);
  if (waveMap_ != nullptr) return waveMap_->MapWave(id);
  ClearToWhite(ws_.Dsp, ws_.Panels);
}

void DisplayCommands::DrawElectrogramView(DisplayId id) {
  DisplayState& d = ws_.Display;
  if (id == DisplayId::A && d.ShowMiniMap) RepaintMiniMap(ws_);
  if (id == DisplayId::A && d.A().EleView == 2) return DrawWaveformView(ws_);
  // This object and the connection painter below are passed by address, so they must live until
  // the drawing call returns.
  const MapLabelBackground background(ws_.Map, ws_.Matrix, d.MapKind, ws_.Maps);
  ElgPaintInput in{ws_.Store, ws_.Matrix, ws_.Traces, ws_.Elg};
  in.Format = ws_.Format;
  in.BegTime = d.BegTime;
  in.WinTime = d.WinTime;
  in.Width = PanelWidth(ws_.Panels);
  in.Height = PanelHeight(ws_.Panels);
  in.TileOn = d.TileOn;
  in.RefTime = ws_.Marks.RefTime;
  in.Background = &background;
  in.Sweeps = &ws_.Sweeps;
  const ConnectionPainter connections(ws_.Connections, ws_.Store.SamplingF);
  in.Connections = &connections;
  if (id == DisplayId::A && d.A().EleView == 1) {
    // The layout is stored with the display because it describes the plot drawn last there, which
    // mouse positions are measured against.
    d.A().Elg = DrawAnalyseDisplay(ws_, in);
    return;
  }
  d.Of(id).Elg = DrawElectrograms(ws_.Dsp, in, ws_.Marks).Layout;
}

void DisplayCommands::DrawMapView(DisplayId id, MapShare share) {
  // Display A's update has already painted this map on B's canvas.
  if (share == MapShare::KeptFromA) return;
  const DisplayState& d = ws_.Display;
  const MapSources sources{ws_.Marks, ws_.Matrix, ws_.Traces, ws_.Format};
  const MapInput input{d.MapBegTime,           d.MapWinTime,          d.MapKind,
                       d.Of(id).MarkType,      ws_.Marks.RefTime,     ws_.Maps.ShowSWandSpikes,
                       ws_.Elg.LimitIntervals, ws_.Elg.MaxIntervalVal};
  const MapDisplays displays{d.TileOn, d.A().Kind == DisplayKind::Map, d.B().Kind == DisplayKind::Map};
  MapTables tables{ws_.Maps, ws_.Geometry, ws_.Map, ws_.Vel, ws_.MarkIndex};
  // For A with AlsoOnB the flag goes from false to true for this one drawing and back to false
  // after it. Left on, A's next drawing would land on B too. For B it is true throughout.
  ws_.Dsp.DrawToB = ws_.Dsp.DrawToB || share == MapShare::AlsoOnB;
  DrawMap(ws_.Dsp, sources, input, displays, ws_.MapUpdateSteps, tables);
  ws_.Dsp.DrawToB = id == DisplayId::B;
}

void DisplayCommands::SetClientSize(int width, int height, int timeBarHeight) {
  ws_.Panels.ClientWidth = width;
  ws_.Panels.ClientHeight = height;
  // A negative height counts as no scroll bar.
  ws_.Panels.TimeBarHeight = std::max(timeBarHeight, 0);
  SetPanels(ws_);
  SetTitleBars(ws_);
}

void DisplayCommands::SetPanelTile() {
  DisplayState& d = ws_.Display;
  PanelState& p = ws_.Panels;
  d.TileOn = !d.TileOn;
  // These flags all follow TileOn and are set before SetPanels lays the panels out.
  p.AFillsClient = !d.TileOn;
  p.BEnabled = d.TileOn;
  p.BVisible = d.TileOn;
  SetPanels(ws_);
  SetTitleBars(ws_);
  ws_.Menu.Item(MenuId::TileOnOff).Caption = d.TileOn ? "Tile off" : "Tile on";
  UpdateDisplay();
}

void DisplayCommands::SetTileType(bool rectangle) {
  // The grid and the panels each keep their own copy of the tiling type, so both change here.
  ws_.Matrix.WideMatrix = rectangle;
  ws_.Panels.TileTypeRectangle = rectangle;
  SetPanels(ws_);
  SetTitleBars(ws_);
  UpdateDisplay();
}

void DisplayCommands::TitleBarClick(DisplayId id, TitleControl control) {
  Display& shown = ws_.Display.Of(id);
  // PressedKind changes with Kind so that the pressed button matches the view; only this display
  // is redrawn.
  auto setKind = [&](DisplayKind kind) {
    shown.Kind = kind;
    shown.Bar.PressedKind = kind;
    UpdateDisplayOf(id);
  };
  switch (control) {
    case TitleControl::Tile:
      SetPanelTile();
      break;
    case TitleControl::Map:
      setKind(DisplayKind::Map);
      break;
    case TitleControl::Ele:
      setKind(DisplayKind::Electrograms);
      break;
    case TitleControl::Wav:
      setKind(DisplayKind::WaveMap);
      break;
    case TitleControl::IncAmplf:
      // The amplification belongs to the recording and not to one display, so both are redrawn.
      // From 0.01 one step up gives 0.02, and one step down returns to 0.01.
      ws_.Store.Amplification *= 2;
      UpdateDisplay();
      break;
    case TitleControl::DecAmplf:
      ws_.Store.Amplification /= 2;
      UpdateDisplay();
      break;
    case TitleControl::Prev:
      StepWindow(id, -1);
      break;
    case TitleControl::Next:
      StepWindow(id, 1);
      break;
    case TitleControl::Beg:
      BeginTimePrompt(id, true);
      break;
    case TitleControl::Win:
      WindowTimePrompt(id, true);
      break;
    case TitleControl::IncWave:
      // The wave number stays between 1 and NrWaves when stepping; with no waves it remains 1.
      if (shown.WaveNr < ws_.Waves.NrWaves) ++shown.WaveNr;
      UpdateDisplay();
      break;
    case TitleControl::DecWave:
      shown.WaveNr = std::max(shown.WaveNr - 1, 1);
      UpdateDisplay();
      break;
  }
}

void DisplayCommands::ComboBoxChange(DisplayId id, int index) {
  TraceSelection& t = ws_.Traces;
  using enum EleArrangement;
  // The items in their order; "Bipolar" (nothing) keeps the arrangement. Display B has the first four.
  static constexpr std::optional<EleArrangement> items[] = {Horizontal, Vertical,     Sequential,
                                                            Free,       std::nullopt, Opposite};
  // Display A accepts 0 to 5 and display B 0 to 3. On A, index 4 turns Bipolar on and keeps the
  // arrangement, while index 5 turns it off and selects Opposite.
  if (index < 0 || index >= (id == DisplayId::A ? 6 : 4)) return;
  const std::optional<EleArrangement> chosen = items[index];
  // Display B has no bipolar item, so its choice leaves the flag alone.
  if (id == DisplayId::A) t.Bipolar = !chosen;
  if (chosen) t.EleArrangement = *chosen;
  ws_.Display.Of(id).Bar.ComboIndex = index;
  // Tests the arrangement now in force, so choosing Free again, or Bipolar while Free is set, also
  // empties the list.
  if (t.EleArrangement == Free) {
    t.NrFree = 0;
    t.FreeList.fill(NoValue);
  }
  UpdateDisplay();
}

}  // namespace velmora
