#include "electrograms/ElgLayout.h"

#include <algorithm>
#include <limits>

#include "recording/Constants.h"
#include "recording/Numeric.h"
#include "recording/SampleTime.h"

namespace velmora {

ElgLayout CalcElgLayout(int width, int height, const ElgWindow& window, int32_t nrTraces) {
  ElgLayout layout;
  layout.EleArea = {30, 10, width - 70, height - 50};
  layout.TraceSpacing = nrTraces <= 0 ? 100 : layout.EleArea.Height / nrTraces;
  // A window below one ms would divide by zero; the prompts keep it at 1 or more, an empty
  // recording does not.
  const int32_t winTime = std::max(window.WinTime, 1);
  // At 1000 Hz a row is a ms; at other rates the window's times are taken to their rows. Either
  // way the window ends at the last row the recording holds, however many rows that is.
  const int32_t rate = RowRate(window.SamplingF, window.SamplingFNot1000);
  layout.First = RowOfTime(rate, window.BegTime);
  layout.Last =
      std::min(RowOfTime(rate, int64_t{window.BegTime} + winTime), RowsHeld(rate, window.SigLength));
  layout.PixPerSample = (static_cast<double>(layout.EleArea.Width) / winTime) / rate * 1000;
  return layout;
}

int32_t EleAtGrid(const ElectrodeMatrix& matrix, int col, int row) {
  for (int e = 1; e <= MaxChannels; ++e) {
    if (matrix.MatrixCol[e] == col && matrix.MatrixRow[e] == row) return e;
  }
  return NoValue;
}

int32_t TraceElectrode(const TraceSelection& traces, const ElectrodeMatrix& matrix, int trace) {
  int32_t e = NoValue;
  switch (traces.EleArrangement) {
    case EleArrangement::Sequential:
      e = traces.CurElectrode + trace - 1;
      break;
    case EleArrangement::Horizontal:
      e = EleAtGrid(matrix, traces.CurCol + trace - 1, traces.CurRow);
      break;
    case EleArrangement::Vertical:
      e = EleAtGrid(matrix, traces.CurCol, traces.CurRow + trace - 1);
      break;
    case EleArrangement::Free:
      e = trace >= 1 && trace <= MaxChannels ? traces.FreeList[trace] : NoValue;
      break;
    case EleArrangement::Opposite:
      e = traces.CurElectrode - trace + 1;
      break;
  }
  // One range check covers all arrangements, including sums that run past either end.
  return e >= 1 && e <= MaxChannels ? e : NoValue;
}

ElgCursor ElgCursorAt(const ElgLayout& layout, const ElgWindow& window, const TraceSelection& traces,
                      const ElectrodeMatrix& matrix, int x, int y) {
  ElgCursor cursor;
  const double pixPerMs = RowRate(window.SamplingF, window.SamplingFNot1000) * layout.PixPerSample / 1000;
  // A begin time and a window near the int32 limit put the right edge past it: held at the limit.
  const int64_t time =
      window.BegTime + (pixPerMs > 0 ? int64_t{Round((x - layout.EleArea.Left) / pixPerMs)} : 0);
  cursor.CursorTime = static_cast<int32_t>(
      std::clamp<int64_t>(time, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  const int32_t spacing = layout.TraceSpacing > 0 ? layout.TraceSpacing : 1;
  const int32_t h = Round(static_cast<double>(y - layout.EleArea.Top - Round(spacing / 2.0)) / spacing) + 1;
  if (h >= 1 && h <= traces.NrTraces) {
    cursor.CursorTrace = h;
    cursor.CursorEle = TraceElectrode(traces, matrix, h);
  }
  return cursor;
}

}  // namespace velmora
