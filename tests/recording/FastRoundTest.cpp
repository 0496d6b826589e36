/*
 * Holds FastRound to the result of Round for each value in a table, so Round is the reference and
 * no expected number is written down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "recording/Numeric.h"

namespace velmora {
namespace {

TEST(FastRound, EqualsRoundOnHalvesNegativesAndTheEnds) {
  // Kept as doubles, so that maxInt + 1.0 is 2147483648 instead of an integer overflow.
  const double maxInt = std::numeric_limits<int32_t>::max();
  const double minInt = std::numeric_limits<int32_t>::min();
  // 0.49999999999999994 is the largest double below 0.5; adding 0.5 to it gives exactly 1, which
  // would trip a rounding done by adding a half and cutting. 4503599627370495.5 is the largest
  // double that still has a fraction of one half.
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

}  // namespace
}  // namespace velmora
