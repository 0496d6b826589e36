#include "maps/VelocityAdaptive.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <tuple>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "maps/CellGeometry.h"
#include "maps/VelocityFit.h"

namespace velmora {
namespace {

// Sums over the cells with a time of a rectangle: their count, coordinates, times (less the
// smallest time of the map) and products, all the plane's normal equations need.
struct Moments {
  double N = 0, X = 0, Y = 0, XX = 0, XY = 0, YY = 0, T = 0, TX = 0, TY = 0, TT = 0;

  void Add(double x, double y, double t, double w = 1) {
    N += w;
    X += w * x;
    Y += w * y;
    XX += w * x * x;
    XY += w * x * y;
    YY += w * y * y;
    T += w * t;
    TX += w * t * x;
    TY += w * t * y;
    TT += w * t * t;
  }
};

// A plane t = MeanT + Gx (x - MeanX) + Gy (y - MeanY) fitted to the cells of a window; Gx and Gy
// in ms per electrode along the columns and down the rows.
struct Plane {
  bool Valid = false;  // at least four cells, and not all on one line
  double Gx = 0, Gy = 0;
  double MeanX = 0, MeanY = 0, MeanT = 0;
  double Residual = 0;  // sum of squared residuals
  double Total = 0;     // sum of squared deviations of the times from their mean
  double Dof = 0;       // cells less the plane's three terms
  double Spread = 0;    // Residual / Dof: the variance of the times about the plane
  // The gradient's variance per unit variance of the times, both components: the smaller, the
  // better the window fixes the gradient.
  double Trace = 0;
  // The variance of the gradient along unit direction (ux, uy) per unit variance of the times.
  double Cxx = 0, Cxy = 0, Cyy = 0;
  double SdX = 0, SdY = 0;  // the square roots of Cxx and Cyy

