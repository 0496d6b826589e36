#include "maps/VelocityFit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "maps/CellGeometry.h"
#include "maps/Velocities.h"
#include "recording/Numeric.h"

namespace velmora {
namespace {

constexpr int MaxTerms = 6;  // 1, x, y, x^2, xy, y^2

// The sums of the normal equations of the fit, in the cell offsets from the fitted electrode and
// in the times less the electrode's own, which keeps the sums small whatever the times.
struct NormalSums {
  int Terms = 3;
  int Count = 0;
  std::array<std::array<double, MaxTerms>, MaxTerms> A{};
  std::array<double, MaxTerms> B{};
  double SumT = 0;
  double SumTT = 0;

  void Add(int dx, int dy, double t) {
    const std::array<double, MaxTerms> f = {1.0,
                                            static_cast<double>(dx),
                                            static_cast<double>(dy),
                                            static_cast<double>(dx * dx),
                                            static_cast<double>(dx * dy),
                                            static_cast<double>(dy * dy)};
    for (int i = 0; i < Terms; ++i) {
      for (int j = i; j < Terms; ++j)
        A[i][j] += f[i] * f[j];
      B[i] += f[i] * t;
    }
    SumT += t;
    SumTT += t * t;
    ++Count;
  }
};

// Solves A c = B by elimination with partial pivoting. False when the cells do not fix the
// surface (all on one line for a plane, too few distinct rows or columns for a quadratic).
bool Solve(NormalSums& s, std::array<double, MaxTerms>& c) {
  const int n = s.Terms;
  auto a = s.A;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < i; ++j)
      a[i][j] = a[j][i];
  }
  std::array<double, MaxTerms> b = s.B;
  double scale = 0;
  for (int i = 0; i < n; ++i)
    scale = std::max(scale, a[i][i]);
  for (int k = 0; k < n; ++k) {
    int pivot = k;
    for (int i = k + 1; i < n; ++i) {
      if (std::abs(a[i][k]) > std::abs(a[pivot][k])) pivot = i;
    }
    if (!(std::abs(a[pivot][k]) > 1e-9 * scale)) return false;
    std::swap(a[k], a[pivot]);
    std::swap(b[k], b[pivot]);
    for (int i = k + 1; i < n; ++i) {
      const double m = a[i][k] / a[k][k];
      for (int j = k; j < n; ++j)
        a[i][j] -= m * a[k][j];
      b[i] -= m * b[k];
    }
  }
  for (int i = n - 1; i >= 0; --i) {
    double v = b[i];
    for (int j = i + 1; j < n; ++j)
      v -= a[i][j] * c[j];
    c[i] = v / a[i][i];
  }
  return true;
}

// R^2 from the sums: the share of the times' spread that the surface explains.
double Quality(const NormalSums& s, const std::array<double, MaxTerms>& c) {
  const double total = s.SumTT - s.SumT * s.SumT / s.Count;
  double explained = 0;
  for (int i = 0; i < s.Terms; ++i)
    explained += c[i] * s.B[i];
  const double residual = s.SumTT - explained;
  if (!(total > 0)) return 1;
  return std::clamp(1 - residual / total, 0.0, 1.0);
}

// The tip of an arrow of velocity (vx, vy) mm/ms; a very slight gradient gives an enormous
// velocity, whose arrow is shortened along its own direction so that its pixels stay in range.
Point TipOf(Point base, double vx, double vy, int32_t arrowSize) {
  constexpr double Longest = 1e6;
  double ox = vx * arrowSize;
  double oy = vy * arrowSize;
  const double longest = std::max(std::abs(ox), std::abs(oy));
  if (longest > Longest) {
    ox *= Longest / longest;
    oy *= Longest / longest;
  }
  return {base.X + Round(ox), base.Y + Round(oy)};
}

void KeepArrow(VelRecord& r, Point base, double vx, double vy, const MapSettings& settings) {
  const Point tip = TipOf(base, vx, vy, settings.ArrowSize);
  const ArrowHead head = CalcArrowHead(base, tip, 5);
  r.Speed = std::sqrt(vx * vx + vy * vy) * 100;
  // From the velocity itself rather than the rounded pixels: short arrows keep their direction.
  double degrees = std::atan2(-vy, vx) * 180 / std::numbers::pi;
  if (degrees < 0) degrees += 360;
  // A hair below 0 degrees comes back as 360 once added to it.
  r.Direction = degrees >= 360 ? 0 : degrees;
  r.BaseX = base.X;
  r.BaseY = base.Y;
  r.TipX = tip.X;
  r.TipY = tip.Y;
  r.HeadAX = head.A.X;
  r.HeadAY = head.A.Y;
  r.HeadBX = head.B.X;
  r.HeadBY = head.B.Y;
}

}  // namespace

LocalFit FitTimesAround(const MapBuf& times, int nX, int nY, int x, int y, const FitWindow& window) {
  LocalFit fit;
  const int32_t centre = times.Cell(x, y).Value;
  if (centre < 0) return fit;
  NormalSums sums;
  sums.Terms = window.Quadratic ? 6 : 3;
  const int r = window.Radius;
  for (int cx = std::max(1, x - r); cx <= std::min(nX, x + r); ++cx) {
    for (int cy = std::max(1, y - r); cy <= std::min(nY, y + r); ++cy) {
      const int32_t t = times.Cell(cx, cy).Value;
      // Negative covers the empty and the excluded cells.
      if (t >= 0) sums.Add(cx - x, cy - y, static_cast<double>(t) - centre);
    }
  }
  fit.Neighbours = sums.Count - 1;
  // One cell more than the surface has terms, so that the quality measures something.
  if (fit.Neighbours < window.MinNeighbours || sums.Count <= sums.Terms) return fit;
  std::array<double, MaxTerms> c{};
  if (!Solve(sums, c)) return fit;
  fit.Valid = true;
  fit.Gx = c[1];
  fit.Gy = c[2];
  fit.Quality = Quality(sums, c);
  return fit;
}

void CalcFitVelocities(const MapBuf& times, const ElectrodeMatrix& matrix, const MapGeometry& geometry,
                       const MapSettings& settings, VelBuf& vel) {
  const int nX = MapCols(matrix);
  const int nY = MapRows(matrix);
  const double d = matrix.EleDistance;
  if (settings.FitRadius < 1 || !(d > 0)) return;
  const FitWindow window{settings.VelocityMethod == VelMethod::QuadraticFit, settings.FitRadius,
                         settings.FitMinNeighbours};
  for (int x = 1; x <= nX; ++x) {
    for (int y = 1; y <= nY; ++y) {
      const LocalFit fit = FitTimesAround(times, nX, nY, x, y, window);
      if (!fit.Valid) continue;
      const double gx = fit.Gx / d;
      const double gy = fit.Gy / d;
      const double g = gx * gx + gy * gy;
      if (g == 0) continue;
      const double vx = gx / g;
      const double vy = gy / g;
      if (settings.SetMaxCondVel && std::sqrt(vx * vx + vy * vy) * 100 >= settings.MaxCondVel) continue;
      const bool poor = fit.Quality * 100 < settings.FitMinQuality;
      if (poor && !settings.FitPoorGrey) continue;
      const GridCell cell = CalcGridCell(geometry, x, y);
      VelRecord& r = vel.Cell(x, y);
      KeepArrow(r, {cell.CenterX, cell.CenterY}, vx, vy, settings);
      r.Quality = fit.Quality;
      r.Poor = poor;
    }
  }
}

}  // namespace velmora
