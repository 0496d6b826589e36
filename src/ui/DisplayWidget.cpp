#include "ui/DisplayWidget.h"

#include <QMouseEvent>
#include <QPainter>

namespace velmora {

DisplayWidget::DisplayWidget(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
}

void DisplayWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.drawImage(event->rect().topLeft(), canvas_.Image(), event->rect());
}

void DisplayWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  emit MouseMoved(p.x(), p.y());
}

// A click is a left press and release on the display. Qt reports a double click as press,
// release, double click, release: the first release is the click, and the release that ends the
// double click is not a second one.
void DisplayWidget::mousePressEvent(QMouseEvent* event) {
  endsDoubleClick_ = false;
  QWidget::mousePressEvent(event);
}

void DisplayWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (std::exchange(endsDoubleClick_, false)) return;
  if (rect().contains(event->position().toPoint())) emit Clicked();
}

void DisplayWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  endsDoubleClick_ = true;
  emit DoubleClicked();
}

}  // namespace velmora
