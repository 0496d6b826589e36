/*
 * Grows the grid before writing, since At adds no rows.
 */
#include "electrograms/DataGrid.h"

namespace velmora {

void InitializeDataGrid(DataGrid& grid, const std::string& elgFileName) {
  grid.EnsureRows(DataGridRows);
  grid.At(0, 0) = elgFileName;
}

}  // namespace velmora
