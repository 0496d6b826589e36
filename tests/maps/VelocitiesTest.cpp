/*
 * Runs CalcVelocities on small grids of times with hand-worked answers and checks the arrows at
 * both ends: the records left in the velocity table and the lines drawn from them. A helper passes
 * the times, an electrode matrix, the map geometry and the settings to the calculation, then has
 * DrawVelocityArrows read the filled table, so the calculation has to come first. One test works
 * on the table alone and counts how often it is recomputed when inputs change. The last two tests
 * call the arrow head and angle functions directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "maps/MapTestSupport.h"
#include "maps/Velocities.h"

namespace velmora {
namespace {

using testing::GridMatrix;
using testing::LayerOnA;
using testing::MapOf;

using Segment = std::vector<int>;

// An ArrowSize of 5000 makes a speed of 0.1 mm/ms (10 cm/s) a shaft of 0.1 * 5000 = 500 pixels.
// The limit of 20 cm/s has no effect until a test also sets SetMaxCondVel.
MapSettings Arrows() {
  MapSettings s;
  s.IncVel = 1;
  s.ArrowSize = 5000;
  s.MaxCondVel = 20;
  return s;
}

// Cells of 20 pixels from (10, 10); the square of cell (1, 1) has its base at (29, 30).
struct VelocityRun {
  VelocityRun(const std::vector<std::vector<int32_t>>& values, const MapSettings& settings,
              double distance = 1.0) {
    MapGeometry g;
    g.MapX0 = g.MapY0 = 10;
    g.CellWidth = g.CellHeight = 20;
    // The outer vector holds the rows and the first row sets the column count, so values must have
    // at least one row.
    const auto rows = static_cast<int>(values.size());
    const auto cols = static_cast<int>(values[0].size());
    // With 99 in every record, a test can tell a record that was cleared (NoValue) from one that
    // was never touched (still 99).
    for (VelRecord& r : vel.Records)
      r.Speed = 99;  // left from an earlier computation
    const ElectrodeMatrix matrix = GridMatrix(cols, rows, 17, distance);
    CalcVelocities(MapOf(values), matrix, g, settings, vel);
    DrawVelocityArrows(layer.Dsp, matrix, vel);
    // The endpoints keep their drawing order, so a shaft reads from base to tip and a head line
    // from the tip outwards.
    for (const auto& line : layer.Lines())
      lines.push_back({line.X1, line.Y1, line.X2, line.Y2});
  }
  LayerOnA layer;
  VelBuf vel;
  std::vector<Segment> lines;
};

TEST(Velocities, LaterRightColumnGivesTenCmPerSecondToTheRight) {
  // The right column is 10 ms later over 1 mm, which is 0.1 mm/ms or 10 cm/s.
  const VelocityRun run({{10, 20}, {10, 20}}, Arrows());
  const VelRecord& r = run.vel.Cell(1, 1);
  EXPECT_DOUBLE_EQ(r.Speed, 10.0);
  EXPECT_DOUBLE_EQ(r.Direction, 0.0);
  EXPECT_EQ(std::vector<int>({r.BaseX, r.BaseY, r.TipX, r.TipY}), std::vector<int>({29, 30, 529, 30}));
  // The head's ends lie 5 pixels back from the tip and 5 to either side: 529 - 5 = 524 and 30 + 5
  // or 30 - 5.
  EXPECT_EQ(std::vector<int>({r.HeadAX, r.HeadAY, r.HeadBX, r.HeadBY}), std::vector<int>({524, 35, 524, 25}));
  EXPECT_EQ(run.lines, (std::vector<Segment>{{29, 30, 529, 30}, {529, 30, 524, 35}, {529, 30, 524, 25}}));
  for (const auto& line : run.layer.Lines())
    EXPECT_EQ(line.Pen, clBlack);
  // Every record of the grid was cleared first.
  EXPECT_EQ(run.vel.Cell(2, 2).Speed, NoValue);
  // Column 3 lies outside the 2 x 2 grid, so clearing must stop at the grid's edge and leave the
  // 99 there.
  EXPECT_EQ(run.vel.Cell(3, 1).Speed, 99);
}

// What a computation leaves over the grid that is meant to be read: the pixels only of the records
// with an arrow.
void ExpectSameArrows(const VelBuf& kept, const VelBuf& fresh, const ElectrodeMatrix& matrix) {
  for (int x = 1; x <= MapCols(matrix); ++x) {
    for (int y = 1; y <= MapRows(matrix); ++y) {
      const VelRecord& a = kept.Cell(x, y);
      const VelRecord& b = fresh.Cell(x, y);
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      EXPECT_EQ(a.Speed, b.Speed);
      EXPECT_EQ(a.Quality, b.Quality);
      EXPECT_EQ(a.Poor, b.Poor);
      EXPECT_EQ(a.Gap, b.Gap);
      EXPECT_EQ(a.Marks, b.Marks);
      // Testing one table is enough, since a difference in Speed has already been reported above.
      if (b.Speed == NoValue) continue;
      EXPECT_EQ(a.Direction, b.Direction);
      EXPECT_EQ(std::vector<int>({a.BaseX, a.BaseY, a.TipX, a.TipY, a.HeadAX, a.HeadAY, a.HeadBX, a.HeadBY}),
                std::vector<int>({b.BaseX, b.BaseY, b.TipX, b.TipY, b.HeadAX, b.HeadAY, b.HeadBX, b.HeadBY}));
    }
  }
}

// The table is computed once for the same times, grid, cells and settings, and again after a
// change of any of them, with the arrows a fresh table gets, for every method.
TEST(Velocities, TableIsKeptUntilAnInputChanges) {
  struct Inputs {
    MapBuf Times = MapOf({{0, 10, 20, 30}, {12, 20, 31, 40}, {20, 30, 40, 52}, {30, 41, 50, 60}});
    ElectrodeMatrix Matrix = GridMatrix(4, 4);
    MapGeometry Geometry;
    MapSettings Settings = Arrows();
  };
  // Each change must give a value other than the one set up in the loop below, or the table would
  // rightly be kept and the case would fail.
  const struct {
    const char* Name;
    std::function<void(Inputs&)> Change;
  } cases[] = {
      {"a time", [](Inputs& in) { in.Times.Cell(2, 3).Value += 1; }},
      {"a time gone", [](Inputs& in) { in.Times.Cell(4, 4).Value = NoValue; }},
      {"columns", [](Inputs& in) { in.Matrix.NrMatrixCols = 3; }},
      {"rows", [](Inputs& in) { in.Matrix.NrMatrixRows = 3; }},
      {"distance", [](Inputs& in) { in.Matrix.EleDistance = 0.5; }},
      {"map left", [](Inputs& in) { in.Geometry.MapX0 = 30; }},
      {"map top", [](Inputs& in) { in.Geometry.MapY0 = 30; }},
      {"cell width", [](Inputs& in) { in.Geometry.CellWidth = 30; }},
      {"cell height", [](Inputs& in) { in.Geometry.CellHeight = 30; }},
      {"method",
       [](Inputs& in) {
         // Switching to Squares, or to Adaptive when Squares is already in use, gives a different
         // method in every round of the loop.
         in.Settings.VelocityMethod =
             in.Settings.VelocityMethod == VelMethod::Squares ? VelMethod::Adaptive : VelMethod::Squares;
       }},
      {"step", [](Inputs& in) { in.Settings.IncVel = 2; }},
      {"speed limit on", [](Inputs& in) { in.Settings.SetMaxCondVel = true; }},
      {"speed limit", [](Inputs& in) { in.Settings.MaxCondVel = 5; }},
      {"arrow size", [](Inputs& in) { in.Settings.ArrowSize = 2000; }},
      {"fit radius", [](Inputs& in) { in.Settings.FitRadius = 2; }},
      {"fit neighbours", [](Inputs& in) { in.Settings.FitMinNeighbours = 8; }},
      {"fit quality", [](Inputs& in) { in.Settings.FitMinQuality = 99; }},
      {"poor fits grey", [](Inputs& in) { in.Settings.FitPoorGrey = !in.Settings.FitPoorGrey; }},
  };
  // A change counts for every method and even while it is switched off: lowering MaxCondVel to 5
  // must recompute although SetMaxCondVel is not set.
  for (const VelMethod method :
       {VelMethod::Squares, VelMethod::PlaneFit, VelMethod::QuadraticFit, VelMethod::Adaptive}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + " method " + std::to_string(static_cast<int>(method)));
      Inputs in;
      in.Geometry.MapX0 = in.Geometry.MapY0 = 10;
      in.Geometry.CellWidth = in.Geometry.CellHeight = 20;
      in.Settings.VelocityMethod = method;
      in.Settings.FitRadius = 1;
      in.Settings.FitMinNeighbours = 3;
      in.Settings.FitMinQuality = 50;
      // The inputs are captured by reference, so the calls after the change see the new values.
      const auto calc = [&in](VelBuf& vel) {
        CalcVelocities(in.Times, in.Matrix, in.Geometry, in.Settings, vel);
      };
      auto vel = std::make_unique<VelBuf>();
      calc(*vel);
      calc(*vel);
      // Two calls with equal inputs count as one computation, so the second call reused the table.
      EXPECT_EQ(vel->Computations, 1);
      c.Change(in);
      calc(*vel);
      EXPECT_EQ(vel->Computations, 2);
      calc(*vel);
      EXPECT_EQ(vel->Computations, 2);
      // A new table has nothing to reuse, so comparing with it shows whether the recomputed one
      // still holds old results.
      auto fresh = std::make_unique<VelBuf>();
      calc(*fresh);
      ExpectSameArrows(*vel, *fresh, in.Matrix);
    }
  }
}

TEST(Velocities, SquaresWithoutAGradientGetNoArrow) {
  MapSettings noStep = Arrows();
  noStep.IncVel = 0;
  MapSettings backwards = Arrows();
  backwards.IncVel = -1;
  // A step of 2 from column 1 needs column 3, which a 2 x 2 grid lacks.
  MapSettings wide = Arrows();
  wide.IncVel = 2;
  const struct {
    std::vector<std::vector<int32_t>> Values;
    MapSettings Settings;
    double Distance;
  } cases[] = {
      {{{10, 10}, {10, 10}}, Arrows(), 1.0},       // all equal
      {{{10, 20}, {NoValue, 20}}, Arrows(), 1.0},  // an empty corner
      {{{10, 20}, {10, -1}}, Arrows(), 1.0},       // a negative corner
      {{{ExcludedValue, 20}, {10, 20}}, Arrows(), 1.0},
      {{{10, 20}, {10, 20}}, wide, 1.0},  // the step reaches past the grid
      {{{10, 20}, {10, 20}}, noStep, 1.0},
      {{{10, 20}, {10, 20}}, backwards, 1.0},
      {{{10, 20}, {10, 20}}, Arrows(), 0.0},  // no distance between electrodes
  };
  for (const auto& c : cases) {
    const VelocityRun run(c.Values, c.Settings, c.Distance);
    EXPECT_TRUE(run.lines.empty());
    // A square that is skipped must still lose its old 99, or an arrow from the earlier table
    // would remain.
    EXPECT_EQ(run.vel.Cell(1, 1).Speed, NoValue);
  }
}

TEST(Velocities, MaxCondVelKeepsOnlySlowerArrows) {
  MapSettings limited = Arrows();
  limited.SetMaxCondVel = true;
  const struct {
    MapSettings Settings;
    double Distance;  // 0 -> 10 ms over the distance: speed 10 * distance cm/s
    // The limit itself is excluded: 2.0 mm gives exactly 20 cm/s and no arrow, while 1.999 mm
    // gives 19.99 and keeps it.
    bool Arrow;
  } cases[] = {{limited, 2.0, false}, {limited, 1.999, true}, {Arrows(), 2.0, true}};
  for (const auto& c : cases) {
    const VelocityRun run({{0, 10}, {0, 10}}, c.Settings, c.Distance);
    // A drawn arrow is three lines, the shaft and two for the head.
    EXPECT_EQ(run.lines.size(), c.Arrow ? 3u : 0u) << c.Distance;
    const double expected = c.Arrow ? 10 * c.Distance : NoValue;
    EXPECT_NEAR(run.vel.Cell(1, 1).Speed, expected, 1e-9);
  }
}

TEST(Velocities, WiderSquareStartsAtTheCentreOfItsMiddleCell) {
  MapSettings wide = Arrows();
  wide.IncVel = 2;
  const VelocityRun run({{0, 0, 20}, {0, 0, 20}, {0, 0, 20}}, wide);
  const VelRecord& r = run.vel.Cell(1, 1);
  EXPECT_DOUBLE_EQ(r.Speed, 10.0);  // 20 ms over 2 mm
  // The square's corners are in columns and rows 1 and 3, so its middle is cell (2, 2), whose
  // centre is (39, 40). Only one such square fits in the 3 x 3 grid.
  EXPECT_EQ(std::vector<int>({r.BaseX, r.BaseY, r.TipX, r.TipY}), std::vector<int>({39, 40, 539, 40}));
  EXPECT_EQ(run.lines.size(), 3u);
}

TEST(Velocities, ArrowOfNoLengthIsKeptButNotDrawn) {
  MapSettings tiny = Arrows();
  tiny.ArrowSize = 0;
  const VelocityRun run({{10, 20}, {10, 20}}, tiny);
  EXPECT_TRUE(run.lines.empty());
  const VelRecord& r = run.vel.Cell(1, 1);
  EXPECT_DOUBLE_EQ(r.Speed, 10.0);
  // The shaft is 0.1 * 0 = 0 pixels long, so tip and head fall together on the base while the
  // speed stays valid.
  EXPECT_EQ(std::vector<int>({r.TipX, r.TipY, r.HeadAX, r.HeadAY, r.HeadBX, r.HeadBY}),
            std::vector<int>({29, 30, 29, 30, 29, 30}));
}

TEST(Velocities, ArrowHeads) {
  // The order of the two head points is part of the expected result. With no shaft there is no
  // direction to follow, and both points equal the tip.
  const struct {
    Point Base, Tip;
    ArrowHead Head;
  } cases[] = {
      {{0, 0}, {10, 0}, {{5, 5}, {5, -5}}},  // right
      {{10, 0}, {0, 0}, {{5, 5}, {5, -5}}},  // left
      {{0, 0}, {0, 10}, {{-5, 5}, {5, 5}}},  // down
      {{0, 10}, {0, 0}, {{5, 5}, {-5, 5}}},  // up
      {{0, 0}, {10, 10}, {{5, 9}, {9, 5}}},  // down and right
      {{10, 10}, {0, 0}, {{1, 5}, {5, 1}}},  // up and left: the two points swap
      {{0, 0}, {30, -10}, {{27, -6}, {25, -11}}}, {{3, 4}, {3, 4}, {{3, 4}, {3, 4}}},  // no shaft
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CalcArrowHead(c.Base, c.Tip, 5), c.Head) << c.Tip.X << "," << c.Tip.Y;
  }
}

TEST(Velocities, ArrowAngles) {
  // Pixel rows grow downward, so a tip at (0, -10) points up and gives 90 degrees. Angles count
  // from 0 up towards 360, so down and right is 315 rather than -45, and an arrow of no length
  // gives 0.
  const struct {
    Point Tip;
    double Degrees;
  } cases[] = {{{10, 0}, 0},    {{0, -10}, 90},   {{-10, 0}, 180}, {{0, 10}, 270},
               {{10, -10}, 45}, {{-10, 10}, 225}, {{10, 10}, 315}, {{0, 0}, 0}};
  for (const auto& c : cases)
    EXPECT_NEAR(CalcArrowAngle({0, 0}, c.Tip), c.Degrees, 1e-9) << c.Degrees;
}

}  // namespace
}  // namespace velmora