  double At(double x, double y) const { return MeanT + Gx * (x - MeanX) + Gy * (y - MeanY); }
};

// Where the cells of a window lie, the part of a plane's normal equations the times do not enter:
// their count and the sums of their coordinates, their means and the sums of squared deviations.
// The gradient's variance follows from it alone.
struct PlaneShape {
  bool Valid = false;  // at least four cells, and not all on one line
  double N = 0, X = 0, Y = 0;
  double MeanX = 0, MeanY = 0;
  double Sxx = 0, Sxy = 0, Syy = 0, Det = 0;
  double Cxx = 0, Cxy = 0, Cyy = 0;
  double SdX = 0, SdY = 0;  // the square roots of Cxx and Cyy
  // The reciprocals of N, Det and the residuals' degrees of freedom: a window's plane then takes
  // no division.
  double InvN = 0, InvDet = 0, InvDof = 0;
};

PlaneShape ShapeOf(const Moments& m) {
  PlaneShape s;
  if (m.N < 3.5) return s;
  s.N = m.N;
  s.X = m.X;
  s.Y = m.Y;
  s.MeanX = m.X / m.N;
  s.MeanY = m.Y / m.N;
  s.Sxx = m.XX - m.X * s.MeanX;
  s.Sxy = m.XY - m.X * s.MeanY;
  s.Syy = m.YY - m.Y * s.MeanY;
  s.Det = s.Sxx * s.Syy - s.Sxy * s.Sxy;
  // All cells on one line leave the gradient across it open.
  if (!(s.Det > 1e-9 * (s.Sxx + s.Syy) * (s.Sxx + s.Syy)) || !(s.Det > 0)) return s;
  s.Valid = true;
  s.Cxx = s.Syy / s.Det;
  s.Cyy = s.Sxx / s.Det;
  s.Cxy = -s.Sxy / s.Det;
  s.SdX = std::sqrt(s.Cxx);
  s.SdY = std::sqrt(s.Cyy);
  s.InvN = 1 / s.N;
  s.InvDet = 1 / s.Det;
  s.InvDof = s.N > 3 ? 1 / (s.N - 3) : 0;
  return s;
}

// The plane of the times of moments `m` over cells placed as `shape`, both in coordinates less
// (ox, oy); the plane itself is given in the grid's coordinates.
Plane FitPlane(const PlaneShape& shape, const Moments& m, double ox = 0, double oy = 0) {
  Plane p;
  if (!shape.Valid) return p;
  const double meanT = m.T * shape.InvN;
  const double sxt = m.TX - shape.X * meanT;
  const double syt = m.TY - shape.Y * meanT;
  const double stt = m.TT - m.T * meanT;
  p.Valid = true;
  p.MeanX = shape.MeanX + ox;
  p.MeanY = shape.MeanY + oy;
  p.MeanT = meanT;
  p.Gx = (shape.Syy * sxt - shape.Sxy * syt) * shape.InvDet;
  p.Gy = (shape.Sxx * syt - shape.Sxy * sxt) * shape.InvDet;
  p.Residual = std::max(0.0, stt - p.Gx * sxt - p.Gy * syt);
  p.Total = std::max(0.0, stt);
  p.Dof = shape.N - 3;
  p.Spread = p.Residual * shape.InvDof;
  p.Cxx = shape.Cxx;
  p.Cyy = shape.Cyy;
  p.Cxy = shape.Cxy;
  p.SdX = shape.SdX;
  p.SdY = shape.SdY;
  p.Trace = p.Cxx + p.Cyy;
  return p;
}

Plane FitPlane(const Moments& m) {
  return FitPlane(ShapeOf(m), m);
}

// A rectangle of cells, inclusive.
struct Rect {
  int X0 = 0, X1 = 0, Y0 = 0, Y1 = 0;
};

// The windows around an electrode: offsets of the rectangle's sides in radii. The first is the
// centred window; then the halves and the quarters that end at the electrode.
struct Side {
  int X0, X1, Y0, Y1;
};
constexpr Side Sides[] = {{-1, 1, -1, 1}, {0, 1, -1, 1}, {-1, 0, -1, 1}, {-1, 1, 0, 1}, {-1, 1, -1, 0},
                          {0, 1, 0, 1},   {-1, 0, 0, 1}, {0, 1, -1, 0},  {-1, 0, -1, 0}};
constexpr int SideCount = sizeof Sides / sizeof Sides[0];

// The terms of the quadratic, 1, dx, dy, dx^2, dx dy, dy^2, as powers of the offsets from the
// electrode it is fitted at (dx^a dy^b).
constexpr int QuadraticTerms = 6;
constexpr int PowerA[QuadraticTerms] = {0, 1, 0, 2, 1, 0};
constexpr int PowerB[QuadraticTerms] = {0, 0, 1, 0, 1, 2};

// The normal equations of a quadratic surface over a window, A c = B. A holds only where the
// cells with a time lie relative to the electrode, so every window of the same shape about its
// electrode with no cell missing has the same A; B, TT and T1 hold the times.
struct QuadraticSums {
  double A[QuadraticTerms][QuadraticTerms] = {};
  double B[QuadraticTerms] = {};
  double TT = 0, T1 = 0;
  int N = 0;
  int PX = 0, PY = 0;  // the electrode
};

// A of the normal equations eliminated with partial pivoting: the row swapped in at each step,
// the multiples of the pivot row taken from the rows below it and the upper triangle left. The
// times of any window with the same A are solved by the same steps on B alone, which give what
// eliminating A and B together gives, to the last bit.
struct QuadraticFactor {
  bool Valid = false;  // too few distinct rows or columns (cells missing) leave the surface open
  int Pivot[QuadraticTerms] = {};
  double Multiple[QuadraticTerms][QuadraticTerms] = {};  // [k][i]: of row k, taken from row i > k
  double U[QuadraticTerms][QuadraticTerms] = {};
  // The gradient's variance per unit variance of the times: the entries of A's inverse for the
  // terms dx and dy.
  double Cxx = 0, Cxy = 0, Cyy = 0;
  double SdX = 0, SdY = 0;  // their square roots
};

QuadraticFactor FactorQuadratic(const double (&a)[QuadraticTerms][QuadraticTerms]) {
  constexpr int Terms = QuadraticTerms;
  QuadraticFactor f;
  double m[Terms][Terms];
  std::copy(&a[0][0], &a[0][0] + Terms * Terms, &m[0][0]);
  // The unit vectors of the terms dx and dy, solved for the gradient's variance.
  double e[Terms][2] = {};
  e[1][0] = 1;
  e[2][1] = 1;
  double scale = 0;
  for (int i = 0; i < Terms; ++i)
    scale = std::max(scale, m[i][i]);
  for (int k = 0; k < Terms; ++k) {
    int pivot = k;
    for (int i = k + 1; i < Terms; ++i) {
      if (std::abs(m[i][k]) > std::abs(m[pivot][k])) pivot = i;
    }
    if (!(std::abs(m[pivot][k]) > 1e-9 * scale)) return f;
    f.Pivot[k] = pivot;
    for (int j = 0; j < Terms; ++j)
      std::swap(m[k][j], m[pivot][j]);
    for (int j = 0; j < 2; ++j)
      std::swap(e[k][j], e[pivot][j]);
    for (int i = k + 1; i < Terms; ++i) {
      const double multiple = m[i][k] / m[k][k];
      f.Multiple[k][i] = multiple;
      for (int j = k; j < Terms; ++j)
        m[i][j] -= multiple * m[k][j];
      for (int j = 0; j < 2; ++j)
        e[i][j] -= multiple * e[k][j];
    }
  }
  std::copy(&m[0][0], &m[0][0] + Terms * Terms, &f.U[0][0]);
  double c[Terms][2];
  for (int i = Terms - 1; i >= 0; --i) {
    for (int j = 0; j < 2; ++j) {
      double v = e[i][j];
      for (int k = i + 1; k < Terms; ++k)
        v -= m[i][k] * c[k][j];
      c[i][j] = v / m[i][i];
    }
  }
  f.Valid = true;
  f.Cxx = c[1][0];
  f.Cxy = c[2][0];
  f.Cyy = c[2][1];
  f.SdX = std::sqrt(f.Cxx);
  f.SdY = std::sqrt(f.Cyy);
  return f;
}

// The quadratic surface fitted by least squares to the cells of a window, in offsets from the
// electrode (px, py), given as a plane at the electrode: its gradient there, the electrode's
// fitted time, the spread of the times about the surface and the gradient's variance per unit
// variance of the times. Where the times bend within a window, the plane of a window to one side
// gives the gradient half a window away; the quadratic gives it at the electrode itself.
Plane SolveQuadratic(const QuadraticFactor& f, const QuadraticSums& sums) {
  constexpr int Terms = QuadraticTerms;
  Plane p;
  const int n = sums.N;
  if (n <= Terms || !f.Valid) return p;
  double b[Terms];
  std::copy(sums.B, sums.B + Terms, b);
  for (int k = 0; k < Terms; ++k) {
    std::swap(b[k], b[f.Pivot[k]]);
    for (int i = k + 1; i < Terms; ++i)
      b[i] -= f.Multiple[k][i] * b[k];
  }
  double c[Terms];
  for (int i = Terms - 1; i >= 0; --i) {
    double v = b[i];
    for (int k = i + 1; k < Terms; ++k)
      v -= f.U[i][k] * c[k];
    c[i] = v / f.U[i][i];
  }
  double explained = 0;
  for (int i = 0; i < Terms; ++i)
    explained += c[i] * sums.B[i];
  p.Valid = true;
  p.Gx = c[1];
  p.Gy = c[2];
  p.MeanX = sums.PX;
  p.MeanY = sums.PY;
  p.MeanT = c[0];
  p.Residual = std::max(0.0, sums.TT - explained);
  p.Total = std::max(0.0, sums.TT - sums.T1 * sums.T1 / n);
  p.Dof = n - Terms;
  p.Spread = p.Residual / p.Dof;
  p.Cxx = f.Cxx;
  p.Cxy = f.Cxy;
  p.Cyy = f.Cyy;
  p.SdX = f.SdX;
  p.SdY = f.SdY;
  p.Trace = p.Cxx + p.Cyy;
  return p;
}

// The moments a quadratic surface needs: sums of x^a y^b (a + b <= 4) and of t x^a y^b
// (a + b <= 2) and t^2, in coordinates from the middle of the grid, which keeps them small.
struct QuadraticMoments {
  double S[5][5] = {};
  double T[3][3] = {};
  double TT = 0;

  QuadraticMoments& operator+=(const QuadraticMoments& o) { return Combine(o, 1); }
  QuadraticMoments& operator-=(const QuadraticMoments& o) { return Combine(o, -1); }
  QuadraticMoments& Combine(const QuadraticMoments& o, double sign) {
    for (int i = 0; i < 5; ++i) {
      for (int j = 0; i + j < 5; ++j)
        S[i][j] += sign * o.S[i][j];
    }
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; i + j < 3; ++j)
        T[i][j] += sign * o.T[i][j];
    }
    TT += sign * o.TT;
    return *this;
  }
};

