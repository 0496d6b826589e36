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

// A surface fitted by least squares to the activation times of the cells around one electrode.
struct LocalFit {
  bool Valid = false;  // enough neighbours with a time, and they do not all lie on one line
  double Gx = 0;       // time gradient at the electrode in ms per electrode, along the columns
  double Gy = 0;       // and down the rows
  double Quality = 0;  // R^2 of the fit, 0..1; 1 when the times do not vary at all
};

// How the surface is fitted around an electrode.
struct FitWindow {
  bool Quadratic = false;
  int Radius = 1;
  int MinNeighbours = 1;
};

// The terms of the surface as powers of the cell offsets (x^a y^b): 1, x, y, then x^2, xy, y^2
// for a quadratic.
constexpr int PowerA[6] = {0, 1, 0, 2, 1, 0};
constexpr int PowerB[6] = {0, 0, 1, 0, 1, 2};

// The sums over the cells of a window that the normal equations of both surfaces are made of, in
// the cell offsets from the fitted electrode and in the times less the electrode's own, which
// keeps the sums small whatever the times. M[a][b] = sum of x^a y^b over the cells with a time,
// T[a][b] = sum of t x^a y^b.
struct WindowSums {
  int Count = 0;
  double M[5][5] = {};
  double T[3][3] = {};
  double SumTT = 0;
};

// Every cell of every window passes here, so the geometric sums of the whole rectangle come from
// the sums of powers of its columns and rows, and only the cells without a time are taken away
// one by one; per cell with a time, only the time is summed.
WindowSums SumWindow(const MapBuf& times, int x, int y, int x0, int x1, int y0, int y1, int32_t centre) {
  WindowSums s;
  double powX[5] = {}, powY[5] = {};
  for (int cx = x0; cx <= x1; ++cx) {
    for (int a = 0, p = 1; a < 5; ++a, p *= cx - x)
      powX[a] += p;
  }
  for (int cy = y0; cy <= y1; ++cy) {
    for (int b = 0, p = 1; b < 5; ++b, p *= cy - y)
      powY[b] += p;
  }
  for (int a = 0; a < 5; ++a) {
    for (int b = 0; a + b < 5; ++b)
      s.M[a][b] = powX[a] * powY[b];
  }
  s.Count = (x1 - x0 + 1) * (y1 - y0 + 1);
  for (int cx = x0; cx <= x1; ++cx) {
    const double dx = cx - x;
    double t0 = 0, t1 = 0, t2 = 0;
    for (int cy = y0; cy <= y1; ++cy) {
      const int32_t value = times.Cell(cx, cy).Value;
      const double dy = cy - y;
      // Negative covers the empty and the excluded cells.
      if (value < 0) {
        --s.Count;
        double pa = 1;
        for (int a = 0; a < 5; ++a, pa *= dx) {
          double pb = pa;
          for (int b = 0; a + b < 5; ++b, pb *= dy)
            s.M[a][b] -= pb;
        }
        continue;
      }
      const double t = static_cast<double>(value) - centre;
      t0 += t;
      t1 += t * dy;
      t2 += t * dy * dy;
      s.SumTT += t * t;
    }
    s.T[0][0] += t0;
    s.T[1][0] += dx * t0;
    s.T[2][0] += dx * dx * t0;
    s.T[0][1] += t1;
    s.T[1][1] += dx * t1;
    s.T[0][2] += t2;
  }
  return s;
}

// The normal equations A c = B of a surface of `Terms` terms (3: a plane, 6: a quadratic).
template <int Terms>
struct NormalSums {
  int Count = 0;
  std::array<std::array<double, Terms>, Terms> A{};
  std::array<double, Terms> B{};
  double SumT = 0;
  double SumTT = 0;

  explicit NormalSums(const WindowSums& w) : Count(w.Count), SumT(w.T[0][0]), SumTT(w.SumTT) {
    for (int i = 0; i < Terms; ++i) {
      for (int j = 0; j < Terms; ++j)
        A[i][j] = w.M[PowerA[i] + PowerA[j]][PowerB[i] + PowerB[j]];
      B[i] = w.T[PowerA[i]][PowerB[i]];
    }
  }
};

// Solves A c = B by elimination with partial pivoting. False when the cells do not fix the
// surface (all on one line for a plane, too few distinct rows or columns for a quadratic).
template <int Terms>
bool Solve(const NormalSums<Terms>& s, std::array<double, Terms>& c) {
  constexpr int n = Terms;
  auto a = s.A;
  std::array<double, Terms> b = s.B;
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
template <int Terms>
double Quality(const NormalSums<Terms>& s, const std::array<double, Terms>& c) {
  const double total = s.SumTT - s.SumT * s.SumT / s.Count;
  double explained = 0;
  for (int i = 0; i < Terms; ++i)
    explained += c[i] * s.B[i];
  const double residual = s.SumTT - explained;
  if (!(total > 0)) return 1;
  return std::clamp(1 - residual / total, 0.0, 1.0);
}

template <int Terms>
LocalFit FitWith(const MapBuf& times, int nX, int nY, int x, int y, const FitWindow& window) {
  LocalFit fit;
  const int32_t centre = times.Cell(x, y).Value;
  if (centre < 0) return fit;
  const int r = window.Radius;
  const NormalSums<Terms> sums(SumWindow(times, x, y, std::max(1, x - r), std::min(nX, x + r),
                                         std::max(1, y - r), std::min(nY, y + r), centre));
  // One cell more than the surface has terms, so that the quality measures something.
  if (sums.Count - 1 < window.MinNeighbours || sums.Count <= Terms) return fit;
  std::array<double, Terms> c{};
  if (!Solve<Terms>(sums, c)) return fit;
  fit.Valid = true;
  fit.Gx = c[1];
  fit.Gy = c[2];
  fit.Quality = Quality<Terms>(sums, c);
  return fit;
}

LocalFit FitTimesAround(const MapBuf& times, int nX, int nY, int x, int y, const FitWindow& window) {
  if (window.Quadratic) return FitWith<6>(times, nX, nY, x, y, window);
  return FitWith<3>(times, nX, nY, x, y, window);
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

}  // namespace

void KeepFittedArrow(VelRecord& r, Point base, double vx, double vy, const MapSettings& settings) {
  const Point tip = TipOf(base, vx, vy, settings.ArrowSize);
  const ArrowHead head = CalcArrowHead(base, tip, 5);
  r.Speed = std::sqrt(vx * vx + vy * vy) * 100;
  // From the velocity itself rather than the rounded pixels: short arrows keep their direction.
  double degrees = std::atan2(-vy, vx) * 180 / std::numbers::pi;
  if (degrees < 0) degrees += 360;
  // A hair below 0 degrees comes back as 360 once added to it.
  r.Direction = degrees >= 360 ? 0 : degrees;
  SetArrowPixels(r, base, tip, head);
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
      KeepFittedArrow(r, {cell.CenterX, cell.CenterY}, vx, vy, settings);
      r.Quality = fit.Quality;
      r.Poor = poor;
    }
  }
}

}  // namespace velmora
