#pragma once

#include <QObject>

#include "electrograms/MarkStatistics.h"

class QTableWidget;
class QWidget;

namespace velmora {

// The grid of mark counts and its OK button, inside the "Mark Statistics" window, which owns it.
class MarkStatisticsView : public QObject {
  Q_OBJECT

 public:
  explicit MarkStatisticsView(QWidget& window);

  void Sync(const MarksGrid& grid, bool visible);

 signals:
  void OkClicked();

 private:
  QWidget& window_;
  QTableWidget* grid_;
};

}  // namespace velmora