// The times of the map with running sums of their moments, so that the moments of any rectangle
// come from four look-ups. The sums of the row and column before the first (index 0) stay zero.
class TimeGrid {
 public:
  TimeGrid(const MapBuf& times, int nX, int nY)
      : nX_(nX),
        nY_(nY),
        times_((nX + 1) * (nY + 1) + 1, std::numeric_limits<double>::quiet_NaN()),
        timeSums_((nX + 1) * (nY + 1)),
        placeSums_((nX + 1) * (nY + 1)) {
    double smallest = std::numeric_limits<double>::max();
    for (int x = 1; x <= nX; ++x) {
      for (int y = 1; y <= nY; ++y) {
        // Negative covers the empty and the excluded cells.
        if (times.Cell(x, y).Value >= 0)
          smallest = std::min(smallest, static_cast<double>(times.Cell(x, y).Value));
      }
    }
    const double base = smallest == std::numeric_limits<double>::max() ? 0 : smallest;
    for (int x = 1; x <= nX; ++x) {
      for (int y = 1; y <= nY; ++y) {
        Moments m;
        const bool has = Has(times, x, y);
        const double t = times.Cell(x, y).Value - base;
        if (has) {
          times_[Index(x, y)] = t;
          m.Add(x, y, t);
        }
        const std::size_t i = Index(x, y), left = Index(x - 1, y), up = Index(x, y - 1),
                          corner = Index(x - 1, y - 1);
        TimeSums& ts = timeSums_[i];
        ts.N = m.N + timeSums_[left].N + timeSums_[up].N - timeSums_[corner].N;
        ts.T = m.T + timeSums_[left].T + timeSums_[up].T - timeSums_[corner].T;
        ts.TX = m.TX + timeSums_[left].TX + timeSums_[up].TX - timeSums_[corner].TX;
        ts.TY = m.TY + timeSums_[left].TY + timeSums_[up].TY - timeSums_[corner].TY;
        ts.TT = m.TT + timeSums_[left].TT + timeSums_[up].TT - timeSums_[corner].TT;
        PlaceSums& ps = placeSums_[i];
        ps.X = m.X + placeSums_[left].X + placeSums_[up].X - placeSums_[corner].X;
        ps.Y = m.Y + placeSums_[left].Y + placeSums_[up].Y - placeSums_[corner].Y;
        ps.XX = m.XX + placeSums_[left].XX + placeSums_[up].XX - placeSums_[corner].XX;
        ps.XY = m.XY + placeSums_[left].XY + placeSums_[up].XY - placeSums_[corner].XY;
        ps.YY = m.YY + placeSums_[left].YY + placeSums_[up].YY - placeSums_[corner].YY;
      }
    }
  }

  static bool Has(const MapBuf& times, int x, int y) { return times.Cell(x, y).Value >= 0; }
  // The times of column x less the map's smallest, by row (1..nY); NaN where a cell has none,
  // and in the cell after the last row.
  const double* Column(int x) const { return &times_[Index(x, 0)]; }

  // The rectangle clipped to the grid; empty when nothing is left.
  Rect Clip(Rect r) const {
    return {std::max(1, r.X0), std::min(nX_, r.X1), std::max(1, r.Y0), std::min(nY_, r.Y1)};
  }

  // The count of cells with a time in the rectangle, and the sums of their times.
  void TimesOf(const Rect& r, Moments& m) const {
    const TimeSums& a = timeSums_[Index(r.X1, r.Y1)];
    const TimeSums& b = timeSums_[Index(r.X0 - 1, r.Y1)];
    const TimeSums& c = timeSums_[Index(r.X1, r.Y0 - 1)];
    const TimeSums& d = timeSums_[Index(r.X0 - 1, r.Y0 - 1)];
    m.N = a.N - b.N - c.N + d.N;
    m.T = a.T - b.T - c.T + d.T;
    m.TX = a.TX - b.TX - c.TX + d.TX;
    m.TY = a.TY - b.TY - c.TY + d.TY;
    m.TT = a.TT - b.TT - c.TT + d.TT;
  }

  // The sums of the coordinates of those cells.
  void PlacesOf(const Rect& r, Moments& m) const {
    const PlaceSums& a = placeSums_[Index(r.X1, r.Y1)];
    const PlaceSums& b = placeSums_[Index(r.X0 - 1, r.Y1)];
    const PlaceSums& c = placeSums_[Index(r.X1, r.Y0 - 1)];
    const PlaceSums& d = placeSums_[Index(r.X0 - 1, r.Y0 - 1)];
    m.X = a.X - b.X - c.X + d.X;
    m.Y = a.Y - b.Y - c.Y + d.Y;
    m.XX = a.XX - b.XX - c.XX + d.XX;
    m.XY = a.XY - b.XY - c.XY + d.XY;
    m.YY = a.YY - b.YY - c.YY + d.YY;
  }

  int Cols() const { return nX_; }
  int Rows() const { return nY_; }
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(x * (nY_ + 1) + y); }

 private:
  // The running sums, kept apart: a window whose cells are all there needs only those of the
  // times.
  struct TimeSums {
    double N = 0, T = 0, TX = 0, TY = 0, TT = 0;
  };
  struct PlaceSums {
    double X = 0, Y = 0, XX = 0, XY = 0, YY = 0;
  };

  int nX_, nY_;
  std::vector<double> times_;
  std::vector<TimeSums> timeSums_;
  std::vector<PlaceSums> placeSums_;
};

// Whether a window reaches equally far, or not at all, on each side of its electrode: the few
// shapes every electrode away from the grid's edges uses. The shapes the edges cut are worked out
// where they come up, which keeps what is kept small.
bool Regular(const Rect& r, int x, int y) {
  const int reach = std::max({x - r.X0, r.X1 - x, y - r.Y0, r.Y1 - y});
  for (const int side : {x - r.X0, r.X1 - x, y - r.Y0, r.Y1 - y}) {
    if (side != 0 && side != reach) return false;
  }
  return true;
}

// The plane fits of one map, in coordinates from the fitted electrode, where the sums of places
// are whole numbers: a window with every cell holding a time then has the shape of every other
// window of its size about its electrode, which is worked out once.
class PlaneFits {
 public:
  explicit PlaneFits(const TimeGrid& grid) : grid_(grid), shapes_(Span * Span * Span * Span, -1) {
    known_.reserve(Reserved);
  }

