#include "ui/TimeScrollBar.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionSlider>

namespace velmora {

namespace {

constexpr int HandleMargin = 1;

}  // namespace

TimeScrollBar::TimeScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {}

QStyleOptionSlider TimeScrollBar::RestingOption() const {
  QStyleOptionSlider option;
  initStyleOption(&option);
  option.subControls = QStyle::SC_All;
  option.activeSubControls = QStyle::SC_None;
  return option;
}

bool TimeScrollBar::Resting() const {
  return !underMouse() && !isSliderDown() && devicePixelRatio() == 1 && orientation() == Qt::Horizontal &&
         !rect().isEmpty();
}

QImage TimeScrollBar::StyleDrawn() {
  QImage image(size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  const QStyleOptionSlider option = RestingOption();
  style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
  return image;
}

QImage TimeScrollBar::PiecedTogether() {
  QImage image(size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  DrawPieced(painter);
  return image;
}

void TimeScrollBar::paintEvent(QPaintEvent* event) {
  if (!Resting()) {
    lastPieced_ = false;
    return QScrollBar::paintEvent(event);
  }
  QPainter painter(this);
  DrawPieced(painter);
}

QRect TimeScrollBar::HandleArea(const QStyleOptionSlider& option) const {
  // The style's handle reaches a pixel beyond its rectangle on either side.
  return style()
      ->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this)
      .adjusted(-HandleMargin, 0, HandleMargin, 0);
}

void TimeScrollBar::DrawPieced(QPainter& painter) {
  const QStyleOptionSlider option = RestingOption();
  const QRect groove =
      style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, this);
  const QRect handle = HandleArea(option);
  // Beside the arrows the handle's edge is drawn over them, not over the groove: there the
  // picture of the handle does not hold, and the style draws the bar itself.
  const auto onGroove = [&](const QRect& area) {
    return !area.isEmpty() && area.left() >= groove.left() && area.right() <= groove.right();
  };
  const Look look{size(),  handle.width(),   isEnabled(), isActiveWindow(), palette().cacheKey(),
                  style(), layoutDirection()};
  if (onGroove(handle) && look_ != look) {
    look_.reset();
    // The handle is drawn once in the middle of the groove, where the groove around it is
    // the same as anywhere else along the bar.
    QStyleOptionSlider middle = option;
    middle.sliderPosition = middle.sliderValue = option.minimum + (option.maximum - option.minimum) / 2;
    const QRect middleHandle = HandleArea(middle);
    if (onGroove(middleHandle) && middleHandle.size() == handle.size()) {
      QImage empty(size(), QImage::Format_ARGB32_Premultiplied);
      empty.fill(Qt::transparent);
      {
        QPainter on(&empty);
        QStyleOptionSlider without = option;
        without.subControls &= ~QStyle::SC_ScrollBarSlider;
        style()->drawComplexControl(QStyle::CC_ScrollBar, &without, &on, this);
      }
      QImage whole(size(), QImage::Format_ARGB32_Premultiplied);
      whole.fill(Qt::transparent);
      {
        QPainter on(&whole);
        style()->drawComplexControl(QStyle::CC_ScrollBar, &middle, &on, this);
      }
      empty_ = empty;
      handle_ = whole.copy(middleHandle);
      look_ = look;
      ++picturesDrawn_;
    }
  }
  lastPieced_ = onGroove(handle) && look_ == look;
  if (!lastPieced_) {
    style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
    return;
  }
  // The handle's picture holds the groove under it as well, so the bar without the handle is
  // drawn around it only.
  painter.save();
  painter.setClipRegion(QRegion(rect()).subtracted(QRegion(handle)));
  painter.drawImage(0, 0, empty_);
  painter.restore();
  painter.drawImage(handle.topLeft(), handle_);
}

}  // namespace velmora
