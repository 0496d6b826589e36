#pragma once

#include <cstdint>
#include <vector>

#include "electrograms/Canvas.h"

namespace velmora {

// The time labels of one trace share their row and height, and each is drawn on a solid cell that
// hides whatever was drawn under it before. Of a label, only the columns that no later label of the
// trace covers can be seen, and when thousands of marks crowd a trace that is a sliver of each:
// drawing just those columns gives the very same pixels for a fraction of the work. The labels are
// walked from the last drawn to the first, each asking what the later ones leave uncovered.
// Columns outside [first, end) of the construction are never covered.
class LabelCover {
 public:
  LabelCover(int first, int end);
  // The columns of [begin, end) that the cells added so far leave uncovered, added to `seen`.
  void Uncovered(int begin, int end, std::vector<Columns>& seen) const;
  // Whether the cells added so far cover all of [begin, end).
  bool Covers(int begin, int end) const;
  // Adds the cell [begin, end) to the covered columns.
  void Cover(int begin, int end);

 private:
  // The first column from c on, before end, that is covered (or not), else end.
  int Next(int c, int end, bool covered) const;

  int first_;
  int end_;
  std::vector<uint64_t> bits_;  // column first_ + i covered when bit i is set
};

}  // namespace velmora