  // The plane of a window at electrode (x, y), which the window holds.
  Plane At(const Rect& r, int x, int y) {
    Moments m;
    grid_.TimesOf(r, m);
    const double px = x, py = y;
    // The moments about the electrode, from those about the grid's origin.
    m.TX -= px * m.T;
    m.TY -= py * m.T;
    if (m.N != (r.X1 - r.X0 + 1) * (r.Y1 - r.Y0 + 1) || !Regular(r, x, y))
      return FitPlane(ShapeOf(PlacesOf(r, px, py, m)), m, px, py);
    int16_t& shape = shapes_[static_cast<std::size_t>(((x - r.X0) * Span + (r.X1 - x)) * Span * Span +
                                                      (y - r.Y0) * Span + (r.Y1 - y))];
    if (shape < 0) {
      shape = static_cast<int16_t>(known_.size());
      known_.push_back(ShapeOf(PlacesOf(r, px, py, m)));
    }
    return FitPlane(known_[static_cast<std::size_t>(shape)], m, px, py);
  }

 private:
  static constexpr int Span = AdaptiveMaxRadius + 1;  // offsets 0..AdaptiveMaxRadius of a side
  static constexpr std::size_t Reserved = 64;         // more than the regular shapes a map uses

  // The sums of the places of the rectangle's cells into m, about (px, py).
  const Moments& PlacesOf(const Rect& r, double px, double py, Moments& m) const {
    grid_.PlacesOf(r, m);
    m.XX -= 2 * px * m.X - px * px * m.N;
    m.XY -= py * m.X + px * m.Y - px * py * m.N;
    m.YY -= 2 * py * m.Y - py * py * m.N;
    m.X -= px * m.N;
    m.Y -= py * m.N;
    return m;
  }

  const TimeGrid& grid_;
  std::vector<int16_t> shapes_;
  std::vector<PlaneShape> known_;
};

// How far the times of a window may spread about its plane before the window counts as bent:
// the noise variance and three standard deviations of its estimate from `dof` residuals; worked
// out once for each number of residuals.
class Tolerances {
 public:
  explicit Tolerances(double noiseVar) : noiseVar_(noiseVar) {}
  double operator()(double dof) {
    if (!(dof >= 0 && dof < static_cast<double>(known_.size()))) return Tolerance(dof);
    const auto k = static_cast<std::size_t>(dof);
    if (static_cast<double>(k) != dof) return Tolerance(dof);
    if (known_[k] == 0) known_[k] = Tolerance(dof);
    return known_[k];
  }

 private:
  double Tolerance(double dof) const { return noiseVar_ * (1 + 3 * std::sqrt(2 / dof)); }
  double noiseVar_;
  std::array<double, (2 * AdaptiveMaxRadius + 1) * (2 * AdaptiveMaxRadius + 1)> known_{};
};

// The quadratic fits of one map. Most windows have every cell with a time, and those of one
// shape about their electrode share the factored A: it is factored once, the first time the
// shape comes up, and each window then solves only for its times.
class QuadraticFits {
 public:
  explicit QuadraticFits(const TimeGrid& grid)
      : grid_(grid), ox_((grid.Cols() + 1) / 2), oy_((grid.Rows() + 1) / 2) {}

  // The quadratic of a window at electrode (x, y), which the window holds; none on a window of
  // fewer than three rows or columns, which leave its curvature open.
  Plane At(const Rect& r, int x, int y) {
    if (r.X1 - r.X0 < 2 || r.Y1 - r.Y0 < 2) return {};
    if (quadratic_.empty()) Prepare();
    QuadraticSums sums = QuadraticOf(r, x, y, false);
    if (sums.N != (r.X1 - r.X0 + 1) * (r.Y1 - r.Y0 + 1) || !Regular(r, x, y)) {
      sums = QuadraticOf(r, x, y, true);
      return SolveQuadratic(FactorQuadratic(sums.A), sums);
    }
    int16_t& shape = shapes_[static_cast<std::size_t>(((x - r.X0) * Span + (r.X1 - x)) * Span * Span +
                                                      (y - r.Y0) * Span + (r.Y1 - y))];
    if (shape < 0) {
      shape = static_cast<int16_t>(factors_.size());
      factors_.push_back(FactorQuadratic(QuadraticOf(r, x, y, true).A));
    }
    return SolveQuadratic(factors_[static_cast<std::size_t>(shape)], sums);
  }

 private:
  static constexpr int Span = AdaptiveMaxRadius + 1;  // offsets 0..AdaptiveMaxRadius of a side
  static constexpr std::size_t Reserved = 64;         // more than the regular shapes a map uses

  // The running sums of the moments, made when the first quadratic is fitted: on plain times
  // none is.
  void Prepare() {
    const int nX = grid_.Cols(), nY = grid_.Rows();
    quadratic_.resize(static_cast<std::size_t>((nX + 1) * (nY + 1)));
    shapes_.assign(Span * Span * Span * Span, -1);
    factors_.reserve(Reserved);
    for (int x = 1; x <= nX; ++x) {
      const double* column = grid_.Column(x);
      for (int y = 1; y <= nY; ++y) {
        QuadraticMoments& q = quadratic_[grid_.Index(x, y)];
        const double t = column[y];
        if (!std::isnan(t)) {
          const double u = x - ox_, v = y - oy_;
          double pu = 1;
          for (int i = 0; i < 5; ++i, pu *= u) {
            double puv = pu;
            for (int j = 0; i + j < 5; ++j, puv *= v) {
              q.S[i][j] = puv;
              if (i + j < 3) q.T[i][j] = t * puv;
            }
          }
          q.TT = t * t;
        }
        q += QuadraticSum(x - 1, y);
        q += QuadraticSum(x, y - 1);
        q -= QuadraticSum(x - 1, y - 1);
      }
    }
  }

