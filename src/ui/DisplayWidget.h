#pragma once

#include <QRect>
#include <QWidget>
#include <optional>
#include <utility>

#include "mainwindow/InputCommands.h"
#include "ui/QtCanvas.h"

namespace velmora {

// One display's paint box: shows the backing image the core draws into and reports where the
// mouse moves over it.
class DisplayWidget : public QWidget {
  Q_OBJECT

 public:
  explicit DisplayWidget(QWidget* parent);

  QtCanvas& Canvas() { return canvas_; }
  // Repaints the part of the image drawn into since the last time, if any.
  void ShowDrawn();
  // The selection rectangle shown over the image, or none.
  void SetSelection(std::optional<QRect> selection);

 signals:
  void MouseMoved(int x, int y);
  void Clicked();
  void DoubleClicked();
  // Whole wheel notches turned away from the user (negative: towards the user) at (x, y).
  void Wheeled(int x, int y, int notches, KeyModifiers modifiers);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  QtCanvas canvas_;
  std::optional<QRect> selection_;
  bool endsDoubleClick_ = false;  // the next left release ends a double click
  int wheelRest_ = 0;             // eighths of a degree turned short of a whole notch
};

}  // namespace velmora
