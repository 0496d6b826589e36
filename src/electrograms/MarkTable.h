#pragma once

#include <cstdint>

namespace velmora {

// The marks of the open recording.
struct MarkTable {
  int32_t NrMarks = 0;
  bool MarksChanged = false;
  int32_t NrUndoMarks = 0;
  int32_t MarkAttribute = 0;  // 1 manual, 2 automatic: attribute of the next mark
  int32_t RefTime = 0;        // ms subtracted from mark times on maps and labels
  int32_t RefElectrode = 0;
};

}  // namespace velmora
