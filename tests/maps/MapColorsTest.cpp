/*
 * Checks the path from a value to its colour: CalcColorIndex turns the value into a band number
 * using band width, colour count and, for time maps, ColorBase, and MapColor turns that number
 * into a colour. MapLabelBackground applies the same two steps to the cell behind a label.
 */
#include <gtest/gtest.h>

#include "maps/MapCalc.h"
#include "maps/MapColors.h"
#include "maps/MapTestSupport.h"

namespace velmora {
namespace {

MapSettings Scale(int32_t width, int32_t colorBase) {
  MapSettings s;
  s.IsochroneWidth = width;
  s.NrColors = 10;
  s.ColorBase = colorBase;
  return s;
}

// ColorBase 1234 is rounded down to its band start, 1000, and the index is (value - 1000) / 500 +
// 1, wrapping after ten bands. Division truncates toward zero, so 501 gives -499 / 500 = 0 and
// still lands in band 1, while 500 gives -1 and index 0. Negative results are not wrapped.
TEST(MapColors, BandsOfTheTimeMapStartAtTheBandOfColorBase) {
  const MapSettings s = Scale(500, 1234);
  const struct {
    int32_t Value;
    int32_t Index;
  } cases[] = {{1234, 1}, {1499, 1}, {1500, 2}, {5999, 10}, {6000, 1}, {11000, 1},
               {999, 1},  {501, 1},  {500, 0},  {1, 0},     {0, -1}};
  for (const auto& c : cases)
    EXPECT_EQ(CalcColorIndex(c.Value, MapKind::Time, s), c.Index) << c.Value;
}

// ColorBase must have no effect here: 1234 is set, yet 500 already starts band 2.
TEST(MapColors, OtherKindsCountFromZero) {
  const MapSettings s = Scale(500, 1234);
  const struct {
    int32_t Value;
    int32_t Index;
  } cases[] = {{0, 1},  {499, 1},  {500, 2},  {4999, 10}, {5000, 1},
               {-1, 1}, {-499, 1}, {-500, 0}, {-999, 0},  {-1000, -1}};
  for (const MapKind kind : {MapKind::Count, MapKind::Electrode, MapKind::Interval, MapKind::Amplitude,
                             MapKind::Slope, MapKind::Velocity}) {
    for (const auto& c : cases)
      EXPECT_EQ(CalcColorIndex(c.Value, kind, s), c.Index) << static_cast<int>(kind) << " " << c.Value;
  }
}

TEST(MapColors, ExtremeValuesAndUnsetScaleStayFinite) {
  EXPECT_EQ(CalcColorIndex(2147483647, MapKind::Count, Scale(1, 0)), 8);  // 2147483647 mod 10 = 7
  // The band start is 3333000, and the difference of -2150816647 does not fit 32 bits; divided by
  // 500 it gives -4301633, plus 1.
  EXPECT_EQ(CalcColorIndex(-2147483647, MapKind::Time, Scale(500, 3333333)), -4301632);
  MapSettings unset;  // width and colour count 0: taken as 1
  EXPECT_EQ(CalcColorIndex(7, MapKind::Count, unset), 1);
}

// The colour a value is shown in: the ten bands of the scale from red to orange-red, then red again;
// black for the band below the scale and grey for everything lower.
TEST(MapColors, EachBandOfTheScaleHasItsColour) {
  // With truncation, -1 shares the red of band 1; black begins at -500 and grey at -1000.
  const MapSettings s = Scale(500, 0);
  const struct {
    int32_t Value;
    Color Colour;
  } cases[] = {{0, 0x000000FF},    {500, 0x004488FF},  {1000, 0x0000FFFF},  {1500, 0x0088FF88},
               {2000, 0x0000DF00}, {2500, 0x0000AA00}, {3000, 0x00FFFF88},  {3500, 0x00FF8888},
               {4000, 0x00DE7700}, {4999, 0x001E3BFF}, {5000, 0x000000FF},  {-1, 0x000000FF},
               {-500, 0x00000000}, {-999, 0x00000000}, {-1000, 0x00808080}, {-2147483647, 0x00808080}};
  for (const auto& c : cases)
    EXPECT_EQ(MapColor(CalcColorIndex(c.Value, MapKind::Count, s)), c.Colour) << c.Value;
}

// A colour comes back only if the label's value equals the value in the electrode's cell, so 1601
// over a cell of 1600 gets none. An empty cell gives none even when NoValue is asked for. The kind
// matters: 1600 is band 2 in the time map, but 1600 / 500 = 3 makes it band 4 in a count map.
TEST(MapColors, LabelTakesTheColourOfTheCellItShows) {
  const ElectrodeMatrix matrix = testing::GridMatrix(2, 1);
  MapBuf map;
  map.Cell(1, 1).Value = 1600;  // electrode 17
  map.Cell(2, 1).Value = NoValue;
  const MapSettings s = Scale(500, 1234);
  const MapLabelBackground background(map, matrix, MapKind::Time, s);
  EXPECT_EQ(background.ColorFor(17, 1600), MapColor(2));
  EXPECT_EQ(background.ColorFor(17, 1601), std::nullopt);
  EXPECT_EQ(background.ColorFor(18, NoValue), std::nullopt);
  EXPECT_EQ(background.ColorFor(19, 1600), std::nullopt);  // no cell
  EXPECT_EQ(background.ColorFor(0, 1600), std::nullopt);
  EXPECT_EQ(MapLabelBackground(map, matrix, MapKind::Count, s).ColorFor(17, 1600), MapColor(4));
}

}  // namespace
}  // namespace velmora
