// Measures how well the velocity methods recover known propagation: synthetic activation maps of
// plane waves and of a point source on a 16 x 8 grid of 4 mm spacing, with Gaussian timing noise,
// run through the grid squares and the local fits. Prints one Markdown row per case and method:
// speed error in % and angle error in degrees (median and 90th percentile), the share of arrows
// faster than twice the true speed, and for the point source the arrows pointing inward further
// than two cells from it.
//
// A second study runs 16 x 8 and 16 x 16 grids with plane waves, a curved front from a source
// just off the grid, a pacemaker on the grid, two pacemakers whose waves collide, a wave that
// comes round the end of a block line, and maps with 10 % of the electrodes dead. For each method
// it prints the median speed and angle error, the share of arrows over twice the true speed, the
// share of the positions without an arrow, and within 8 mm of the pacemaker, the collision line
// or the block the share of good arrows (speed within 25 %, direction within 20 degrees).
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

// The second study: maps of 16 x 8 and 16 x 16 electrodes 4 mm apart, each with its own shape of
// propagation and the true velocity at every point, so that the arrows are judged wherever they
// stand, also next to where the times stop being smooth.
enum class Shape { Plane, Curved, Pacemaker, Collision, Block };

struct Case {
  Shape Kind = Shape::Plane;
  int Cols = 16, Rows = 16;
  double Speed = 0;      // mm/s
  double Direction = 0;  // degrees, plane waves only
  double Noise = 0;      // ms, standard deviation
  double Dead = 0;       // share of the electrodes without a time, drawn anew for each map
};

// Where the sources of the shapes stand, in grid positions (column, row; rows grow downward).
constexpr double CurvedX = -1.0, CurvedY = 4.5;   // a source just off the left edge
constexpr double PaceX = 8, PaceY = 8;            // a pacemaker on an electrode
constexpr double FirstX = 4, FirstY = 5;          // two pacemakers whose collision line
constexpr double SecondX = 13, SecondY = 9;       // passes between the electrodes
constexpr double BlockX = 8.5, BlockEndY = 10.5;  // a block along column 8.5 from the top edge

// The time (ms, from an arbitrary start) and the true direction (degrees) at grid position (x, y).
struct Truth {
  double Time = 0;
  double Direction = 0;
};

double DirectionFrom(double fromX, double fromY, double x, double y) {
  return std::atan2(-(y - fromY), x - fromX) * 180 / std::numbers::pi;
}

Truth TruthAt(const Case& c, double x, double y) {
  const double perMm = 1000 / c.Speed;  // ms per mm
  const auto radial = [&](double sx, double sy) {
    return Truth{Start + std::hypot(x - sx, y - sy) * Spacing * perMm, DirectionFrom(sx, sy, x, y)};
  };
  switch (c.Kind) {
    case Shape::Plane: {
      const double a = c.Direction * std::numbers::pi / 180;
      return {Start + ((x - 1) * std::cos(a) - (y - 1) * std::sin(a)) * Spacing * perMm, c.Direction};
    }
    case Shape::Curved:
      return radial(CurvedX, CurvedY);
    case Shape::Pacemaker:
      return radial(PaceX, PaceY);
    case Shape::Collision: {
      const Truth a = radial(FirstX, FirstY);
      const Truth b = radial(SecondX, SecondY);
      return a.Time <= b.Time ? a : b;
    }
    case Shape::Block: {
      // A wave running right meets the block; behind it the wave comes round the block's end.
      if (x > BlockX && y < BlockEndY) {
        const Truth around = radial(BlockX, BlockEndY);
        return {around.Time + (BlockX - 1) * Spacing * perMm, around.Direction};
      }
      return {Start + (x - 1) * Spacing * perMm, 0};
    }
  }
  return {};
}

