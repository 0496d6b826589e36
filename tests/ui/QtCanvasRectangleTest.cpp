#include <gtest/gtest.h>

#include <QFontMetrics>
#include <algorithm>
#include <random>
#include <string>

#include "UiTestSupport.h"
#include "ui/Fonts.h"
#include "ui/QtCanvas.h"

namespace velmora {
namespace {

// What a copied rectangle leaves at (x, y): the pen colour within the pen width of the area's
// edges, the brush colour further in when the brush is solid, the old pixel everywhere else.
QRgb ExpectedPixel(QRgb old, int x, int y, const QRect& area, int penWidth, QRgb pen, bool solid,
                   QRgb brush) {
  if (!area.contains(x, y)) return old;
  const int fromEdge = std::min({x - area.left(), area.right() - x, y - area.top(), area.bottom() - y});
  if (fromEdge < penWidth) return pen;
  return solid ? brush : old;
}

// Random rectangles, corners in any order and partly off the image, every pen width a display
// uses, clear and solid brushes, over an image that already holds other pixels.
TEST(QtCanvasRectangle, CopiedRectanglesMatchAnIndependentReference) {
  std::mt19937 random(17);
  std::uniform_int_distribution<int> coordinate(-8, 40);
  std::uniform_int_distribution<int> width(1, 4);
  std::uniform_int_distribution<uint32_t> colour(0, 0xFFFFFF);
  QtCanvas canvas;
  canvas.Resize(32, 24);
  for (int i = 0; i < 400; ++i) {
    const QImage before = canvas.Image().copy();
    const int x1 = coordinate(random), y1 = coordinate(random);
    const int x2 = coordinate(random), y2 = coordinate(random);
    const int penWidth = width(random);
    const Color pen = static_cast<Color>(colour(random));
    const Color brush = static_cast<Color>(colour(random));
    const bool solid = random() % 2 == 0;
    canvas.SetPenWidth(penWidth);
    canvas.SetPenColor(pen);
    canvas.SetBrushColor(brush);
    canvas.SetBrushStyle(solid ? BrushStyle::Solid : BrushStyle::Clear);
    canvas.Rectangle(x1, y1, x2, y2);
    const QRect area =
        QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
    for (int y = 0; y < canvas.Height(); ++y) {
      for (int x = 0; x < canvas.Width(); ++x) {
        const QRgb expected = ExpectedPixel(before.pixel(x, y), x, y, area, penWidth, ToQColor(pen).rgb(),
                                            solid, ToQColor(brush).rgb());
        ASSERT_EQ(canvas.Image().pixel(x, y), expected)
            << "rectangle " << i << " (" << x1 << "," << y1 << ")-(" << x2 << "," << y2 << ") pen "
            << penWidth << " at " << x << "," << y;
      }
    }
  }
}

// Remembered widths are those of a fresh measurement in the font of the moment, whichever
// style measured the same text before.
TEST(QtCanvasRectangle, TextExtentsFollowTheFontStyle) {
  QtCanvas canvas;
  const FontStyle styles[] = {{}, {.Bold = true}, {.Italic = true}, {.Bold = true, .Italic = true}, {}};
  for (int round = 0; round < 2; ++round) {
    for (const FontStyle& style : styles) {
      canvas.SetFontStyle(style);
      QFont font = StandardFont();
      font.setStyleStrategy(QFont::NoAntialias);
      font.setKerning(false);
      font.setBold(style.Bold);
      font.setItalic(style.Italic);
      const QFontMetrics metrics(font);
      for (const std::string text : {"1234", "0.123", "iiiiiiii rrrr", "-17", ""}) {
        EXPECT_EQ(canvas.TextWidth(text), metrics.horizontalAdvance(QString::fromStdString(text)))
            << text << " bold " << style.Bold << " italic " << style.Italic;
        EXPECT_EQ(canvas.TextHeight(text), metrics.height());
      }
    }
  }
}

}  // namespace
}  // namespace velmora
