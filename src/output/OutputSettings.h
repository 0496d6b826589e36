/*
 * Two groups of plain settings for printing and the animation export; switches start off and
 * numbers at 0.
 */
#pragma once

#include <cstdint>

namespace velmora {

struct PrintSettings {
  bool PrintOnlyMarks = false;
  int32_t PrintSpikeNr = 0;
  bool CompositeWaveMap = false;
  bool SkipZeroCells = false;
};

// The animation export's timing.
struct AnimationSettings {
  int32_t StepTime = 0;
  int32_t SWDuration = 0;
  int32_t BegSim = 0;
  int32_t EndSim = 0;
};

}  // namespace velmora
