#pragma once

#include <QFont>
#include <QPainter>

#include "electrograms/Canvas.h"

namespace velmora {

// A Canvas over any QPainter: a printer page, a PDF file, an SVG drawing or an image at another
// scale. Width and height are what the core lays its drawing out in, in the painter's logical
// pixels. Vector devices have no raster operations: Xor and Not draw as copies there.
class PainterCanvas final : public Canvas {
 public:
  PainterCanvas(QPainter& painter, int width, int height, const QFont& font);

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
  void TextOut(int x, int y, const std::string& text) override;
  void TextRect(int x1, int y1, int x2, int y2, int x, int y, const std::string& text) override;
  int TextWidth(const std::string& text) override;
  int TextHeight(const std::string& text) override;

  int Width() const override { return width_; }
  int Height() const override { return height_; }

 private:
  void PreparePen();
  void DrawText(const QRect* clip, int x, int y, const std::string& text);

  QPainter& painter_;
  int width_;
  int height_;
  QFont font_;
  Color penColor_ = clBlack;
  int penWidth_ = 1;
  PenMode penMode_ = PenMode::Copy;
  Color brushColor_ = clWhite;
  BrushStyle brushStyle_ = BrushStyle::Solid;
  Color fontColor_ = clBlack;
};

}  // namespace velmora
