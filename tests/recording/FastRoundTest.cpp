/*
 * Checks two pieces of integer arithmetic against plain expectations: a fast rounding against
 * Round, which serves as the reference, and a pixel subtraction against results worked out by
 * hand. Both tests walk a table of inputs crowded around the int32_t limits, where a shortcut
 * would overflow or round differently.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "recording/Numeric.h"

namespace velmora {
namespace {

TEST(FastRound, EqualsRoundOnHalvesNegativesAndTheEnds) {
  const double maxInt = std::numeric_limits<int32_t>::max();
  const double minInt = std::numeric_limits<int32_t>::min();
  // The value 0.49999999999999994 is the largest double below 0.5; adding 0.5 to it gives 1.0, so
  // rounding by floor(v + 0.5) would yield 1. Infinities, NaN and ±1e300 have no int32_t value,
  // yet both functions must agree on them.
  const double values[] = {0.0,
                           -0.0,
                           0.5,
                           1.5,
                           2.5,
                           -0.5,
                           -1.5,
                           -2.5,
                           0.49999999999999994,
                           -0.49999999999999994,
                           1e-300,
                           -1e-300,
                           3.7,
                           -3.7,
                           123456.5,
                           -123457.5,
                           4503599627370495.5,
                           maxInt - 0.5,
                           maxInt - 0.4,
                           maxInt,
                           maxInt + 0.5,
                           maxInt + 1.0,
                           minInt + 0.5,
                           minInt,
                           minInt - 0.5,
                           minInt - 0.6,
                           1e300,
                           -1e300,
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           std::nan("")};
  for (const double v : values)
    EXPECT_EQ(FastRound(v), Round(v)) << v;
}

TEST(PixelsAbove, IsTheDifferenceHeldAtTheEndsOfTheRange) {
  constexpr int32_t Max = std::numeric_limits<int32_t>::max();
  constexpr int32_t Min = std::numeric_limits<int32_t>::min();
  struct Case {
    int32_t Base, Pixels, Y;
  };
  // The result is Base - Pixels, clamped: -1 - Min is exactly Max and fits, while 48 - Min passes
  // it and is held there.
  for (const Case& c : {Case{263, 30, 233}, Case{263, -30, 293}, Case{0, Min + 1, Max}, Case{48, Min, Max},
                        Case{-2, Min, Max - 1}, Case{-1, Min, Max}, Case{-48, Max, Min},
                        Case{48, Max, 48 - Max}, Case{Min, 1, Min}, Case{Max, -1, Max}}) {
    EXPECT_EQ(PixelsAbove(c.Base, c.Pixels), c.Y) << c.Base << " " << c.Pixels;
  }
}

}  // namespace
}  // namespace velmora
