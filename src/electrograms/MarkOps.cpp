/*
 * Edits the mark table in place: marks are appended at the end, emptied, switched, hidden or
 * shown, and no slot is moved or reused. Existing marks are found by walking slots 1..NrMarks, by
 * electrode and for some edits also by time. Deleting and remembering are separate steps: the
 * caller hands the removed mark to StoreUndo, and UndoDeletedMark appends the newest entry again
 * through AddMarkRecord.
 */
#include "electrograms/MarkOps.h"

#include <algorithm>

#include "recording/Constants.h"

namespace velmora {
namespace {

bool OnElectrode(const MarkRecord& mark, int32_t eleNr) {
  // A negative stored value stands for a number above 32767: -1 is compared as 65535.
  return static_cast<uint16_t>(mark.EleNr) == eleNr;
}

bool InWindow(const MarkRecord& mark, int32_t eleNr, int32_t lo, int32_t hi) {
  return OnElectrode(mark, eleNr) && lo <= mark.Time && mark.Time <= hi;
}

}  // namespace

void AddMarkRecord(MarkTable& marks, int32_t cursorEle, int32_t time, int16_t type) {
  if (marks.NrMarks >= MaxMarks) return;
  // Slot 0 is not used, so the count is raised first and is then the new mark's index.
  ++marks.NrMarks;
  MarkRecord& mark = marks[marks.NrMarks];
  mark.EleNr = static_cast<int16_t>(cursorEle);
  mark.Type = type;
  mark.Time = time;
  mark.Attribute = static_cast<int16_t>(marks.MarkAttribute);
  mark.Spare1 = 0;
  mark.Spare2 = 0;
  mark.Spare3 = 0;
  mark.SeqNr = static_cast<int16_t>(marks.NrMarks);
  mark.Shown = 1;
  marks.MarksChanged = true;
  marks.WavesOutdated = true;
}

int32_t RemoveTime(MarkTable& marks, int32_t eleNr, int32_t type, int32_t lo, int32_t hi) {
  int32_t removed = NoValue;
  for (int k = 1; k <= marks.NrMarks; ++k) {
    MarkRecord& mark = marks[k];
    if (!InWindow(mark, eleNr, lo, hi)) continue;
    if (mark.Type != 0 && mark.Type != -1 && mark.Type != type) continue;
    // Read before Time is overwritten, since callers need it for the undo entry.
    removed = mark.Time;
    mark.Type = NoValue;
    mark.Time = NoValue;
    marks.MarksChanged = true;
  }
  return removed;
}

int32_t SwitchAttribute(MarkTable& marks, int32_t eleNr, int32_t lo, int32_t hi) {
  int32_t switched = NoValue;
  for (int k = 1; k <= marks.NrMarks; ++k) {
    MarkRecord& mark = marks[k];
    if (!InWindow(mark, eleNr, lo, hi) || (mark.Type != 1 && mark.Type != 2)) continue;
    // 3 - Type turns 1 into 2 and 2 into 1; Attribute stays as it was.
    mark.Type = static_cast<int16_t>(3 - mark.Type);
    switched = mark.Time;
    marks.MarksChanged = true;
  }
  return switched;
}

void StoreUndo(MarkTable& marks, int32_t time, int32_t type, int32_t eleNr) {
  auto& undo = marks.UndoMarks;
  // Entries 1..99 move to 2..100, copied from the back so that none is overwritten before it has
  // moved; entry 100 drops out.
  std::copy_backward(undo.begin() + 1, undo.end() - 1, undo.end());
  undo[1] = {eleNr, time, type};
  if (marks.NrUndoMarks < MaxUndoMarks) ++marks.NrUndoMarks;
}

bool UndoDeletedMark(MarkTable& marks) {
  if (marks.NrUndoMarks == 0) return false;
  auto& undo = marks.UndoMarks;
  const UndoEntry entry = undo[1];
  std::copy(undo.begin() + 2, undo.end(), undo.begin() + 1);
  undo[MaxUndoMarks] = {};
  AddMarkRecord(marks, entry.EleNr, entry.Time, static_cast<int16_t>(entry.Type));
  --marks.NrUndoMarks;
  return true;
}

void HideMarks(MarkTable& marks, int32_t electrode, int32_t value, int32_t refTime) {
  for (int k = 1; k <= marks.NrMarks; ++k) {
    MarkRecord& mark = marks[k];
    // The difference is taken in 64 bits, so that distant times cannot overflow it.
    if (OnElectrode(mark, electrode) && int64_t{mark.Time} - refTime == value) mark.Shown = 0;
  }
}

void ShowElectrodeMarks(MarkTable& marks, int32_t electrode) {
  for (int k = 1; k <= marks.NrMarks; ++k) {
    if (OnElectrode(marks[k], electrode)) marks[k].Shown = 1;
  }
}

void UnhideAllMarks(MarkTable& marks) {
  for (int k = 1; k <= marks.NrMarks; ++k)
    marks[k].Shown = 1;
}

}  // namespace velmora
