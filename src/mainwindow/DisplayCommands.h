#pragma once

#include <cstdint>

#include "mainwindow/Ports.h"
#include "mainwindow/Workspace.h"

namespace velmora {

enum class TitleControl { Tile, Map, Ele, Wav, IncAmplf, DecAmplf, Prev, Next, Beg, Win, IncWave, DecWave };

// Paints the wave map of a display; the waves are calculated first when they are outdated.
class WaveMapView {
 public:
  virtual ~WaveMapView() = default;
  virtual void MapWave(DisplayId id) = 0;
};

// What the displays show and over which window: the display update, the tiling, the title bars,
// the window prompts and steps, and the kinds and mark types of each display.
class DisplayCommands {
 public:
  DisplayCommands(Workspace& ws, Dialogs& dialogs) : ws_(ws), dialogs_(dialogs) {}

  // Status bar, hints, check marks, display A and, when tiled, display B.
  void UpdateDisplay();
  void UpdateDisplayA();
  void UpdateDisplayB();
  void UpdateDisplayOf(DisplayId id);

  // The window's client area (MainPanel) got a new size; each display panel keeps timeBarHeight
  // pixels at its bottom for its time scroll bar.
  void SetClientSize(int width, int height, int timeBarHeight = 0);
  void SetPanelTile();
  void SetTileType(bool rectangle);
  void TitleBarClick(DisplayId id, TitleControl control);
  void ComboBoxChange(DisplayId id, int index);

  void StepWindow(DisplayId id, int direction);
  void StepAllWindows(int direction);
  void StepIncrementPrompt();
  void BeginTimePromptAll();
  void BeginTimePrompt(DisplayId id, bool fromButton);
  void WindowTimePromptAll();
  void WindowTimePrompt(DisplayId id, bool fromButton);
  // Halves (direction 1) or doubles the display's window around the time under the mouse.
  void CalcNewZoom(DisplayId id, int direction);
  // The zoom items: the display the mouse was over last, redrawn.
  void ZoomUnderMouse(int direction);
  // The wheel: the display's window moved by `by` ms within the recording (a beep when it cannot
  // move), and zoomed `times` times around the time under the mouse; then the displays redrawn.
  void StepWindowBy(DisplayId id, int64_t by);
  void ZoomTimes(DisplayId id, int direction, int times);
  // The time scroll bar dragged to begTime.
  void ScrollTimeTo(DisplayId id, int32_t begTime);

  void SetMarkType(DisplayId id, MarkType type);
  void SetBothMarkTypes(MarkType type);
  void ShowElectrograms(DisplayId id);
  void ShowTimeMapA();
  void SetMapKind(DisplayId id, MapKind kind);
  // Who paints the wave maps; without one a wave-map display stays blank.
  void SetWaveMapView(WaveMapView* view) { waveMap_ = view; }

 private:
  // How a display's map update shares its work with the other display.
  enum class MapShare {
    None,
    AlsoOnB,    // display A's map is painted on display B as well
    KeptFromA,  // display B keeps the map that display A's update painted on it
  };

  // Both displays show the same map, over images of the same size.
  bool SameMapOnBoth() const;
  void UpdateOneDisplay(DisplayId id, MapShare share = MapShare::None);
  void DrawDisplay(DisplayId id, MapShare share);
  void DrawMapView(DisplayId id, MapShare share);
  void DrawElectrogramView(DisplayId id);

  Workspace& ws_;
  Dialogs& dialogs_;
  WaveMapView* waveMap_ = nullptr;
};

}  // namespace velmora
