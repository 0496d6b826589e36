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
