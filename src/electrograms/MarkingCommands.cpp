/*
 * Carries out the marking commands at the mouse position. Each command turns the mouse x into a
 * time, edits the table through MarkOps, and for adding, deleting and reference marks also draws
 * the result straight onto the layer, so that it is visible before the next display update. The
 * pixel-to-time conversion depends on the layout of the view drawn last, so the context must
 * belong to the view on screen.
 */
#include "electrograms/MarkingCommands.h"

#include <string>

#include "electrograms/MarkOps.h"
#include "recording/Constants.h"
#include "recording/Numeric.h"

namespace velmora {
namespace {

// A mark needs a trace that shows an electrode; an empty trace (a grid position without an
// electrode) would give a mark of no electrode.
bool OnElectrode(const MarkingContext& at) {
  return at.CursorTrace != -1 && at.CursorEle >= 1 && at.CursorEle <= MaxChannels;
}

struct MarkLine {
  int32_t Y1;
  int32_t Y2;
};

MarkLine LineOfTrace(const ElgLayout& layout, int32_t trace) {
  const int32_t c = TraceBaseLine(layout, trace);
  return {Round(c - layout.TraceSpacing / 2.0), Round(c + layout.TraceSpacing / 2.0)};
}

// The time under the mouse in ms.
int32_t TimeAtMouse(const MarkingContext& at) {
  const double pix = at.Layout.PixPerSample;
  // Without a scale or a sampling rate the division below has no meaning, so the left edge's time
  // is used.
  if (pix <= 0 || at.SamplingF <= 0) return at.BegTime;
  // Pixels become samples, then ms: 100 pixels from the left edge at 2 pixels per sample are 50
  // samples, which is 25 ms at 2000 Hz.
  return at.BegTime + Round((at.MouseX - at.Layout.EleArea.Left) / pix / at.SamplingF * 1000);
}

Color MarkColor(int32_t type) {
  switch (type) {
    case 1:
      return clRed;
    case 2:
      return clBlue;
    case 3:
      return clFuchsia;
    default:
      return clBlack;
  }
}

}  // namespace

void AddMarkAtCursor(DrawingLayer& dsp, MarkTable& marks, const MarkingContext& at) {
  if (!OnElectrode(at)) return;
  const MarkLine line = LineOfTrace(at.Layout, at.CursorTrace);
  const int32_t time = TimeAtMouse(at);
  dsp.DspPenWidth(2);
  // Must be set before AddMarkRecord, which copies it into the mark; it stays 1 for later
  // additions.
  marks.MarkAttribute = 1;
  const Color color = MarkColor(TypeCode(at.MarkType));
  dsp.DspPenColor(color);
  dsp.DspLine(at.MouseX, line.Y1, at.MouseX, line.Y2);
  if (at.ShowElgTimes) dsp.DspTextOut(at.MouseX + 5, line.Y1, std::to_string(time), color);
  AddMarkRecord(marks, at.CursorEle, time, TypeCode(at.MarkType));
  dsp.DspPenWidth(1);
}

bool DeleteMark(DrawingLayer& dsp, MarkTable& marks, const MarkingContext& at) {
  const int32_t t = TimeAtMouse(at);
  // 30 samples in ms: 30 at 1000 Hz, 60 at 500 Hz.
  const int32_t w = Round(30.0 / at.SamplingF * 1000);
  const int32_t found = RemoveTime(marks, at.CursorEle, TypeCode(at.MarkType), t - w, t + w);
  if (found == NoValue) return false;
  marks.MarksChanged = true;
  EraseOneMark(dsp, at, found, at.CursorTrace);
  StoreUndo(marks, found, TypeCode(at.MarkType), at.CursorEle);
  return true;
}

void EraseOneMark(DrawingLayer& dsp, const MarkingContext& at, int32_t time, int32_t trace) {
  dsp.DspPenWidth(2);
  dsp.DspPenColor(clBlack);
  const int32_t x = at.Layout.EleArea.Left + Round((time - at.BegTime) * at.Layout.PixPerSample);
  const MarkLine line = LineOfTrace(at.Layout, trace);
  dsp.DspLine(x, line.Y1, x, line.Y2);
  // The blanks go where AddMarkAtCursor put the time label, 5 pixels right of the line.
  if (at.ShowElgTimes) dsp.DspTextOut(x + 5, line.Y1, "         ", clBlack);
  dsp.DspPenWidth(1);
}

bool SwitchMark(MarkTable& marks, const MarkingContext& at) {
  // This window is in samples of the display, not converted to ms.
  const double pix = at.Layout.PixPerSample;
  const int32_t t = pix > 0 ? at.BegTime + Round((at.MouseX - at.Layout.EleArea.Left) / pix) : at.BegTime;
  if (SwitchAttribute(marks, at.CursorEle, t - 100, t + 100) == NoValue) return false;
  marks.MarksChanged = true;
  return true;
}

void KillMarks(MarkTable& marks, const MarkingContext& at) {
  // Passing type 1 spares spikes and third-type marks. No undo entry is stored, so UndoDeletedMark
  // cannot bring these marks back.
  RemoveTime(marks, at.CursorEle, 1, 0, at.SigLength);
  marks.MarksChanged = true;
}

void InsertReferenceMark(DrawingLayer& dsp, MarkTable& marks, const MarkingContext& at) {
  if (!OnElectrode(at)) return;
  dsp.DspPenColor(clBlack);
  dsp.DspBrushColor(clBlack);
  const MarkLine line = LineOfTrace(at.Layout, at.CursorTrace);
  dsp.DspLine(at.MouseX, line.Y1, at.MouseX, line.Y2);
  dsp.DspEllipse(at.MouseX - 4, line.Y1 - 4, at.MouseX + 4, line.Y1 + 4);
  dsp.DspBrushColor(clWhite);
  const int32_t time = TimeAtMouse(at);
  if (at.ShowElgTimes) dsp.DspTextOut(at.MouseX + 5, line.Y1, std::to_string(time), clBlack);
  // The type is fixed at -1, whatever type the display marks.
  AddMarkRecord(marks, at.CursorEle, time, -1);
}

}  // namespace velmora
