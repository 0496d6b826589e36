/*
 * Keeps the covered columns as one bit each and works on 64 of them at a time. Cover sets bits,
 * and Next does the searching for both Uncovered and Covers.
 */
#include "electrograms/LabelCover.h"

#include <algorithm>
#include <bit>

namespace velmora {

// An end before first becomes an empty range, and the added word keeps at least one in the list.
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
    // Inverting the word turns both searches into one for a set bit. Inverted bits past end_ are
    // set too, hence the limit to stop.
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
    // Alternates between the next free column and the next covered one, so neighbouring free
    // columns come out as one run.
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
  if (begin >= end) return;
  const auto from = static_cast<std::size_t>(begin - first_);
  const auto to = static_cast<std::size_t>(end - first_);  // past the last column to set
  const uint64_t all = ~uint64_t{0};
  const uint64_t head = all << (from % 64);
  // Covering columns 60 to 69 from first_ 0 sets bits 60..63 of word 0 and 0..5 of word 1. An end
  // on a word boundary needs the full mask, since the shift would give an empty one.
  const uint64_t tail = to % 64 == 0 ? all : ~(all << (to % 64));
  const std::size_t first = from / 64;
  const std::size_t last = (to - 1) / 64;
  if (first == last) {
    bits_[first] |= head & tail;
    return;
  }
  bits_[first] |= head;
  for (std::size_t w = first + 1; w < last; ++w)
    bits_[w] = all;
  bits_[last] |= tail;
}

}  // namespace velmora
