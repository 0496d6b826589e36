#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "maps/MapBuf.h"
#include "recording/ElectrodeMatrix.h"

namespace velmora {

// Fills empty cells (NoValue) of the grid from their four neighbours, nrCycles passes, in place:
// a cell with at least nrNeighbours valued neighbours gets their mean (truncated) and is marked
// Expanded. Only the integer Value is filled.
void ExpandMapCells(MapBuf& map, const ElectrodeMatrix& matrix, int32_t nrCycles, int32_t nrNeighbours);

// Fills the empty cell of electrode e from its eight neighbours, as ExpandMapCells does, and adds
// the lines " valid = " n and " newtim = " value to the memo. Nothing happens for an electrode
// off the grid or a cell that holds a value.
void EstimateCell(MapBuf& map, const ElectrodeMatrix& matrix, int32_t nrNeighbours, int32_t e,
                  std::vector<std::string>& memo);

// Every cell of the store loses its Expanded flag, so the next computation empties it again.
void RemoveExpand(MapBuf& map);

}  // namespace velmora
