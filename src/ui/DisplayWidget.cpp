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

}  // namespace velmora

namespace velmora {

// A click is a left press and release on the display; a double click follows its first click.
void DisplayWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Clicked();
}

void DisplayWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit DoubleClicked();
}

}  // namespace velmora
