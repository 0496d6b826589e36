#include "ui/TextCache.h"

#include <QFontMetrics>
#include <QPainter>
#include <QVarLengthArray>
#include <algorithm>

namespace velmora {
namespace {

// Glyphs may reach a little beyond their advance box (italics, overhangs); the pictures keep them.
constexpr int kMargin = 4;
// Far more than the characters the displays use in their fonts and colours; past it the cache
// starts again.
constexpr std::size_t kMaxGlyphs = 4096;
// Far more than the labels of one update in one style; past it the widths are measured afresh.
constexpr std::size_t kMaxWidths = 8192;

bool IsAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The font's bold, italic, underline and strike-out bits: all a displayed font may vary in.
int StyleOf(const QFont& font) {
  return (font.bold() ? 1 : 0) | (font.italic() ? 2 : 0) | (font.underline() ? 4 : 0) |
         (font.strikeOut() ? 8 : 0);
}

}  // namespace

TextCache::Glyph& TextCache::GlyphOf(QChar c, const QFont& font, int style, QRgb color) {
  if (style != recentStyle_ || color != recentColor_) {
    recent_.fill(nullptr);
    recentStyle_ = style;
    recentColor_ = color;
  }
  Glyph** recent = c.unicode() < recent_.size() ? &recent_[c.unicode()] : nullptr;
  if (recent != nullptr && *recent != nullptr) return **recent;
  const Key key{c, style, color};
  auto it = glyphs_.find(key);
  if (it == glyphs_.end()) it = glyphs_.emplace(key, Drawn(c, font, color)).first;
  if (recent != nullptr) *recent = &it->second;
  return it->second;
}

TextCache::Glyph TextCache::Drawn(QChar c, const QFont& font, QRgb color) {
  const QFontMetrics metrics(font);
  Glyph glyph;
  glyph.Advance = metrics.horizontalAdvance(c);
  glyph.Height = metrics.height();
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
      if (qAlpha(picture.pixel(x, y)) != 255) continue;
      const QPoint p(x - kMargin, y - kMargin);
      glyph.Pixels.append(p);
      glyph.Bounds |= QRect(p, QSize(1, 1));
    }
  }
  return glyph;
}

const std::vector<qsizetype>& TextCache::OffsetsOf(Glyph& glyph, qsizetype stride) {
  if (glyph.Stride != stride) {
    glyph.Offsets.clear();
    for (const QPoint& p : glyph.Pixels)
      glyph.Offsets.push_back(p.y() * stride + p.x());
    glyph.Stride = stride;
  }
  return glyph.Offsets;
}

void TextCache::Draw(QImage& image, const QRect& clip, int x, int y, const std::string& text,
                     const QFont& font, QRgb fontColor, std::optional<QRgb> brush) {
  if (text.empty()) return;
  if (glyphs_.size() + text.size() > kMaxGlyphs) {
    glyphs_.clear();
    recent_.fill(nullptr);
  }
  const int style = StyleOf(font);
  // Labels are short: their glyphs are looked up once for the cell and the pixels. Nearly all
  // are ASCII, read without a conversion.
  constexpr qsizetype kShort = 16;
  QVarLengthArray<Glyph*, kShort> glyphs;
  if (IsAscii(text)) {
    for (const char c : text)
      glyphs.append(&GlyphOf(QChar(c), font, style, fontColor));
  } else {
    for (const QChar c : QString::fromStdString(text))
      glyphs.append(&GlyphOf(c, font, style, fontColor));
  }
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  if (brush) {
    int width = 0;
    for (Glyph* glyph : glyphs)
      width += glyph->Advance;
    const QRect cell = QRect(x, y, width, glyphs.front()->Height).intersected(clip);
    for (int row = cell.top(); row <= cell.bottom(); ++row) {
      QRgb* line = reinterpret_cast<QRgb*>(bits + row * stride);
      std::fill(line + cell.left(), line + cell.right() + 1, 0xFF000000 | *brush);
    }
  }
  const QRgb pixel = 0xFF000000 | fontColor;
  const int left = clip.left();
  const int top = clip.top();
  const int right = clip.right();
  const int bottom = clip.bottom();
  int penX = x;
  for (Glyph* glyph : glyphs) {
    // A glyph wholly inside the clip, as nearly all are, needs no test per pixel, and one wholly
    // outside none at all.
    const QRect bounds = glyph->Bounds.translated(penX, y);
    if (clip.contains(bounds)) {
      QRgb* corner = reinterpret_cast<QRgb*>(bits + y * stride) + penX;
      for (const qsizetype offset : OffsetsOf(*glyph, stride / static_cast<qsizetype>(sizeof(QRgb))))
        corner[offset] = pixel;
    } else if (clip.intersects(bounds)) {
      for (const QPoint& p : glyph->Pixels) {
        const int px = penX + p.x();
        const int py = y + p.y();
        if (px >= left && px <= right && py >= top && py <= bottom)
          reinterpret_cast<QRgb*>(bits + py * stride)[px] = pixel;
      }
    }
    penX += glyph->Advance;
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

int TextCache::CellWidth(const std::string& text, const QFont& font) {
  Advances& advances = advances_[static_cast<std::size_t>(StyleOf(font))];
  const auto advanceOf = [&](QChar c) {
    if (c.unicode() < advances.Ascii.size()) {
      int& known = advances.Ascii[c.unicode()];
      if (known < 0) known = QFontMetrics(font).horizontalAdvance(c);
      return known;
    }
    const auto [it, added] = advances.Others.try_emplace(c.unicode(), 0);
    if (added) it->second = QFontMetrics(font).horizontalAdvance(c);
    return it->second;
  };
  int width = 0;
  if (IsAscii(text)) {
    for (const char c : text)
      width += advanceOf(QChar(c));
  } else {
    for (const QChar c : QString::fromStdString(text))
      width += advanceOf(c);
  }
  return width;
}

int TextCache::Height(const QFont& font) {
  std::optional<int>& height = heights_[static_cast<std::size_t>(StyleOf(font))];
  if (!height) height = QFontMetrics(font).height();
  return *height;
}

}  // namespace velmora
