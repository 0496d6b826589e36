#pragma once

#include <cstdint>

#include "electrograms/DrawingLayer.h"
#include "electrograms/ElgSettings.h"
#include "recording/ElectrodeMatrix.h"
#include "recording/RecordingStore.h"

namespace velmora {

// The grid cells as the waveform view sees them: the electrode shown in each and, for "Mark
// align?", the activation time of the time map the cell is centred on.
class WaveCells {
 public:
  virtual ~WaveCells() = default;
  // The electrode drawn in the cell, NoValue for none.
  virtual int32_t ElectrodeAt(int col, int row) const = 0;
  // The time-map value of the cell, NoValue (or ExcludedValue) for none.
  virtual int32_t AlignTime(int col, int row) const = 0;
};

// Where the cells of the waveform view lie.
struct WaveGeometry {
  int32_t WaveCellW = 0;
  int32_t WaveCellH = 0;
  double WavePixPerSample = 0;
  int32_t Left = 0;  // EleArea.Left and EleArea.Top of the view
  int32_t Top = 0;
};

// Everything one drawing of the waveform view reads besides its settings.
struct WavePaintInput {
  const RecordingStore& Store;
  const ElectrodeMatrix& Matrix;
  const WaveCells& Cells;
  bool AverageOffset = true;
  bool PlotOnlyDots = false;
  int32_t BegTime = 0;  // the window of display A, ms
  int32_t WinTime = 1;
  int Width = 0;  // display A's paint box, under its title bar and above its time bar
  int Height = 0;
};

// Lays the cells out in a panel of width x height; the window time becomes the signal length.
WaveGeometry WaveLayout(int width, int height, const ElectrodeMatrix& matrix, int32_t winTime,
                        WaveformSettings& settings);

// Grid lines in the pen the caller set, and the column and row numbers around the grid.
void DrawWaveGrid(DrawingLayer& dsp, const WaveGeometry& g, const ElectrodeMatrix& matrix);
void DrawWaveGridLabels(DrawingLayer& dsp, const WaveGeometry& g, const ElectrodeMatrix& matrix);

// The rows cell (c, r) draws: WaveStart + 1 .. WaveStart + WaveSignalLength; nothing when the
// cell is aligned on a time outside the window.
struct WaveRows {
  bool Drawn = false;
  int32_t WaveStart = 0;
};
WaveRows WaveCellRows(const WavePaintInput& in, const WaveformSettings& settings, int c, int r);

// The waveform of electrode e in cell (c, r); nothing for NoValue.
void DrawWaveCell(DrawingLayer& dsp, const WavePaintInput& in, const WaveGeometry& g,
                  WaveformSettings& settings, int c, int r, int32_t e);

// Clears display A and draws one waveform per grid cell, with the grid and its labels when they
// are switched on. Without a grid only the clearing is done.
WaveGeometry DrawWaveforms(DrawingLayer& dsp, const WavePaintInput& in, WaveformSettings& settings);

}  // namespace velmora
