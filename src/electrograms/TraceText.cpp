#include "electrograms/TraceText.h"

#include <algorithm>
#include <array>

#include "electrograms/ElgLayout.h"
#include "recording/SampleTime.h"
#include "recording/TextOut.h"

namespace velmora {

std::string TracesText(const RecordingStore& store, const TraceSelection& traces,
                       const ElectrodeMatrix& matrix, int32_t begTime, int32_t winTime) {
  std::array<int32_t, TraceTextColumns> electrodes{};
  for (int trace = 1; trace <= TraceTextColumns; ++trace)
    electrodes[static_cast<std::size_t>(trace - 1)] = TraceElectrode(traces, matrix, trace);
  // The rows of the window, as the traces show them: its times taken to rows, up to the last row
  // the recording holds.
  const int64_t first = std::max<int64_t>(int64_t{RowOfTime(store, begTime)} + 1, 1);
  const int64_t last = std::min(RowOfTime(store, int64_t{begTime} + winTime), RowsHeld(store));
  std::string text;
  if (last < first) return text;
  const auto rows = static_cast<std::size_t>(last - first + 1);
  {
    // The writer sets the text's length when it goes, before the text is returned.
    NumberTableWriter lines(text, rows * TraceTextColumns, rows);
    for (int64_t r = first; r <= last; ++r) {
      for (const int32_t e : electrodes) {
        if (e == NoValue) {
          lines.Tab();
        } else {
          lines.Value(store.Elg(static_cast<int>(r), e));
        }
      }
      lines.EndLine();
    }
  }
  return text;
}

}  // namespace velmora
