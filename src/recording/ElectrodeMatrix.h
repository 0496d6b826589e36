#pragma once

#include <array>
#include <cstdint>

namespace velmora {

inline constexpr int MaxGridSize = 100;

// Where every electrode lies on the rectangular grid; -1 marks an electrode off the grid and an
// empty grid position.
struct ElectrodeMatrix {
  ElectrodeMatrix() { Clear(); }

  std::array<int32_t, 257> MatrixCol{};  // [1..256], 1 = leftmost column
  std::array<int32_t, 257> MatrixRow{};  // [1..256], 1 = top row
  // Electrode at each position, column by column: (column - 1) * 100 + (row - 1).
  std::array<int32_t, MaxGridSize * MaxGridSize> MatrixGrid{};
  int32_t NrElectrodes = 0;
  int32_t NrMatrixCols = 0;
  int32_t NrMatrixRows = 0;
  double EleDistance = 0;  // mm
  bool WideMatrix = false;

  // Electrode at column x, row y (1..100 each), -1 when empty.
  int32_t& Grid(int x, int y) {
    return MatrixGrid[static_cast<std::size_t>((x - 1) * MaxGridSize + (y - 1))];
  }
  int32_t Grid(int x, int y) const {
    return MatrixGrid[static_cast<std::size_t>((x - 1) * MaxGridSize + (y - 1))];
  }

  // Every electrode off the grid and every position empty; the sizes are kept.
  void Clear() {
    MatrixCol.fill(-1);
    MatrixRow.fill(-1);
    MatrixGrid.fill(-1);
  }
};

}  // namespace velmora
