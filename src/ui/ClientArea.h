#pragma once

#include <QWidget>

namespace velmora {

// The main window's client area ("MainPanel"): the two displays and the panels over them are
// placed in it by the core's coordinates. It only reports its new size.
class ClientArea : public QWidget {
  Q_OBJECT

 public:
  explicit ClientArea(QWidget* parent);

 signals:
  void Resized();

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

}  // namespace velmora
