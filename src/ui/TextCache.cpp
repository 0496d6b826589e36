#include "ui/TextCache.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace velmora {
namespace {

// Glyphs may reach a little beyond their advance box (italics, overhangs); the pictures keep them.
constexpr int kMargin = 4;
// Far more than the characters the displays use in their fonts and colours; past it the cache
// starts again.
constexpr qsizetype kMaxGlyphs = 4096;
// Far more than the labels of one update in one style; past it the widths are measured afresh.
constexpr std::size_t kMaxWidths = 8192;

// The font's bold, italic, underline and strike-out bits: all a displayed font may vary in.
int StyleOf(const QFont& font) {
  return (font.bold() ? 1 : 0) | (font.italic() ? 2 : 0) | (font.underline() ? 4 : 0) |
         (font.strikeOut() ? 8 : 0);
}

}  // namespace

const TextCache::Glyph& TextCache::GlyphOf(QChar c, const QFont& font, int style, QRgb color) {
  const Key key{c, style, color};
  auto it = glyphs_.constFind(key);
  if (it != glyphs_.constEnd()) return *it;
  if (glyphs_.size() >= kMaxGlyphs) glyphs_.clear();
  const QFontMetrics metrics(font);
  Glyph glyph;
  glyph.Advance = metrics.horizontalAdvance(c);
  QImage picture(glyph.Advance + 2 * kMargin, metrics.height() + 2 * kMargin, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  {
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(color));
    painter.drawText(kMargin, kMargin + metrics.ascent(), QString(c));
  }
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (qAlpha(picture.pixel(x, y)) == 255) glyph.Pixels.append(QPoint(x - kMargin, y - kMargin));
    }
  }
  return *glyphs_.insert(key, std::move(glyph));
}

void TextCache::Draw(QImage& image, const QRect& clip, int x, int y, const QString& text, const QFont& font,
                     QRgb fontColor, std::optional<QRgb> brush) {
  const int style = StyleOf(font);
  if (brush) {
    int width = 0;
    for (const QChar c : text)
      width += GlyphOf(c, font, style, fontColor).Advance;
    const QRect cell = QRect(x, y, width, Height(font)).intersected(clip);
    for (int row = cell.top(); row <= cell.bottom(); ++row) {
      QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(row));
      std::fill(line + cell.left(), line + cell.right() + 1, 0xFF000000 | *brush);
    }
  }
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  const QRgb pixel = 0xFF000000 | fontColor;
  int penX = x;
  for (const QChar c : text) {
    const Glyph& glyph = GlyphOf(c, font, style, fontColor);
    for (const QPoint& p : glyph.Pixels) {
      const int px = penX + p.x();
      const int py = y + p.y();
      if (clip.contains(px, py)) reinterpret_cast<QRgb*>(bits + py * stride)[px] = pixel;
    }
    penX += glyph.Advance;
  }
}

int TextCache::Width(const std::string& text, const QFont& font) {
  auto& widths = widths_[static_cast<std::size_t>(StyleOf(font))];
  if (const auto it = widths.find(text); it != widths.end()) return it->second;
  if (widths.size() >= kMaxWidths) widths.clear();
  const int width = QFontMetrics(font).horizontalAdvance(QString::fromStdString(text));
  widths.emplace(text, width);
  return width;
}

int TextCache::Height(const QFont& font) {
  std::optional<int>& height = heights_[static_cast<std::size_t>(StyleOf(font))];
  if (!height) height = QFontMetrics(font).height();
  return *height;
}

}  // namespace velmora
