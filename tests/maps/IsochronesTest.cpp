#include <gtest/gtest.h>

#include <vector>

#include "maps/Isochrones.h"
#include "maps/MapTestSupport.h"

namespace velmora {
namespace {

using testing::GridMatrix;
using testing::LayerOnA;
using testing::MapOf;

using Segment = std::vector<int>;

// Cells of 20 pixels from (10, 10): centres at x = 19, 39, 59 and y = 20, 40.
std::vector<Segment> Isochrones(const std::vector<std::vector<int32_t>>& values, int32_t width,
                                int32_t beg = 0, int32_t win = 4000, int32_t refTime = 0) {
  MapGeometry g;
  g.MapX0 = g.MapY0 = 10;
  g.CellWidth = g.CellHeight = 20;
  const auto rows = static_cast<int>(values.size());
  const auto cols = static_cast<int>(values[0].size());
  LayerOnA layer;
  DrawIsochrones(layer.Dsp, MapOf(values), GridMatrix(cols, rows), g, width, beg, win, refTime);
  std::vector<Segment> segments;
  for (const auto& line : layer.Lines()) {
    EXPECT_EQ(line.Pen, clBlack);
    segments.push_back({line.X1, line.Y1, line.X2, line.Y2});
  }
  return segments;
}

TEST(Isochrones, LevelHalfWayCrossesTheMiddleOfTheEdges) {
  // Left column 0, right column 1000: one vertical line at 500 half way, and the 1000 line through
  // the right centres.
  EXPECT_EQ(Isochrones({{0, 1000}, {0, 1000}}, 500),
            (std::vector<Segment>{{29, 20, 29, 40}, {39, 20, 39, 40}}));
}

TEST(Isochrones, SaddleJoinsFourCrossingsWithThreeLines) {
  const auto lines = Isochrones({{1000, 0}, {0, 1000}}, 500);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(std::vector<Segment>(lines.begin(), lines.begin() + 3),
            (std::vector<Segment>{{29, 20, 39, 30}, {39, 30, 29, 40}, {29, 40, 19, 30}}));
}

TEST(Isochrones, NothingDrawnWithoutALevelInsideTheValues) {
  const struct {
    std::vector<std::vector<int32_t>> Values;
    int32_t Beg;
  } cases[] = {
      {{{1500, 1999}, {1600, 1700}}, 0},  // the only level, 2000, is not reached
      {{{0, 1000}, {0, 1000}}, 1},        // corners outside the window hide the square
      {{{0, 1000}, {0, NoValue}}, 0},     // an empty corner
      {{{0, 1000}, {0, ExcludedValue}}, 0}, {{{NoValue, NoValue}, {NoValue, NoValue}}, 0},
      {{{500, 500}, {500, 500}}, 0},  // all equal: never below a level
  };
  for (const auto& c : cases)
    EXPECT_TRUE(Isochrones(c.Values, 500, c.Beg).empty());
}

TEST(Isochrones, ValuesRelativeToTheReferenceTimeAreInAnAbsoluteWindow) {
  // Corners 0 and 1000 ms after the reference time: the lines at 500 and 1000 are drawn when the
  // marks' own times, reference time added, lie in the window.
  const struct {
    int32_t Beg, Win, RefTime;
    std::size_t Lines;
  } cases[] = {
      {5000, 2000, 5000, 2},  // marks at 5000..6000 in 5000..7000
      {5000, 1000, 5000, 2},  // the window's end included
      {5000, 999, 5000, 0},   // the mark at 6000 lies past the window
      {5001, 2000, 5000, 0},  // the mark at 5000 lies before it
      {0, 4000, 5000, 0},     // the values themselves lie in the window, the marks do not
      {2147482647, 1000, 2147482647, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Isochrones({{0, 1000}, {0, 1000}}, 500, c.Beg, c.Win, c.RefTime).size(), c.Lines)
        << c.Beg << " " << c.Win << " " << c.RefTime;
  }
}

TEST(Isochrones, LevelsAreDrawnInTurnAcrossAllSquares) {
  // Both squares cross 500 and 1000; all of level 500 comes first.
  const auto lines = Isochrones({{0, 1000, 400}, {0, 1000, 400}}, 500);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], (Segment{29, 20, 29, 40}));
  EXPECT_EQ(lines[1], (Segment{56, 20, 56, 40}));  // 500 / 600 of 20 px from 1000 toward 400
  EXPECT_EQ(lines[2], (Segment{39, 20, 39, 40}));
  EXPECT_EQ(lines[3], (Segment{39, 20, 39, 40}));
}

TEST(Isochrones, FarApartValuesStayBounded) {
  // A one-millisecond width over two thousand million: each square draws at most its lowest
  // MaxIsochronesPerSquare levels, and levels no square crosses are never visited.
  EXPECT_EQ(Isochrones({{0, 2000000000}, {0, 2000000000}}, 1, 0, 2147483647).size(),
            static_cast<std::size_t>(MaxIsochronesPerSquare));
  const auto lines = Isochrones({{0, 10, 2000000000}, {0, 10, -5}}, 1, 0, 2147483647);
  EXPECT_EQ(lines.size(), 10u);
  // A width below 1 is taken as 1.
  EXPECT_EQ(Isochrones({{0, 10}, {0, 10}}, 0).size(), 10u);
}

}  // namespace
}  // namespace velmora
