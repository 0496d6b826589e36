#include "ui/MiniMapView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QWidget>

#include "recording/ElectrodeMatrix.h"
#include "ui/DisplayWidget.h"

namespace velmora {
namespace {

// The paint box of a grid of the largest size: 10 pixels per column and row and the margins.
constexpr int MaxPaintWidth = MaxGridSize * 10 + 10 + 1;
constexpr int MaxPaintHeight = MaxGridSize * 10 + 10 + 10 + 1;

}  // namespace

MiniMapView::MiniMapView(QWidget& window)
    : QObject(&window), window_(window), paint_(new DisplayWidget(&window)) {
  paint_->setObjectName("MiniPaint");
  paint_->Canvas().Resize(MaxPaintWidth, MaxPaintHeight);
  paint_->setGeometry(0, 0, 1, 1);
  window.installEventFilter(this);
  connect(paint_, &DisplayWidget::MouseMoved, this, &MiniMapView::MouseMoved);
  connect(paint_, &DisplayWidget::Clicked, this, &MiniMapView::Clicked);
}

Canvas& MiniMapView::PaintBox() {
  return paint_->Canvas();
}

Color MiniMapView::FaceColor() const {
  const QColor face = window_.palette().color(QPalette::Button);
  return static_cast<Color>(face.red() | face.green() << 8 | face.blue() << 16);
}

void MiniMapView::Sync(const MiniMapState& state) {
  if (state.PaintWidth > 0 && paint_->size() != QSize(state.PaintWidth, state.PaintHeight)) {
    paint_->resize(state.PaintWidth, state.PaintHeight);
    window_.resize(state.WindowWidth, state.WindowHeight);
  }
  const QString caption = QString::fromStdString(state.Caption);
  if (window_.windowTitle() != caption) window_.setWindowTitle(caption);
  paint_->ShowDrawn();
  if (window_.isVisible() != state.Visible) window_.setVisible(state.Visible);
}

// A click on the window beside the paint box counts as one on the map; keys pressed in the window
// are its own.
bool MiniMapView::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &window_) return false;
  if (event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    emit Clicked();
    return true;
  }
  if (event->type() == QEvent::Close) emit Closed();
  if (event->type() == QEvent::KeyPress) {
    emit KeyPressed(static_cast<QKeyEvent*>(event)->key());
    return true;
  }
  return false;
}

}  // namespace velmora
