#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <utility>

#include "electrograms/Canvas.h"
#include "ui/TextCache.h"

class QPainter;

namespace velmora {

// A Canvas over a QImage, pixel-exact: nothing is antialiased, lines and outlines are one pen
// width wide, and areas follow the right- and bottom-exclusive rules of the Canvas port.
class QtCanvas final : public Canvas {
 public:
  QtCanvas();

  // A new white image of the given size; what was drawn before is gone.
  void Resize(int width, int height);
  const QImage& Image() const { return image_; }
  // The part of the image drawn into since the last call (empty when nothing was), so that a
  // display repaints only what changed.
  QRect TakeDrawnArea() { return std::exchange(drawn_, QRect()); }

  void SetPenColor(Color color) override { penColor_ = color; }
  void SetPenWidth(int width) override { penWidth_ = width < 1 ? 1 : width; }
  void SetPenMode(PenMode mode) override { penMode_ = mode; }
  void SetBrushColor(Color color) override { brushColor_ = color; }
  void SetBrushStyle(BrushStyle style) override { brushStyle_ = style; }
  void SetFontStyle(FontStyle style) override;
  void SetFontColor(Color color) override { fontColor_ = color; }

  void Line(int x1, int y1, int x2, int y2) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void Polyline(std::span<const Point> points) override;
  // One-pixel copied lines go through DrawPixelPolyline, which sets its segments' pixels.
  bool SetsSegmentPixels() const override { return penWidth_ == 1 && penMode_ == PenMode::Copy; }
  void TextOut(int x, int y, const std::string& text) override;
  void TextRect(int x1, int y1, int x2, int y2, int x, int y, const std::string& text) override;
  int TextWidth(const std::string& text) override;
  int TextCellWidth(const std::string& text) override;
  Columns VerticalLineColumns(int x, int width) override;
  int TextHeight(const std::string& text) override;

  int Width() const override { return image_.width(); }
  int Height() const override { return image_.height(); }

 private:
  // Sets the pen (flat caps) and the raster operation of the pen mode on a painter of the image.
  void PreparePen(QPainter& painter) const;
  // Text at (x, y) with nothing drawn outside clip.
  void DrawText(const QRect& clip, int x, int y, const std::string& text);
  // Rectangle in the copy mode: outline in the pen colour, inside in the brush colour when solid.
  void FillRectangle(const QRect& area);
  // Sets the pixels of the area, cut to the image, to the colour.
  void FillRect(const QRect& area, QRgb color);
  // Adds the pixels that a primitive may have changed to the drawn area.
  void Touch(const QRect& area) {
    if (drawn_ != image_.rect()) drawn_ |= area.intersected(image_.rect());
  }
  void TouchPolyline(std::span<const Point> points);

  QImage image_;
  QRect drawn_;
  Color penColor_ = clBlack;
  int penWidth_ = 1;
  PenMode penMode_ = PenMode::Copy;
  Color brushColor_ = clWhite;
  BrushStyle brushStyle_ = BrushStyle::Solid;
  Color fontColor_ = clBlack;
  QFont font_;
  int lineHeight_ = 0;  // of the font as it is now
  TextCache texts_;
};

}  // namespace velmora
