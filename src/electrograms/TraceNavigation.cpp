/*
 * Moves the current position over the electrode grid and maintains the list of freely chosen
 * electrodes. Both work on the same TraceSelection, whose NrTraces sets the page step and also
 * limits how many free electrodes are held.
 */
#include "electrograms/TraceNavigation.h"

#include <algorithm>

#include "electrograms/ElgLayout.h"
#include "recording/Constants.h"

namespace velmora {

bool StepElectrode(TraceSelection& traces, const ElectrodeMatrix& matrix, StepKey key) {
  int32_t col = traces.CurCol;
  int32_t row = traces.CurRow;
  if (key == StepKey::Right) ++col;
  if (key == StepKey::Left) --col;
  if (key == StepKey::Down) ++row;
  if (key == StepKey::Up) --row;
  // Checked on local copies, so a step off the grid leaves the selection untouched.
  if (col < 1 || col > matrix.NrMatrixCols || row < 1 || row > matrix.NrMatrixRows) return false;
  traces.CurCol = col;
  traces.CurRow = row;
  traces.CurElectrode = EleAtGrid(matrix, col, row);
  // A cell without an electrode can still be entered; NoValue must not reach the arithmetic below.
  if (traces.CurElectrode == NoValue) return true;
  // Page keys keep the cell and shift from its electrode by one less than a page, so one trace
  // stays in view: with 8 traces, 20 becomes 13 or 27.
  if (key == StepKey::PageUp) traces.CurElectrode -= traces.NrTraces - 1;
  if (key == StepKey::PageDown) traces.CurElectrode += traces.NrTraces - 1;
  traces.CurElectrode = std::max(traces.CurElectrode, 1);
  if (traces.CurElectrode + traces.NrTraces > MaxChannels)
    traces.CurElectrode = MaxChannels - traces.NrTraces;
  return true;
}

void ClearFreeList(TraceSelection& traces) {
  traces.FreeList.fill(NoValue);
  traces.NrFree = 0;
}

void ToggleFreeElectrode(TraceSelection& traces, int32_t e) {
  if (e < 1 || e > MaxChannels) return;
  auto& list = traces.FreeList;
  const int32_t nrFree = std::clamp(traces.NrFree, 0, MaxChannels);
  const auto end = list.begin() + 1 + nrFree;
  if (std::find(list.begin() + 1, end, e) != end) {
    for (int i = 1; i <= nrFree; ++i) {
      if (list[i] != e) continue;
      list[i] = NoValue;
      // One walk moves one empty slot past the last counted one, which takes the content of the
      // slot after it: after an emptied first slot the list reaches one slot beyond NrFree. The
      // first slot stays where it is.
      for (int j = 2; j <= std::min(nrFree, MaxChannels - 1); ++j) {
        // With slot 4 empty, removing 6 from 5, 6, 7 swaps the gap behind 7 and leaves 5, 7.
        if (list[j] == NoValue) std::swap(list[j], list[j + 1]);
      }
    }
    traces.NrFree =
        static_cast<int32_t>(std::count_if(list.begin() + 1, end, [](int32_t v) { return v != NoValue; }));
    return;
  }
  const int32_t capacity = std::clamp(traces.NrTraces, 1, MaxChannels);
  int32_t n = nrFree;
  if (n >= capacity) {
    // A full list drops its oldest entry: at capacity 4, adding 9 to 5, 6, 7, 8 gives 6, 7, 8, 9.
    std::move(list.begin() + 2, list.begin() + 1 + capacity, list.begin() + 1);
    list[capacity] = NoValue;
    n = capacity - 1;
  }
  traces.NrFree = n + 1;
  list[traces.NrFree] = e;
}

}  // namespace velmora
