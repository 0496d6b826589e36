#pragma once

#include "electrograms/ElgSettings.h"
#include "recording/ElectrodeMatrix.h"

namespace velmora {

enum class StepKey { Up, Down, Left, Right, PageUp, PageDown };

// Moves the grid position and the first electrode of the traces. False when the new position
// lies off the grid: then nothing changed (the caller beeps and does not redraw).
bool StepElectrode(TraceSelection& traces, const ElectrodeMatrix& matrix, StepKey key);

// Empties the list of the free arrangement.
void ClearFreeList(TraceSelection& traces);

// Adds electrode e to the free arrangement, or takes it out when it is there already; the list
// keeps the last NrTraces electrodes added.
void ToggleFreeElectrode(TraceSelection& traces, int32_t e);

}  // namespace velmora
