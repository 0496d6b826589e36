#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "recording/ElectrodeMatrix.h"

namespace velmora {

// One detector run on an electrode near a time: the time of the mark it added, or nothing.
using MarkNearFn = std::function<std::optional<int32_t>(int32_t electrode, int32_t time)>;

// Spreads a mark from the seed electrode over the electrode grid. The seed is marked near
// seedTime; then passes go over the grid column by column, each column top to bottom, and every
// cell not tried yet is tried once for each marked neighbour (right, below, left, above, in that
// order), near that neighbour's time, on the highest-numbered electrode of the cell. A tried cell
// is marked or not by its last try; cells marked earlier in a pass serve as neighbours later in
// it. Passes repeat until one tries no cell. Cells without an electrode are never tried. False
// when the seed found nothing, and nothing was spread.
bool SpreadMarks(const ElectrodeMatrix& matrix, int32_t seedElectrode, int32_t seedTime,
                 const MarkNearFn& markNear);

}  // namespace velmora
