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
