#pragma once

#include <cstdint>

#include "electrograms/MarkTable.h"

namespace velmora {

// Editing the mark table. Electrode numbers are compared as unsigned 16-bit values, as stored.
// Deleting a mark keeps its slot (type and time become NoValue), so NrMarks never decreases.

// Appends a mark with the current MarkAttribute, shown, numbered by its slot. Does nothing when
// the table is full.
void AddMarkRecord(MarkTable& marks, int32_t cursorEle, int32_t time, int16_t type);

// Deletes every mark of electrode eleNr with lo <= Time <= hi whose type is 0, -1 or `type`.
// Returns the time of the last one deleted in table order, NoValue when none was.
int32_t RemoveTime(MarkTable& marks, int32_t eleNr, int32_t type, int32_t lo, int32_t hi);

// Turns slow waves (type 1) into spikes (type 2) and back for the marks of electrode eleNr with
// lo <= Time <= hi. Returns the time of the last one switched, NoValue when none was.
int32_t SwitchAttribute(MarkTable& marks, int32_t eleNr, int32_t lo, int32_t hi);

// Remembers a deleted mark as the most recent of the last 100.
void StoreUndo(MarkTable& marks, int32_t time, int32_t type, int32_t eleNr);

// Adds the most recently deleted mark back, as a new mark at the end of the table with the
// current MarkAttribute. False when there is nothing to undo.
bool UndoDeletedMark(MarkTable& marks);

// Hides from the maps the marks of the electrode whose time relative to refTime is value.
void HideMarks(MarkTable& marks, int32_t electrode, int32_t value, int32_t refTime);
// Shows every mark of the electrode again.
void ShowElectrodeMarks(MarkTable& marks, int32_t electrode);
// Shows every mark again.
void UnhideAllMarks(MarkTable& marks);

}  // namespace velmora
