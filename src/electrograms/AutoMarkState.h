#pragma once

#include <string>

#include "electrograms/AdaptiveDetector.h"
#include "electrograms/AnalyseWindow.h"

namespace velmora {

// The main window's panel shown while "Automatic SW marking" runs.
struct SWAutoMarkPanel {
  bool Visible = false;
  std::string Caption = "SWAutoMarkPanel";
};

// What automatic marking keeps between commands.
struct AutoMarkState {
  double ElgSD = 0;  // standard deviation of the electrode analysed last
  velmora::SWAutoMarkPanel SWAutoMarkPanel;
  AnalyseElgForm Analyse;
  NoiseLevels Noise;  // the adaptive detector's, for the clicks and W
};

}  // namespace velmora
