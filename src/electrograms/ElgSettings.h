#pragma once

#include <array>
#include <cstdint>

namespace velmora {

// What the electrogram display draws.
struct ElgDisplaySettings {
  bool ShowElgMarks = false;
  bool ShowElgTimes = false;
  bool ShowElgIntervals = false;
  bool ShowSpikeIntervals = false;
  bool ShowAmplitudes = false;
  bool AverageOffset = false;
  bool PlotOnlyDots = false;
  bool ShowConnections = false;
  bool ShowBackgroundColor = false;
  bool ShowTraceLines = false;
  bool ShowTimeAxis = false;
  bool LimitIntervals = false;
  int32_t MaxIntervalVal = 0;
};

// How the traces follow the electrodes, with the codes EleArrangement holds.
enum class EleArrangement : int32_t { Sequential = 0, Horizontal = 1, Vertical = 2, Free = 3, Opposite = 6 };

// Which electrodes the traces show.
struct TraceSelection {
  int32_t NrTraces = 0;
  velmora::EleArrangement EleArrangement = velmora::EleArrangement::Sequential;
  bool Bipolar = false;
  int32_t CurElectrode = 0;
  int32_t CurCol = 0;
  int32_t CurRow = 0;
  int32_t NrFree = 0;
  std::array<int32_t, 257> FreeList{};     // [1..256]
  std::array<int32_t, 257> EleSelected{};  // [1..256], NoValue = not selected
};

// Which detector the automatic marking commands use: the downstroke search on the plain difference
// with its fixed level, or the adaptive one that removes wander and scales its level to each
// electrode's own noise.
enum class DetectorMethod : int32_t { Specified = 0, Adaptive = 1 };

// Settings of the adaptive detector. Times are in ms whatever the rate, so that a recording
// resampled to another rate is marked the same.
struct AdaptiveDetectorSettings {
  int32_t SlopeSpan = 0;     // ms each side of a point whose means give its slope
  int32_t WanderSpan = 0;    // ms each side over which the wander's slope is taken off
  int32_t Threshold = 0;     // a downstroke's slope reaches this many noise levels
  int32_t Refractory = 0;    // ms between two marks of an electrode; 0: half its own cycle
  int32_t SlowestSpeed = 0;  // mm/s: W looks as far from a neighbour's time as this speed allows
};

// Settings of the downstroke detector, per mark type 1..3.
struct DetectorSettings {
  std::array<int32_t, 4> MinDiffVal{};
  std::array<int32_t, 4> SearchWidth{};
  std::array<int32_t, 4> DiffDist{};
  bool SearchFirstBelow = false;
  bool DoubleMarks = false;
  int32_t DoubleWidth = 0;
  bool IntervalRange = false;
  int32_t MinIntervalRange = 0;
  int32_t MaxIntervalRange = 0;
  DetectorMethod Method = DetectorMethod::Specified;
  AdaptiveDetectorSettings Adaptive;
};

// Settings of the waveform view.
struct WaveformSettings {
  bool WaveGrid = false;
  bool WaveGridLabel = false;
  bool WaveMarkAlign = false;
  bool WavePlotElgNr = false;
  int32_t WaveSignalLength = 0;
  int32_t WaveStart = 0;
};

}  // namespace velmora
