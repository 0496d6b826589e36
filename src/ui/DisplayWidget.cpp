#include "ui/DisplayWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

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

// The rectangle lies over the image rather than in it: display updates redraw the image and
// leave the rectangle, and taking it away needs no repainting of what was below.
void DisplayWidget::SetSelection(std::optional<QRect> selection) {
  if (selection == selection_) return;
  if (selection_) update(selection_->adjusted(-1, -1, 1, 1));
  if (selection) update(selection->adjusted(-1, -1, 1, 1));
  selection_ = selection;
}

// Where the widget reaches beyond its image it shows the window's background. The selection
// rectangle inverts the pixels of its dotted outline, so it shows on traces and background alike.
void DisplayWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRegion beyond = event->region().subtracted(canvas_.Image().rect());
  for (const QRect& part : beyond)
    painter.fillRect(part, palette().brush(backgroundRole()));
  const QRect shown = event->rect().intersected(canvas_.Image().rect());
  if (!shown.isEmpty()) painter.drawImage(shown.topLeft(), canvas_.Image(), shown);
  if (selection_) {
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(selection_->adjusted(0, 0, -1, -1));
  }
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

// Touchpads send a notch in small parts: they add up to whole notches, so that a step is always
// the same. Some window systems turn the wheel into a horizontal one while Alt is held, and a
// horizontal wheel steps as the vertical one does.
void DisplayWidget::wheelEvent(QWheelEvent* event) {
  const QPoint angle = event->angleDelta();
  wheelRest_ += angle.y() != 0 ? angle.y() : angle.x();
  const int notches = wheelRest_ / QWheelEvent::DefaultDeltasPerStep;
  wheelRest_ %= QWheelEvent::DefaultDeltasPerStep;
  event->accept();
  if (notches == 0) return;
  const Qt::KeyboardModifiers m = event->modifiers();
  const QPoint p = event->position().toPoint();
  emit Wheeled(p.x(), p.y(), notches,
               {m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier), m.testFlag(Qt::AltModifier)});
}

}  // namespace velmora
