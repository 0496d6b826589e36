#pragma once

#include <cstdint>
#include <string>

namespace velmora {

// The fields of the "WaveF" window, as its controls show them.
struct WaveFormFields {
  std::string SignalLength;  // EditSignalLength
  bool Grid = false;         // CheckGrid
  bool MarkAlign = false;    // CheckMarkAlign
  bool ElgNr = false;        // CheckElgNr
  bool GridLabel = false;    // CheckGridLabel
  bool operator==(const WaveFormFields&) const = default;
};

struct WaveFormWindow {
  bool Visible = false;
  WaveFormFields Fields;
};

// The "CopyToMac" window: which of "Copy Map", "Copy Electrograms", "Copy EleMap" is chosen.
struct CopyToMacWindow {
  bool Visible = false;
  int32_t ItemIndex = -1;  // 0..2, -1 none
  std::string MacFileName;
};

}  // namespace velmora