// Distance in electrodes from (x, y) to where the times stop being smooth; a large figure for
// the shapes without such a place.
double SingularDistance(const Case& c, double x, double y) {
  switch (c.Kind) {
    case Shape::Pacemaker:
      return std::hypot(x - PaceX, y - PaceY);
    case Shape::Collision: {
      // The line of equal distance from both pacemakers.
      const double nx = SecondX - FirstX, ny = SecondY - FirstY;
      const double mx = (FirstX + SecondX) / 2, my = (FirstY + SecondY) / 2;
      return std::abs((x - mx) * nx + (y - my) * ny) / std::hypot(nx, ny);
    }
    case Shape::Block: {
      const double dy = std::max(0.0, y - BlockEndY);
      return std::hypot(x - BlockX, dy);
    }
    default:
      return 1e9;
  }
}

const char* ShapeName(Shape s) {
  switch (s) {
    case Shape::Plane:
      return "plane";
    case Shape::Curved:
      return "curved";
    case Shape::Pacemaker:
      return "pacemaker";
    case Shape::Collision:
      return "collision";
    case Shape::Block:
      return "block";
  }
  return "";
}

// Arrows of the positions near a singular place are "good" within these bounds.
constexpr double GoodSpeed = 0.25;  // share of the true speed
constexpr double GoodAngle = 20;    // degrees
constexpr double Near = 2;          // electrodes: 8 mm

struct Figures {
  std::vector<double> SpeedErrors, AngleErrors;
  long Arrows = 0, TooFast = 0, Positions = 0, Missing = 0, NearPositions = 0, NearGood = 0;
};

// Judges every position of one map: an electrode for the fits, a square for the squares. A
// position at the pacemaker itself has no true direction and is not judged.
void Judge(const Case& c, const MapSettings& s, const MapBuf& times, const VelBuf& vel, Figures& f) {
  const bool squares = s.VelocityMethod == VelMethod::Squares;
  const int lastX = squares ? c.Cols - s.IncVel : c.Cols;
  const int lastY = squares ? c.Rows - s.IncVel : c.Rows;
  const double trueSpeed = c.Speed / 10;  // cm/s
  for (int x = 1; x <= lastX; ++x) {
    for (int y = 1; y <= lastY; ++y) {
      double px = 0, py = 0;
      ArrowPosition(s, x, y, px, py);
      const double singular = SingularDistance(c, px, py);
      if (c.Kind == Shape::Pacemaker && singular < 0.5) continue;
      ++f.Positions;
      const VelRecord& r = vel.Cell(x, y);
      const bool arrow = r.Speed != NoValue && !r.Poor;
      const bool near = singular <= Near && (squares || times.Cell(x, y).Value >= 0);
      if (near) ++f.NearPositions;
      if (!arrow) {
        ++f.Missing;
        continue;
      }
      const double speedError = std::abs(r.Speed - trueSpeed) / trueSpeed;
      const double angle = AngleBetween(r.Direction, TruthAt(c, px, py).Direction);
      ++f.Arrows;
      if (r.Speed > 2 * trueSpeed) ++f.TooFast;
      f.SpeedErrors.push_back(speedError * 100);
      f.AngleErrors.push_back(angle);
      if (near && speedError <= GoodSpeed && angle <= GoodAngle) ++f.NearGood;
    }
  }
}

Figures Study(const Case& c, const MapSettings& s, int runs) {
  ElectrodeMatrix matrix;
  matrix.NrMatrixCols = c.Cols;
  matrix.NrMatrixRows = c.Rows;
  matrix.EleDistance = Spacing;
  MapGeometry geometry;
  geometry.MapX0 = geometry.MapY0 = 10;
  geometry.CellWidth = geometry.CellHeight = 20;
  // The same noise and the same dead electrodes for every method.
  std::mt19937 random(20261231);
  std::normal_distribution<double> noise(0, c.Noise > 0 ? c.Noise : 1);
  std::uniform_real_distribution<double> uniform(0, 1);
  const int maps = c.Noise > 0 || c.Dead > 0 ? runs : 1;
  Figures f;
  for (int k = 0; k < maps; ++k) {
    MapBuf times;
    for (int x = 1; x <= c.Cols; ++x) {
      for (int y = 1; y <= c.Rows; ++y) {
        const double t = TruthAt(c, x, y).Time + (c.Noise > 0 ? noise(random) : 0);
        const bool dead = c.Dead > 0 && uniform(random) < c.Dead;
        times.Cell(x, y).Value = dead ? NoValue : static_cast<int32_t>(std::lround(t));
      }
    }
    VelBuf vel;
    CalcVelocities(times, matrix, geometry, s, vel);
    Judge(c, s, times, vel, f);
  }
  return f;
}

