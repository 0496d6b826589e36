#include "ui/DisplayPanel.h"

#include <algorithm>

#include "mainwindow/DisplayState.h"
#include "ui/DisplayWidget.h"
#include "ui/TitleBarView.h"

namespace velmora {

DisplayPanel::DisplayPanel(QWidget* parent, bool displayA)
    : QWidget(parent), bar_(new TitleBarView(this, displayA)), display_(new DisplayWidget(this)) {}

void DisplayPanel::resizeEvent(QResizeEvent*) {
  bar_->setGeometry(0, 0, width(), TitleBarHeight);
  display_->setGeometry(0, TitleBarHeight, width(), std::max(height() - TitleBarHeight, 0));
}

}  // namespace velmora
