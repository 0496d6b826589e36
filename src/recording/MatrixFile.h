#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "recording/ElectrodeMatrix.h"

namespace velmora {

// A matrix file holds at most 100 lines of 100 numbers and a few of text; a file larger than this
// is refused by its size before it is read.
inline constexpr std::size_t MaxMatrixFileBytes = std::size_t{4} << 20;

// Old format: "NrElectrodes NrMatrixCols NrMatrixRows EleDistance", then per electrode its column
// and row counted from 0 (-1 -1 = not on the grid).
void LoadMatrix(const std::string& path, ElectrodeMatrix& matrix);
void ParseOldMatrix(std::string_view text, const std::string& name, ElectrodeMatrix& matrix);

// New format: "-2", the sizes line, a title line, then one line per grid row holding the electrode
// numbers (negative = empty position).
void LoadNewMatrix(const std::string& path, ElectrodeMatrix& matrix);
void ParseNewMatrix(std::string_view text, const std::string& name, ElectrodeMatrix& matrix);

// A file that does not fit the arrays (electrode numbers outside 1..256, a grid over 100 x 100) or
// holds text where a number belongs is refused with a VelmoraError naming the file, the line and
// the reason; the arrays keep what was stored up to that point.

}  // namespace velmora
