#pragma once

#include <string>

namespace velmora {

// The panel shown while the waves are calculated, with the number of the wave being sought.
struct WavesPanel {
  bool Visible = false;
  std::string Caption = "Calculating Wave maps .....";
  std::string LabelWaveNr;
};

}  // namespace velmora
