#pragma once

#include <string>

#include "E00Writer.h"

namespace velmora::tools {

// The demo recording: 256 channels at 1000 Hz in which slow waves travel across a 16 x 8 grid of
// electrodes 17..144, 4 mm apart, to the right and a little downward at 8 mm/s, one every 20 s.
inline constexpr int DemoCols = 16;
inline constexpr int DemoRows = 8;
inline constexpr int DemoFirstElectrode = 17;
inline constexpr int DemoWaves = 3;

// The shape of the activation each electrode sees.
enum class DemoShape {
  SlowWave,  // a small upstroke, a sharp downstroke of about 460 units over 60 ms, a slow return
  Biphasic,  // a fast biphasic deflection of +-300 units, steepest at the activation
};

struct DemoOptions {
  double NoiseAmplitude = 15;  // the noise is uniform in +-NoiseAmplitude units
  DemoShape Shape = DemoShape::SlowWave;
};

// The recording with the given number of data frames (60,000 for one minute).
E00Recording DemoRecording(int frames, const DemoOptions& options = {});
// Its new-format matrix file.
std::string DemoMatrixText();
// When wave w (0..2) activates the electrode at grid column x and row y (both from 1), in ms.
double DemoActivationTime(int wave, int x, int y);

}  // namespace velmora::tools
