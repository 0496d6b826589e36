#pragma once

#include <cstdint>

#include "electrograms/Canvas.h"
#include "electrograms/ElgSettings.h"
#include "maps/MapBuf.h"
#include "output/PrintLayout.h"
#include "recording/ElectrodeMatrix.h"
#include "recording/RecordingStore.h"

namespace velmora {

// Everything the printed waveform view of display A reads.
struct PrintEleMapInput {
  const RecordingStore& Store;
  const ElectrodeMatrix& Matrix;
  const WaveformSettings& Waveform;
  const MapBuf& Map;  // the activation times the waveforms are aligned on
  bool ShowMapGrid = false;
  int32_t BegTime = 0;  // display A's window, ms
  int32_t WinTime = 0;
  bool PrintOnlyMarks = false;
};

// One cell per grid position over the whole panel, which keeps no room for labels under it.
struct PrintEleMapSize {
  int32_t EleCellW = 0;
  int32_t EleCellH = 0;
  int32_t Cols = 0;
  int32_t Rows = 0;
  // Pixels per sample of the waveforms: WaveSignalLength samples fill a cell's width.
  double Scale = 0;
};
PrintEleMapSize CalcEleMap(const PrintPanelArea& area, const ElectrodeMatrix& matrix,
                           int32_t waveSignalLength);

// The frame, full grid lines or ticks at the cell boundaries, and the column and row numbers.
void PrintEleMapGrid2(Canvas& canvas, const PrintPanelArea& area, const PrintEleMapSize& size,
                      bool showMapGrid);

// The waveform of every working electrode in its cell.
void PrintEleMap(Canvas& canvas, const PrintPanelArea& area, const PrintEleMapSize& size,
                 const PrintEleMapInput& in);

}  // namespace velmora
