#pragma once

#include <QWidget>

class QScrollBar;

namespace velmora {

class DisplayWidget;
class TitleBarView;

// One display of the main window: its title bar on top, its time scroll bar at the bottom and its
// paint box between them.
class DisplayPanel : public QWidget {
  Q_OBJECT

 public:
  DisplayPanel(QWidget* parent, bool displayA);

  TitleBarView& Bar() { return *bar_; }
  DisplayWidget& Display() { return *display_; }
  QScrollBar& TimeBar() { return *timeBar_; }
  // The height the time scroll bar takes at the bottom of the panel.
  int TimeBarHeight() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // The wheel over the time scroll bar acts as over the paint box above it.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TitleBarView* bar_;
  DisplayWidget* display_;
  QScrollBar* timeBar_;
};

}  // namespace velmora
