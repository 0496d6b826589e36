#include <algorithm>
#include <limits>

#include "electrograms/ElgPainter.h"
#include "mainwindow/Captions.h"
#include "mainwindow/MainF.h"
#include "mainwindow/Panels.h"
#include "mainwindow/Refresh.h"
#include "mainwindow/ValuePrompt.h"
#include "maps/MapColors.h"
#include "maps/MapPainter.h"

namespace velmora {
namespace {

// The whole paint box white, outline included.
void ClearToWhite(DrawingLayer& dsp, const PanelState& panels) {
  dsp.DspResetTools();
  dsp.DspPenColor(clWhite);
  dsp.DspRectangle(0, 0, PaintWidth(panels), PaintHeight(panels));
  dsp.DspPenColor(clBlack);
}

}  // namespace

void MainF::UpdateDisplay() {
  UpdateStatusBar(ws_);
  UpdateHints(ws_);
  UpdateChecks(ws_);
  UpdateDisplayA();
  if (ws_.Display.TileOn) UpdateDisplayB();
}

void MainF::UpdateDisplayA() {
  UpdateOneDisplay(DisplayId::A);
}

void MainF::UpdateDisplayB() {
  UpdateOneDisplay(DisplayId::B);
}

void MainF::UpdateDisplayOf(DisplayId id) {
  id == DisplayId::A ? UpdateDisplayA() : UpdateDisplayB();
}

// Display B differs from display A only in its state; its electrograms are always the plain view.
void MainF::UpdateOneDisplay(DisplayId id) {
  DisplayState& d = ws_.Display;
  FocusDisplay(ws_, id);
  SetTitleBars(ws_);
  UpdateChecks(ws_);
  ws_.Dsp.DspPenMode(PenMode::Copy);
  const Display& shown = d.Of(id);
  if (shown.Kind == DisplayKind::Electrograms) {
    d.BegTime = shown.BegTime;
    d.WinTime = shown.WinTime;
  } else {
    // Wave maps keep the window of the map drawn last.
    if (shown.Kind == DisplayKind::Map) {
      d.MapBegTime = shown.BegTime;
      d.MapWinTime = shown.WinTime;
    }
    d.MapKind = shown.Map;
  }
  DrawDisplay(id);
  DisplayCaption(ws_, id);
}

// Electrograms and maps have their painters; the wave map's display is cleared white until its
// painter exists. Before a recording is loaded there is nothing to show, and without a grid there
// is no map: the display is blank rather than keeping the view drawn before.
void MainF::DrawDisplay(DisplayId id) {
  const DisplayKind kind = ws_.Display.Of(id).Kind;
  const bool hasGrid = ws_.Matrix.NrMatrixCols >= 1 && ws_.Matrix.NrMatrixRows >= 1;
  if (!ws_.Store.FileLoaded || (kind == DisplayKind::Map && !hasGrid))
    return ClearToWhite(ws_.Dsp, ws_.Panels);
  if (kind == DisplayKind::Map) return DrawMapView(id);
  if (kind == DisplayKind::Electrograms) return DrawElectrogramView(id);
  ClearToWhite(ws_.Dsp, ws_.Panels);
}

void MainF::DrawElectrogramView(DisplayId id) {
  DisplayState& d = ws_.Display;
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
  d.Of(id).Elg = DrawElectrograms(ws_.Dsp, in, ws_.Marks).Layout;
}

void MainF::DrawMapView(DisplayId id) {
  const DisplayState& d = ws_.Display;
  const MapSources sources{ws_.Marks, ws_.Matrix, ws_.Traces, ws_.Format};
  const MapInput input{d.MapBegTime,           d.MapWinTime,          d.MapKind,
                       d.Of(id).MarkType,      ws_.Marks.RefTime,     ws_.Maps.ShowSWandSpikes,
                       ws_.Elg.LimitIntervals, ws_.Elg.MaxIntervalVal};
  const MapDisplays displays{d.TileOn, d.A().Kind == DisplayKind::Map, d.B().Kind == DisplayKind::Map};
  MapTables tables{ws_.Maps, ws_.Geometry, ws_.Map, ws_.Vel, ws_.MarkIndex};
  DrawMap(ws_.Dsp, sources, input, displays, MapSteps{}, tables);
}

void MainF::SetPanelTile() {
  DisplayState& d = ws_.Display;
  PanelState& p = ws_.Panels;
  d.TileOn = !d.TileOn;
  p.AFillsClient = !d.TileOn;
  p.BEnabled = d.TileOn;
  p.BVisible = d.TileOn;
  SetPanels(ws_);
  SetTitleBars(ws_);
  ws_.Menu.Item(MenuId::TileOnOff).Caption = d.TileOn ? "Tile off" : "Tile on";
  UpdateDisplay();
}

void MainF::SetTileType(bool rectangle) {
  ws_.Matrix.WideMatrix = rectangle;
  ws_.Panels.TileTypeRectangle = rectangle;
  SetPanels(ws_);
  SetTitleBars(ws_);
  UpdateDisplay();
}

void MainF::TitleBarClick(DisplayId id, TitleControl control) {
  Guard([&] {
    Display& shown = ws_.Display.Of(id);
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
        if (shown.WaveNr < ws_.Waves.NrWaves) ++shown.WaveNr;
        UpdateDisplay();
        break;
      case TitleControl::DecWave:
        shown.WaveNr = std::max(shown.WaveNr - 1, 1);
        UpdateDisplay();
        break;
    }
  });
}