  // The sums over the rectangle of the powers of the offsets from electrode (px, py), the times
  // times those of up to the second degree and the squared times. They follow from those about
  // the grid's middle by the binomial theorem; the sums of places are sums of whole numbers well
  // within a double's exact range, so they do not depend on where in the grid the window lies.
  // The place terms, A, only when `places` is set.
  QuadraticSums QuadraticOf(const Rect& r, int px, int py, bool places) const {
    QuadraticMoments q = QuadraticSum(r.X1, r.Y1);
    q -= QuadraticSum(r.X0 - 1, r.Y1);
    q -= QuadraticSum(r.X1, r.Y0 - 1);
    q += QuadraticSum(r.X0 - 1, r.Y0 - 1);
    static constexpr double Binomial[5][5] = {
        {1, 0, 0, 0, 0}, {1, 1, 0, 0, 0}, {1, 2, 1, 0, 0}, {1, 3, 3, 1, 0}, {1, 4, 6, 4, 1}};
    const double du = -(px - ox_), dv = -(py - oy_);
    double powU[5] = {1}, powV[5] = {1};
    for (int k = 1; k < 5; ++k) {
      powU[k] = powU[k - 1] * du;
      powV[k] = powV[k - 1] * dv;
    }
    const int degree = places ? 5 : 3;
    double m[5][5] = {}, t[3][3] = {};
    for (int a = 0; a < degree; ++a) {
      for (int b = 0; a + b < degree; ++b) {
        double sum = 0, sumT = 0;
        for (int i = 0; i <= a; ++i) {
          for (int j = 0; j <= b; ++j) {
            const double f = Binomial[a][i] * Binomial[b][j] * powU[a - i] * powV[b - j];
            if (places) sum += f * q.S[i][j];
            if (a + b < 3) sumT += f * q.T[i][j];
          }
        }
        m[a][b] = sum;
        if (a + b < 3) t[a][b] = sumT;
      }
    }
    QuadraticSums sums;
    for (int k = 0; k < QuadraticTerms; ++k) {
      if (places) {
        for (int l = 0; l < QuadraticTerms; ++l)
          sums.A[k][l] = m[PowerA[k] + PowerA[l]][PowerB[k] + PowerB[l]];
      }
      sums.B[k] = t[PowerA[k]][PowerB[k]];
    }
    sums.TT = q.TT;
    sums.T1 = q.T[0][0];
    sums.N = static_cast<int>(std::lround(q.S[0][0]));
    sums.PX = px;
    sums.PY = py;
    return sums;
  }

  const QuadraticMoments& QuadraticSum(int x, int y) const { return quadratic_[grid_.Index(x, y)]; }

  const TimeGrid& grid_;
  int ox_, oy_;  // the middle of the grid, which the moments are about
  std::vector<QuadraticMoments> quadratic_;
  std::vector<int16_t> shapes_;
  std::vector<QuadraticFactor> factors_;
};

// The standard deviation of the timing noise, from the median absolute third difference of four
// successive times along the rows and columns: a smooth front contributes little to it, and the
// few differences that straddle a pacemaker, a collision or a block do not move the median. The
// times are whole ms, so the noise is never taken below half a ms.
double NoiseOf(const MapBuf& times, int nX, int nY) {
  std::vector<double> diffs;
  const auto along = [&](int x, int y, int dx, int dy) {
    double t[4];
    for (int k = 0; k < 4; ++k) {
      const int cx = x + k * dx, cy = y + k * dy;
      if (cx > nX || cy > nY || !TimeGrid::Has(times, cx, cy)) return;
      t[k] = times.Cell(cx, cy).Value;
    }
    diffs.push_back(std::abs(t[0] - 3 * t[1] + 3 * t[2] - t[3]));
  };
  for (int x = 1; x <= nX; ++x) {
    for (int y = 1; y <= nY; ++y) {
      along(x, y, 1, 0);
      along(x, y, 0, 1);
    }
  }
  constexpr double Floor = 0.5;
  if (diffs.empty()) return Floor;
  auto middle = diffs.begin() + static_cast<std::ptrdiff_t>(diffs.size() / 2);
  std::nth_element(diffs.begin(), middle, diffs.end());
  // A third difference has 20 times the variance of one time; 1.4826 turns a median absolute
  // value into a standard deviation.
  return std::max(Floor, 1.4826 * *middle / std::sqrt(20.0));
}

// The plane fitted with Tukey's biweight to the cells of a window: a few reweighted passes, each
// giving no weight to the times more than 4.685 noise deviations off the last plane.
Plane RobustRefit(const TimeGrid& grid, const Rect& r, Plane p, double noise) {
  const double c = 4.685 * noise;
  // Most windows hold no time that far off; the test runs down each column without a branch
  // (a cell without a time is NaN, which is never far off).
  const double far = 4 * noise;
  // The plane's rise down the rows of the window, with a NaN after the last row: the test may
  // take two rows at a time, and the cell after a column's last row is a NaN of the grid too.
  double down[2 * AdaptiveMaxRadius + 2];
  for (int y = r.Y0; y <= r.Y1; ++y)
    down[y - r.Y0] = p.Gy * (y - p.MeanY);
  const int rows = r.Y1 - r.Y0 + 1;
  down[rows] = std::numeric_limits<double>::quiet_NaN();
  bool outlying = false;
  for (int x = r.X0; x <= r.X1 && !outlying; ++x) {
    const double* column = grid.Column(x) + r.Y0;
    const double across = p.MeanT + p.Gx * (x - p.MeanX);
#ifdef __SSE2__
    const __m128d above = _mm_set1_pd(far), below = _mm_set1_pd(-far), plane = _mm_set1_pd(across);
    __m128d off = _mm_setzero_pd();
    for (int k = 0; k < rows; k += 2) {
      const __m128d residual =
          _mm_sub_pd(_mm_loadu_pd(column + k), _mm_add_pd(plane, _mm_loadu_pd(down + k)));
      off = _mm_or_pd(off, _mm_or_pd(_mm_cmpgt_pd(residual, above), _mm_cmplt_pd(residual, below)));
    }
    outlying = _mm_movemask_pd(off) != 0;
#else
    for (int k = 0; k < rows; ++k)
      outlying |= std::abs(column[k] - (across + down[k])) > far;
#endif
  }
  if (!outlying) return p;
  for (int pass = 0; pass < 4; ++pass) {
    Moments m;
    for (int x = r.X0; x <= r.X1; ++x) {
      const double* column = grid.Column(x);
      for (int y = r.Y0; y <= r.Y1; ++y) {
        const double t = column[y];
        if (std::isnan(t)) continue;
        const double u = (t - p.At(x, y)) / c;
        if (std::abs(u) >= 1) continue;
        const double w = (1 - u * u) * (1 - u * u);
        m.Add(x, y, t, w);
      }
    }
    const Plane next = FitPlane(m);
    if (!next.Valid) break;
    p = next;
  }
  return p;
}

