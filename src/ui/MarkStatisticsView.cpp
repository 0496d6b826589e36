/*
 * Shows the core's mark counts in a read-only table of five rows and four columns and passes the
 * OK click on as a signal. The click does not hide the window itself; a later Sync does, from the
 * visible flag.
 */
#include "ui/MarkStatisticsView.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

#include "ui/TableCells.h"

namespace velmora {

MarkStatisticsView::MarkStatisticsView(QWidget& window)
    : QObject(&window), window_(window), grid_(new QTableWidget(5, 4, &window)) {
  grid_->setObjectName("MarksGrid");
  grid_->setGeometry(8, 8, 384, 160);
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Four columns of 94 pixels take 376 of the grid's 384.
  for (int col = 0; col < 4; ++col)
    grid_->setColumnWidth(col, 94);
  auto* ok = new QPushButton("OK", &window);
  ok->setGeometry(160, 200, 75, 27);
  connect(ok, &QPushButton::clicked, this, &MarkStatisticsView::OkClicked);
}

void MarkStatisticsView::Sync(const MarksGrid& grid, bool visible) {
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 4; ++col) {
      ShowCellText(
          *grid_, row, col,
          QString::fromStdString(grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]));
    }
  }
  if (window_.isVisible() != visible) window_.setVisible(visible);
}

}  // namespace velmora
