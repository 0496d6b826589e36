#pragma once

#include <cstdint>
#include <span>

#include "electrograms/Canvas.h"
#include "electrograms/ElgSettings.h"
#include "electrograms/MarkTable.h"
#include "output/PrintLayout.h"
#include "recording/ElectrodeMatrix.h"
#include "recording/RecordingStore.h"

namespace velmora {

// A connection between a mark on electrode EleA and one on EleB.
struct PrintedConnection {
  int32_t EleA = 0;
  int32_t TimeA = 0;
  int32_t EleB = 0;
  int32_t TimeB = 0;
};

// Everything a printed electrogram panel reads.
struct PrintElgInput {
  const RecordingStore& Store;
  const ElectrodeMatrix& Matrix;
  const TraceSelection& Traces;
  const ElgDisplaySettings& Settings;
  const MarkTable& Marks;
  std::span<const PrintedConnection> Connections;
  int32_t BegTime = 0;  // the printed display's window, ms
  int32_t WinTime = 0;
  bool PrintOnlyMarks = false;  // the traces are left out, marks and connections stay
};

// The printed window in samples and its scale.
struct PrintElgSize {
  int32_t FirstSample = 0;
  int32_t LastSample = 0;
  double PrintPPS = 0;  // pixels per sample
  double TraceH = 0;
  int32_t ElgW = 0;
  int32_t ElgH = 0;
};
PrintElgSize CalcPrintElgSize(const PrintPanelArea& area, const PrintElgInput& in);

// The time-axis step, in samples, for a window of winTime ms.
int32_t PrintTimeStep(int32_t winTime);

// The frame, the time axis with its ticks and labels, and the electrode numbers of the traces,
// thinned where they would crowd.
void PrintElgGrid(Canvas& canvas, const PrintPanelArea& area, const PrintElgSize& size,
                  const PrintElgInput& in);

// Every trace with its marks and, when shown, its connections.
void PrintElectrograms(Canvas& canvas, const PrintPanelArea& area, const PrintElgSize& size,
                       const PrintElgInput& in);

}  // namespace velmora