// How many standard errors apart the gradients of a smaller and a larger window may be and
// still count as the same.
constexpr double Agreement = 2.5;

// The chosen fit of one electrode.
struct Choice {
  bool Valid = false;
  Plane Fit;
  Rect Window;
  double NoiseVar = 0;  // the variance the gradient's error is judged by
  bool Quadratic = false;
};

// Marks the electrodes whose time is below those of all their neighbours by more than the noise
// explains: where a wave may start.
class Minima {
 public:
  Minima(const MapBuf& times, int nX, int nY, double noise)
      : nY_(nY), marks_(static_cast<std::size_t>(nX * nY)) {
    for (int x = 1; x <= nX; ++x) {
      for (int y = 1; y <= nY; ++y) {
        if (!TimeGrid::Has(times, x, y)) continue;
        const double t = times.Cell(x, y).Value;
        int neighbours = 0;
        bool lowest = true;
        for (int dx = -1; dx <= 1 && lowest; ++dx) {
          for (int dy = -1; dy <= 1; ++dy) {
            const int cx = x + dx, cy = y + dy;
            if ((dx == 0 && dy == 0) || cx < 1 || cy < 1 || cx > nX || cy > nY ||
                !TimeGrid::Has(times, cx, cy))
              continue;
            ++neighbours;
            if (times.Cell(cx, cy).Value - t <= 2 * noise) {
              lowest = false;
              break;
            }
          }
        }
        marks_[Index(x, y)] = lowest && neighbours >= 3;
      }
    }
  }
  bool At(int x, int y) const { return marks_[Index(x, y)] != 0; }

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>((x - 1) * nY_ + (y - 1)); }
  int nY_;
  std::vector<char> marks_;
};

// A window that holds a minimum other than the electrode's own straddles a wave's start.
bool HoldsOtherMinimum(const Minima& minima, const Rect& r, int x, int y) {
  for (int cx = r.X0; cx <= r.X1; ++cx) {
    for (int cy = r.Y0; cy <= r.Y1; ++cy) {
      if ((cx != x || cy != y) && minima.At(cx, cy)) return true;
    }
  }
  return false;
}

// Whether the 3 x 3 cells around (x, y) hold what one-sided windows are for: an edge of the grid or
// a cell without a time, a wave's start, a ridge where two waves meet (times along a line of three
// that bend down) or a jump (neighbours further apart than
// three times the usual step of the block and the noise explain). Elsewhere the centred windows
// alone are tried.
bool NearSingularity(const MapBuf& times, const Minima& minima, int nX, int nY, int x, int y, double noise) {
  if (x < 2 || y < 2 || x > nX - 1 || y > nY - 1) return true;
  double t[3][3];
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      if (!TimeGrid::Has(times, x + dx, y + dy) || minima.At(x + dx, y + dy)) return true;
      t[dx + 1][dy + 1] = times.Cell(x + dx, y + dy).Value;
    }
  }
  // The times along a line of three bend down, later in the middle than the two ends make of it
  // by more than the noise and a quarter of the steps: a ridge at the middle or next to it.
  const auto ridge = [&](double a, double m, double b) {
    return a - 2 * m + b < -std::max(2 * noise, 0.25 * std::max(std::abs(m - a), std::abs(b - m)));
  };
  for (int k = 0; k < 3; ++k) {
    if (ridge(t[0][k], t[1][k], t[2][k]) || ridge(t[k][0], t[k][1], t[k][2])) return true;
  }
  if (ridge(t[0][0], t[1][1], t[2][2]) || ridge(t[0][2], t[1][1], t[2][0])) return true;
  double steps[12];
  int n = 0;
  for (int a = 0; a < 3; ++a) {
    for (int b = 0; b < 2; ++b) {
      steps[n++] = std::abs(t[b + 1][a] - t[b][a]);
      steps[n++] = std::abs(t[a][b + 1] - t[a][b]);
    }
  }
  double sorted[12];
  std::copy(steps, steps + 12, sorted);
  std::nth_element(sorted, sorted + 6, sorted + 12);
  const double limit = 3 * sorted[6] + 4 * std::sqrt(2.0) * noise;
  for (const double step : steps) {
    if (step > limit) return true;
  }
  return false;
}

