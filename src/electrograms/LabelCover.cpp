#include "electrograms/LabelCover.h"

#include <algorithm>
#include <iterator>

namespace velmora {

void LabelCover::Uncovered(int begin, int end, std::vector<Columns>& seen) const {
  auto it = covered_.upper_bound(begin);
  if (it != covered_.begin() && std::prev(it)->second > begin) --it;
  int from = begin;
  for (; it != covered_.end() && it->first < end && from < end; ++it) {
    if (it->first > from) seen.push_back({from, it->first});
    from = std::max(from, it->second);
  }
  if (from < end) seen.push_back({from, end});
}

bool LabelCover::Covers(int begin, int end) const {
  if (begin >= end) return true;
  auto it = covered_.upper_bound(begin);
  return it != covered_.begin() && std::prev(it)->second >= end;
}

void LabelCover::Cover(int begin, int end) {
  if (begin >= end) return;
  auto it = covered_.upper_bound(begin);
  if (it != covered_.begin() && std::prev(it)->second >= begin) --it;
  while (it != covered_.end() && it->first <= end) {
    begin = std::min(begin, it->first);
    end = std::max(end, it->second);
    it = covered_.erase(it);
  }
  covered_.emplace(begin, end);
}

}  // namespace velmora
