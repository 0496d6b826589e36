/*
 * Splits the client area between two display panels, lays out their title bars and derives drawing
 * sizes from panel A. The title bars use the panel widths, so SetPanels has to run before
 * SetTitleBars after a resize.
 */
#include "mainwindow/Panels.h"

#include <algorithm>

namespace velmora {
namespace {

// Works leftwards from the right edge. A width of 500 puts WaveDec at 469, WaveInc at 438, Win at
// 401 and Beg at 371. Next (472) and Prev (449) overlap the wave buttons, which works because
// ShowControlsFor shows one pair or the other.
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

// Must follow PlaceButtons, which assigns whole buttons and would overwrite the visibility set
// here.
void ShowControlsFor(TitleBar& bar, DisplayKind kind) {
  bar.ComboVisible = kind == DisplayKind::Electrograms;
  bar.IncAmplf.Visible = kind == DisplayKind::Electrograms;
  bar.DecAmplf.Visible = kind == DisplayKind::Electrograms;
  bar.WaveInc.Visible = kind == DisplayKind::WaveMap;
  bar.WaveDec.Visible = kind == DisplayKind::WaveMap;
  bar.Next.Visible = kind != DisplayKind::WaveMap;
  bar.Prev.Visible = kind != DisplayKind::WaveMap;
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
  Display& a = ws.Display.A();
  Display& b = ws.Display.B();
  PlaceButtons(a.Bar, p.PanelA.Width);
  PlaceButtons(b.Bar, p.PanelB.Width);
  ShowControlsFor(a.Bar, a.Kind);
  ShowControlsFor(b.Bar, b.Kind);
}

void FocusDisplay(Workspace& ws, DisplayId id) {
  ws.Dsp.DrawToA = id == DisplayId::A;
  ws.Dsp.DrawToB = id == DisplayId::B;
  ws.Display.Drawn = id;
}

int PaintWidth(const PanelState& panels) {
  return std::max(panels.PanelA.Width, 0);
}

int PaintHeight(const PanelState& panels) {
  // Clamped at zero, so a window shorter than its bars gives an empty height, not a negative one.
  return std::max(panels.PanelA.Height - TitleBarHeight - panels.TimeBarHeight, 0);
}

int PanelWidth(const PanelState& panels) {
  return std::max(panels.PanelA.Width, 0);
}

int PanelHeight(const PanelState& panels) {
  return std::max(panels.PanelA.Height - panels.TimeBarHeight, 0);
}

}  // namespace velmora
