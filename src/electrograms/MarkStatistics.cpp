/*
 * Fills the statistics grid by walking the whole mark table once for each type counted and turning
 * the counts into text. Deleted marks fall out by themselves, because their type is NoValue.
 */
#include "electrograms/MarkStatistics.h"

namespace velmora {
namespace {

struct TypeCounts {
  int All = 0;
  int Manual = 0;
  int Automatic = 0;
};

TypeCounts CountType(const MarkTable& marks, int type) {
  TypeCounts counts;
  for (int k = 1; k <= marks.NrMarks; ++k) {
    const MarkRecord& mark = marks[k];
    if (mark.Type != type) continue;
    // All can exceed Manual plus Automatic: a mark whose Attribute is neither 1 nor 2, such as 0,
    // counts only here.
    ++counts.All;
    if (mark.Attribute == 1) ++counts.Manual;
    if (mark.Attribute == 2) ++counts.Automatic;
  }
  return counts;
}

void WriteRow(MarksGrid& grid, int row, const TypeCounts& counts) {
  grid[row][1] = std::to_string(counts.All);
  grid[row][2] = std::to_string(counts.Manual);
  grid[row][3] = std::to_string(counts.Automatic);
}

}  // namespace

void CalcMarkStatistics(const MarkTable& marks, MarksGrid& grid) {
  grid[0] = {"", "# marks", "# manual", "# automatic"};
  grid[1][0] = "References";
  grid[2][0] = "Slow Waves";
  grid[3][0] = "Spikes";
  grid[4][0] = "Type 3";
  grid[1][1] = std::to_string(CountType(marks, -1).All);
  WriteRow(grid, 2, CountType(marks, 1));
  WriteRow(grid, 3, CountType(marks, 2));
}

}  // namespace velmora
