// Measures how well the velocity methods recover known propagation: synthetic activation maps of
// plane waves and of a point source on a 16 x 8 grid of 4 mm spacing, with Gaussian timing noise,
// run through the grid squares and the local fits. Prints one Markdown row per case and method:
// speed error in % and angle error in degrees (median and 90th percentile), the share of arrows
// faster than twice the true speed, and for the point source the arrows pointing inward further
// than two cells from it.
//
//   velocity_validation [--radius N] [--min-neighbours N] [--min-quality PERCENT] [--runs N]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "maps/Velocities.h"

namespace {

using namespace velmora;

constexpr int Cols = 16;
constexpr int Rows = 8;
constexpr double Spacing = 4.0;             // mm
constexpr double Start = 100000.0;          // ms, keeps every time positive
constexpr double SourceX = 5, SourceY = 4;  // grid position of the point source

struct Wave {
  bool Point = false;
  double Speed = 0;      // mm/s
  double Direction = 0;  // degrees, 0 right, 90 up; plane waves only
  double Noise = 0;      // ms, standard deviation
};

// Activation time at grid position (x, y), without noise.
double TimeAt(const Wave& w, double x, double y) {
  const double px = (x - 1) * Spacing;
  const double py = (y - 1) * Spacing;  // downward
  if (w.Point) return Start + 1000 * std::hypot(x - SourceX, y - SourceY) * Spacing / w.Speed;
  const double a = w.Direction * std::numbers::pi / 180;
  return Start + 1000 * (px * std::cos(a) - py * std::sin(a)) / w.Speed;
}

// The true direction of propagation at grid position (x, y), in degrees.
double TrueDirection(const Wave& w, double x, double y) {
  if (!w.Point) return w.Direction;
  return std::atan2(-(y - SourceY), x - SourceX) * 180 / std::numbers::pi;
}

double AngleBetween(double a, double b) {
  const double d = std::fmod(std::abs(a - b), 360.0);
  return d > 180 ? 360 - d : d;
}

struct Method {
  const char* Name;
  MapSettings Settings;
};

struct Tally {
  std::vector<double> SpeedErrors, AngleErrors;
  int Arrows = 0, TooFast = 0, Inward = 0, Maps = 0;
};

// Where the arrow of record (x, y) stands on the grid: the middle of its square, or its electrode.
void ArrowPosition(const MapSettings& s, int x, int y, double& px, double& py) {
  const double half = s.VelocityMethod == VelMethod::Squares ? s.IncVel / 2.0 : 0.0;
  px = x + half;
  py = y + half;
}

void CountArrows(const Wave& w, const MapSettings& s, const VelBuf& vel, Tally& tally) {
  const double trueSpeed = w.Speed / 10;  // cm/s
  for (int x = 1; x <= Cols; ++x) {
    for (int y = 1; y <= Rows; ++y) {
      const VelRecord& r = vel.Cell(x, y);
      if (r.Speed == NoValue || r.Poor) continue;
      double px = 0, py = 0;
      ArrowPosition(s, x, y, px, py);
      const double angle = AngleBetween(r.Direction, TrueDirection(w, px, py));
      // Near the source the times form a cone whose tip no surface follows.
      if (w.Point && std::hypot(px - SourceX, py - SourceY) <= 2) continue;
      ++tally.Arrows;
      if (w.Point && angle > 90) ++tally.Inward;
      if (r.Speed > 2 * trueSpeed) ++tally.TooFast;
      tally.SpeedErrors.push_back(std::abs(r.Speed - trueSpeed) / trueSpeed * 100);
      tally.AngleErrors.push_back(angle);
    }
  }
}

Tally Run(const Wave& w, const MapSettings& s, int runs) {
  ElectrodeMatrix matrix;
  matrix.NrMatrixCols = Cols;
  matrix.NrMatrixRows = Rows;
  matrix.EleDistance = Spacing;
  MapGeometry geometry;
  geometry.MapX0 = geometry.MapY0 = 10;
  geometry.CellWidth = geometry.CellHeight = 20;
  std::mt19937 random(20261222);
  std::normal_distribution<double> noise(0, w.Noise > 0 ? w.Noise : 1);
  Tally tally;
  const int maps = w.Noise > 0 ? runs : 1;
  for (int k = 0; k < maps; ++k) {
    MapBuf times;
    for (int x = 1; x <= Cols; ++x) {
      for (int y = 1; y <= Rows; ++y) {
        const double t = TimeAt(w, x, y) + (w.Noise > 0 ? noise(random) : 0);
        times.Cell(x, y).Value = static_cast<int32_t>(std::lround(t));
      }
    }
    VelBuf vel;
    CalcVelocities(times, matrix, geometry, s, vel);
    CountArrows(w, s, vel, tally);
    ++tally.Maps;
  }
  return tally;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return NAN;
  std::sort(v.begin(), v.end());
  const double at = p * static_cast<double>(v.size() - 1);
  const auto lo = static_cast<std::size_t>(std::floor(at));
  const std::size_t hi = std::min(lo + 1, v.size() - 1);
  return v[lo] + (v[hi] - v[lo]) * (at - static_cast<double>(lo));
}

std::string Cell(const char* format, double a, double b = 0) {
  char text[48];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

// One row per case: for each method the speed and angle errors (median / 90th percentile) and the
// share of arrows over twice the true speed; then the arrows per map and, for the point source,
// the inward arrows of all its maps, one figure per method.
void PrintRow(const Wave& w, const std::vector<Tally>& tallies) {
  std::string row =
      w.Point ? Cell("| point | %g | - |", w.Speed) : Cell("| plane | %g | %g |", w.Speed, w.Direction);
  row += Cell(" %g |", w.Noise);
  std::string arrows, inward;
  for (const Tally& t : tallies) {
    const double share = t.Arrows > 0 ? 100.0 * t.TooFast / t.Arrows : NAN;
    row += Cell(" %.1f / %.1f |", Percentile(t.SpeedErrors, 0.5), Percentile(t.SpeedErrors, 0.9));
    row += Cell(" %.1f / %.1f |", Percentile(t.AngleErrors, 0.5), Percentile(t.AngleErrors, 0.9));
    row += Cell(" %.1f |", share);
    arrows += (arrows.empty() ? "" : " / ") + Cell("%.0f", static_cast<double>(t.Arrows) / t.Maps);
    inward += (inward.empty() ? "" : " / ") + std::to_string(t.Inward);
  }
  std::printf("%s %s | %s |\n", row.c_str(), arrows.c_str(), w.Point ? inward.c_str() : "-");
}

int Option(int argc, char** argv, const char* name, int fallback) {
  for (int k = 1; k + 1 < argc; ++k) {
    if (std::strcmp(argv[k], name) == 0) return std::atoi(argv[k + 1]);
  }
  return fallback;
}

}  // namespace

int main(int argc, char** argv) {
  MapSettings squares;
  squares.IncVel = 1;
  squares.ArrowSize = 1000000;  // long arrows: their rounded pixels keep the direction exact
  MapSettings plane = squares;
  plane.VelocityMethod = VelMethod::PlaneFit;
  plane.FitRadius = Option(argc, argv, "--radius", 3);
  plane.FitMinNeighbours = Option(argc, argv, "--min-neighbours", 8);
  plane.FitMinQuality = Option(argc, argv, "--min-quality", 50);
  MapSettings quadratic = plane;
  quadratic.VelocityMethod = VelMethod::QuadraticFit;
  const int runs = Option(argc, argv, "--runs", 200);
  const Method methods[] = {{"2 x 2 squares", squares}, {"plane fit", plane}, {"quadratic fit", quadratic}};

  std::printf("Fits: radius %d, at least %d neighbours, R^2 at least %d %%; %d noisy maps per case.\n\n",
              plane.FitRadius, plane.FitMinNeighbours, plane.FitMinQuality, runs);
  std::printf("| wave | mm/s | deg | noise ms |");
  for (const Method& m : methods)
    std::printf(" %s: speed err %% | angle err deg | > 2x %% |", m.Name);
  std::printf(" arrows per map | inward, all maps |\n|");
  for (int k = 0; k < 4 + 3 * 3 + 2; ++k)
    std::printf("---|");
  std::printf("\n");
  for (const double noise : {0.0, 50.0, 500.0}) {
    for (const double speed : {2.0, 5.0, 10.0}) {
      std::vector<Wave> waves;
      for (const double direction : {0.0, 30.0, 45.0, 90.0, 135.0})
        waves.push_back({false, speed, direction, noise});
      waves.push_back({true, speed, 0, noise});
      for (const Wave& w : waves) {
        std::vector<Tally> tallies;
        for (const Method& m : methods)
          tallies.push_back(Run(w, m.Settings, runs));
        PrintRow(w, tallies);
      }
    }
  }
  return 0;
}
