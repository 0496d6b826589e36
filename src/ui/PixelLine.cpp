#include "ui/PixelLine.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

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

  // Sets the pixels of all steps, for a line that lies wholly in the image whose pixel (0, 0) is
  // at origin, rows stride pixels apart: the walk of Walk(0, Steps() - 1) with the minor step
  // taken without a branch, since it follows the signal and cannot be predicted.
  void Fill(QRgb* origin, qsizetype stride, QRgb pixel) const {
    const qsizetype majorStep = (xMajor_ ? 1 : stride) * majorSign_;
    const qsizetype minorStep = (xMajor_ ? stride : 1) * minorSign_;
    const qsizetype x = xMajor_ ? majorStart_ : minorStart_;
    const qsizetype y = xMajor_ ? minorStart_ : majorStart_;
    QRgb* p = origin + y * stride + x;
    const int64_t twoMajor = 2 * major_;
    const int64_t twoMinor = 2 * minor_;
    int64_t r = major_;
    for (int64_t k = 0; k < major_; ++k) {
      *p = pixel;
      p += majorStep;
      r += twoMinor;
      const bool carry = r >= twoMajor;
      r -= carry ? twoMajor : 0;
      p += carry ? minorStep : 0;
    }
  }

  // For a line that does not go left: calls column(x, top, bottom) for each column x it sets
  // pixels in, with the rows of its first and last pixel there. An x-major line has one pixel per
  // column; a y-major one moves to its m-th next column at step ceil((2m * major - major) /
  // (2 * minor)), where the minor offset reaches m.
  template <typename Column>
  void Columns(Column&& column) const {
    if (xMajor_) {
      int64_t m = 0;
      int64_t r = major_;
      for (int64_t k = 0; k < major_; ++k) {
        const int y = static_cast<int>(minorStart_ + minorSign_ * m);
        column(static_cast<int>(majorStart_ + k), y, y);
        r += 2 * minor_;
        if (r >= 2 * major_) {
          r -= 2 * major_;
          ++m;
        }
      }
      return;
    }
    int64_t begin = 0;
    for (int64_t m = 0; m <= minor_; ++m) {
      // Most segments of a trace move one column or none: no division for them.
      const int64_t end = m == minor_   ? major_
                          : minor_ == 1 ? (major_ + 1) / 2
                                        : (2 * (m + 1) * major_ - major_ + 2 * minor_ - 1) / (2 * minor_);
      if (begin < end) {
        const int y1 = static_cast<int>(majorStart_ + majorSign_ * begin);
        const int y2 = static_cast<int>(majorStart_ + majorSign_ * (end - 1));
        column(static_cast<int>(minorStart_ + m), std::min(y1, y2), std::max(y1, y2));
      }
      begin = end;
    }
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

// The pixels of a piece of a polyline inside the image that never goes left. Its steps form one
// chain, each pixel beside or above or below the one before, so in every column they fill one
// unbroken run of rows, and once the chain has moved on to the next column it never comes back:
// each column's run is set when it is complete, each pixel once however many segments cross it.
class ColumnRuns {
 public:
  ColumnRuns(QRgb* origin, qsizetype stride, QRgb pixel) : origin_(origin), stride_(stride), pixel_(pixel) {}

  // Rows top..bottom of column x, a column not left of those added before in the piece.
  void Add(int x, int top, int bottom) {
    if (x != x_) {
      Flush();
      x_ = x;
    }
    top_ = std::min(top_, top);
    bottom_ = std::max(bottom_, bottom);
  }

  // A segment from a to b within one column or to the next, its end point included. Bresenham
  // stays in a's column for the first half of the rows, rounded up, and at least one step.
  void AddShort(const Point& a, const Point& b) {
    if (a.X == b.X) return Add(a.X, std::min(a.Y, b.Y), std::max(a.Y, b.Y));
    const int dy = b.Y - a.Y;
    const int sy = dy < 0 ? -1 : 1;
    const int half = std::max((std::abs(dy) + 1) / 2, 1);
    const int lastOfA = a.Y + sy * (half - 1);
    const int firstOfB = dy == 0 ? b.Y : a.Y + sy * half;
    Add(a.X, std::min(a.Y, lastOfA), std::max(a.Y, lastOfA));
    Add(b.X, std::min(firstOfB, b.Y), std::max(firstOfB, b.Y));
  }

  // Sets the pixels of the column being collected; what is added next starts a new run.
  void Flush() {
    QRgb* column = origin_ + x_;
    for (int y = top_; y <= bottom_; ++y)
      column[y * stride_] = pixel_;
    top_ = std::numeric_limits<int>::max();
    bottom_ = std::numeric_limits<int>::min();
  }

 private:
  QRgb* origin_;
  qsizetype stride_;
  QRgb pixel_;
  int x_ = 0;
  int top_ = std::numeric_limits<int>::max();
  int bottom_ = std::numeric_limits<int>::min();
};

}  // namespace

void DrawPixelLine(QImage& image, int x1, int y1, int x2, int y2, Color color, PenMode mode) {
  if (image.isNull()) return;
  const QRgb rgb = qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF) & 0xFFFFFF;
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  const auto inside = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < image.width() && y < image.height();
  };
  if (mode == PenMode::Copy && inside(x1, y1) && inside(x2, y2)) {
    // Arrows and grid lines lie in the image: the same walk, without clipping or a pen-mode test
    // per pixel.
    return BresenhamLine(x1, y1, x2, y2)
        .Fill(reinterpret_cast<QRgb*>(bits), stride / static_cast<qsizetype>(sizeof(QRgb)), 0xFF000000 | rgb);
  }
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
  QRgb* origin = reinterpret_cast<QRgb*>(image.bits());
  const qsizetype stride = image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
  if (mode != PenMode::Copy) {
    for (std::size_t i = 1; i < points.size(); ++i)
      DrawPixelLine(image, points[i - 1].X, points[i - 1].Y, points[i].X, points[i].Y, color, mode);
    return;
  }
  // Copied pixels of one colour: the image ends the same in whatever order they are set. The
  // segments that leave the image or go left end a piece of runs and are drawn on their own.
  // A segment before the last that moves may set its end point as well: the next segment that
  // moves starts there and sets it anyway.
  std::size_t lastMoving = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (points[i] != points[i - 1]) lastMoving = i;
  }
  ColumnRuns runs(origin, stride, pixel);
  for (std::size_t i = 1; i < points.size(); ++i) {
    const Point& a = points[i - 1];
    const Point& b = points[i];
    if (inside(a) && inside(b) && b.X >= a.X) {
      // Traces have far more points than columns: nearly all their segments are short.
      if (i < lastMoving && b.X - a.X <= 1) {
        runs.AddShort(a, b);
        continue;
      }
      BresenhamLine(a.X, a.Y, b.X, b.Y).Columns([&](int x, int top, int bottom) {
        runs.Add(x, top, bottom);
      });
      continue;
    }
    runs.Flush();
    if (inside(a) && inside(b)) {
      BresenhamLine(a.X, a.Y, b.X, b.Y).Fill(origin, stride, pixel);
    } else {
      DrawPixelLine(image, a.X, a.Y, b.X, b.Y, color, mode);
    }
  }
  runs.Flush();
}

}  // namespace velmora