void MainF::ComboBoxChange(DisplayId id, int index) {
  Guard([&] {
    TraceSelection& t = ws_.Traces;
    if (id == DisplayId::A) {
      static constexpr int32_t codes[] = {1, 2, 0, 3, -1, 6};  // -1: "Bipolar" keeps the arrangement
      if (index < 0 || index > 5) return;
      t.Bipolar = codes[index] == -1;
      if (codes[index] >= 0) t.EleArrangement = codes[index];
    } else {
      static constexpr int32_t codes[] = {1, 2, 0, 3};
      if (index < 0 || index > 3) return;
      t.EleArrangement = codes[index];
    }
    ws_.Display.Of(id).Bar.ComboIndex = index;
    if (t.EleArrangement == 3) {
      t.NrFree = 0;
      t.FreeList.fill(NoValue);
    }
    UpdateDisplay();
  });
}

// Display A checks the mouse against the screen's size, display B against the main window's;
// display A follows the mouse only once a recording has been shown.
void MainF::PaintMouseMove(DisplayId id, int x, int y, int areaWidth, int areaHeight) {
  Guard([&] {
    DisplayState& d = ws_.Display;
    if (id == DisplayId::A && !d.TrackMouseA) return;
    if (x <= 0 || x >= areaWidth || y <= 0 || y >= areaHeight) return;
    Display& under = d.Of(id);
    under.MouseX = x;
    under.MouseY = y;
    d.UnderMouse = id;
    if (ws_.Store.FileLoaded) DisplayCaption(ws_, id);
  });
}

void MainF::StepWindow(DisplayId id, int direction) {
  Display& shown = ws_.Display.Of(id);
  int32_t& beg = shown.BegTime;
  const int32_t win = shown.WinTime;
  const int32_t before = beg;
  const int32_t length = ws_.Store.SigLength;
  if (direction > 0) {
    // 64 bits: begin and window may each be near the int32 limit.
    const int64_t next = int64_t{beg} + win;
    beg = std::max(next < length ? static_cast<int32_t>(next) : length - win, 0);
  } else {
    beg = std::max(0, beg - win);
  }
  if (beg == before) dialogs_.Beep();
  UpdateDisplay();
}

void MainF::StepAllWindows(int direction) {
  DisplayState& d = ws_.Display;
  const int32_t before = d.BegTimeAll;
  const int32_t length = ws_.Store.SigLength;
  if (direction > 0) {
    const int64_t next = int64_t{d.BegTimeAll} + d.StepIncrement;
    d.BegTimeAll = std::max(next < length ? static_cast<int32_t>(next) : length - d.StepIncrement, 0);
  } else {
    d.BegTimeAll = std::max(0, d.BegTimeAll - d.StepIncrement);
  }
  for (Display& one : d.Displays)
    one.BegTime = d.BegTimeAll;
  if (d.BegTimeAll == before) dialogs_.Beep();
  UpdateDisplay();
}

void MainF::BeginTimePromptAll() {
  DisplayState& d = ws_.Display;
  if (const auto value =
          PromptInteger(dialogs_, {"Begin Time All Displays", "Give new begin time:"}, d.BegTimeAll, 0)) {
    d.BegTimeAll = *value;
    for (Display& one : d.Displays)
      one.BegTime = *value;
  }
  UpdateDisplay();
}

// From the menu only that display is redrawn; from its "B" button, both.
void MainF::BeginTimePrompt(DisplayId id, bool fromButton) {
  Display& shown = ws_.Display.Of(id);
  const std::string title = id == DisplayId::A ? "Begin Time Display A" : "Begin Time Display B";
  if (const auto value = PromptInteger(dialogs_, {title, "Give new begin time:"}, shown.BegTime, 0))
    shown.BegTime = *value;
  if (fromButton) return UpdateDisplay();
  UpdateDisplayOf(id);
}

void MainF::WindowTimePromptAll() {
  DisplayState& d = ws_.Display;
  if (const auto value = PromptInteger(dialogs_, {"Window Time ALL Displays", "Give new window time:"},
                                       d.WinTimeAll, 10, ws_.Store.SigLength)) {
    d.WinTimeAll = *value;
    for (Display& one : d.Displays)
      one.WinTime = *value;
  }
  UpdateDisplay();
}

// From the menu the window stays within the recording and display A's also becomes the window of
// all displays; the "W" button takes any window from 1 ms and redraws both displays.
void MainF::WindowTimePrompt(DisplayId id, bool fromButton) {
  Display& shown = ws_.Display.Of(id);
  const std::string title = id == DisplayId::A ? "Window Time Display A" : "Window Time Display B";
  const int32_t min = fromButton ? 1 : 10;
  const int32_t max = fromButton ? std::numeric_limits<int32_t>::max() : ws_.Store.SigLength;
  if (const auto value = PromptInteger(dialogs_, {title, "Give new window time:"}, shown.WinTime, min, max)) {
    shown.WinTime = *value;
    if (id == DisplayId::A && !fromButton) ws_.Display.WinTimeAll = *value;
  }
  if (fromButton) return UpdateDisplay();
  UpdateDisplayOf(id);
}

}  // namespace velmora
