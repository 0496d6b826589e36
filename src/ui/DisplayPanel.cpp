#include "ui/DisplayPanel.h"

#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "mainwindow/DisplayState.h"
#include "ui/DisplayWidget.h"
#include "ui/TitleBarView.h"

namespace velmora {

DisplayPanel::DisplayPanel(QWidget* parent, bool displayA)
    : QWidget(parent),
      bar_(new TitleBarView(this, displayA)),
      display_(new DisplayWidget(this)),
      timeBar_(new QScrollBar(Qt::Horizontal, this)) {
  timeBar_->setObjectName(displayA ? "TimeBarA" : "TimeBarB");
  // The keys belong to the displays wherever the focus is; the bar takes none.
  timeBar_->setFocusPolicy(Qt::NoFocus);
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
