#pragma once

#include "mainwindow/DisplayCommands.h"
#include "mainwindow/SmallWindows.h"
#include "mainwindow/Workspace.h"

namespace velmora {

// The waveform view of display A and its settings window "WaveF".
class WaveformCommands {
 public:
  WaveformCommands(Workspace& ws, DisplayCommands& displays) : ws_(ws), displays_(displays) {}

  // Display A > "Elg Waveforms".
  void ShowWaveforms();
  // General > "Elg Wave settings": shows the window with the settings in its fields.
  void ShowWaveSettings();
  // OK with the fields as the window shows them. Text that is not a whole number in "Signal
  // length:" throws ConversionError before anything is stored: the window stays open.
  void OKButtonClick(const WaveFormFields& fields);
  void CancelButtonClick();

 private:
  Workspace& ws_;
  DisplayCommands& displays_;
};

// The fields the window opens with.
WaveFormFields FillWaveSettings(const WaveformSettings& settings);

// The activation times of display A's mark type in the window, without the reference time, into
// MapBuf: what "Mark align?" centres the waveform cells on, on the screen and on paper.
void CalcAlignTimes(Workspace& ws, int32_t begTime, int32_t winTime);

// Paints the waveform view on display A, as the display update does while A shows it. With
// "Mark align?" the time map of the window is computed first, into MapBuf.
void DrawWaveformView(Workspace& ws);

}  // namespace velmora
