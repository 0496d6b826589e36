#pragma once

#include <QObject>

#include "maps/MiniMap.h"

class QWidget;

namespace velmora {

class DisplayWidget;

// The "MiniMap" window, which owns it: its paint box MiniPaint shows the image the core paints,
// and the mouse and keys over the window go to the core.
class MiniMapView : public QObject {
  Q_OBJECT

 public:
  explicit MiniMapView(QWidget& window);

  // The paint box's image, at the size of the largest grid; the core paints its corner.
  Canvas& PaintBox();
  // The button face the core clears the paint box with.
  Color FaceColor() const;
  void Sync(const MiniMapState& state);

  bool eventFilter(QObject* watched, QEvent* event) override;

 signals:
  void MouseMoved(int x, int y);
  void Clicked();
  void KeyPressed(int qtKey);
  // Closed from its title bar.
  void Closed();

 private:
  QWidget& window_;
  DisplayWidget* paint_;
};

}  // namespace velmora
