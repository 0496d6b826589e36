#pragma once

#include <array>
#include <string>
#include <vector>

namespace velmora {

inline constexpr int DataGridCols = 7;
inline constexpr int DataGridRows = 300;

// The Data Pad's grid of texts, [row][column], both from 0; every row has DataGridCols cells.
struct DataGrid {
  std::vector<std::array<std::string, DataGridCols>> Cells;

  int RowCount() const { return static_cast<int>(Cells.size()); }
  // At least `rows` rows; the cells there keep their texts.
  void EnsureRows(int rows) {
    if (RowCount() < rows) Cells.resize(static_cast<std::size_t>(rows));
  }
  std::string& At(int row, int col) {
    return Cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
  }
};

// The grid at 300 rows (more when a table filled it further) with the recording's path in
// row 0, column 0.
void InitializeDataGrid(DataGrid& grid, const std::string& elgFileName);

}  // namespace velmora
