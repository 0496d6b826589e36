/*
 * Checks the conduction arrows computed from the activation times at the corners of squares of
 * cells, and the two helpers for arrow heads and angles. A VelocityRun fills a map, computes the
 * velocity records and then draws them, so a test can compare the stored record with the lines
 * that reached the canvas. Times are in ms, distances in mm and speeds in cm/s; positions are
 * pixels with y growing downwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "maps/MapTestSupport.h"
#include "maps/Velocities.h"

namespace velmora {
namespace {

using testing::GridMatrix;
using testing::LayerOnA;
using testing::MapOf;

using Segment = std::vector<int>;

// MaxCondVel has no effect until a test also sets SetMaxCondVel. An ArrowSize of 5000 makes a
// speed of 0.1 mm/ms an arrow of 500 pixels.
MapSettings Arrows() {
  MapSettings s;
  s.IncVel = 1;
  s.ArrowSize = 5000;
  s.MaxCondVel = 20;
  return s;
}

// Cells of 20 pixels from (10, 10); the square of cell (1, 1) has its base at (29, 30).
struct VelocityRun {
  // The grid size is read from values, which needs at least one row, with all rows as long as the
  // first.
  VelocityRun(const std::vector<std::vector<int32_t>>& values, const MapSettings& settings,
              double distance = 1.0) {
    MapGeometry g;
    g.MapX0 = g.MapY0 = 10;
    g.CellWidth = g.CellHeight = 20;
    const auto rows = static_cast<int>(values.size());
    const auto cols = static_cast<int>(values[0].size());
    // A value no test expects inside the grid, so a record that was not reset shows up.
    for (VelRecord& r : vel.Records)
      r.Speed = 99;  // left from an earlier computation
    const ElectrodeMatrix matrix = GridMatrix(cols, rows, 17, distance);
    CalcVelocities(MapOf(values), matrix, g, settings, vel);
    DrawVelocityArrows(layer.Dsp, matrix, vel);
    for (const auto& line : layer.Lines())
      lines.push_back({line.X1, line.Y1, line.X2, line.Y2});
  }
  // LayerOnA cannot be copied, because its drawing layer is given pointers to the canvases beside
  // it; a run therefore cannot be copied either.
  LayerOnA layer;
  VelBuf vel;
  std::vector<Segment> lines;
};

TEST(Velocities, LaterRightColumnGivesTenCmPerSecondToTheRight) {
  // 10 ms over 1 mm is 0.1 mm/ms, or 10 cm/s, and the tip lies at 29 + 0.1 * 5000 = 529.
  const VelocityRun run({{10, 20}, {10, 20}}, Arrows());
  const VelRecord& r = run.vel.Cell(1, 1);
  EXPECT_DOUBLE_EQ(r.Speed, 10.0);
  EXPECT_DOUBLE_EQ(r.Direction, 0.0);
  EXPECT_EQ(std::vector<int>({r.BaseX, r.BaseY, r.TipX, r.TipY}), std::vector<int>({29, 30, 529, 30}));
  EXPECT_EQ(std::vector<int>({r.HeadAX, r.HeadAY, r.HeadBX, r.HeadBY}), std::vector<int>({524, 35, 524, 25}));
  EXPECT_EQ(run.lines, (std::vector<Segment>{{29, 30, 529, 30}, {529, 30, 524, 35}, {529, 30, 524, 25}}));
  for (const auto& line : run.layer.Lines())
    EXPECT_EQ(line.Pen, clBlack);
  // Every record of the grid was cleared first.
  EXPECT_EQ(run.vel.Cell(2, 2).Speed, NoValue);
  // Column 3 is outside the 2 x 2 grid, so its record keeps the old 99.
  EXPECT_EQ(run.vel.Cell(3, 1).Speed, 99);
}

TEST(Velocities, SquaresWithoutAGradientGetNoArrow) {
  MapSettings noStep = Arrows();
  noStep.IncVel = 0;
  MapSettings backwards = Arrows();
  backwards.IncVel = -1;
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
    // The record is reset as well as left undrawn, so no speed of an earlier map remains.
    EXPECT_EQ(run.vel.Cell(1, 1).Speed, NoValue);
  }
}

TEST(Velocities, MaxCondVelKeepsOnlySlowerArrows) {
  MapSettings limited = Arrows();
  limited.SetMaxCondVel = true;
  const struct {
    MapSettings Settings;
    double Distance;  // 0 -> 10 ms over the distance: speed 10 * distance cm/s
    // The limit itself is excluded: 2.0 mm gives exactly 20 cm/s and no arrow, 1.999 mm gives
    // 19.99 and keeps it.
    bool Arrow;
  } cases[] = {{limited, 2.0, false}, {limited, 1.999, true}, {Arrows(), 2.0, true}};
  for (const auto& c : cases) {
    const VelocityRun run({{0, 10}, {0, 10}}, c.Settings, c.Distance);
    // An arrow is three lines, the shaft and two head strokes.
    EXPECT_EQ(run.lines.size(), c.Arrow ? 3u : 0u) << c.Distance;
    const double expected = c.Arrow ? 10 * c.Distance : NoValue;
    EXPECT_NEAR(run.vel.Cell(1, 1).Speed, expected, 1e-9);
  }
}

TEST(Velocities, WiderSquareStartsAtTheCentreOfItsMiddleCell) {
  MapSettings wide = Arrows();
  wide.IncVel = 2;
  // With a step of 2 the corners are in columns and rows 1 and 3. The middle cell (2, 2) starts at
  // pixel 30, so its centre is (39, 40), but the record is stored under the first corner, (1, 1).
  const VelocityRun run({{0, 0, 20}, {0, 0, 20}, {0, 0, 20}}, wide);
  const VelRecord& r = run.vel.Cell(1, 1);
  EXPECT_DOUBLE_EQ(r.Speed, 10.0);  // 20 ms over 2 mm
  EXPECT_EQ(std::vector<int>({r.BaseX, r.BaseY, r.TipX, r.TipY}), std::vector<int>({39, 40, 539, 40}));
  EXPECT_EQ(run.lines.size(), 3u);
}

TEST(Velocities, ArrowOfNoLengthIsKeptButNotDrawn) {
  MapSettings tiny = Arrows();
  // Tip and head points all fall on the base, while the speed stays available.
  tiny.ArrowSize = 0;
  const VelocityRun run({{10, 20}, {10, 20}}, tiny);
  EXPECT_TRUE(run.lines.empty());
  const VelRecord& r = run.vel.Cell(1, 1);
  EXPECT_DOUBLE_EQ(r.Speed, 10.0);
  EXPECT_EQ(std::vector<int>({r.TipX, r.TipY, r.HeadAX, r.HeadAY, r.HeadBX, r.HeadBY}),
            std::vector<int>({29, 30, 29, 30, 29, 30}));
}

TEST(Velocities, ArrowHeads) {
  // The order of the two head points matters, as heads are compared whole. Along an axis each
  // point is 5 pixels back from the tip and 5 aside; on slanted shafts they sit closer, such as
  // (5, 9) for the tip (10, 10).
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
  // Angles run counterclockwise as seen on the screen, from 0 up to 360, so a tip above the base,
  // at y = -10, is 90. An arrow of no length gives 0.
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
