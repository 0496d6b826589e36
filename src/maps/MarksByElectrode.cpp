/*
 * Groups the mark slots by electrode with a counting sort: one pass counts, a running sum gives
 * each electrode its range, and a second pass fills the ranges.
 */
#include "maps/MarksByElectrode.h"

#include <algorithm>

namespace velmora {

MarksByElectrode::MarksByElectrode() : slots_(MaxMarks) {}

void MarksByElectrode::Build(const MarkTable& marks) {
  const int nrMarks = std::clamp(marks.NrMarks, 0, MaxMarks);
  std::array<int32_t, MaxChannels + 2> count{};
  for (int k = 1; k <= nrMarks; ++k) {
    const int e = MarkElectrode(marks[k]);
    if (e >= 1 && e <= MaxChannels) ++count[static_cast<std::size_t>(e)];
  }
  start_[0] = 0;
  start_[1] = 0;
  for (int e = 1; e <= MaxChannels; ++e)
    start_[e + 1] = start_[e] + count[e];
  // The write positions advance in a copy, so start_ keeps the range limits. Counts of 2 and 3 for
  // electrodes 1 and 2 give starts 0, 2 and 5.
  std::array<int32_t, MaxChannels + 2> next = start_;
  for (int k = 1; k <= nrMarks; ++k) {
    const int e = MarkElectrode(marks[k]);
    if (e >= 1 && e <= MaxChannels) slots_[static_cast<std::size_t>(next[e]++)] = k;
  }
}

std::span<const int32_t> MarksByElectrode::Slots(int e) const {
  if (e < 1 || e > MaxChannels) return {};
  return std::span<const int32_t>(slots_).subspan(static_cast<std::size_t>(start_[e]),
                                                  static_cast<std::size_t>(start_[e + 1] - start_[e]));
}

}  // namespace velmora
