#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "electrograms/MarkTable.h"

namespace velmora {

inline constexpr int MaxRefs = 100;

struct RefEntry {
  int32_t EleNr = 0;
  int32_t Time = 0;  // ms
};

// The references offered as the origin of map times: entry 1 is the recording's start, the others
// are the reference marks of the mark table in table order. RefSelEle and RefSelTime hold the
// entry picked last, applied only when the window is confirmed.
struct ReferenceTable {
  std::array<RefEntry, MaxRefs + 1> RefList{};  // [1..100]
  int32_t NrRefs = 1;
  int32_t RefSelEle = 0;
  int32_t RefSelTime = 0;
  int32_t RefSelNr = 0;  // the number last picked, by a click on the grid or typed
  int32_t RefDelNr = 0;  // the number last clicked on the grid: the one a delete removes
};

// What the Reference Table window shows: the picked reference, one grid row per entry ("Nr 1",
// electrode, time) and the texts of its edits.
struct ReferenceForm {
  bool Visible = false;
  std::string CurRefEle = "0";
  std::string CurRefTime = "0";
  std::vector<std::array<std::string, 3>> Grid;
  std::string InsertRefNr = "1";
  std::string InsertRefEle = "0";
  std::string InsertRefTime = "0";
  bool InsertEnabled = false;  // editing either insert field enables Insert for good
};

// Only the zero reference, nothing picked by number yet.
void InitializeReferences(ReferenceTable& refs);
// Lists the reference marks again (the first 99 in table order) and refills the window from the list
// and the pick.
void UpdateReferenceTable(ReferenceTable& refs, const MarkTable& marks, ReferenceForm& form);
// Takes entry n as the pick; false, with the pick unchanged, when n is not listed.
bool PickReference(ReferenceTable& refs, int32_t n);
// Deletes every mark, of whatever type, at the electrode and time of entry RefDelNr; the zero
// reference and numbers not listed delete nothing. The slots stay, with time -1. Returns the number
// of marks deleted.
int DeleteReference(const ReferenceTable& refs, MarkTable& marks);

}  // namespace velmora
