#pragma once

#include <QWidget>

namespace velmora {

class DisplayWidget;
class TitleBarView;

// One display of the main window: its title bar on top and its paint box filling the rest.
class DisplayPanel : public QWidget {
  Q_OBJECT

 public:
  DisplayPanel(QWidget* parent, bool displayA);

  TitleBarView& Bar() { return *bar_; }
  DisplayWidget& Display() { return *display_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  TitleBarView* bar_;
  DisplayWidget* display_;
};

}  // namespace velmora
