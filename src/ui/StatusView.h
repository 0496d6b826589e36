#pragma once

#include <QWidget>
#include <array>
#include <string>

#include "mainwindow/DisplayState.h"

class QLabel;

namespace velmora {

// The five fixed-width labels of the status bar: file name, matrix, reference time, signal
// length and amplification, each with its hint as tooltip.
class StatusView : public QWidget {
  Q_OBJECT

 public:
  explicit StatusView(QWidget* parent);

  void Sync(const StatusBar& status);
  QSize sizeHint() const override;

 private:
  // What a label shows, as the core gave it.
  struct Shown {
    std::string Text;
    std::string Hint;
  };

  std::array<QLabel*, 5> labels_;
  std::array<Shown, 5> shown_;
};

}  // namespace velmora
