#pragma once

#include <QFrame>

#include "mainwindow/DisplayState.h"

class QLabel;
class QProgressBar;

namespace velmora {

// The panel shown while a recording loads: what is being read, the file and matrix names, and a
// progress bar.
class LoadingPanel : public QFrame {
  Q_OBJECT

 public:
  explicit LoadingPanel(QWidget* parent);

  void Sync(const MessagePanel& message);

 private:
  QLabel* caption_;
  QLabel* fileName_;
  QLabel* matrixName_;
  QProgressBar* progress_;
};

}  // namespace velmora
