#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

namespace velmora {

// What one edit did to a table of records: the rows from Begin on that it replaced (Before) and
// what it put there (After). The rows ahead of Begin and the rows behind the change are the same
// in both versions, so a change of a few records costs a few records, whatever the table's size.
template <class Record>
struct RowChange {
  std::size_t Begin = 0;
  std::vector<Record> Before;
  std::vector<Record> After;

  bool Empty() const { return Before.empty() && After.empty(); }
  std::size_t Bytes() const { return (Before.size() + After.size()) * sizeof(Record); }
};

// The change that turns `before` into `after`: everything between their common head and tail.
template <class Record>
RowChange<Record> FindRowChange(std::span<const Record> before, std::span<const Record> after) {
  const std::size_t shorter = std::min(before.size(), after.size());
  std::size_t head = 0;
  while (head < shorter && before[head] == after[head])
    ++head;
  std::size_t tail = 0;
  while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
    ++tail;
  RowChange<Record> change;
  change.Begin = head;
  change.Before.assign(before.begin() + head, before.end() - tail);
  change.After.assign(after.begin() + head, after.end() - tail);
  return change;
}

// Puts `to` where `from` stands at the change's rows of rows[0, count), moving the rows behind
// it; returns the new count. The caller has room for the rows added.
template <class Record>
std::size_t ReplaceRows(Record* rows, std::size_t count, std::size_t begin, const std::vector<Record>& from,
                        const std::vector<Record>& to) {
  const std::size_t restBegin = begin + from.size();
  const std::size_t newCount = count - from.size() + to.size();
  if (to.size() > from.size())
    std::copy_backward(rows + restBegin, rows + count, rows + newCount);
  else
    std::copy(rows + restBegin, rows + count, rows + begin + to.size());
  std::copy(to.begin(), to.end(), rows + begin);
  return newCount;
}

}  // namespace velmora
