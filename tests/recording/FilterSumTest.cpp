#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "recording/Resampler.h"

namespace velmora {
namespace {

// The sums of the widest vectors and of the portable ones agree to the last bit for every length a
// filter can have up to 1,024 taps (a signal of 250 Hz brought to 30 Hz takes 106, one of 1000 Hz
// 418 and one of 2000 Hz 834), at every alignment of the samples, on samples of 16 and 24 bits and
// on kernels of both signs, so that an import reads the same values on every processor.
TEST(FilterSum, TheWidestVectorsGiveThePortableSumToTheLastBit) {
  std::mt19937 random(28);
  for (const float scale : {32768.0f, 8388608.0f}) {
    std::uniform_real_distribution<float> sample(-scale, scale);
    std::uniform_real_distribution<float> weight(-0.2f, 0.3f);
    std::vector<float> x(1030), h(1030);
    for (float& v : x)
      v = std::nearbyint(sample(random));
    for (float& v : h)
      v = weight(random);
    for (int32_t n = 0; n <= 1024; ++n) {
      for (const int offset : {0, 1, 3}) {
        const float wide = FilterSum(x.data() + offset, h.data(), n);
        const float portable = FilterSumPortable(x.data() + offset, h.data(), n);
        ASSERT_EQ(std::bit_cast<uint32_t>(wide), std::bit_cast<uint32_t>(portable))
            << "n " << n << " offset " << offset << " scale " << scale;
      }
    }
  }
}

// Two sums side by side are each the portable sum, whatever their lengths and data.
TEST(FilterSum, APairOfSumsIsEachSumToTheLastBit) {
  std::mt19937 random(29);
  std::uniform_real_distribution<float> sample(-8388608.0f, 8388608.0f);
  std::uniform_real_distribution<float> weight(-0.2f, 0.3f);
  std::vector<float> x(1100), h(1100);
  for (float& v : x)
    v = std::nearbyint(sample(random));
  for (float& v : h)
    v = weight(random);
  for (int32_t n = 0; n <= 1024; ++n) {
    float sum0 = 0, sum1 = 0;
    FilterSumPair(x.data() + 1, h.data(), x.data() + 50, h.data() + 3, n, sum0, sum1);
    ASSERT_EQ(std::bit_cast<uint32_t>(sum0),
              std::bit_cast<uint32_t>(FilterSumPortable(x.data() + 1, h.data(), n)))
        << n;
    ASSERT_EQ(std::bit_cast<uint32_t>(sum1),
              std::bit_cast<uint32_t>(FilterSumPortable(x.data() + 50, h.data() + 3, n)))
        << n;
  }
}

// A signal of 250, 1000 or 2000 Hz taken at a lower rate, at its own or at a higher one gives the
// same value at a position whether it is asked for alone or in a pair.
TEST(Resampler, ValuesInPairsAreTheValuesAlone) {
  std::mt19937 random(30);
  std::uniform_real_distribution<float> sample(-40000.0f, 40000.0f);
  std::vector<float> x(20000);
  for (float& v : x)
    v = std::nearbyint(sample(random));
  for (const double source : {250.0, 1000.0, 2000.0}) {
    for (const double target : {30.0, 100.0, source, 3000.0}) {
      const Resampler resampler(source, target);
      const double step = source / target;
      const double start = resampler.Margin() + 0.37;
      for (int row = 0; row + 1 < 200; row += 2) {
        const double p0 = start + row * step;
        const double p1 = start + (row + 1) * step;
        if (std::floor(p1) + resampler.Margin() + 1 >= static_cast<double>(x.size())) break;
        double value0 = 0, value1 = 0;
        resampler.AtPair(x.data(), p0, p1, value0, value1);
        ASSERT_EQ(std::bit_cast<uint64_t>(value0), std::bit_cast<uint64_t>(resampler.At(x.data(), p0)))
            << source << " Hz to " << target << " Hz, row " << row;
        ASSERT_EQ(std::bit_cast<uint64_t>(value1), std::bit_cast<uint64_t>(resampler.At(x.data(), p1)))
            << source << " Hz to " << target << " Hz, row " << row + 1;
      }
    }
  }
}

}  // namespace
}  // namespace velmora
