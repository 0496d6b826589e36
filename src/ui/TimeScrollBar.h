#pragma once

#include <QImage>
#include <QScrollBar>
#include <cstdint>
#include <optional>

class QStyleOptionSlider;

namespace velmora {

// A display's time scroll bar. Every step of a display's window moves it, and the style's full
// drawing of the bar (gradients, arrows, frames) costs many times the blit of what it looks like:
// so at rest, with the mouse neither over it nor pressing it, the bar is put together from two
// pictures the style drew once, the bar without its handle and the handle over the groove, and
// only the handle's place changes with the value. Under the mouse the style draws it as before,
// hover and pressed looks included.
class TimeScrollBar : public QScrollBar {
  Q_OBJECT

 public:
  TimeScrollBar(Qt::Orientation orientation, QWidget* parent);

  // The bar at rest as the style draws it from scratch, and as it is pieced together from the
  // pictures, each on a transparent image: the two must be the same.
  QImage StyleDrawn();
  QImage PiecedTogether();
  // Whether the last drawing was pieced together, and how often the pictures were drawn.
  bool LastPieced() const { return lastPieced_; }
  int PicturesDrawn() const { return picturesDrawn_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The option the bar is drawn with at rest.
  QStyleOptionSlider RestingOption() const;
  // Whether the pictures can stand for the style's drawing now.
  bool Resting() const;
  // The columns the style's handle draws in, as the option places it.
  QRect HandleArea(const QStyleOptionSlider& option) const;
  // Draws the bar at rest from the pictures, drawing them first if the look changed.
  void DrawPieced(QPainter& painter);

  // What the two pictures depend on besides the handle's place.
  struct Look {
    QSize Size;
    int HandleLength = 0;
    bool Enabled = false;
    bool Active = false;
    int64_t Palette = 0;
    const void* Style = nullptr;
    Qt::LayoutDirection Direction = Qt::LeftToRight;
    bool operator==(const Look&) const = default;
  };
  std::optional<Look> look_;
  QImage empty_;   // the bar without its handle
  QImage handle_;  // the handle's rectangle of the bar as drawn with it
  bool lastPieced_ = false;
  int picturesDrawn_ = 0;
};

}  // namespace velmora
