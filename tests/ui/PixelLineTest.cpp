#include <gtest/gtest.h>

#include <algorithm>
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

// Random traces, mostly going right with steps up and down of any size, a few going back left or
// running off the image: the polyline sets exactly the pixels of its segments drawn one by one.
TEST(PixelLine, RandomPolylinesSetThePixelsOfTheirSegments) {
  std::mt19937 random(20261222);
  std::uniform_int_distribution<int> step(-1, 4);
  std::uniform_int_distribution<int> jump(-kHeight, kHeight);
  std::uniform_int_distribution<int> start(-4, kHeight + 4);
  QtCanvas polyline;
  QtCanvas segments;
  for (int trace = 0; trace < 300; ++trace) {
    std::vector<Point> points{{-2 + trace % 5, start(random)}};
    while (points.size() < 40) {
      const Point& last = points.back();
      const int s = step(random);
      const int dy = jump(random) / (1 + trace % 8);
      points.push_back({last.X + (s < 0 ? -3 : s / 2), std::clamp(last.Y + dy, -6, kHeight + 6)});
    }
    // Some traces end standing still, so their last point is never set.
    if (trace % 3 == 0) points.insert(points.end(), trace % 2 + 1, points.back());
    polyline.Resize(kWidth, kHeight);
    polyline.Polyline(points);
    segments.Resize(kWidth, kHeight);
    for (std::size_t i = 1; i < points.size(); ++i)
      segments.Line(points[i - 1].X, points[i - 1].Y, points[i].X, points[i].Y);
    ASSERT_EQ(polyline.Image(), segments.Image()) << "trace " << trace;
  }
}

}  // namespace
}  // namespace velmora
