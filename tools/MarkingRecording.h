#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "E00Writer.h"

namespace velmora::tools {

// Synthetic slow-wave recordings whose activation times are known, for measuring automatic
// marking. A grid of electrodes (from electrode 17, row by row) records biphasic slow waves: a
// positive lobe, a sharp downstroke whose steepest point is the activation, a negative lobe and a
// return, with peak-to-peak amplitudes of 0.1 to 1 mV that vary smoothly over the grid and a little
// from cycle to cycle. Every electrode also records white noise, 50 Hz hum and baseline wander; the
// dead electrodes record only those.
enum class Propagation {
  Plane,      // a plane wave from the left edge, a little downward
  Pacemaker,  // a circular wave from a site inside the grid
};

struct MarkingConditions {
  int32_t Rate = 1000;     // samples per second
  double SnrDb = 10;       // 20 log10(S / noise RMS); S = peak-to-peak / (2 sqrt 2)
  double WanderMv = 0.2;   // peak amplitude of the baseline wander
  double DeadShare = 0.1;  // share of the grid's electrodes that record no activity
  double SpeedMmPerS = 5;  // propagation speed
  Propagation Pattern = Propagation::Plane;
  int Cols = 8;
  int Rows = 8;
  double SpacingMm = 4;
  double CycleS = 20;  // 3 cycles a minute
  double LengthS = 60;
  double HumMv = 0.02;  // amplitude of the 50 Hz hum
  uint32_t Seed = 1;
};

// One activation: the electrode and the time of its steepest downstroke, in ms from the start of
// the recording (sample k lies at k * 1000 / Rate ms).
struct TrueActivation {
  int32_t Electrode = 0;
  double TimeMs = 0;
  int Cycle = 0;  // the wave it belongs to, from 0
};

struct MarkingRecording {
  E00Recording Recording;  // 256 channels; the frames are samples at the conditions' rate
  std::vector<TrueActivation> Activations;
  std::vector<int32_t> DeadElectrodes;
  std::string MatrixText;  // the new-format matrix file of the grid
  int Waves = 0;           // cycles that reach at least one live electrode
};

MarkingRecording MakeMarkingRecording(const MarkingConditions& conditions);

// The first electrode of the grid.
inline constexpr int32_t MarkingFirstElectrode = 17;

}  // namespace velmora::tools
