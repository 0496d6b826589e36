/*
 * Keeps the list of reference times in step with the mark table and fills the window from it. The
 * list is a copy: DeleteReference changes only the marks, so UpdateReferenceTable has to run
 * afterwards for the list and grid to follow.
 */
#include "electrograms/ReferenceTable.h"

#include "recording/Constants.h"

namespace velmora {

void InitializeReferences(ReferenceTable& refs) {
  refs.NrRefs = 1;
  refs.RefList[1] = {0, 0};
  for (int k = 2; k <= MaxRefs; ++k)
    refs.RefList[static_cast<std::size_t>(k)].EleNr = NoValue;
  // RefSelEle and RefSelTime are left alone, so the picked origin survives each rebuild of the
  // list.
  refs.RefSelNr = 0;
}

void UpdateReferenceTable(ReferenceTable& refs, const MarkTable& marks, ReferenceForm& form) {
  InitializeReferences(refs);
  // Entry 1 is already taken by the zero reference, so the walk stops once 99 marks are listed.
  for (int k = 1; k <= marks.NrMarks && refs.NrRefs < MaxRefs; ++k) {
    const MarkRecord& mark = marks[k];
    if (mark.Type != TypeCode(MarkType::Reference)) continue;
    ++refs.NrRefs;
    refs.RefList[static_cast<std::size_t>(refs.NrRefs)] = {static_cast<uint16_t>(mark.EleNr), mark.Time};
  }
  form.CurRefTime = std::to_string(refs.RefSelTime);
  form.CurRefEle = std::to_string(refs.RefSelEle);
  form.Grid.clear();
  for (int k = 1; k <= refs.NrRefs; ++k) {
    const RefEntry& entry = refs.RefList[static_cast<std::size_t>(k)];
    form.Grid.push_back({"Nr " + std::to_string(k), std::to_string(entry.EleNr), std::to_string(entry.Time)});
  }
}

bool PickReference(ReferenceTable& refs, int32_t n) {
  if (n < 1 || n > refs.NrRefs) return false;
  const RefEntry& entry = refs.RefList[static_cast<std::size_t>(n)];
  refs.RefSelEle = entry.EleNr;
  refs.RefSelTime = entry.Time;
  return true;
}

int DeleteReference(const ReferenceTable& refs, MarkTable& marks) {
  const int32_t n = refs.RefDelNr;
  // Entry 1 has no mark behind it, so 1 is turned away along with numbers out of range.
  if (n <= 1 || n > refs.NrRefs) return 0;
  const RefEntry& entry = refs.RefList[static_cast<std::size_t>(n)];
  int deleted = 0;
  for (int k = 1; k <= marks.NrMarks; ++k) {
    MarkRecord& mark = marks[k];
    // Entries hold no slot number, so marks are matched by value, and duplicates go together.
    if (static_cast<uint16_t>(mark.EleNr) != entry.EleNr || mark.Time != entry.Time) continue;
    mark.Type = NoValue;
    mark.Time = -1;
    ++deleted;
  }
  marks.MarksChanged = true;
  return deleted;
}

}  // namespace velmora
