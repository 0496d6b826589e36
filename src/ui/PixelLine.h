#pragma once

#include <QImage>
#include <span>

#include "electrograms/Canvas.h"

namespace velmora {

// A one-pixel line on an RGB32 image from (x1, y1) towards (x2, y2), the start point included and
// the end point left out, whichever the direction, as the classic LineTo draws it (Qt's own aliased
// lines leave out the right or lower end instead). The pen mode combines the colour with each
// pixel: Copy sets it, Xor flips its bits, Not inverts the pixel.
void DrawPixelLine(QImage& image, int x1, int y1, int x2, int y2, Color color, PenMode mode);

// The same for each segment of a polyline: every point is drawn once, as the start of its segment,
// and the last point is left out. Segments that lie inside the image take a fast path, since a
// trace has many thousands of them.
void DrawPixelPolyline(QImage& image, std::span<const Point> points, Color color, PenMode mode);

}  // namespace velmora