double Share(long part, long whole) {
  return whole > 0 ? 100.0 * static_cast<double>(part) / whole : NAN;
}

void PrintStudyHeader(const std::vector<Method>& methods) {
  std::printf("| shape | grid | mm/s | noise ms | dead %% |");
  for (const Method& m : methods)
    std::printf(" %s: speed err %% | angle err deg | > 2x %% | no arrow %% | good near %% |", m.Name);
  std::printf("\n|");
  for (std::size_t k = 0; k < 5 + 5 * methods.size(); ++k)
    std::printf("---|");
  std::printf("\n");
}

void PrintStudyRow(const Case& c, const std::vector<Method>& methods, int runs) {
  std::string row = std::string("| ") + ShapeName(c.Kind) + Cell(" | %g x %g |", c.Cols, c.Rows);
  row += Cell(" %g | %g |", c.Speed, c.Noise) + Cell(" %g |", c.Dead * 100);
  for (const Method& m : methods) {
    const Figures f = Study(c, m.Settings, runs);
    row += Cell(" %.1f |", Percentile(f.SpeedErrors, 0.5));
    row += Cell(" %.1f |", Percentile(f.AngleErrors, 0.5));
    row += Cell(" %.1f |", Share(f.TooFast, f.Arrows));
    row += Cell(" %.1f |", Share(f.Missing, f.Positions));
    row += f.NearPositions > 0 ? Cell(" %.0f |", Share(f.NearGood, f.NearPositions)) : " - |";
  }
  std::printf("%s\n", row.c_str());
}

void RunStudy(const std::vector<Method>& methods, int runs) {
  PrintStudyHeader(methods);
  for (const int rows : {8, 16}) {
    for (const double noise : {0.0, 500.0}) {
      for (const double speed : {2.0, 5.0, 10.0}) {
        PrintStudyRow({Shape::Plane, 16, rows, speed, 30, noise}, methods, runs);
      }
    }
  }
  for (const double noise : {0.0, 500.0}) {
    for (const Shape shape : {Shape::Curved, Shape::Pacemaker, Shape::Collision, Shape::Block}) {
      for (const double speed : {2.0, 5.0, 10.0})
        PrintStudyRow({shape, 16, 16, speed, 0, noise}, methods, runs);
    }
  }
  for (const Shape shape : {Shape::Plane, Shape::Curved}) {
    for (const double noise : {0.0, 500.0})
      PrintStudyRow({shape, 16, 16, 5, 30, noise, 0.1}, methods, runs);
  }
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
  MapSettings adaptive = squares;
  adaptive.VelocityMethod = VelMethod::Adaptive;
  const std::vector<Method> methods = {
      {"2 x 2 squares", squares}, {"plane fit", plane}, {"quadratic fit", quadratic}, {"adaptive", adaptive}};

  std::printf("Fits: radius %d, at least %d neighbours, R^2 at least %d %%; %d noisy maps per case.\n\n",
              plane.FitRadius, plane.FitMinNeighbours, plane.FitMinQuality, runs);
  std::printf("| wave | mm/s | deg | noise ms |");
  for (const Method& m : methods)
    std::printf(" %s: speed err %% | angle err deg | > 2x %% |", m.Name);
  std::printf(" arrows per map | inward, all maps |\n|");
  for (std::size_t k = 0; k < 4 + 3 * methods.size() + 2; ++k)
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
  std::printf(
      "\nEvery electrode or square, also those next to a pacemaker, a collision or a block; "
      "%d noisy maps or maps with dead electrodes per case.\n\n",
      runs);
  RunStudy(methods, runs);
  return 0;
}
