/*
 * Fills two read-only windows, one with lines of text and one with a grid of cells, from the data
 * passed to Sync. The text view remembers the lines shown last and skips equal ones, while the
 * grid view compares cell by cell. User actions leave only as button signals; closing or saving is
 * up to the listener.
 */
#include "ui/StatisticsView.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>

#include "ui/TableCells.h"

namespace velmora {

StatisticsView::StatisticsView(QWidget& window)
    : QObject(&window), window_(window), memo_(new QPlainTextEdit(&window)) {
  window.resize(471, 470);
  memo_->setObjectName("StatsMemo");
  memo_->setGeometry(8, 8, 455, 405);
  memo_->setReadOnly(true);
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* ok = new QPushButton("Ok", &window);
  ok->setGeometry(100, 428, 75, 27);
  auto* save = new QPushButton("save as text", &window);
  save->setObjectName("SaveAsText");
  save->setGeometry(280, 428, 95, 27);
  connect(ok, &QPushButton::clicked, this, &StatisticsView::OkClicked);
  connect(save, &QPushButton::clicked, this, &StatisticsView::SaveClicked);
}

void StatisticsView::Sync(const std::vector<std::string>& memo, bool visible) {
  // setPlainText resets the scroll position and the selection, so an unchanged memo must not be
  // set again. shown_ starts empty, which matches the new editor.
  if (memo != shown_) {
    shown_ = memo;
    QStringList lines;
    for (const std::string& line : memo)
      lines << QString::fromStdString(line);
    memo_->setPlainText(lines.join('\n'));
  }
  if (window_.isVisible() != visible) window_.setVisible(visible);
}

DataPadView::DataPadView(QWidget& window)
    : QObject(&window), window_(window), grid_(new QTableWidget(DataGridRows, DataGridCols, &window)) {
  window.resize(640, 480);
  grid_->setObjectName("DataGrid");
  grid_->setGeometry(0, 0, 640, 430);
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  auto* ok = new QPushButton("Ok", &window);
  ok->setObjectName("Button1");
  ok->setDefault(true);
  ok->setGeometry(282, 442, 75, 27);
  connect(ok, &QPushButton::clicked, this, &DataPadView::OkClicked);
}

void DataPadView::Sync(const DataGrid& grid, bool visible) {
  // A grid without rows leaves the table as it is: the row count stays and the loop below does
  // nothing.
  if (grid_->rowCount() != grid.RowCount() && grid.RowCount() > 0) grid_->setRowCount(grid.RowCount());
  for (int row = 0; row < grid.RowCount(); ++row) {
    for (int col = 0; col < DataGridCols; ++col) {
      // Cells that are empty and have no item get none, so a sparse grid creates few items.
      ShowCellText(
          *grid_, row, col,
          QString::fromStdString(grid.Cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]));
    }
  }
  if (window_.isVisible() != visible) window_.setVisible(visible);
}

}  // namespace velmora
