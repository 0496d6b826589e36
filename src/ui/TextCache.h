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
#include <vector>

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
  void Draw(QImage& image, const QRect& clip, int x, int y, const std::string& text, const QFont& font,
            QRgb fontColor, std::optional<QRgb> brush);

  // The advance of the text and the line height in the font, as QFontMetrics gives them. Labels
  // are measured before they are placed, the same few hundred texts on every update: each is
  // laid out once per style.
  int Width(const std::string& text, const QFont& font);
  int Height(const QFont& font);
  // The width of the cell Draw fills for the text: the sum of its glyphs' advances, which a
  // laid-out text may round to a pixel less. Each character is measured once per style.
  int CellWidth(const std::string& text, const QFont& font);

 private:
  struct Key {
    QChar Glyph;
    int Style;  // the font's bold, italic, underline and strike-out bits
    QRgb Color;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const { return qHashMulti(0, key.Glyph, key.Style, key.Color); }
  };
  struct Glyph {
    QList<QPoint> Pixels;  // the pixels the glyph sets, from the top-left of its cell
    QRect Bounds;          // of the pixels, from the same corner
    int Advance = 0;
    int Height = 0;  // of the font's cell
    // The pixels as distances in an image whose rows are Stride pixels apart.
    std::vector<qsizetype> Offsets;
    qsizetype Stride = 0;
  };

  Glyph& GlyphOf(QChar c, const QFont& font, int style, QRgb color);
  // The glyph of c drawn once in the font and colour.
  static Glyph Drawn(QChar c, const QFont& font, QRgb color);
  // The glyph's pixels as distances for rows stride pixels apart.
  static const std::vector<qsizetype>& OffsetsOf(Glyph& glyph, qsizetype stride);

  // Node-based, so the glyphs of a text stay where they are while its other glyphs are added.
  std::unordered_map<Key, Glyph, KeyHash> glyphs_;
  // The ASCII glyphs of the style and colour used last, found without hashing.
  int recentStyle_ = -1;
  QRgb recentColor_ = 0;
  std::array<Glyph*, 128> recent_{};
  // Indexed by the font's style bits.
  std::array<std::unordered_map<std::string, int>, 16> widths_;
  std::array<std::optional<int>, 16> heights_;
  struct Advances {
    Advances() { Ascii.fill(-1); }
    std::array<int, 128> Ascii;  // -1 until measured
    std::unordered_map<char16_t, int> Others;
  };
  std::array<Advances, 16> advances_;
};

}  // namespace velmora
