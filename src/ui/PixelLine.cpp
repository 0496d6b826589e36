#include "ui/PixelLine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ui/Fonts.h"

namespace velmora {
namespace {

// Moves the end points that lie outside [-1, w] x [-1, h] onto its border, along the line, so a
// line costs at most the image's size whatever its coordinates; a line with both ends in that
// area keeps its exact pixels. False when the line misses the area.
bool ClipToImage(int& x1, int& y1, int& x2, int& y2, int w, int h) {
  const double dx = static_cast<double>(x2) - x1;
  const double dy = static_cast<double>(y2) - y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 + 1.0, w - static_cast<double>(x1), y1 + 1.0, h - static_cast<double>(y1)};
  double t0 = 0;
  double t1 = 1;
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
  }
  if (t0 > t1) return false;
  const int startX = x1;
  const int startY = y1;
  if (t0 > 0) {
    x1 = static_cast<int>(std::lround(startX + t0 * dx));
    y1 = static_cast<int>(std::lround(startY + t0 * dy));
  }
  if (t1 < 1) {
    x2 = static_cast<int>(std::lround(startX + t1 * dx));
    y2 = static_cast<int>(std::lround(startY + t1 * dy));
  }
  return true;
}

// Bresenham's walk from (x1, y1) to (x2, y2), end point left out, calling plot for every pixel.
template <typename Plot>
void Walk(int x1, int y1, int x2, int y2, Plot&& plot) {
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  while (x1 != x2 || y1 != y2) {
    plot(x1, y1);
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
}

}  // namespace

void DrawPixelLine(QImage& image, int x1, int y1, int x2, int y2, Color color, PenMode mode) {
  const int w = image.width();
  const int h = image.height();
  if (image.isNull() || !ClipToImage(x1, y1, x2, y2, w, h)) return;
  const QRgb rgb = ToQColor(color).rgb() & 0xFFFFFF;
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  Walk(x1, y1, x2, y2, [&](int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    QRgb& pixel = reinterpret_cast<QRgb*>(bits + y * stride)[x];
    switch (mode) {
      case PenMode::Copy:
        pixel = 0xFF000000 | rgb;
        break;
      case PenMode::Xor:
        pixel ^= rgb;
        break;
      case PenMode::Not:
        pixel = 0xFF000000 | ~pixel;
        break;
    }
  });
}

void DrawPixelPolyline(QImage& image, std::span<const Point> points, Color color, PenMode mode) {
  if (image.isNull() || points.size() < 2) return;
  const int w = image.width();
  const int h = image.height();
  auto inside = [&](const Point& p) { return p.X >= 0 && p.Y >= 0 && p.X < w && p.Y < h; };
  const QRgb pixel = 0xFF000000 | (ToQColor(color).rgb() & 0xFFFFFF);
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  for (std::size_t i = 1; i < points.size(); ++i) {
    const Point& a = points[i - 1];
    const Point& b = points[i];
    if (mode != PenMode::Copy || !inside(a) || !inside(b)) {
      DrawPixelLine(image, a.X, a.Y, b.X, b.Y, color, mode);
      continue;
    }
    Walk(a.X, a.Y, b.X, b.Y, [&](int x, int y) { reinterpret_cast<QRgb*>(bits + y * stride)[x] = pixel; });
  }
}

}  // namespace velmora
