#include "mainwindow/Panels.h"

#include <algorithm>

namespace velmora {
namespace {

void PlaceButtons(TitleBar& bar, int32_t width) {
  bar.WaveDec = {width - 31, 31, true};
  bar.WaveInc = {bar.WaveDec.Left - 31, 31, true};
  bar.Win = {bar.WaveInc.Left - 6 - 31, 31, true};
  bar.Beg = {bar.Win.Left - 30, 30, true};
  bar.IncAmplf = {bar.Beg.Left - 5 - 19, 19, true};
  bar.DecAmplf = {bar.IncAmplf.Left - 19, 19, true};
  bar.Next = {width - 23 - 5, 23, true};
  bar.Prev = {bar.Next.Left - 23, 23, true};
}

void ShowControlsFor(TitleBar& bar, int32_t kind) {
  bar.ComboVisible = kind == KindElectrograms;
  bar.IncAmplf.Visible = kind == KindElectrograms;
  bar.DecAmplf.Visible = kind == KindElectrograms;
  bar.WaveInc.Visible = kind == KindWaveMap;
  bar.WaveDec.Visible = kind == KindWaveMap;
  bar.Next.Visible = kind != KindWaveMap;
  bar.Prev.Visible = kind != KindWaveMap;
}

}  // namespace

void SetPanels(Workspace& ws) {
  PanelState& p = ws.Panels;
  const int32_t w = p.ClientWidth;
  const int32_t h = p.ClientHeight;
  if (!ws.Matrix.WideMatrix) {
    p.PanelA = {0, 0, w / 2, h};
    p.PanelB = {w / 2, 0, w / 2, h};
  } else {
    p.PanelA = {0, 0, w, h / 2};
    p.PanelB = {0, h / 2, w, h / 2};
  }
  // Alone, display A fills the client area whatever its tiled size.
  if (p.AFillsClient) p.PanelA = {0, 0, w, h};
}

void SetTitleBars(Workspace& ws) {
  PanelState& p = ws.Panels;
  PlaceButtons(p.TitleBarA, p.PanelA.Width);
  PlaceButtons(p.TitleBarB, p.PanelB.Width);
  ShowControlsFor(p.TitleBarA, ws.Display.DisplayKindA);
  ShowControlsFor(p.TitleBarB, ws.Display.DisplayKindB);
}

int PaintWidth(const PanelState& panels) {
  return std::max(panels.PanelA.Width, 0);
}

int PaintHeight(const PanelState& panels) {
  return std::max(panels.PanelA.Height - TitleBarHeight, 0);
}

int PanelWidth(const PanelState& panels) {
  return std::max(panels.PanelA.Width, 0);
}

int PanelHeight(const PanelState& panels) {
  return std::max(panels.PanelA.Height, 0);
}

}  // namespace velmora
