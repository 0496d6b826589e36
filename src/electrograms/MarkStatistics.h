#pragma once

#include <array>
#include <string>

#include "electrograms/MarkTable.h"

namespace velmora {

// The mark statistics table, [row][column]: row 0 the column titles, column 0 the row titles.
using MarksGrid = std::array<std::array<std::string, 4>, 5>;

// Writes the titles and the counts of references, slow waves and spikes (all, manual, automatic).
// Cells without a count (manual and automatic references, the type-3 row) keep what they held.
void CalcMarkStatistics(const MarkTable& marks, MarksGrid& grid);

}  // namespace velmora
