#include "ui/QtCanvas.h"

#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <algorithm>
#include <cstdint>
#include <utility>

#include "ui/Fonts.h"
#include "ui/PixelLine.h"

namespace velmora {
namespace {

QPainter::CompositionMode ModeOf(PenMode mode) {
  switch (mode) {
    case PenMode::Xor:
      return QPainter::RasterOp_SourceXorDestination;
    case PenMode::Not:
      return QPainter::RasterOp_NotDestination;
    case PenMode::Copy:
      break;
  }
  return QPainter::CompositionMode_Source;
}

// The opaque pixel of a core colour (0x00BBGGRR), as ToQColor(color).rgb() gives it, without
// building a QColor for each of the thousands of marks and labels.
QRgb PixelOf(Color color) {
  return qRgb(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
              static_cast<int>((color >> 16) & 0xFF));
}

// The pixels x1..x2-1, y1..y2-1 whichever way round the corners are given.
QRect Area(int x1, int y1, int x2, int y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  return QRect(x1, y1, x2 - x1, y2 - y1);
}

constexpr int64_t kFar = int64_t{1} << 24;

// The pixels from (left, top) to (right, bottom), both included, and pad more on every side.
// Coordinates far outside any image are brought in first, so the sums cannot overflow.
QRect Bounds(int64_t left, int64_t top, int64_t right, int64_t bottom, int pad) {
  const auto near = [](int64_t v) { return static_cast<int>(std::clamp(v, -kFar, kFar)); };
  return QRect(QPoint(near(left - pad), near(top - pad)), QPoint(near(right + pad), near(bottom + pad)));
}

}  // namespace

QtCanvas::QtCanvas() : font_(StandardFont()) {
  font_.setStyleStrategy(QFont::NoAntialias);
  font_.setKerning(false);

  lineHeight_ = QFontMetrics(font_).height();
  Resize(0, 0);
}

void QtCanvas::Resize(int width, int height) {
  image_ = QImage(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
  image_.fill(Qt::white);
  drawn_ = image_.rect();
}

void QtCanvas::SetFontStyle(FontStyle style) {
  const FontStyle before{font_.bold(), font_.italic(), font_.underline(), font_.strikeOut()};
  if (style == before) return;
  font_.setBold(style.Bold);
  font_.setItalic(style.Italic);
  font_.setUnderline(style.Underline);
  font_.setStrikeOut(style.StrikeOut);
  lineHeight_ = QFontMetrics(font_).height();
}

void QtCanvas::PreparePen(QPainter& painter) const {
  QPen pen(ToQColor(penColor_));
  pen.setWidth(penWidth_);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  painter.setCompositionMode(ModeOf(penMode_));
}

// A wider pen is Qt's flat-capped line of that width, which ends at the end point.
void QtCanvas::Line(int x1, int y1, int x2, int y2) {
  Touch(Bounds(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), penWidth_));
  if (penWidth_ == 1) return DrawPixelLine(image_, x1, y1, x2, y2, penColor_, penMode_);
  if (image_.isNull()) return;
  // Marks are vertical lines two pixels wide, thousands of them: fill the pixels Qt's flat-capped
  // line covers (the pen centred on the line, from the start up to the end point) directly.
  if (penMode_ == PenMode::Copy && (x1 == x2) != (y1 == y2)) {
    const int half = penWidth_ / 2;
    const QRect band = x1 == x2 ? QRect(x1 - half, std::min(y1, y2), penWidth_, std::abs(y2 - y1))
                                : QRect(std::min(x1, x2), y1 - half, std::abs(x2 - x1), penWidth_);
    return FillRect(band, PixelOf(penColor_));
  }
  QPainter painter(&image_);
  PreparePen(painter);
  painter.drawLine(x1, y1, x2, y2);
}

// The outline is the pen width thick on the inside of the area, the rest is the brush's; the two
// never overlap, so a Xor rectangle drawn twice leaves the image as it was.
void QtCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  const QRect area = Area(x1, y1, x2, y2);
  if (area.isEmpty() || image_.isNull()) return;
  Touch(area);
  if (penMode_ == PenMode::Copy) return FillRectangle(area);
  QPainter painter(&image_);
  painter.setCompositionMode(ModeOf(penMode_));
  const QRect inside = area.adjusted(penWidth_, penWidth_, -penWidth_, -penWidth_);
  const QColor pen = ToQColor(penColor_);
  if (inside.isEmpty()) {
    painter.fillRect(area, pen);
    return;
  }
  const int w = penWidth_;
  painter.fillRect(QRect(area.left(), area.top(), area.width(), w), pen);
  painter.fillRect(QRect(area.left(), area.bottom() - w + 1, area.width(), w), pen);
  painter.fillRect(QRect(area.left(), inside.top(), w, inside.height()), pen);
  painter.fillRect(QRect(inside.right() + 1, inside.top(), w, inside.height()), pen);
  if (brushStyle_ == BrushStyle::Solid) painter.fillRect(inside, ToQColor(brushColor_));
}

