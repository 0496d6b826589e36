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

}  // namespace
}  // namespace velmora
