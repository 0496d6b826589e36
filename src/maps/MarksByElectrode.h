#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "electrograms/MarkTable.h"
#include "recording/Constants.h"

namespace velmora {

// The mark slots of every electrode, in table order. A map visits each electrode's marks; with this
// index a map costs one pass over the table instead of one pass per electrode, and since every
// electrode still sees its marks in table order the results are those of the plain scan.
class MarksByElectrode {
 public:
  MarksByElectrode();

  // Indexes slots 1..NrMarks; an EleNr outside 1..256 (as unsigned 16-bit) belongs to no electrode.
  void Build(const MarkTable& marks);

  // The slots of electrode e, ascending; empty for e outside 1..256.
  std::span<const int32_t> Slots(int e) const;

 private:
  std::array<int32_t, MaxChannels + 2> start_{};  // slots of e are slots_[start_[e] .. start_[e + 1])
  std::vector<int32_t> slots_;                    // sized once for a full table
};

// Electrode a mark belongs to: EleNr read as unsigned 16-bit.
inline int MarkElectrode(const MarkRecord& mark) {
  return static_cast<uint16_t>(mark.EleNr);
}

}  // namespace velmora