// `nearSingularity` tells whether windows to one side are worth trying; it is asked only once the
// centred windows fall short, which on plain times they seldom do.
template <class NearSingularityFn>
Choice ChooseWindow(const TimeGrid& grid, PlaneFits& planes, QuadraticFits& quadratics, Tolerances& tolerance,
                    const Minima& minima, int x, int y, double noiseVar,
                    const NearSingularityFn& nearSingularity) {
  const double noise = std::sqrt(noiseVar);
  int near = -1;
  const auto oneSided = [&] {
    if (near < 0) near = nearSingularity() ? 1 : 0;
    return near == 1;
  };
  Choice accepted;
  double bestTrace = std::numeric_limits<double>::max();
  int centredRadius = 0;                        // of the centred window taken
  int quadraticMisfit = AdaptiveMaxRadius + 1;  // the smallest centred window a quadratic misfits
  for (int side = 0; side < SideCount; ++side) {
    if (side > 0 && !oneSided()) break;
    const Side& s = Sides[side];
    // The windows of one side grow one electrode at a time while their gradients agree within
    // their confidence intervals: a window whose gradient leaves the intervals of the smaller
    // ones reaches into times that bend or break, however well its plane hides it in the noise.
    double loX = -std::numeric_limits<double>::max(), hiX = std::numeric_limits<double>::max();
    double loY = loX, hiY = hiX;
    for (int radius = 1; radius <= AdaptiveMaxRadius; ++radius) {
      const Rect r = grid.Clip({x + s.X0 * radius, x + s.X1 * radius, y + s.Y0 * radius, y + s.Y1 * radius});
      const Plane p = planes.At(r, x, y);
      if (!p.Valid) continue;
      const double reachX = Agreement * noise * p.SdX;
      const double reachY = Agreement * noise * p.SdY;
      loX = std::max(loX, p.Gx - reachX);
      hiX = std::min(hiX, p.Gx + reachX);
      loY = std::max(loY, p.Gy - reachY);
      hiY = std::min(hiY, p.Gy + reachY);
      if (loX > hiX || loY > hiY) break;
      // A window of fewer cells fits a bent front by chance too often to be trusted.
      if (p.Dof < 3) continue;
      if (p.Spread <= tolerance(p.Dof)) {
        if (p.Trace < bestTrace) {
          bestTrace = p.Trace;
          accepted = {true, p, r, noiseVar};
          if (side == 0) centredRadius = radius;
        }
        continue;
      }
      // A centred window keeps the gradient of a front that bends evenly across it, which a
      // quadratic then fits.
      if (side != 0 || radius < 2) continue;
      const Plane q = quadratics.At(r, x, y);
      if (!q.Valid) continue;
      // Times that bend more than a quadratic follows here bend more still further out.
      if (q.Dof >= 3 && q.Spread > tolerance(q.Dof)) {
        quadraticMisfit = radius;
        break;
      }
      if (q.Dof < 3) continue;
      if (q.Trace < bestTrace) {
        bestTrace = q.Trace;
        accepted = {true, q, r, noiseVar, true};
        centredRadius = radius;
      }
    }
    // A window to one side gives the gradient at its own middle, away from the electrode: it
    // is only for electrodes whose centred windows break off at one electrode, next to where
    // a wave starts, meets another or is blocked.
    if (side == 0 && centredRadius >= 2) return accepted;
  }
  if (accepted.Valid) return accepted;
  // No plane fits within the noise: the times bend or break close to the electrode. A quadratic
  // over a centred window of three to one electrodes a side, the largest that fits within the
  // noise, follows a bend; where even the smallest misfits, a
  // wave starts, meets another or is blocked next to the electrode, and the quadratic of the
  // half or quarter window two electrodes deep that the times spread least about is taken. The
  // windows to one side must fit markedly better than the centred one, as they reach only
  // from one side.
  Choice best;
  for (int radius = std::min(3, quadraticMisfit - 1); radius >= 1; --radius) {
    const Rect centred = grid.Clip({x - radius, x + radius, y - radius, y + radius});
    const Plane p = quadratics.At(centred, x, y);
    if (!p.Valid || HoldsOtherMinimum(minima, centred, x, y)) continue;
    if (p.Spread <= tolerance(p.Dof)) return {true, p, centred, noiseVar, true};
    // The smallest centred window stands for the centre among the misfits below.
    best = {true, p, centred, std::max(noiseVar, p.Spread), true};
  }
  double bestMisfit = best.Valid ? best.Fit.Spread : std::numeric_limits<double>::max();
  for (int side = 1; side < SideCount && oneSided(); ++side) {
    const Side& s = Sides[side];
    const Rect r = grid.Clip({x + s.X0 * 2, x + s.X1 * 2, y + s.Y0 * 2, y + s.Y1 * 2});
    const Plane p = quadratics.At(r, x, y);
    if (!p.Valid) continue;
    if (HoldsOtherMinimum(minima, r, x, y)) continue;
    const double misfit = p.Spread * (side < 5 ? 2 : 4);
    if (misfit < bestMisfit) {
      bestMisfit = misfit;
      best = {true, p, r, std::max(noiseVar, p.Spread), true};
    }
  }
  // At the edge of the grid a half window may be too shallow for a quadratic; its plane then
  // stands in, as long as it fits clearly better still.
  for (int side = 1; side < 5 && oneSided(); ++side) {
    const Side& s = Sides[side];
    const Rect r = grid.Clip({x + s.X0, x + s.X1, y + s.Y0, y + s.Y1});
    const Plane p = planes.At(r, x, y);
    if (!p.Valid || p.Dof < 3) continue;
    if (HoldsOtherMinimum(minima, r, x, y)) continue;
    const double misfit = p.Spread * 4;
    if (misfit < bestMisfit) {
      bestMisfit = misfit;
      best = {true, p, r, std::max(noiseVar, p.Spread), false};
    }
  }
  if (best.Valid) return best;
  // Too few cells for a quadratic anywhere: the plane of the smallest window that has one.
  for (int radius = 1; radius <= AdaptiveMaxRadius; ++radius) {
    const Rect r = grid.Clip({x - radius, x + radius, y - radius, y + radius});
    const Plane p = planes.At(r, x, y);
    if (p.Valid && p.Dof >= 1) return {true, p, r, std::max(noiseVar, p.Spread)};
  }
  return {};
}

// The unit direction of the velocity of an arrow, in grid terms (x along the columns, y down the
// rows).
struct Flow {
  bool Valid = false;
  double Ux = 0, Uy = 0;
  double Gx = 0, Gy = 0;  // the time gradient, ms per electrode
  double Fitted = 0;      // the plane's time at the electrode, less the map's smallest
};