// The copied rectangle, written straight into the image rows: the pixels Qt's fills would set.
void QtCanvas::FillRectangle(const QRect& area) {
  const QRgb pen = ToQColor(penColor_).rgb();
  const QRect inside = area.adjusted(penWidth_, penWidth_, -penWidth_, -penWidth_);
  if (inside.isEmpty()) return FillRect(area, pen);
  const int w = penWidth_;
  FillRect(QRect(area.left(), area.top(), area.width(), w), pen);
  FillRect(QRect(area.left(), area.bottom() - w + 1, area.width(), w), pen);
  FillRect(QRect(area.left(), inside.top(), w, inside.height()), pen);
  FillRect(QRect(inside.right() + 1, inside.top(), w, inside.height()), pen);
  if (brushStyle_ == BrushStyle::Solid) FillRect(inside, ToQColor(brushColor_).rgb());
}

// Qt's aliased ellipse in a w x h rectangle covers w + 1 by h + 1 pixels, hence the one less.
void QtCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  const QRect area = Area(x1, y1, x2, y2);
  if (area.isEmpty() || image_.isNull()) return;
  Touch(area.adjusted(-penWidth_, -penWidth_, penWidth_, penWidth_));
  QPainter painter(&image_);
  PreparePen(painter);
  if (brushStyle_ == BrushStyle::Solid) painter.setBrush(ToQColor(brushColor_));
  painter.drawEllipse(area.adjusted(0, 0, -1, -1));
}

// With a one-pixel pen each point is drawn once, as the start of its segment, and the last point
// is left out.
void QtCanvas::Polyline(std::span<const Point> points) {
  if (points.size() < 2) return;
  TouchPolyline(points);
  if (penWidth_ == 1) return DrawPixelPolyline(image_, points, penColor_, penMode_);
  if (image_.isNull()) return;
  QPolygon polygon(static_cast<int>(points.size()));
  for (std::size_t i = 0; i < points.size(); ++i) {
    polygon.setPoint(static_cast<int>(i), points[i].X, points[i].Y);
  }
  QPainter painter(&image_);
  PreparePen(painter);
  painter.drawPolyline(polygon);
}

// Text is always copied, whatever the pen mode, on a cell of the brush colour when the brush is
// solid.
void QtCanvas::TextOut(int x, int y, const std::string& text) {
  DrawText(image_.rect(), x, y, text);
}

void QtCanvas::TextRect(int x1, int y1, int x2, int y2, int x, int y, const std::string& text) {
  DrawText(Area(x1, y1, x2, y2).intersected(image_.rect()), x, y, text);
}

// Mitred joins of a wider pen reach up to twice its width beyond the points. A display update
// clears the whole image first, and then its traces need no scan.
void QtCanvas::TouchPolyline(std::span<const Point> points) {
  if (drawn_ == image_.rect()) return;
  const auto [left, right] = std::minmax_element(points.begin(), points.end(),
                                                 [](const Point& a, const Point& b) { return a.X < b.X; });
  const auto [top, bottom] = std::minmax_element(points.begin(), points.end(),
                                                 [](const Point& a, const Point& b) { return a.Y < b.Y; });
  const int pad = penWidth_ == 1 ? 0 : 2 * penWidth_ + 1;
  Touch(Bounds(left->X, top->Y, right->X, bottom->Y, pad));
}

// The text's width is not measured: its row is taken from x to the end of the clip.
void QtCanvas::DrawText(const QRect& clip, int x, int y, const std::string& text) {
  if (clip.isEmpty()) return;
  Touch(Bounds(x, y, clip.right(), y + lineHeight_, TextOverhang).intersected(clip));
  const std::optional<QRgb> brush =
      brushStyle_ == BrushStyle::Solid ? std::optional<QRgb>(PixelOf(brushColor_)) : std::nullopt;
  texts_.Draw(image_, clip, x, y, text, font_, PixelOf(fontColor_), brush);
}

void QtCanvas::FillRect(const QRect& area, QRgb color) {
  const QRect cut = area.intersected(image_.rect());
  if (cut.isEmpty()) return;
  uchar* bits = image_.bits();
  const qsizetype stride = image_.bytesPerLine();
  for (int y = cut.top(); y <= cut.bottom(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(bits + y * stride);
    std::fill(row + cut.left(), row + cut.right() + 1, 0xFF000000 | color);
  }
}

int QtCanvas::TextWidth(const std::string& text) {
  return texts_.Width(text, font_);
}

int QtCanvas::TextCellWidth(const std::string& text) {
  return brushStyle_ == BrushStyle::Solid ? texts_.CellWidth(text, font_) : 0;
}

// As Line paints them: one pixel wide through the walk, wider as a band centred on x.
Columns QtCanvas::VerticalLineColumns(int x, int width) {
  if (penMode_ != PenMode::Copy) return {x, x};
  const int w = std::max(width, 1);
  const int left = w == 1 ? x : x - w / 2;
  return {left, left + w};
}

int QtCanvas::TextHeight(const std::string&) {
  return texts_.Height(font_);
}

}  // namespace velmora
