#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "maps/MapTestSupport.h"
#include "maps/Velocities.h"
#include "maps/VelocityFit.h"

namespace velmora {
namespace {

using testing::GridMatrix;
using testing::LayerOnA;
using testing::MapOf;

using Rows = std::vector<std::vector<int32_t>>;
constexpr int32_t Hole = NoValue;

MapSettings Method(VelMethod method, int radius = 1, int minNeighbours = 1, int minQuality = 0) {
  MapSettings s;
  s.IncVel = 1;
  // Long arrows, so that the rounded pixels of the squares keep their direction to a millidegree.
  s.ArrowSize = method == VelMethod::Squares ? 100000000 : 5000;
  s.VelocityMethod = method;
  s.FitRadius = radius;
  s.FitMinNeighbours = minNeighbours;
  s.FitMinQuality = minQuality;
  return s;
}

struct Computed {
  Computed(const Rows& values, const MapSettings& settings, double distance = 1.0) {
    MapGeometry g;
    g.MapX0 = g.MapY0 = 10;
    g.CellWidth = g.CellHeight = 20;
    matrix = GridMatrix(static_cast<int>(values[0].size()), static_cast<int>(values.size()), 1, distance);
    CalcVelocities(MapOf(values), matrix, g, settings, vel);
    DrawVelocityArrows(layer.Dsp, matrix, vel);
  }
  // 1 where the record holds an arrow, row by row.
  Rows Arrows() const {
    Rows mask(static_cast<std::size_t>(matrix.NrMatrixRows),
              std::vector<int32_t>(static_cast<std::size_t>(matrix.NrMatrixCols)));
    for (int y = 1; y <= matrix.NrMatrixRows; ++y) {
      for (int x = 1; x <= matrix.NrMatrixCols; ++x)
        mask[y - 1][x - 1] = vel.Cell(x, y).Speed != NoValue ? 1 : 0;
    }
    return mask;
  }
  ElectrodeMatrix matrix;
  VelBuf vel;
  LayerOnA layer;
};

// t = 20000 + a (x - 1) + b (y - 1) ms on a 6 x 5 grid.
Rows PlaneWave(int32_t a, int32_t b) {
  Rows rows(5, std::vector<int32_t>(6));
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 6; ++x)
      rows[y][x] = 20000 + a * x + b * y;
  }
  return rows;
}

TEST(VelocityFit, NoiselessPlaneWavesGiveTheExactSpeedAndDirectionWithEveryMethod) {
  const struct {
    int32_t A, B;  // ms per electrode along the columns and down the rows
  } waves[] = {{400, 0}, {0, -800}, {-2000, 0}, {0, 250}, {300, -400}, {-300, 400}, {500, 500}, {-120, -50}};
  const struct {
    VelMethod Method;
    int Radius;
    int Arrows;      // on the 6 x 5 grid
    double Degrees;  // tolerance of the direction
  } methods[] = {{VelMethod::Squares, 1, 20, 1e-3},
                 {VelMethod::PlaneFit, 1, 30, 1e-9},
                 {VelMethod::PlaneFit, 3, 30, 1e-9},
                 {VelMethod::QuadraticFit, 2, 30, 1e-9}};
  const double distance = 4.0;
  for (const auto& w : waves) {
    const double speed = distance / std::hypot(w.A, w.B) * 100;  // cm/s
    double direction = std::atan2(-w.B, w.A) * 180 / std::numbers::pi;
    if (direction < 0) direction += 360;
    for (const auto& m : methods) {
      const Computed run(PlaneWave(w.A, w.B), Method(m.Method, m.Radius), distance);
      int arrows = 0;
      for (const VelRecord& r : run.vel.Records) {
        if (r.Speed == NoValue) continue;
        ++arrows;
        EXPECT_NEAR(r.Speed, speed, 1e-9 * speed) << w.A << "," << w.B;
        EXPECT_NEAR(r.Direction, direction, m.Degrees) << w.A << "," << w.B;
        if (m.Method != VelMethod::Squares) {
          EXPECT_NEAR(r.Quality, 1.0, 1e-12);
        }
      }
      EXPECT_EQ(arrows, m.Arrows) << w.A << "," << w.B << " method " << static_cast<int>(m.Method);
    }
  }
}

TEST(VelocityFit, FittedArrowsStartAtTheCentreOfTheirElectrodesCell) {
  const Computed run(PlaneWave(10, 0), Method(VelMethod::PlaneFit));
  const VelRecord& r = run.vel.Cell(2, 3);
  // Cell (2, 3) spans x 30..49, y 50..70: centre (39, 60); 0.1 mm/ms to the right, 500 pixels.
  EXPECT_EQ(std::vector<int>({r.BaseX, r.BaseY, r.TipX, r.TipY}), std::vector<int>({39, 60, 539, 60}));
  EXPECT_EQ(std::vector<int>({r.HeadAX, r.HeadAY, r.HeadBX, r.HeadBY}), std::vector<int>({534, 65, 534, 55}));
}

