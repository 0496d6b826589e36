#include "maps/Isochrones.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "maps/CellGeometry.h"
#include "recording/Numeric.h"

namespace velmora {
namespace {

// A grid square with its corners in drawing order: top-left, top-right, bottom-right,
// bottom-left, and the levels k (value k * w) it crosses.
struct Square {
  std::array<int64_t, 4> Value{};
  std::array<Point, 4> Center{};
  int64_t FirstLevel = 0;
  int64_t LastLevel = 0;
};

int64_t FloorDiv(int64_t a, int64_t b) {
  return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

bool HasValue(int32_t v) {
  return v != NoValue && v != ExcludedValue;
}

// The crossing points of level L on the square's edges, in edge order, joined one to the next.
void DrawSquareLevel(DrawingLayer& dsp, const Square& s, int64_t level) {
  // Direction in which each edge runs from its start corner.
  static constexpr std::array<Point, 4> step = {Point{1, 0}, Point{0, 1}, Point{-1, 0}, Point{0, -1}};
  std::array<Point, 4> points{};
  int n = 0;
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    const int64_t vs = s.Value[static_cast<std::size_t>(i)];
    const int64_t ve = s.Value[static_cast<std::size_t>(j)];
    if ((vs < level) == (ve < level)) continue;
    const Point cs = s.Center[static_cast<std::size_t>(i)];
    const Point ce = s.Center[static_cast<std::size_t>(j)];
    const Point dir = step[static_cast<std::size_t>(i)];
    const int64_t distance = dir.X != 0 ? std::abs(ce.X - cs.X) : std::abs(ce.Y - cs.Y);
    const double share =
        static_cast<double>(std::abs(level - vs) * distance) / static_cast<double>(std::abs(vs - ve));
    const int32_t offset = std::abs(Round(share));
    points[static_cast<std::size_t>(n++)] = {cs.X + dir.X * offset, cs.Y + dir.Y * offset};
  }
  for (int p = 0; p + 1 < n; ++p) {
    const Point a = points[static_cast<std::size_t>(p)];
    const Point b = points[static_cast<std::size_t>(p + 1)];
    dsp.DspLine(a.X, a.Y, b.X, b.Y);
  }
}

}  // namespace

void DrawIsochrones(DrawingLayer& dsp, const MapBuf& map, const ElectrodeMatrix& matrix,
                    const MapGeometry& geometry, int32_t isochroneWidth, int32_t mapBegTime,
                    int32_t mapWinTime, int32_t refTime) {
  dsp.DspPenColor(clBlack);
  const int64_t w = std::max(isochroneWidth, 1);
  const int nX = MapCols(matrix);
  const int nY = MapRows(matrix);

  int64_t minV = 30000;
  int64_t maxV = -30000;
  for (int x = 1; x <= nX; ++x) {
    for (int y = 1; y <= nY; ++y) {
      const int32_t v = map.Cell(x, y).Value;
      if (!HasValue(v)) continue;
      minV = std::min<int64_t>(minV, v);
      maxV = std::max<int64_t>(maxV, v);
    }
  }
  const int64_t lo = minV / w + 1;
  const int64_t hi = maxV / w + 1;
  if (hi < lo) return;

  // Squares in drawing order (rows outer, columns inner), each with the levels it is used for:
  // those with smallest corner < L <= largest corner.
  const int64_t winBeg = mapBegTime;
  const int64_t winEnd = winBeg + mapWinTime;
  std::vector<Square> squares;
  squares.reserve(static_cast<std::size_t>(std::max(nX - 1, 0) * std::max(nY - 1, 0)));
  for (int y = 1; y < nY; ++y) {
    for (int x = 1; x < nX; ++x) {
      static constexpr std::array<Point, 4> corner = {Point{0, 0}, Point{1, 0}, Point{1, 1}, Point{0, 1}};
      Square s;
      bool complete = true;
      for (std::size_t c = 0; c < 4 && complete; ++c) {
        const int cx = x + corner[c].X;
        const int cy = y + corner[c].Y;
        const int32_t v = map.Cell(cx, cy).Value;
        const int64_t time = int64_t{v} + refTime;
        complete = HasValue(v) && winBeg <= time && time <= winEnd;
        const GridCell cell = CalcGridCell(geometry, cx, cy);
        s.Value[c] = v;
        s.Center[c] = {cell.CenterX, cell.CenterY};
      }
      if (!complete) continue;
      const auto [smallest, largest] = std::minmax_element(s.Value.begin(), s.Value.end());
      s.FirstLevel = std::max(lo, FloorDiv(*smallest, w) + 1);
      s.LastLevel = std::min({hi, FloorDiv(*largest, w), s.FirstLevel + MaxIsochronesPerSquare - 1});
      if (s.FirstLevel <= s.LastLevel) squares.push_back(s);
    }
  }
  if (squares.empty()) return;

  // Level by level, as the lines of one level belong together; only levels some square crosses
  // are visited, and each level draws its squares in drawing order.
  std::vector<std::size_t> byFirstLevel(squares.size());
  for (std::size_t i = 0; i < squares.size(); ++i)
    byFirstLevel[i] = i;
  std::stable_sort(byFirstLevel.begin(), byFirstLevel.end(), [&](std::size_t a, std::size_t b) {
    return squares[a].FirstLevel < squares[b].FirstLevel;
  });
  std::vector<std::size_t> active;
  active.reserve(squares.size());
  std::size_t next = 0;
  int64_t level = squares[byFirstLevel[0]].FirstLevel;
  while (next < byFirstLevel.size() || !active.empty()) {
    if (active.empty()) level = std::max(level, squares[byFirstLevel[next]].FirstLevel);
    for (; next < byFirstLevel.size() && squares[byFirstLevel[next]].FirstLevel <= level; ++next) {
      active.insert(std::lower_bound(active.begin(), active.end(), byFirstLevel[next]), byFirstLevel[next]);
    }
    for (const std::size_t i : active)
      DrawSquareLevel(dsp, squares[i], level * w);
    std::erase_if(active, [&](std::size_t i) { return squares[i].LastLevel <= level; });
    ++level;
  }
}

}  // namespace velmora
