#include "electrograms/AutoMarking.h"

#include <string>

#include "electrograms/ElgLayout.h"
#include "electrograms/MarkOps.h"
#include "recording/Constants.h"
#include "recording/Numeric.h"
#include "recording/SampleTime.h"

namespace velmora {
namespace {

Color AutoMarkColor(int32_t type) {
  // Every code other than 2 and 3 ends up red.
  if (type == 2) return clBlue;
  if (type == 3) return clFuchsia;
  return clRed;
}

// The plot's left edge shows the row of the begin time, and each row after it lies PixPerSample
// pixels further right: the time in ms of the row under pixel column x.
int32_t TimeAtX(const MarkingContext& at, const RecordingStore& store, int32_t x) {
  const double pix = at.Layout.PixPerSample;
  if (pix <= 0) return at.BegTime;
  return TimeOfRow(store, int64_t{RowOfTime(store, at.BegTime)} + Round((x - at.Layout.EleArea.Left) / pix));
}

// The pixel column of time `ms`, where the display draws a mark of that time.
int32_t XOfTime(const MarkingContext& at, const RecordingStore& store, int32_t ms) {
  const double rows = RowsOfTime(RowRate(store), ms) - RowOfTime(store, at.BegTime);
  return at.Layout.EleArea.Left + Round(rows * at.Layout.PixPerSample);
}

// The preview line of an automatic mark on trace i: one spacing high around the line half a
// spacing below the trace centre.
struct PreviewLine {
  int32_t Y1;
  int32_t Y2;
};
PreviewLine PreviewOf(const ElgLayout& layout, int32_t trace) {
  // Traces count from 1: with Top 10 and spacing 40, trace 1 has c = 50 and its line runs from 30
  // to 70.
  const int32_t c = Round(static_cast<double>(trace) * layout.TraceSpacing) + layout.EleArea.Top;
  return {Round(c - layout.TraceSpacing / 2.0), Round(c + layout.TraceSpacing / 2.0)};
}

// Guards the electrode numbers before they reach the detector or the mark table.
bool OnElectrode(int32_t e) {
  return e >= 1 && e <= MaxChannels;
}

}  // namespace

void AutoMarkAtCursor(DrawingLayer& dsp, MarkTable& marks, const MarkingContext& at,
                      const Detection& detection) {
  marks.MarkAttribute = AutomaticAttribute;
  dsp.DspPenWidth(1);
  if (at.CursorTrace == -1 || !OnElectrode(at.CursorEle)) return;
  const PreviewLine line = PreviewOf(at.Layout, at.CursorTrace);
  const int32_t t = TimeAtX(at, detection.Store, at.MouseX);
  const int32_t h = ParamsOf(detection.Settings, detection.Type).SearchWidth / 2;
  const int32_t found = Detect(detection, marks, at.CursorEle, t - h, t + h);
  if (found == NoValue) return;
  const int32_t x = XOfTime(at, detection.Store, found);
  const Color color = AutoMarkColor(TypeCode(detection.Type));
  dsp.DspPenColor(color);
  dsp.DspLine(x, line.Y1, x, line.Y2);
  if (at.ShowElgTimes) dsp.DspTextOut(x + 5, line.Y1, std::to_string(found), color);
  AddMarkRecord(marks, at.CursorEle, found, TypeCode(detection.Type));
}

std::optional<int32_t> MarkNear(MarkTable& marks, const Detection& detection, int32_t eleNr, int32_t time,
                                MarkType storedType) {
  marks.MarkAttribute = AutomaticAttribute;
  const int32_t h = NearHalfWidth(detection);
  if (detection.Settings.Method == DetectorMethod::Adaptive && detection.Settings.DoubleMarks) {
    // A find next to a mark already there is that mark: it is not added again, but the electrode
    // counts as marked at it, so that W goes on spreading from it. (Else a cell that W reaches from
    // two neighbours ends unmarked and a corner behind two such cells is never reached.)
    DetectorSettings once = detection.Settings;
    once.DoubleMarks = false;
    const Detection single{detection.Store,      once, detection.Type, detection.Beep, detection.Noise,
                           detection.GridSpacing};
    const int32_t found = Detect(single, marks, eleNr, time - h, time + h);
    if (found == NoValue) return std::nullopt;
    if (AvoidDoubleMark(marks, eleNr, TypeCode(detection.Type), found, detection.Settings.DoubleWidth) !=
        NoValue)
      AddMarkRecord(marks, eleNr, found, TypeCode(storedType));
    return found;
  }
  const int32_t found = Detect(detection, marks, eleNr, time - h, time + h);
  if (found == NoValue) return std::nullopt;
  AddMarkRecord(marks, eleNr, found, TypeCode(storedType));
  return found;
}

void AutoMarkInRect(DrawingLayer& dsp, MarkTable& marks, const MarkingContext& at,
                    const TraceSelection& traces, const ElectrodeMatrix& matrix, const Detection& detection,
                    MarkType storedType, const PixelRect& rect) {
  if (detection.Beep) detection.Beep();
  const ElgLayout& layout = at.Layout;
  const int32_t lo = TimeAtX(at, detection.Store, rect.X1);
  const int32_t hi = TimeAtX(at, detection.Store, rect.X2);
  const Color color = AutoMarkColor(TypeCode(storedType));
  for (int i = 1; i <= traces.NrTraces; ++i) {
    const int32_t y0 = TraceBaseLine(layout, i);
    if (!(rect.Y1 < y0 && y0 < rect.Y2)) continue;
    const int32_t e = TraceElectrode(traces, matrix, i);
    if (!OnElectrode(e)) continue;
    marks.MarkAttribute = AutomaticAttribute;
    const int32_t found = Detect(detection, marks, e, lo, hi);
    if (found == NoValue) continue;
    const PreviewLine line = PreviewOf(layout, i);
    const int32_t x = XOfTime(at, detection.Store, found);
    dsp.DspPenColor(color);
    dsp.DspLine(x, line.Y1, x, line.Y2);
    if (at.ShowElgTimes) dsp.DspTextOut(x + 5, line.Y1, std::to_string(found), clBlack);
    AddMarkRecord(marks, e, found, TypeCode(storedType));
  }
}

int DeleteMarksinRect(DrawingLayer& dsp, MarkTable& marks, const MarkingContext& at,
                      const TraceSelection& traces, const ElectrodeMatrix& matrix,
                      const RecordingStore& store, const PixelRect& rect) {
  const ElgLayout& layout = at.Layout;
  const int32_t lo = TimeAtX(at, store, rect.X1);
  const int32_t hi = TimeAtX(at, store, rect.X2);
  int deleted = 0;
  for (int i = 1; i <= traces.NrTraces; ++i) {
    const int32_t below = layout.EleArea.Top + i * layout.TraceSpacing;
    if (!(rect.Y1 < below && below < rect.Y2)) continue;
    const int32_t e = TraceElectrode(traces, matrix, i);
    if (!OnElectrode(e)) continue;
    const int32_t found = RemoveTime(marks, e, TypeCode(at.MarkType), lo, hi);
    if (found == NoValue) continue;
    ++deleted;
    marks.MarksChanged = true;
    EraseOneMark(dsp, at, found, i);
  }
  return deleted;
}

}  // namespace velmora