TEST(VelocityFit, ArrowsOnlyWhereTheElectrodeHasATimeAndEnoughNeighboursDo) {
  const Rows holes = {{10, 20, Hole, 40}, {10, ExcludedValue, 30, 40}, {-5, 20, 30, 40}, {10, 20, 30, Hole}};
  const Computed run(holes, Method(VelMethod::PlaneFit, 1, 4));
  EXPECT_EQ(run.Arrows(), (Rows{{0, 0, 0, 0}, {0, 0, 1, 1}, {0, 1, 1, 1}, {0, 1, 1, 0}}));
  for (const VelRecord& r : run.vel.Records) {
    if (r.Speed != NoValue) {
      EXPECT_NEAR(r.Speed, 10.0, 1e-9);  // 10 ms per mm to the right
    }
  }
  // With fewer neighbours required, every electrode with a time and three around it has one.
  const Computed fewer(holes, Method(VelMethod::PlaneFit, 1, 3));
  EXPECT_EQ(fewer.Arrows(), (Rows{{0, 1, 0, 0}, {1, 0, 1, 1}, {0, 1, 1, 1}, {0, 1, 1, 0}}));
}

TEST(VelocityFit, CellsOnOneLineDoNotFixASurface) {
  const struct {
    Rows Values;
    VelMethod Method;
  } cases[] = {
      {{{10, 20, 30, 40, 50}}, VelMethod::PlaneFit},                                  // one row
      {{{10}, {20}, {30}, {40}}, VelMethod::PlaneFit},                                // one column
      {{{10, Hole, Hole}, {Hole, 30, Hole}, {Hole, Hole, 50}}, VelMethod::PlaneFit},  // one diagonal
      {{{10, 20, 30}, {20, 30, 40}}, VelMethod::QuadraticFit},  // two rows: no curvature down
      {{{10, 20}, {10, Hole}}, VelMethod::PlaneFit},  // as many cells as terms: nothing left to judge the fit
  };
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    const Computed run(cases[k].Values, Method(cases[k].Method, 2));
    EXPECT_TRUE(run.layer.Lines().empty()) << k;
    for (const VelRecord& r : run.vel.Records)
      EXPECT_EQ(r.Speed, NoValue) << k;
  }
}

// Two waves meeting in the middle of an 8 x 3 grid: the times rise to both sides of the columns
// 4 and 5, where no plane follows them.
Rows Collision() {
  const std::vector<int32_t> row = {700, 500, 300, 100, 100, 300, 500, 700};
  return {row, row, row};
}

TEST(VelocityFit, TheQualityThresholdHidesTheArrowsWhereTwoWavesMeet) {
  const Computed all(Collision(), Method(VelMethod::PlaneFit, 1, 3, 0));
  EXPECT_EQ(all.Arrows(), (Rows(3, {1, 1, 1, 1, 1, 1, 1, 1})));
  EXPECT_NEAR(all.vel.Cell(4, 2).Quality, 0.75, 1e-9);
  EXPECT_NEAR(all.vel.Cell(3, 2).Quality, 1.0, 1e-12);

  const Computed good(Collision(), Method(VelMethod::PlaneFit, 1, 3, 90));
  EXPECT_EQ(good.Arrows(), (Rows(3, {1, 1, 1, 0, 0, 1, 1, 1})));
  for (const auto& line : good.layer.Lines())
    EXPECT_EQ(line.Pen, clBlack);

  MapSettings grey = Method(VelMethod::PlaneFit, 1, 3, 90);
  grey.FitPoorGrey = true;
  const Computed shown(Collision(), grey);
  EXPECT_EQ(shown.Arrows(), all.Arrows());
  // Each arrow is its shaft from the base and two head lines, in the order of the records.
  const auto lines = shown.layer.Lines();
  ASSERT_EQ(lines.size(), 3u * 24);
  int greyLines = 0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const int baseX = lines[k - k % 3].X1;
    const bool onTheMeetingColumns = baseX == 79 || baseX == 99;  // centres of cells 4 and 5
    EXPECT_EQ(lines[k].Pen, onTheMeetingColumns ? 0x00A0A0A0u : clBlack) << baseX;
    greyLines += lines[k].Pen == clBlack ? 0 : 1;
  }
  EXPECT_EQ(greyLines, 6 * 3);
  EXPECT_TRUE(shown.vel.Cell(4, 1).Poor);
  EXPECT_FALSE(shown.vel.Cell(3, 1).Poor);
}

TEST(VelocityFit, TheHighestConductionVelocityAllowedHoldsForFittedArrowsToo) {
  const struct {
    int32_t MaxCondVel;
    int Arrows;
  } cases[] = {{10, 0}, {11, 30}};  // the wave runs at exactly 10 cm/s
  for (const auto& c : cases) {
    MapSettings s = Method(VelMethod::PlaneFit);
    s.SetMaxCondVel = true;
    s.MaxCondVel = c.MaxCondVel;
    const Computed run(PlaneWave(10, 0), s);
    int arrows = 0;
    for (const VelRecord& r : run.vel.Records)
      arrows += r.Speed != NoValue ? 1 : 0;
    EXPECT_EQ(arrows, c.Arrows) << c.MaxCondVel;
  }
}

TEST(VelocityFit, AnEnormousVelocityKeepsItsDirectionInAnArrowOfBoundedLength) {
  // One millisecond over a five-column window: about 40 mm/ms.
  const Computed run({{1000, 1000, 1000, 1000, 1001}, {1000, 1000, 1000, 1000, 1001}},
                     Method(VelMethod::PlaneFit, 4));
  const VelRecord& r = run.vel.Cell(1, 1);
  ASSERT_NE(r.Speed, NoValue);
  EXPECT_DOUBLE_EQ(r.Direction, 0.0);
  EXPECT_EQ(r.TipY, r.BaseY);
  EXPECT_LE(r.TipX - r.BaseX, 1000000);
  EXPECT_GT(r.TipX - r.BaseX, 0);
}

}  // namespace
}  // namespace velmora
