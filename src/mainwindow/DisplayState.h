#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "electrograms/Canvas.h"
#include "electrograms/ElgLayout.h"

namespace velmora {

enum DisplayKind : int32_t { KindMap = 0, KindElectrograms = 1, KindWaveMap = 2 };

// What each of the two displays shows and the read-outs of the mouse over them.
struct DisplayState {
  bool TileOn = false;
  int32_t DisplayKindA = 0;
  int32_t DisplayKindB = 0;
  int32_t MapKindA = 0;
  int32_t MapKindB = 0;
  int32_t EleViewA = 0;                  // 0 electrograms, 1 analyse view, 2 waveforms
  std::array<int32_t, 3> DspMarkType{};  // [1] display A, [2] display B
  int32_t BegTimeAll = 0;
  int32_t WinTimeAll = 0;
  int32_t BegTimeA = 0;
  int32_t WinTimeA = 0;
  int32_t BegTimeB = 0;
  int32_t WinTimeB = 0;
  int32_t BegTime = 0;  // window of the electrogram display being drawn
  int32_t WinTime = 0;
  int32_t MapBegTime = 0;  // window and kind of the map being drawn
  int32_t MapWinTime = 0;
  int32_t MapKind = 0;
  int32_t StepIncrement = 0;
  int32_t ActiveDisplay = 0;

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
  int32_t MouseX = 0;
  int32_t MouseY = 0;
  bool IBeamA = false;  // the text cursor over a display once a click there has armed marking
  bool IBeamB = false;

  // Read-outs of the caption builder.
  int32_t CursorTime = 0;
  int32_t CursorTrace = 0;
  int32_t CursorEle = 0;
  int32_t CursorCol = 0;
  int32_t CursorRow = 0;
  int32_t CursorCell = 0;

  // Layout of the electrogram plot drawn last.
  ElgLayout Elg;
};

struct Rect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  bool operator==(const Rect&) const = default;
};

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
  int32_t PressedKind = 1;  // which of "Map", "Ele", "Wav" is down
  TitleButton WaveDec, WaveInc, Win, Beg, IncAmplf, DecAmplf, Next, Prev;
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
  TitleBar TitleBarA;
  TitleBar TitleBarB;
  bool TileTypeRectangle = true;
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
  bool AboutVisible = false;
  bool MarkStatisticsVisible = false;
  std::vector<std::string> Memo1;  // diagnostic lines of display A
};

}  // namespace velmora
