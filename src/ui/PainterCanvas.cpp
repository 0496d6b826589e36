/*
 * Draws the Canvas operations through a QPainter that is held by reference, so the painter must
 * outlive this object. The setters only store pen, brush and font values; every drawing call hands
 * them to the painter again before it uses them. Shapes go through PreparePen(), while both text
 * calls end in DrawText(), which puts the painter back as it found it.
 */
#include "ui/PainterCanvas.h"

#include <QFontMetrics>
#include <QPaintEngine>
#include <QPen>
#include <QPolygon>
#include <algorithm>
#include <utility>

#include "ui/Fonts.h"

namespace velmora {
namespace {

// Takes the corners in either order, with the right and bottom edges left out: (10, 5) and (4, 9)
// give left 4, top 5, width 6, height 4. Equal x or equal y values give an empty area, which the
// shapes skip.
QRect Area(int x1, int y1, int x2, int y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  return QRect(x1, y1, x2 - x1, y2 - y1);
}

}  // namespace

PainterCanvas::PainterCanvas(QPainter& painter, int width, int height, const QFont& font)
    : painter_(painter), width_(width), height_(height), font_(font) {
  painter_.setRenderHint(QPainter::Antialiasing, false);
}

void PainterCanvas::SetFontStyle(FontStyle style) {
  font_.setBold(style.Bold);
  font_.setItalic(style.Italic);
  font_.setUnderline(style.Underline);
  font_.setStrikeOut(style.StrikeOut);
}

// Raster operations exist only where the painter draws pixels.
void PainterCanvas::PreparePen() {
  // The brush is cleared here too, so a shape that wants a fill must set its brush after this
  // call, as Ellipse() does.
  QPen pen(ToQColor(penColor_));
  pen.setWidth(penWidth_);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  painter_.setPen(pen);
  painter_.setBrush(Qt::NoBrush);
  const bool raster =
      painter_.paintEngine() != nullptr && painter_.paintEngine()->type() == QPaintEngine::Raster;
  QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
  if (raster && penMode_ == PenMode::Xor) mode = QPainter::RasterOp_SourceXorDestination;
  if (raster && penMode_ == PenMode::Not) mode = QPainter::RasterOp_NotDestination;
  painter_.setCompositionMode(mode);
}

void PainterCanvas::Line(int x1, int y1, int x2, int y2) {
  PreparePen();
  painter_.drawLine(x1, y1, x2, y2);
}

// The outline is the pen width thick on the inside of the area, the rest is the brush's, as on
// the screen.
void PainterCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  const QRect area = Area(x1, y1, x2, y2);
  if (area.isEmpty()) return;
  PreparePen();
  const QColor pen = ToQColor(penColor_);
  const int w = penWidth_;
  // An area 10 wide keeps 4 inside a pen of 3. A pen of 5 leaves nothing, and the whole area takes
  // the pen colour.
  const QRect inside = area.adjusted(w, w, -w, -w);
  if (inside.isEmpty()) {
    painter_.fillRect(area, pen);
    return;
  }
  if (brushStyle_ == BrushStyle::Solid && brushColor_ == penColor_) {
    painter_.fillRect(area, pen);
    return;
  }
  // The four strips do not overlap, as the side strips only span the rows of the inside. Under Xor
  // an overlap would flip the corners twice and bring the old pixels back.
  painter_.fillRect(QRect(area.left(), area.top(), area.width(), w), pen);
  // QRect::bottom() is the last row itself, hence the + 1: rows 0 to 9 with a pen of 2 start this
  // strip at row 8.
  painter_.fillRect(QRect(area.left(), area.bottom() - w + 1, area.width(), w), pen);
  painter_.fillRect(QRect(area.left(), inside.top(), w, inside.height()), pen);
  painter_.fillRect(QRect(inside.right() + 1, inside.top(), w, inside.height()), pen);
  if (brushStyle_ == BrushStyle::Solid) painter_.fillRect(inside, ToQColor(brushColor_));
}

void PainterCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  const QRect area = Area(x1, y1, x2, y2);
  if (area.isEmpty()) return;
  PreparePen();
  if (brushStyle_ == BrushStyle::Solid) painter_.setBrush(ToQColor(brushColor_));
  // An aliased one-pixel outline reaches one pixel past the right and bottom of the rectangle
  // given to Qt, so the rectangle is shrunk to stay in the area.
  painter_.drawEllipse(area.adjusted(0, 0, -1, -1));
}

void PainterCanvas::Polyline(std::span<const Point> points) {
  if (points.size() < 2) return;
  QPolygon polygon(static_cast<int>(points.size()));
  for (std::size_t i = 0; i < points.size(); ++i)
    polygon.setPoint(static_cast<int>(i), points[i].X, points[i].Y);
  PreparePen();
  painter_.drawPolyline(polygon);
}

void PainterCanvas::TextOut(int x, int y, const std::string& text) {
  DrawText(nullptr, x, y, text);
}

void PainterCanvas::TextRect(int x1, int y1, int x2, int y2, int x, int y, const std::string& text) {
  const QRect clip = Area(x1, y1, x2, y2);
  DrawText(&clip, x, y, text);
}

// Text is always copied, on a cell of the brush colour when the brush is solid.
void PainterCanvas::DrawText(const QRect* clip, int x, int y, const std::string& text) {
  const QString s = QString::fromStdString(text);
  const QFontMetrics metrics(font_, painter_.device());
  // Clip, font, pen and composition mode set below must not leak into later calls.
  painter_.save();
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  // Intersecting keeps a clip the painter already has and only narrows it.
  if (clip != nullptr) painter_.setClipRect(*clip, Qt::IntersectClip);
  if (brushStyle_ == BrushStyle::Solid)
    painter_.fillRect(QRect(x, y, metrics.horizontalAdvance(s), metrics.height()), ToQColor(brushColor_));
  painter_.setFont(font_);
  painter_.setPen(ToQColor(fontColor_));
  // Qt places text by its baseline, while y is the top of the cell: y 20 with an ascent of 12
  // draws at 32.
  painter_.drawText(x, y + metrics.ascent(), s);
  painter_.restore();
}

int PainterCanvas::TextWidth(const std::string& text) {
  // Measured for the painter's own device, so that the width fits its resolution and agrees with
  // DrawText().
  return QFontMetrics(font_, painter_.device()).horizontalAdvance(QString::fromStdString(text));
}

int PainterCanvas::TextHeight(const std::string&) {
  return QFontMetrics(font_, painter_.device()).height();
}

}  // namespace velmora
