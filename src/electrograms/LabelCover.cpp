#include "electrograms/LabelCover.h"

#include <algorithm>
#include <bit>

namespace velmora {

LabelCover::LabelCover(int first, int end)
    : first_(first), end_(std::max(first, end)), bits_(static_cast<std::size_t>(end_ - first_) / 64 + 1) {}

int LabelCover::Next(int c, int end, bool covered) const {
  if (c < first_) {
    if (!covered) return std::min(c, end);
    c = first_;
  }
  const int stop = std::min(end, end_);
  while (c < stop) {
    const auto i = static_cast<std::size_t>(c - first_);
    const uint64_t word = covered ? bits_[i / 64] : ~bits_[i / 64];
    const uint64_t rest = word >> (i % 64);
    if (rest != 0) return std::min(stop, c + std::countr_zero(rest));
    c += static_cast<int>(64 - i % 64);
  }
  // All of [c, stop) is the other way; the columns from end_ on are never covered.
  return covered ? end : std::max(stop, std::min(c, end));
}

void LabelCover::Uncovered(int begin, int end, std::vector<Columns>& seen) const {
  for (int c = begin; c < end;) {
    const int from = Next(c, end, false);
    if (from >= end) break;
    const int to = Next(from, end, true);
    seen.push_back({from, to});
    c = to;
  }
}

bool LabelCover::Covers(int begin, int end) const {
  return Next(begin, end, false) >= end;
}

void LabelCover::Cover(int begin, int end) {
  begin = std::max(begin, first_);
  end = std::min(end, end_);
  for (int c = begin; c < end; ++c) {
    const auto i = static_cast<std::size_t>(c - first_);
    bits_[i / 64] |= uint64_t{1} << (i % 64);
  }
}

}  // namespace velmora
