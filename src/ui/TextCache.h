#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>
#include <string>
#include <unordered_map>

namespace velmora {

// Glyph pictures for the texts drawn on the displays. A display writes thousands of labels (mark
// times, electrode numbers, axis ticks) on every update, nearly all of them digits: copying the
// pixels of glyphs drawn once costs a fraction of laying out every label again.
class TextCache {
 public:
  // Writes the text onto image with its cell's top-left corner at (x, y): the cell in the brush
  // colour when there is one, then the glyphs, side by side at their advances, in the font colour;
  // nothing outside clip, which lies in the image.
  // The font must be drawn without antialiasing and kerning, so a glyph's pixels do not depend on
  // its neighbours; only its style may change from call to call.
  void Draw(QImage& image, const QRect& clip, int x, int y, const QString& text, const QFont& font,
            QRgb fontColor, std::optional<QRgb> brush);

  // The advance of the text and the line height in the font, as QFontMetrics gives them. Labels
  // are measured before they are placed, the same few hundred texts on every update: each is
  // laid out once per style.
  int Width(const std::string& text, const QFont& font);
  int Height(const QFont& font);

 private:
  struct Key {
    QChar Glyph;
    int Style;  // the font's bold, italic, underline and strike-out bits
    QRgb Color;
    bool operator==(const Key&) const = default;
  };
  friend size_t qHash(const Key& key, size_t seed) {
    return qHashMulti(seed, key.Glyph, key.Style, key.Color);
  }
  struct Glyph {
    QList<QPoint> Pixels;  // the pixels the glyph sets, from the top-left of its cell
    int Advance = 0;
  };

  const Glyph& GlyphOf(QChar c, const QFont& font, int style, QRgb color);

  QHash<Key, Glyph> glyphs_;
  // Indexed by the font's style bits.
  std::array<std::unordered_map<std::string, int>, 16> widths_;
  std::array<std::optional<int>, 16> heights_;
};

}  // namespace velmora