void FindSingularities(const MapBuf& times, int nX, int nY, double noise, const std::vector<Flow>& flows,
                       VelBuf& vel) {
  const auto flow = [&](int x, int y) -> const Flow& {
    return flows[static_cast<std::size_t>((x - 1) * nY + (y - 1))];
  };
  // Pacemakers: every neighbour's arrow leads away from the electrode.
  const double diagonal = std::hypot(1.0, 1.0);
  std::vector<char> starts(flows.size(), 0);
  for (int x = 1; x <= nX; ++x) {
    for (int y = 1; y <= nY; ++y) {
      if (!TimeGrid::Has(times, x, y)) continue;
      int outward = 0, inward = 0;
      double sumX = 0, sumY = 0;
      for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
          const int cx = x + dx, cy = y + dy;
          if ((dx == 0 && dy == 0) || cx < 1 || cy < 1 || cx > nX || cy > nY) continue;
          const Flow& f = flow(cx, cy);
          if (!f.Valid) continue;
          const double along = (f.Ux * dx + f.Uy * dy) / (dx != 0 && dy != 0 ? diagonal : 1.0);
          sumX += f.Ux;
          sumY += f.Uy;
          if (along > 0.3)
            ++outward;
          else
            ++inward;
        }
      }
      // Arrows that lead away on all sides, not the arrows of one wave leaving a corner.
      if (outward >= 3 && inward == 0 && std::hypot(sumX, sumY) <= 0.5 * outward)
        starts[static_cast<std::size_t>((x - 1) * nY + (y - 1))] = 1;
    }
  }
  // Of neighbouring candidates the earliest are the pacemakers.
  for (int x = 1; x <= nX; ++x) {
    for (int y = 1; y <= nY; ++y) {
      if (!starts[static_cast<std::size_t>((x - 1) * nY + (y - 1))]) continue;
      const int32_t t = times.Cell(x, y).Value;
      bool earliest = true;
      for (int dx = -1; dx <= 1 && earliest; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
          const int cx = x + dx, cy = y + dy;
          if (cx < 1 || cy < 1 || cx > nX || cy > nY) continue;
          if (starts[static_cast<std::size_t>((cx - 1) * nY + (cy - 1))] && times.Cell(cx, cy).Value < t) {
            earliest = false;
            break;
          }
        }
      }
      if (!earliest) continue;
      VelRecord& r = vel.Cell(x, y);
      r.Marks |= VelMarkPacemaker;
      r.Speed = NoValue;
      r.Poor = false;
      r.Gap = VelGap::Pacemaker;
    }
  }
  // Collisions: the arrows on both sides of a cell border lead into it. Blocks: the times jump
  // across a border by much more than the gradients on either side carry over one electrode.
  for (int x = 1; x <= nX; ++x) {
    for (int y = 1; y <= nY; ++y) {
      if (!TimeGrid::Has(times, x, y)) continue;
      for (const auto& [dx, dy, collision, block] :
           {std::tuple{1, 0, VelMarkCollisionRight, VelMarkBlockRight},
            std::tuple{0, 1, VelMarkCollisionDown, VelMarkBlockDown}}) {
        const int cx = x + dx, cy = y + dy;
        if (cx > nX || cy > nY || !TimeGrid::Has(times, cx, cy)) continue;
        const Flow& a = flow(x, y);
        const Flow& b = flow(cx, cy);
        if (!a.Valid || !b.Valid) continue;
        const double jump = std::abs(static_cast<double>(times.Cell(cx, cy).Value) - times.Cell(x, y).Value);
        const double carried = std::max(std::abs(a.Gx * dx + a.Gy * dy), std::abs(b.Gx * dx + b.Gy * dy));
        if (jump > 3 * carried + 4 * std::sqrt(2.0) * noise) {
          vel.Cell(x, y).Marks |= block;
          continue;
        }
        // Where two waves meet the times run on without a jump, but the arrows on either side
        // come from directions more than 30 degrees apart and together lead into the border,
        // neither of them away from it.
        const double intoA = a.Ux * dx + a.Uy * dy;
        const double intoB = -(b.Ux * dx + b.Uy * dy);
        if (a.Ux * b.Ux + a.Uy * b.Uy < 0.866 && intoA > -0.1 && intoB > -0.1 && intoA + intoB > 0.3)
          vel.Cell(x, y).Marks |= collision;
      }
    }
  }
  // An electrode on a collision line whose fit came out poor is missing for that reason.
  for (int x = 1; x <= nX; ++x) {
    for (int y = 1; y <= nY; ++y) {
      VelRecord& r = vel.Cell(x, y);
      if (r.Gap != VelGap::PoorFit) continue;
      const bool onLine = (r.Marks & (VelMarkCollisionRight | VelMarkCollisionDown)) != 0 ||
                          (x > 1 && (vel.Cell(x - 1, y).Marks & VelMarkCollisionRight) != 0) ||
                          (y > 1 && (vel.Cell(x, y - 1).Marks & VelMarkCollisionDown) != 0);
      if (onLine) r.Gap = VelGap::Collision;
    }
  }
}

}  // namespace

void CalcAdaptiveVelocities(const MapBuf& times, const ElectrodeMatrix& matrix, const MapGeometry& geometry,
                            const MapSettings& settings, VelBuf& vel) {
  const int nX = MapCols(matrix);
  const int nY = MapRows(matrix);
  const double d = matrix.EleDistance;
  if (nX < 1 || nY < 1 || !(d > 0)) return;
  const TimeGrid grid(times, nX, nY);
  PlaneFits planes(grid);
  QuadraticFits quadratics(grid);
  const double noise = NoiseOf(times, nX, nY);
  const double noiseVar = noise * noise;
  const Minima minima(times, nX, nY, noise);
  Tolerances tolerance(noiseVar);
  std::vector<Flow> flows(static_cast<std::size_t>(nX * nY));
  for (int x = 1; x <= nX; ++x) {
    for (int y = 1; y <= nY; ++y) {
      if (!TimeGrid::Has(times, x, y)) continue;
      VelRecord& r = vel.Cell(x, y);
      Choice choice = ChooseWindow(grid, planes, quadratics, tolerance, minima, x, y, noiseVar,
                                   [&] { return NearSingularity(times, minima, nX, nY, x, y, noise); });
      if (!choice.Valid) {
        r.Gap = VelGap::FewNeighbours;
        continue;
      }
      if (!choice.Quadratic)
        choice.Fit = RobustRefit(grid, choice.Window, choice.Fit, std::sqrt(choice.NoiseVar));
      const Plane& p = choice.Fit;
      const double g2 = p.Gx * p.Gx + p.Gy * p.Gy;
      if (g2 == 0) {
        r.Gap = VelGap::PoorFit;
        continue;
      }
      // The variance of the gradient along its own direction.
      const double along = (p.Cxx * p.Gx * p.Gx + 2 * p.Cxy * p.Gx * p.Gy + p.Cyy * p.Gy * p.Gy) / g2;
      const bool poor = g2 < 4 * choice.NoiseVar * along;
      const double gx = p.Gx / d;
      const double gy = p.Gy / d;
      const double g = gx * gx + gy * gy;
      const double vx = gx / g;
      const double vy = gy / g;
      const bool tooFast =
          settings.SetMaxCondVel && std::sqrt(vx * vx + vy * vy) * 100 >= settings.MaxCondVel;
      if (tooFast || (poor && !settings.FitPoorGrey)) {
        r.Gap = VelGap::PoorFit;
        continue;
      }
      const GridCell cell = CalcGridCell(geometry, x, y);
      KeepFittedArrow(r, {cell.CenterX, cell.CenterY}, vx, vy, settings);
      r.Quality = p.Total > 0 ? std::clamp(1 - p.Residual / p.Total, 0.0, 1.0) : 1.0;
      r.Poor = poor;
      if (!poor) {
        const double norm = std::sqrt(g2);
        flows[static_cast<std::size_t>((x - 1) * nY + (y - 1))] = {true, p.Gx / norm, p.Gy / norm,
                                                                   p.Gx, p.Gy,        p.At(x, y)};
      }
    }
  }
  FindSingularities(times, nX, nY, noise, flows, vel);
}

}  // namespace velmora
