#include "ui/DisplayWidget.h"

#include <QMouseEvent>
#include <QPainter>

namespace velmora {

// The widget paints every pixel itself, so Qt neither erases it nor paints what lies beneath.
DisplayWidget::DisplayWidget(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void DisplayWidget::ShowDrawn() {
  const QRect drawn = canvas_.TakeDrawnArea();
  if (!drawn.isEmpty()) update(drawn);
}

// Where the widget reaches beyond its image it shows the window's background.
void DisplayWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRegion beyond = event->region().subtracted(canvas_.Image().rect());
  for (const QRect& part : beyond)
    painter.fillRect(part, palette().brush(backgroundRole()));
  const QRect shown = event->rect().intersected(canvas_.Image().rect());
  if (!shown.isEmpty()) painter.drawImage(shown.topLeft(), canvas_.Image(), shown);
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
