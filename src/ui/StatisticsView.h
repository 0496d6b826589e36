#pragma once

#include <QObject>
#include <string>
#include <vector>

#include "electrograms/DataGrid.h"

class QPlainTextEdit;
class QTableWidget;
class QWidget;

namespace velmora {

// The memo of the statistics window "EleF" with its "Ok" and "save as text" buttons.
class StatisticsView : public QObject {
  Q_OBJECT

 public:
  explicit StatisticsView(QWidget& window);

  void Sync(const std::vector<std::string>& memo, bool visible);

 signals:
  void OkClicked();
  void SaveClicked();

 private:
  QWidget& window_;
  QPlainTextEdit* memo_;
  std::vector<std::string> shown_;
};

// The grid of the "Data Pad" window and its "Ok" button.
class DataPadView : public QObject {
  Q_OBJECT

 public:
  explicit DataPadView(QWidget& window);

  void Sync(const DataGrid& grid, bool visible);

 signals:
  void OkClicked();

 private:
  QWidget& window_;
  QTableWidget* grid_;
};

}  // namespace velmora
