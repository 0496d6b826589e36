#include "ui/PixelLine.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "ui/Fonts.h"

namespace velmora {
namespace {

// Coordinates span 33 bits, so the products of two of them need more than 64.
__extension__ typedef __int128 Wide;

// Rounds n / d up, for d > 0 and n of either sign.
Wide CeilDiv(Wide n, Wide d) {
  return n >= 0 ? (n + d - 1) / d : -((-n) / d);
}

int64_t Clamp(Wide v, int64_t lo, int64_t hi) {
  return static_cast<int64_t>(std::clamp<Wide>(v, lo, hi));
}

// A line from (x1, y1) towards (x2, y2) as Bresenham walks it: Steps() = max(|dx|, |dy|) steps
// along the major axis, one pixel each, step 0 on (x1, y1), the end point left out. After k steps
// the minor coordinate has moved floor((2k * minor + major) / (2 * major)) pixels: the exact
// position rounded to the nearest pixel, halves going forward. With that in closed form a line
// that leaves the image starts and stops at the steps where it is inside, with the very pixels the
// whole walk has there.
class BresenhamLine {
 public:
  BresenhamLine(int x1, int y1, int x2, int y2) {
    const int64_t dx = int64_t{x2} - x1;
    const int64_t dy = int64_t{y2} - y1;
    xMajor_ = std::llabs(dx) >= std::llabs(dy);
    majorStart_ = xMajor_ ? x1 : y1;
    minorStart_ = xMajor_ ? y1 : x1;
    const int64_t majorDelta = xMajor_ ? dx : dy;
    const int64_t minorDelta = xMajor_ ? dy : dx;
    majorSign_ = majorDelta < 0 ? -1 : 1;
    minorSign_ = minorDelta < 0 ? -1 : 1;
    major_ = std::llabs(majorDelta);
    minor_ = std::llabs(minorDelta);
  }

  int64_t Steps() const { return major_; }

  // Calls plot(x, y) for the pixels of the steps that lie in [0, w) x [0, h).
  template <typename Plot>
  void WalkInside(int w, int h, Plot&& plot) const {
    if (major_ == 0) return;
    int64_t first = 0;
    int64_t last = major_ - 1;
    int64_t lo = 0;
    int64_t hi = 0;
    Forward(majorStart_, majorSign_, xMajor_ ? w : h, lo, hi);
    first = std::max(first, lo);
    last = std::min(last, hi);
    Forward(minorStart_, minorSign_, xMajor_ ? h : w, lo, hi);
    if (minor_ == 0) {
      if (lo > 0 || hi < 0) return;
    } else {
      // The minor offset reaches lo at step ceil((2 * major * lo - major) / (2 * minor)) and passes
      // hi at step ceil((2 * major * hi + major) / (2 * minor)); it never goes back.
      const Wide twoMinor = Wide{2} * minor_;
      first = std::max(first, Clamp(CeilDiv(Wide{2} * major_ * lo - major_, twoMinor), 0, major_));
      last = std::min(last, Clamp(CeilDiv(Wide{2} * major_ * hi + major_, twoMinor) - 1, -1, major_));
    }
    Walk(first, last, plot);
  }

  // Calls plot(x, y) for the pixels of steps first..last.
  template <typename Plot>
  void Walk(int64_t first, int64_t last, Plot&& plot) const {
    if (first > last) return;
    if (xMajor_) return WalkMajorMinor(first, last, [&](int a, int b) { plot(a, b); });
    WalkMajorMinor(first, last, [&](int a, int b) { plot(b, a); });
  }

 private:
  // Calls plot(major, minor) for the pixels of steps first..last.
  template <typename Plot>
  void WalkMajorMinor(int64_t first, int64_t last, Plot&& plot) const {
    // The minor offset m and the remainder r of (2k * minor + major) / (2 * major) at step k.
    const int64_t twoMajor = 2 * major_;
    int64_t m = 0;
    int64_t r = major_;
    // The wide division is slow, and a line inside the image starts at step 0.
    if (first > 0) {
      const Wide numerator = Wide{2} * first * minor_ + major_;
      m = static_cast<int64_t>(numerator / twoMajor);
      r = static_cast<int64_t>(numerator % twoMajor);
    }
    for (int64_t k = first; k <= last; ++k) {
      const int a = static_cast<int>(majorStart_ + majorSign_ * k);
      const int b = static_cast<int>(minorStart_ + minorSign_ * m);
      plot(a, b);
      r += 2 * minor_;
      if (r >= twoMajor) {
        r -= twoMajor;
        ++m;
      }
    }
  }

  // The offsets lo..hi from start, counted in the direction of travel, that lie in [0, size).
  static void Forward(int64_t start, int sign, int64_t size, int64_t& lo, int64_t& hi) {
    lo = sign > 0 ? -start : start - (size - 1);
    hi = sign > 0 ? size - 1 - start : start;
  }

  bool xMajor_ = true;
  int64_t majorStart_ = 0;
  int64_t minorStart_ = 0;
  int majorSign_ = 1;
  int minorSign_ = 1;
  int64_t major_ = 0;
  int64_t minor_ = 0;
};

}  // namespace

void DrawPixelLine(QImage& image, int x1, int y1, int x2, int y2, Color color, PenMode mode) {
  if (image.isNull()) return;
  const QRgb rgb = ToQColor(color).rgb() & 0xFFFFFF;
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  BresenhamLine(x1, y1, x2, y2).WalkInside(image.width(), image.height(), [&](int x, int y) {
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
    const BresenhamLine line(a.X, a.Y, b.X, b.Y);
    line.Walk(0, line.Steps() - 1,
              [&](int x, int y) { reinterpret_cast<QRgb*>(bits + y * stride)[x] = pixel; });
  }
}

}  // namespace velmora
