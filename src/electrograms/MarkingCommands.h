#pragma once

#include <cstdint>

#include "electrograms/DrawingLayer.h"
#include "electrograms/ElgLayout.h"
#include "electrograms/MarkTable.h"

namespace velmora {

// Where the mouse is over the electrograms, and what the marking commands need around it.
struct MarkingContext {
  const ElgLayout& Layout;  // of the electrogram view drawn last
  int32_t BegTime = 0;
  int32_t MouseX = 0;
  int32_t CursorTrace = -1;
  int32_t CursorEle = 0;
  int32_t SamplingF = 1000;
  velmora::MarkType MarkType = velmora::MarkType::SlowWave;  // of the display the mouse is over
  bool ShowElgTimes = true;
  int32_t SigLength = 0;
};

// A mark by hand at the mouse, with its preview; nothing off the traces.
void AddMarkAtCursor(DrawingLayer& dsp, MarkTable& marks, const MarkingContext& at);

// Deletes the marks of the display's type within 30 samples of the mouse and keeps the last one
// for undo; true when something was deleted (the caller beeps).
bool DeleteMark(DrawingLayer& dsp, MarkTable& marks, const MarkingContext& at);

// Paints over a deleted mark until the next display update.
void EraseOneMark(DrawingLayer& dsp, const MarkingContext& at, int32_t time, int32_t trace);

// Swaps slow wave and spike within 100 ms of the mouse; true when something was swapped.
bool SwitchMark(MarkTable& marks, const MarkingContext& at);

// Removes the slow-wave, reference and untyped marks of the electrode under the mouse.
void KillMarks(MarkTable& marks, const MarkingContext& at);

// A reference mark at the mouse, with its preview.
void InsertReferenceMark(DrawingLayer& dsp, MarkTable& marks, const MarkingContext& at);

}  // namespace velmora
