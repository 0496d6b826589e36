#pragma once

#include <cstdint>

#include "electrograms/ElgSettings.h"
#include "recording/ElectrodeMatrix.h"

namespace velmora {

struct Area {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  // Strictly between the edges.
  bool Inside(int x, int y) const { return Left < x && x < Left + Width && Top < y && y < Top + Height; }
};

// Geometry of the electrogram plot; valid for the mouse read-outs until the next drawing.
struct ElgLayout {
  Area EleArea;
  int32_t TraceSpacing = 100;
  int32_t First = 0;  // sample rows of the window, Last at most the rows the recording holds
  int32_t Last = 0;
  double PixPerSample = 0;
};

struct ElgWindow {
  int32_t BegTime = 0;
  int32_t WinTime = 0;
  int32_t SigLength = 0;
  int32_t SamplingF = 1000;
  bool SamplingFNot1000 = false;
};

// Layout for electrograms in a display panel (title bar included) of width x height pixels.
ElgLayout CalcElgLayout(int width, int height, const ElgWindow& window, int32_t nrTraces);

// Base line of trace i.
inline int32_t TraceBaseLine(const ElgLayout& layout, int trace) {
  return layout.EleArea.Top + trace * layout.TraceSpacing - layout.TraceSpacing / 2;
}

// The first of electrodes 1..256 placed at (col, row), or NoValue.
int32_t EleAtGrid(const ElectrodeMatrix& matrix, int col, int row);

// The electrode trace i (1-based) shows, or NoValue.
int32_t TraceElectrode(const TraceSelection& traces, const ElectrodeMatrix& matrix, int trace);

// Mouse position to time and trace.
struct ElgCursor {
  int32_t CursorTime = 0;
  int32_t CursorTrace = -1;
  int32_t CursorEle = 0;
};
ElgCursor ElgCursorAt(const ElgLayout& layout, const ElgWindow& window, const TraceSelection& traces,
                      const ElectrodeMatrix& matrix, int x, int y);

}  // namespace velmora
