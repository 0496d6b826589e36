#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "UiTestSupport.h"
#include "ui/QtCanvas.h"

namespace velmora {
namespace {

constexpr int kWidth = 48;
constexpr int kHeight = 32;
constexpr int kOutside = 30;  // how far beyond the image the ends of the random lines reach

struct LineCase {
  int X1, Y1, X2, Y2;
};

// The textbook Bresenham walk, start included and end left out, plotting every pixel of the line
// and keeping those that fall on the image.
QImage ReferenceLine(const LineCase& c) {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  int x = c.X1;
  int y = c.Y1;
  const int dx = std::abs(c.X2 - c.X1);
  const int dy = -std::abs(c.Y2 - c.Y1);
  const int sx = c.X1 < c.X2 ? 1 : -1;
  const int sy = c.Y1 < c.Y2 ? 1 : -1;
  int err = dx + dy;
  while (x != c.X2 || y != c.Y2) {
    if (image.rect().contains(x, y)) image.setPixel(x, y, qRgb(0, 0, 0));
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
  return image;
}

std::vector<LineCase> RandomLines(int count) {
  std::mt19937 random(20260104);
  std::uniform_int_distribution<int> xs(-kOutside, kWidth - 1 + kOutside);
  std::uniform_int_distribution<int> ys(-kOutside, kHeight - 1 + kOutside);
  std::vector<LineCase> lines;
  for (int i = 0; i < count; ++i)
    lines.push_back({xs(random), ys(random), xs(random), ys(random)});
  return lines;
}

bool Inside(int x, int y) {
  return x >= 0 && y >= 0 && x < kWidth && y < kHeight;
}

// Random lines, most of them running off the image at one end or both: a line and a two-point
// polyline draw exactly the reference's pixels.
TEST(PixelLine, RandomLinesClippedOrNotDrawExactlyTheBresenhamPixelsInsideTheImage) {
  const std::vector<LineCase> lines = RandomLines(2000);
  int clipped = 0;
  QtCanvas canvas;
  for (const LineCase& c : lines) {
    clipped += !Inside(c.X1, c.Y1) || !Inside(c.X2, c.Y2);
    const QImage expected = ReferenceLine(c);
    canvas.Resize(kWidth, kHeight);
    canvas.Line(c.X1, c.Y1, c.X2, c.Y2);
    ASSERT_EQ(canvas.Image(), expected) << "line " << c.X1 << "," << c.Y1 << " to " << c.X2 << "," << c.Y2;
    canvas.Resize(kWidth, kHeight);
    const Point points[] = {{c.X1, c.Y1}, {c.X2, c.Y2}};
    canvas.Polyline(points);
    ASSERT_EQ(canvas.Image(), expected)
        << "polyline " << c.X1 << "," << c.Y1 << " to " << c.X2 << "," << c.Y2;
  }
  EXPECT_GT(clipped, 1000);
  EXPECT_LT(clipped, 2000);
}

}  // namespace
}  // namespace velmora
