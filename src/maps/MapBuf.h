#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "maps/MapSettings.h"
#include "recording/Constants.h"
#include "recording/ElectrodeMatrix.h"

namespace velmora {

inline constexpr int MapBufSize = 50;

struct MapCell {
  int32_t Value = NoValue;
  double Velocity = NoValue;
  bool Expanded = false;
  double Amplitude = NoValue;
  double Slope = NoValue;
};

// The cells of the map drawn last, [column][row], both 1..50.
struct MapBuf {
  std::array<MapCell, MapBufSize * MapBufSize> Cells{};

  static bool Holds(int col, int row) {
    return col >= 1 && col <= MapBufSize && row >= 1 && row <= MapBufSize;
  }
  MapCell& Cell(int col, int row) {
    return Cells[static_cast<std::size_t>((col - 1) * MapBufSize + (row - 1))];
  }
  const MapCell& Cell(int col, int row) const {
    return Cells[static_cast<std::size_t>((col - 1) * MapBufSize + (row - 1))];
  }
};

// Value of a cell that holds one: nothing outside the 50 x 50 store, for NoValue and for
// ExcludedValue.
std::optional<int32_t> MapValueAt(const MapBuf& map, int col, int row);

// Grid columns and rows that have cells: the matrix's, at most 50.
int MapCols(const ElectrodeMatrix& matrix);
int MapRows(const ElectrodeMatrix& matrix);

// Whether electrode e (1..256) has a cell: placed on the grid within the 50 x 50 store.
bool HasMapCell(const ElectrodeMatrix& matrix, int e);

// The highest-numbered electrode at (col, row), or NoValue; outside the grid `previous` is kept.
int32_t ElectrodeAtCell(const ElectrodeMatrix& matrix, int col, int row, int32_t previous);

// The grid position under a mouse position.
struct MapCursor {
  int32_t CursorCol = 0;
  int32_t CursorRow = 0;
  int32_t CursorCell = 0;
};
MapCursor MapCursorAt(const MapGeometry& geometry, const ElectrodeMatrix& matrix, int x, int y,
                      const MapCursor& previous);

}  // namespace velmora
