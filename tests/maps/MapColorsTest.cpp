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
  EXPECT_EQ(CalcColorIndex(-2147483647, MapKind::Time, Scale(500, 3333333)), -4301632);
  MapSettings unset;  // width and colour count 0: taken as 1
  EXPECT_EQ(CalcColorIndex(7, MapKind::Count, unset), 1);
}

TEST(MapColors, ColourTable) {
  const Color expected[] = {0x00000000, 0x000000FF, 0x004488FF, 0x0000FFFF, 0x0088FF88,
                            0x0000DF00, 0x0000AA00, 0x00FFFF88, 0x00FF8888, 0x00DE7700,
                            0x001E3BFF, 0x00C184FF, 0x0048003F};
  for (int i = 0; i <= 12; ++i)
    EXPECT_EQ(MapColor(i), expected[i]) << i;
  for (const int i : {-1, 13, -4301632})
    EXPECT_EQ(MapColor(i), 0x00808080u) << i;
}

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
