#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "electrograms/Canvas.h"
#include "electrograms/ElgLayout.h"
#include "maps/MapCalc.h"

namespace velmora {

enum class DisplayKind : int32_t { Map = 0, Electrograms = 1, WaveMap = 2 };

// The two displays, numbered as the mark types of the displays are indexed.
enum class DisplayId : int32_t { A = 1, B = 2 };

inline constexpr int TitleBarHeight = 25;

// Placement of one title-bar button; hidden buttons keep their place.
struct TitleButton {
  int32_t Left = 0;
  int32_t Width = 0;
  bool Visible = true;
};

// The controls of one display's title bar, by their caption.
struct TitleBar {
  std::string Caption;
  Color BarColor = clRed;
  std::string TileHint;  // display A only
  bool ComboVisible = false;
  int32_t ComboIndex = 0;
  DisplayKind PressedKind = DisplayKind::Electrograms;  // which of "Map", "Ele", "Wav" is down
  TitleButton WaveDec, WaveInc, Win, Beg, IncAmplf, DecAmplf, Next, Prev;
};

// What one display shows, its window and mark type, its title bar, and what the mouse last read
// out over it. The names in the comments are those of display A and display B.
struct Display {
  DisplayKind Kind = DisplayKind::Electrograms;  // DisplayKindA, DisplayKindB
  MapKind Map = MapKind::Time;                   // MapKindA, MapKindB
  int32_t EleView = 0;  // EleViewA: 0 electrograms, 1 analyse view, 2 waveforms; B shows 0 only
  velmora::MarkType MarkType = velmora::MarkType::SlowWave;  // DspMarkType[1], DspMarkType[2]
  int32_t BegTime = 0;                                       // BegTimeA, BegTimeB
  int32_t WinTime = 0;                                       // WinTimeA, WinTimeB
  int32_t WaveNr = 1;                                        // WaveNrA, WaveNrB
  TitleBar Bar;                                              // TitleBarA, TitleBarB
  bool IBeam = false;  // the text cursor over the display once a click there has armed marking

  // The mouse over this display: its last position (0, 0 before it has been there) and the
  // read-outs of the caption builder.
  int32_t MouseX = 0;
  int32_t MouseY = 0;
  int32_t CursorTime = 0;
  int32_t CursorTrace = 0;
  int32_t CursorEle = 0;
  int32_t CursorCol = 0;
  int32_t CursorRow = 0;
  int32_t CursorCell = 0;

  // Layout of the electrogram plot drawn last in this display.
  ElgLayout Elg;
};

// The two displays and what they share.
struct DisplayState {
  std::array<Display, 2> Displays;
  // The display being drawn now, and the one the mouse was over last: the keyboard and mouse
  // commands act on the latter, with its own window.
  DisplayId Drawn = DisplayId::A;
  DisplayId UnderMouse = DisplayId::A;

  Display& Of(DisplayId id) { return Displays[static_cast<std::size_t>(id) - 1]; }
  const Display& Of(DisplayId id) const { return Displays[static_cast<std::size_t>(id) - 1]; }
  Display& A() { return Of(DisplayId::A); }
  const Display& A() const { return Of(DisplayId::A); }
  Display& B() { return Of(DisplayId::B); }
  const Display& B() const { return Of(DisplayId::B); }
  Display& Mouse() { return Of(UnderMouse); }
  const Display& Mouse() const { return Of(UnderMouse); }
  static DisplayId Other(DisplayId id) { return id == DisplayId::A ? DisplayId::B : DisplayId::A; }

  bool TileOn = false;
  int32_t BegTimeAll = 0;
  int32_t WinTimeAll = 0;
  int32_t BegTime = 0;  // window of the electrogram display being drawn
  int32_t WinTime = 0;
  int32_t MapBegTime = 0;  // window and kind of the map being drawn
  int32_t MapWinTime = 0;
  velmora::MapKind MapKind = velmora::MapKind::Time;
  int32_t StepIncrement = 0;

  bool ShowMemo = false;
  bool ShowMiniMap = false;
  bool ShowMiniGrid = false;
  bool AnalyseOn = false;
  bool ShowMarkStats = false;

  // Mouse and keyboard.
  bool TrackMouseA = false;
  bool ClickArmed = false;
  bool ShiftDown = false;
  bool CtrlDown = false;
  bool RectDragging = false;
  bool FreeRectangle = false;
  // The selection rectangle: Ctrl going down fixes its anchor at the mouse, moving the mouse with
  // Ctrl held drags it from there in that display, and the key's release leaves it there as the
  // free rectangle until Shift or Ctrl releases it.
  bool CtrlRect = false;
  bool CtrlAnchorFree = false;
  int32_t AnchorX = 0;
  int32_t AnchorY = 0;
  DisplayId RectDisplay = DisplayId::A;
  int32_t RectX1 = 0;
  int32_t RectY1 = 0;
  int32_t RectX2 = 0;
  int32_t RectY2 = 0;
};

struct Rect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  bool operator==(const Rect&) const = default;
};

// The main window's panels, as the window shows them.
struct PanelState {
  int32_t ClientWidth = 0;  // MainPanel
  int32_t ClientHeight = 0;
  Rect PanelA;
  Rect PanelB;
  bool AFillsClient = true;
  bool BVisible = false;
  bool BEnabled = false;
  bool TileTypeRectangle = true;
  // Height of the time scroll bar at the bottom of each display panel; the drawing is laid out in
  // the panel above it, so the bar covers nothing.
  int32_t TimeBarHeight = 0;
};

// The five labels of the status bar and their hints.
struct StatusBar {
  std::string FileNameLabel, MatrixLabel, RefTime1, SigLengthLabel, AmplitudeLabel;
  std::string FileNameHint, MatrixHint, SigLengthHint, RefTimeHint;
  std::string MapHint, EleHint, WavHint;
};

// The loading panel with its progress bar.
struct MessagePanel {
  bool Visible = false;
  std::string Caption;
  std::string InputFileName1;
  std::string InputMatrixName1;
  int32_t Width = 523;
  int32_t FileNameLeft = 167;
  int32_t ProgressMax = 100;
  int32_t ProgressPosition = 0;
};

// The small panels of the main window that show text, and which small windows are shown.
struct TextPanels {
  bool HelpVisible = false;
  bool KeysVisible = false;  // the "Keyboard and mouse" panel
  bool AboutVisible = false;
  bool MarkStatisticsVisible = false;
  std::vector<std::string> Memo1;  // diagnostic lines of display A
};

}  // namespace velmora
