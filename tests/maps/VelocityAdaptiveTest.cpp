#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "maps/MapTestSupport.h"
#include "maps/Velocities.h"
#include "maps/VelocityAdaptive.h"

namespace velmora {
namespace {

using testing::GridMatrix;

constexpr double Distance = 4.0;  // mm between electrodes

// Time in ms at grid position (x, y), rows growing downward.
using TimeField = std::function<double(double x, double y)>;

struct Adaptive {
  Adaptive(int cols, int rows, const TimeField& field, bool poorGrey = false) {
    matrix = GridMatrix(cols, rows, 1, Distance);
    for (int x = 1; x <= cols; ++x) {
      for (int y = 1; y <= rows; ++y)
        times.Cell(x, y).Value = static_cast<int32_t>(std::lround(field(x, y)));
    }
    Run(poorGrey);
  }
  void Run(bool poorGrey = false) {
    MapSettings s;
    s.IncVel = 1;
    s.ArrowSize = 5000;
    s.VelocityMethod = VelMethod::Adaptive;
    s.FitPoorGrey = poorGrey;
    MapGeometry g;
    g.MapX0 = g.MapY0 = 10;
    g.CellWidth = g.CellHeight = 20;
    CalcVelocities(times, matrix, g, s, vel);
  }
  const VelRecord& At(int x, int y) const { return vel.Cell(x, y); }
  ElectrodeMatrix matrix;
  MapBuf times;
  VelBuf vel;
};

double AngleBetween(double a, double b) {
  const double d = std::fmod(std::abs(a - b), 360.0);
  return d > 180 ? 360 - d : d;
}

// Direction in degrees (0 right, 90 up) from (fromX, fromY) to (x, y) on the grid.
double Heading(double fromX, double fromY, double x, double y) {
  const double d = std::atan2(-(y - fromY), x - fromX) * 180 / std::numbers::pi;
  return d < 0 ? d + 360 : d;
}

// A wave spreading from (sx, sy) at `speed` mm/s.
TimeField Source(double sx, double sy, double speed) {
  return [=](double x, double y) { return 100000 + std::hypot(x - sx, y - sy) * Distance * 1000 / speed; };
}

TEST(VelocityAdaptive, NoiselessPlaneWavesGiveTheSpeedAndDirectionAtEveryElectrode) {
  const struct {
    int Cols, Rows;
    double Speed;      // mm/s
    double Direction;  // degrees
  } waves[] = {{16, 16, 2, 30},  {16, 16, 5, 0}, {16, 16, 10, 135},
               {16, 8, 10, 250}, {6, 5, 5, 90},  {50, 50, 7, 300}};
  for (const auto& w : waves) {
    const double a = w.Direction * std::numbers::pi / 180;
    const Adaptive run(w.Cols, w.Rows, [&](double x, double y) {
      return 100000 + (x * std::cos(a) - y * std::sin(a)) * Distance * 1000 / w.Speed;
    });
    for (int x = 1; x <= w.Cols; ++x) {
      for (int y = 1; y <= w.Rows; ++y) {
        const VelRecord& r = run.At(x, y);
        ASSERT_NE(r.Speed, NoValue) << x << "," << y << " of wave at " << w.Direction;
        EXPECT_NEAR(r.Speed, w.Speed / 10, 0.01 * w.Speed / 10) << x << "," << y;
        EXPECT_LE(AngleBetween(r.Direction, w.Direction), 1.0) << x << "," << y;
        EXPECT_FALSE(r.Poor);
        EXPECT_EQ(r.Marks, 0) << x << "," << y;
      }
    }
  }
}

TEST(VelocityAdaptive, CurvedFrontsGiveTheirRadialVelocityWithoutNoise) {
  // Sources just off the grid, whose fronts bend most across it.
  const struct { double X, Y, Speed; } sources[] = {{-1, 4.5, 5}, {17, 17, 2}, {8.5, -2, 10}};
  for (const auto& s : sources) {
    const Adaptive run(16, 16, Source(s.X, s.Y, s.Speed));
    std::vector<double> speedErrors, angleErrors;
    for (int x = 1; x <= 16; ++x) {
      for (int y = 1; y <= 16; ++y) {
        const VelRecord& r = run.At(x, y);
        ASSERT_NE(r.Speed, NoValue) << x << "," << y;
        speedErrors.push_back(std::abs(r.Speed - s.Speed / 10) / (s.Speed / 10));
        angleErrors.push_back(AngleBetween(r.Direction, Heading(s.X, s.Y, x, y)));
      }
    }
    std::sort(speedErrors.begin(), speedErrors.end());
    std::sort(angleErrors.begin(), angleErrors.end());
    EXPECT_LE(speedErrors[speedErrors.size() / 2], 0.01) << s.X << "," << s.Y;
    EXPECT_LE(angleErrors[angleErrors.size() / 2], 1.0) << s.X << "," << s.Y;
    // Not even the electrodes next to the source stray far.
    EXPECT_LE(speedErrors.back(), 0.1) << s.X << "," << s.Y;
    EXPECT_LE(angleErrors.back(), 10.0) << s.X << "," << s.Y;
  }
}

// Every electrode within two of (cx, cy) but not at it has an arrow within 25 % of `speed` and 20
// degrees of `heading`.
void ExpectGoodAround(const Adaptive& run, double cx, double cy, double speed,
                      const std::function<double(int, int)>& heading) {
  for (int x = 1; x <= run.matrix.NrMatrixCols; ++x) {
    for (int y = 1; y <= run.matrix.NrMatrixRows; ++y) {
      const double d = std::hypot(x - cx, y - cy);
      if (d > 2 || d < 0.5) continue;
      const VelRecord& r = run.At(x, y);
      ASSERT_NE(r.Speed, NoValue) << x << "," << y;
      EXPECT_NEAR(r.Speed, speed / 10, 0.25 * speed / 10) << x << "," << y;
      EXPECT_LE(AngleBetween(r.Direction, heading(x, y)), 20) << x << "," << y;
    }
  }
}

TEST(VelocityAdaptive, APacemakerIsMarkedAndTheArrowsAroundItLeadAway) {
  const struct {
    int X, Y;
    double Speed;
  } pacemakers[] = {{8, 8, 5}, {4, 11, 10}, {12, 3, 2}};
  for (const auto& p : pacemakers) {
    const Adaptive run(16, 16, Source(p.X, p.Y, p.Speed));
    const VelRecord& start = run.At(p.X, p.Y);
    EXPECT_EQ(start.Speed, NoValue);
    EXPECT_EQ(start.Gap, VelGap::Pacemaker);
    EXPECT_TRUE(start.Marks & VelMarkPacemaker);
    int marked = 0;
    for (const VelRecord& r : run.vel.Records)
      marked += (r.Marks & VelMarkPacemaker) != 0;
    EXPECT_EQ(marked, 1);
    ExpectGoodAround(run, p.X, p.Y, p.Speed, [&](int x, int y) { return Heading(p.X, p.Y, x, y); });
  }
}

TEST(VelocityAdaptive, WhereTwoWavesCollideTheArrowsTakeTheirOwnSideAndTheLineIsMarked) {
  // Two pacemakers; the line where their waves meet lies between the electrodes.
  const struct {
    double X1, Y1, X2, Y2, Speed;
  } pairs[] = {{4, 5, 13, 9, 5}, {8, 3, 9, 13, 10}, {3, 3, 14, 13, 2}};
  for (const auto& c : pairs) {
    const TimeField first = Source(c.X1, c.Y1, c.Speed);
    const TimeField second = Source(c.X2, c.Y2, c.Speed);
    const Adaptive run(16, 16, [&](double x, double y) { return std::min(first(x, y), second(x, y)); });
    const auto heading = [&](int x, int y) {
      return first(x, y) <= second(x, y) ? Heading(c.X1, c.Y1, x, y) : Heading(c.X2, c.Y2, x, y);
    };
    int good = 0, near = 0, lines = 0;
    for (int x = 1; x <= 16; ++x) {
      for (int y = 1; y <= 16; ++y) {
        const VelRecord& r = run.At(x, y);
        if (r.Marks & (VelMarkCollisionRight | VelMarkCollisionDown)) ++lines;
        // Within 8 mm of the line of equal times.
        const double nx = c.X2 - c.X1, ny = c.Y2 - c.Y1;
        const double along = (x - (c.X1 + c.X2) / 2) * nx + (y - (c.Y1 + c.Y2) / 2) * ny;
        if (std::abs(along) / std::hypot(nx, ny) > 2) continue;
        ++near;
        if (r.Speed != NoValue && std::abs(r.Speed - c.Speed / 10) <= 0.25 * c.Speed / 10 &&
            AngleBetween(r.Direction, heading(x, y)) <= 20)
          ++good;
      }
    }
    EXPECT_GE(good, 0.9 * near) << c.X1 << "," << c.Y1;
    // The line crosses all 16 rows or columns; far out, where both waves come from nearly the
    // same direction, its ends may go unmarked.
    EXPECT_GE(lines, 12) << c.X1 << "," << c.Y1;
  }
}

TEST(VelocityAdaptive, ABlockIsMarkedAndTheArrowsOnEitherSideKeepTheirOwnWave) {
  // A wave running right meets a block along column 8.5 from the top down to row 10.5, and comes
  // round its lower end.
  const double speed = 5;
  const double perElectrode = Distance * 1000 / speed;
  const Adaptive run(16, 16, [&](double x, double y) {
    if (x > 8.5 && y < 10.5) return 100000 + (7.5 + std::hypot(x - 8.5, y - 10.5)) * perElectrode;
    return 100000 + (x - 1) * perElectrode;
  });
  for (int y = 1; y <= 7; ++y)
    EXPECT_TRUE(run.At(8, y).Marks & VelMarkBlockRight) << "row " << y;
  for (int y = 12; y <= 16; ++y)
    EXPECT_FALSE(run.At(8, y).Marks & VelMarkBlockRight) << "row " << y;
  // Next to the block's end the front turns sharply; further up the arrows are nearly exact.
  for (int y = 1; y <= 9; ++y) {
    const double speedTolerance = y <= 7 ? 0.05 : 0.25;
    const double angleTolerance = y <= 7 ? 5 : 20;
    // Left of the block the wave runs right; behind it, it leads away from the block's end.
    for (const auto& [x, heading] :
         {std::pair{7, 0.0}, std::pair{8, 0.0}, std::pair{9, Heading(8.5, 10.5, 9, y)},
          std::pair{10, Heading(8.5, 10.5, 10, y)}}) {
      const VelRecord& r = run.At(x, y);
      ASSERT_NE(r.Speed, NoValue) << x << "," << y;
      EXPECT_NEAR(r.Speed, speed / 10, speedTolerance * speed / 10) << x << "," << y;
      EXPECT_LE(AngleBetween(r.Direction, heading), angleTolerance) << x << "," << y;
    }
  }
}

TEST(VelocityAdaptive, TimingNoiseIsAveragedOverWindowsAsLargeAsThePlaneAllows) {
  // 0.5 s of noise on a plane wave: the median errors stay within a few per cent and degrees,
  // and every electrode keeps its arrow.
  for (const double speed : {2.0, 5.0, 10.0}) {
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0, 500);
    std::vector<double> speedErrors, angleErrors;
    for (int map = 0; map < 10; ++map) {
      const Adaptive run(16, 16, [&](double x, double y) {
        return 100000 + (x * 0.866 - y * 0.5) * Distance * 1000 / speed + noise(random);
      });
      for (int x = 1; x <= 16; ++x) {
        for (int y = 1; y <= 16; ++y) {
          const VelRecord& r = run.At(x, y);
          ASSERT_NE(r.Speed, NoValue) << x << "," << y;
          // Noise makes no pacemaker, collision or block.
          EXPECT_EQ(r.Marks, 0) << x << "," << y;
          speedErrors.push_back(std::abs(r.Speed - speed / 10) / (speed / 10));
          angleErrors.push_back(AngleBetween(r.Direction, 30));
        }
      }
    }
    std::sort(speedErrors.begin(), speedErrors.end());
    std::sort(angleErrors.begin(), angleErrors.end());
    EXPECT_LE(speedErrors[speedErrors.size() / 2], 0.032) << speed;
    EXPECT_LE(angleErrors[angleErrors.size() / 2], 2.0) << speed;
    EXPECT_LE(speedErrors.back(), 1.0) << speed;  // none over twice the speed
  }
}

TEST(VelocityAdaptive, AWrongTimeDoesNotTurnTheArrowsAroundIt) {
  Adaptive run(12, 12, [](double x, double y) { return 100000 + x * 400 + y * 300; });
  run.times.Cell(6, 6).Value += 3000;
  run.Run();
  const double speed = Distance / 500 * 100;  // 500 ms per electrode along (4, 3)
  const double heading = Heading(0, 0, 4, 3);
  for (int x = 4; x <= 8; ++x) {
    for (int y = 4; y <= 8; ++y) {
      if (x == 6 && y == 6) continue;
      const VelRecord& r = run.At(x, y);
      ASSERT_NE(r.Speed, NoValue) << x << "," << y;
      EXPECT_NEAR(r.Speed, speed, 0.01 * speed) << x << "," << y;
      EXPECT_LE(AngleBetween(r.Direction, heading), 1) << x << "," << y;
    }
  }
}

// Each window is fitted in offsets from its electrode, so the arrows around a wave's start do not
// depend on where in the grid it lies: the same wave, with the same cell left without a time next
// to it, placed at several spots of the largest grid gives the same arrows, reasons and marks.
// The times bend evenly (quadratic fits) and every whole window lies inside the grid.
TEST(VelocityAdaptive, TheArrowsOfAWaveDoNotDependOnWhereInTheGridItStarts) {
  struct Spot {
    int X, Y;
  };
  const Spot spots[] = {{20, 20}, {30, 28}, {23, 36}};
  constexpr int Reach = 6;  // electrodes compared on each side of the start
  std::vector<Adaptive> runs;
  for (const Spot& s : spots) {
    Adaptive& run = runs.emplace_back(MapBufSize, MapBufSize, [&](double x, double y) {
      return 100000 + 40 * (x - s.X) * (x - s.X) + 30 * (y - s.Y) * (y - s.Y) + 10 * (x - s.X) * (y - s.Y) +
             200 * std::abs(x - s.X);
    });
    run.times.Cell(s.X + 3, s.Y - 2).Value = NoValue;
    run.Run();
  }
  int arrows = 0;
  for (int dx = -Reach; dx <= Reach; ++dx) {
    for (int dy = -Reach; dy <= Reach; ++dy) {
      const VelRecord& first = runs[0].At(spots[0].X + dx, spots[0].Y + dy);
      arrows += first.Speed != NoValue;
      for (std::size_t k = 1; k < runs.size(); ++k) {
        const VelRecord& r = runs[k].At(spots[k].X + dx, spots[k].Y + dy);
        const std::string at =
            std::to_string(dx) + "," + std::to_string(dy) + " of spot " + std::to_string(k);
        EXPECT_EQ(r.Speed == NoValue, first.Speed == NoValue) << at;
        if (r.Speed != NoValue && first.Speed != NoValue) {
          EXPECT_NEAR(r.Speed, first.Speed, 1e-9 * first.Speed) << at;
          EXPECT_LE(AngleBetween(r.Direction, first.Direction), 1e-9) << at;
          EXPECT_EQ(r.TipX - r.BaseX, first.TipX - first.BaseX) << at;
          EXPECT_EQ(r.TipY - r.BaseY, first.TipY - first.BaseY) << at;
        }
        EXPECT_EQ(r.Gap, first.Gap) << at;
        EXPECT_EQ(r.Marks, first.Marks) << at;
        EXPECT_EQ(r.Poor, first.Poor) << at;
      }
    }
  }
  EXPECT_GE(arrows, 150);
}

TEST(VelocityAdaptive, EveryElectrodeWithATimeHasAnArrowOrTheReasonWhyNot) {
  using Rows = std::vector<std::vector<int32_t>>;
  constexpr int32_t H = NoValue;
  const struct {
    Rows Times;
    int X, Y;
    VelGap Gap;
  } cases[] = {
      // Alone among electrodes without times.
      {{{H, H, H}, {H, 1000, H}, {H, H, H}}, 2, 2, VelGap::FewNeighbours},
      // All in one row: no direction across it.
      {{{1000, 2000, 3000, 4000}}, 2, 1, VelGap::FewNeighbours},
      // The same time everywhere: no propagation to speak of.
      {{{1000, 1000, 1000}, {1000, 1000, 1000}, {1000, 1000, 1000}}, 2, 2, VelGap::PoorFit},
  };
  for (const auto& c : cases) {
    Adaptive run(static_cast<int>(c.Times[0].size()), static_cast<int>(c.Times.size()),
                 [](double, double) { return 0.0; });
    run.times = testing::MapOf(c.Times);
    run.Run();
    const VelRecord& r = run.At(c.X, c.Y);
    EXPECT_EQ(r.Speed, NoValue);
    EXPECT_EQ(r.Gap, c.Gap);
  }
  // A field of pure noise fixes no direction: its fits are poor, left out or drawn grey.
  std::mt19937 random(3);
  std::normal_distribution<double> noise(0, 500);
  const TimeField field = [&](double, double) { return 100000 + noise(random); };
  const Adaptive left(10, 10, field);
  const Adaptive grey(10, 10, field, true);
  int poorLeft = 0, poorGrey = 0, silent = 0;
  for (int x = 1; x <= 10; ++x) {
    for (int y = 1; y <= 10; ++y) {
      const VelRecord& r = left.At(x, y);
      if (r.Speed == NoValue && r.Gap == VelGap::None) ++silent;
      poorLeft += r.Gap == VelGap::PoorFit;
      poorGrey += grey.At(x, y).Poor && grey.At(x, y).Speed != NoValue;
    }
  }
  EXPECT_EQ(silent, 0);
  EXPECT_GE(poorLeft, 50);
  EXPECT_GE(poorGrey, 50);
}

TEST(VelocityAdaptive, OtherMethodsLeaveNoMarksOrReasons) {
  Adaptive run(8, 8, Source(4, 4, 5));
  bool marks = false;
  for (const VelRecord& r : run.vel.Records)
    marks = marks || r.Marks != 0;
  ASSERT_TRUE(marks);
  for (const VelMethod method : {VelMethod::Squares, VelMethod::PlaneFit, VelMethod::QuadraticFit}) {
    MapSettings s;
    s.IncVel = 1;
    s.ArrowSize = 5000;
    s.FitRadius = 3;
    s.VelocityMethod = method;
    MapGeometry g;
    g.CellWidth = g.CellHeight = 20;
    CalcVelocities(run.times, run.matrix, g, s, run.vel);
    for (const VelRecord& r : run.vel.Records) {
      EXPECT_EQ(r.Marks, 0);
      EXPECT_EQ(r.Gap, VelGap::None);
    }
  }
}

TEST(VelocityAdaptive, TheMarksShowWhyAnElectrodeHasNoArrowAndWhereTheTimesBreak) {
  using Kind = testing::RecordingCanvas::Kind;
  const ElectrodeMatrix matrix = GridMatrix(3, 3, 1, Distance);
  MapGeometry g;
  g.MapX0 = g.MapY0 = 10;
  g.CellWidth = g.CellHeight = 24;
  // Cell (2, 2) spans x 34..57 and y 34..58: centre (45, 46); its right border is x = 58, the
  // one below y = 58. Marks are an eighth of a cell (3 px), the ring a third (8 px).
  const struct {
    VelGap Gap;
    uint8_t Marks;
    std::vector<testing::RecordingCanvas::Primitive> Drawn;  // kind and corners
  } cases[] = {
      {VelGap::FewNeighbours, 0, {{Kind::Ellipse, 42, 43, 49, 50}}},
      {VelGap::PoorFit, 0, {{Kind::Line, 42, 43, 49, 50}, {Kind::Line, 42, 49, 49, 42}}},
      {VelGap::Collision, 0, {{Kind::Line, 42, 46, 49, 46}}},
      {VelGap::Pacemaker,
       VelMarkPacemaker,
       {{Kind::Ellipse, 37, 38, 54, 55}, {Kind::Ellipse, 37, 38, 54, 55}}},
      {VelGap::None, VelMarkCollisionRight, {{Kind::Line, 58, 34, 58, 58}}},
      {VelGap::None, VelMarkCollisionDown, {{Kind::Line, 34, 58, 58, 58}}},
      {VelGap::None, VelMarkBlockRight, {{Kind::Line, 57, 34, 57, 58}, {Kind::Line, 59, 34, 59, 58}}},
      {VelGap::None, VelMarkBlockDown, {{Kind::Line, 34, 57, 58, 57}, {Kind::Line, 34, 59, 58, 59}}},
  };
  for (const auto& c : cases) {
    VelBuf vel;
    VelRecord& r = vel.Cell(2, 2);
    r.Gap = c.Gap;
    r.Marks = c.Marks;
    if (c.Gap == VelGap::None) r.Speed = 1;  // an arrow (of no length) beside the border marks
    testing::LayerOnA layer;
    DrawVelocityMarks(layer.Dsp, matrix, g, vel);
    std::vector<testing::RecordingCanvas::Primitive> drawn;
    for (const auto& p : layer.CanvasA.Drawn) {
      if (p.What == Kind::Line || p.What == Kind::Ellipse) drawn.push_back(p);
    }
    ASSERT_EQ(drawn.size(), c.Drawn.size()) << static_cast<int>(c.Gap) << " " << int{c.Marks};
    for (std::size_t k = 0; k < drawn.size(); ++k) {
      EXPECT_EQ(drawn[k].What, c.Drawn[k].What) << k;
      EXPECT_EQ(std::vector<int>({drawn[k].X1, drawn[k].Y1, drawn[k].X2, drawn[k].Y2}),
                std::vector<int>({c.Drawn[k].X1, c.Drawn[k].Y1, c.Drawn[k].X2, c.Drawn[k].Y2}))
          << static_cast<int>(c.Gap) << " " << int{c.Marks} << " #" << k;
    }
  }
  // Without marks or reasons (every other method) nothing is drawn, and no tool is touched.
  VelBuf plain;
  testing::LayerOnA layer;
  DrawVelocityMarks(layer.Dsp, matrix, g, plain);
  EXPECT_TRUE(layer.CanvasA.Drawn.empty());
}

}  // namespace
}  // namespace velmora
