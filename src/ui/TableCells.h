#pragma once

#include <QString>
#include <QTableWidget>

namespace velmora {

// Shows text in a cell of a grid, touching the cell only when its text changes; a cell that has
// no item yet gets one only for a text that is not empty.
inline void ShowCellText(QTableWidget& grid, int row, int col, const QString& text) {
  QTableWidgetItem* item = grid.item(row, col);
  if (item == nullptr) {
    if (!text.isEmpty()) grid.setItem(row, col, new QTableWidgetItem(text));
  } else if (item->text() != text) {
    item->setText(text);
  }
}

}  // namespace velmora
