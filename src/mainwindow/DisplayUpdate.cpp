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
  UpdateOneDisplay(1);
}

void MainF::UpdateDisplayB() {
  UpdateOneDisplay(2);
}

// Display B differs from display A only in its state; its electrograms are always the plain view.
void MainF::UpdateOneDisplay(int display) {
  DisplayState& d = ws_.Display;
  const bool a = display == 1;
  ws_.Dsp.DrawToA = a;
  ws_.Dsp.DrawToB = !a;
  d.ActiveDisplay = display;
  SetTitleBars(ws_);
  UpdateChecks(ws_);
  ws_.Dsp.DspPenMode(PenMode::Copy);
  const int32_t kind = a ? d.DisplayKindA : d.DisplayKindB;
  if (kind == KindElectrograms) {
    d.BegTime = a ? d.BegTimeA : d.BegTimeB;
    d.WinTime = a ? d.WinTimeA : d.WinTimeB;
  } else {
    // Wave maps keep the window of the map drawn last.
    if (kind == KindMap) {
      d.MapBegTime = a ? d.BegTimeA : d.BegTimeB;
      d.MapWinTime = a ? d.WinTimeA : d.WinTimeB;
    }
    d.MapKind = a ? d.MapKindA : d.MapKindB;
  }
  DrawDisplay(display, kind);
  a ? DisplayCaptionA(ws_) : DisplayCaptionB(ws_);
}

// Electrograms and maps have their painters; the wave map's display is cleared white until its
// painter exists. Before a recording is loaded there is nothing to show, and without a grid there
// is no map: the display is blank rather than keeping the view drawn before.
void MainF::DrawDisplay(int display, int32_t kind) {
  const bool hasGrid = ws_.Matrix.NrMatrixCols >= 1 && ws_.Matrix.NrMatrixRows >= 1;
  if (!ws_.Store.FileLoaded || (kind == KindMap && !hasGrid)) return ClearToWhite(ws_.Dsp, ws_.Panels);
  if (kind == KindMap) return DrawMapView(display);
  if (kind == KindElectrograms) return DrawElectrogramView();
  ClearToWhite(ws_.Dsp, ws_.Panels);
}

void MainF::DrawElectrogramView() {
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
  d.Elg = DrawElectrograms(ws_.Dsp, in, ws_.Marks).Layout;
}

