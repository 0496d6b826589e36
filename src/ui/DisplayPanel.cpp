#include "ui/DisplayPanel.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>

#include "mainwindow/DisplayState.h"
#include "ui/DisplayWidget.h"
#include "ui/TimeScrollBar.h"
#include "ui/TitleBarView.h"

namespace velmora {

DisplayPanel::DisplayPanel(QWidget* parent, bool displayA)
    : QWidget(parent),
      bar_(new TitleBarView(this, displayA)),
      display_(new DisplayWidget(this)),
      timeBar_(new TimeScrollBar(Qt::Horizontal, this)) {
  timeBar_->setObjectName(displayA ? "TimeBarA" : "TimeBarB");
  // The keys belong to the displays wherever the focus is; the bar takes none.
  timeBar_->setFocusPolicy(Qt::NoFocus);
  timeBar_->installEventFilter(this);
}

// Over the bar a notch steps the window as it does over the display, not by the bar's own lines:
// the wheel goes to the paint box's bottom row at the same x. Zooming and stepping the traces want
// the mouse over the traces (and Ctrl held there drags the selection rectangle): over the bar the
// wheel only steps, with Shift by a whole window.
bool DisplayPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched != timeBar_ || event->type() != QEvent::Wheel) return false;
  const auto& wheel = static_cast<const QWheelEvent&>(*event);
  if ((wheel.modifiers() & ~Qt::ShiftModifier) != Qt::NoModifier || display_->height() < 2) return true;
  const QPointF at(wheel.position().x(), display_->height() - 1);
  QWheelEvent moved(at, display_->mapToGlobal(at), wheel.pixelDelta(), wheel.angleDelta(), wheel.buttons(),
                    wheel.modifiers(), wheel.phase(), wheel.inverted(), wheel.source(),
                    wheel.pointingDevice());
  QCoreApplication::sendEvent(display_, &moved);
  return true;
}

int DisplayPanel::TimeBarHeight() const {
  return timeBar_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, timeBar_);
}

void DisplayPanel::resizeEvent(QResizeEvent*) {
  const int barHeight = std::min(TimeBarHeight(), std::max(height() - TitleBarHeight, 0));
  bar_->setGeometry(0, 0, width(), TitleBarHeight);
  display_->setGeometry(0, TitleBarHeight, width(), std::max(height() - TitleBarHeight - barHeight, 0));
  timeBar_->setGeometry(0, height() - barHeight, width(), barHeight);
}

}  // namespace velmora