void MainF::DrawMapView(int display) {
  const DisplayState& d = ws_.Display;
  const MapSources sources{ws_.Marks, ws_.Matrix, ws_.Traces, ws_.Format};
  const MapInput input{d.MapBegTime,
                       d.MapWinTime,
                       d.MapKind,
                       d.DspMarkType[static_cast<std::size_t>(display)],
                       ws_.Marks.RefTime,
                       ws_.Maps.ShowSWandSpikes,
                       ws_.Elg.LimitIntervals,
                       ws_.Elg.MaxIntervalVal};
  const MapDisplays displays{d.TileOn, d.DisplayKindA == KindMap, d.DisplayKindB == KindMap};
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

void MainF::TitleBarClick(int display, TitleControl control) {
  Guard([&] {
    DisplayState& d = ws_.Display;
    const bool a = display == 1;
    int32_t& kind = a ? d.DisplayKindA : d.DisplayKindB;
    TitleBar& bar = a ? ws_.Panels.TitleBarA : ws_.Panels.TitleBarB;
    int32_t& waveNr = a ? ws_.Waves.WaveNrA : ws_.Waves.WaveNrB;
    auto setKind = [&](int32_t k) {
      kind = k;
      bar.PressedKind = k;
      a ? UpdateDisplayA() : UpdateDisplayB();
    };
    switch (control) {
      case TitleControl::Tile:
        SetPanelTile();
        break;
      case TitleControl::Map:
        setKind(KindMap);
        break;
      case TitleControl::Ele:
        setKind(KindElectrograms);
        break;
      case TitleControl::Wav:
        setKind(KindWaveMap);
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
        StepWindow(display, -1);
        break;
      case TitleControl::Next:
        StepWindow(display, 1);
        break;
      case TitleControl::Beg:
        BeginTimePrompt(display, false, true);
        break;
      case TitleControl::Win:
        WindowTimePrompt(display, false, true);
        break;
      case TitleControl::IncWave:
        if (waveNr < ws_.Waves.NrWaves) ++waveNr;
        UpdateDisplay();
        break;
      case TitleControl::DecWave:
        waveNr = std::max(waveNr - 1, 1);
        UpdateDisplay();
        break;
    }
  });
}

void MainF::ComboBoxChange(int display, int index) {
  Guard([&] {
    TraceSelection& t = ws_.Traces;
    if (display == 1) {
      static constexpr int32_t codes[] = {1, 2, 0, 3, -1, 6};  // -1: "Bipolar" keeps the arrangement
      if (index < 0 || index > 5) return;
      ws_.Panels.TitleBarA.ComboIndex = index;
      t.Bipolar = codes[index] == -1;
      if (codes[index] >= 0) t.EleArrangement = codes[index];
    } else {
      static constexpr int32_t codes[] = {1, 2, 0, 3};
      if (index < 0 || index > 3) return;
      ws_.Panels.TitleBarB.ComboIndex = index;
      t.EleArrangement = codes[index];
    }
    if (t.EleArrangement == 3) {
      t.NrFree = 0;
      t.FreeList.fill(NoValue);
    }
    UpdateDisplay();
  });
}

void MainF::PaintAMouseMove(int x, int y, int screenWidth, int screenHeight) {
  Guard([&] {
    DisplayState& d = ws_.Display;
    if (!d.TrackMouseA || x <= 0 || x >= screenWidth || y <= 0 || y >= screenHeight) return;
    d.MouseX = x;
    d.MouseY = y;
    d.ActiveDisplay = 1;
    if (ws_.Store.FileLoaded) DisplayCaptionA(ws_);
  });
}

void MainF::PaintBMouseMove(int x, int y, int windowWidth, int windowHeight) {
  Guard([&] {
    DisplayState& d = ws_.Display;
    if (x <= 0 || x >= windowWidth || y <= 0 || y >= windowHeight) return;
    d.MouseX = x;
    d.MouseY = y;
    d.ActiveDisplay = 2;
    if (ws_.Store.FileLoaded) DisplayCaptionB(ws_);
  });
}

void MainF::StepWindow(int display, int direction) {
  DisplayState& d = ws_.Display;
  int32_t& beg = display == 1 ? d.BegTimeA : d.BegTimeB;
  const int32_t win = display == 1 ? d.WinTimeA : d.WinTimeB;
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
  d.BegTimeA = d.BegTimeAll;
  d.BegTimeB = d.BegTimeAll;
  if (d.BegTimeAll == before) dialogs_.Beep();
  UpdateDisplay();
}

void MainF::BeginTimePrompt(int display, bool all, bool fromButton) {
  DisplayState& d = ws_.Display;
  const std::string title = all            ? "Begin Time All Displays"
                            : display == 1 ? "Begin Time Display A"
                                           : "Begin Time Display B";
  const int32_t current = all ? d.BegTimeAll : display == 1 ? d.BegTimeA : d.BegTimeB;
  const auto value = PromptInteger(dialogs_, {title, "Give new begin time:"}, current, 0);
  if (value) {
    if (all) {
      d.BegTimeAll = d.BegTimeA = d.BegTimeB = *value;
    } else {
      (display == 1 ? d.BegTimeA : d.BegTimeB) = *value;
    }
  }
  if (all || fromButton) return UpdateDisplay();
  display == 1 ? UpdateDisplayA() : UpdateDisplayB();
}

void MainF::WindowTimePrompt(int display, bool all, bool fromButton) {
  DisplayState& d = ws_.Display;
  const std::string title = all            ? "Window Time ALL Displays"
                            : display == 1 ? "Window Time Display A"
                                           : "Window Time Display B";
  const int32_t current = all ? d.WinTimeAll : display == 1 ? d.WinTimeA : d.WinTimeB;
  const int32_t min = fromButton ? 1 : 10;
  const int32_t max = fromButton ? std::numeric_limits<int32_t>::max() : ws_.Store.SigLength;
  const auto value = PromptInteger(dialogs_, {title, "Give new window time:"}, current, min, max);
  if (value) {
    if (all) {
      d.WinTimeAll = d.WinTimeA = d.WinTimeB = *value;
    } else if (display == 1) {
      d.WinTimeA = *value;
      if (!fromButton) d.WinTimeAll = *value;
    } else {
      d.WinTimeB = *value;
    }
  }
  if (all || fromButton) return UpdateDisplay();
  display == 1 ? UpdateDisplayA() : UpdateDisplayB();
}

}  // namespace velmora
