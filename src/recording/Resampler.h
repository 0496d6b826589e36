#pragma once

#include <cstdint>
#include <vector>

namespace velmora {

// Takes a signal sampled at one rate at the positions of another rate. Going down, it low-pass
// filters with a windowed sinc whose cut-off lies below the new Nyquist frequency, evaluated only
// at the positions asked for; at the same rate it takes the nearest sample as it is; going up it
// interpolates linearly.
class Resampler {
 public:
  Resampler(double sourceRate, double targetRate);

  // Source samples needed on each side of a position.
  int32_t Margin() const { return margin_; }
  // The value at source position p (in samples, from the start of x); x must hold Margin()
  // samples before floor(p) and Margin() + 1 after it.
  double At(const float* x, double p) const;
  // The values at two positions, each the same as At gives, computed side by side.
  void AtPair(const float* x, double p0, double p1, double& value0, double& value1) const;

  // The cut-off frequency as a fraction of the target rate, and the zero crossings of the kernel
  // on each side: the filter passes a tone at a tenth of the target rate within a part in a
  // thousand and takes a tone beyond the new Nyquist frequency down by more than 40 dB.
  static constexpr double CutoffPerTargetRate = 0.4;
  static constexpr int32_t ZeroCrossings = 5;
  static constexpr int32_t Phases = 256;

 private:
  // The kernel of the phase nearest to the fraction of a position past its sample.
  const float* Kernel(double fraction) const;

  enum class Mode { Nearest, Linear, Filter };
  Mode mode_ = Mode::Nearest;
  int32_t margin_ = 1;
  int32_t taps_ = 0;
  std::vector<float> kernels_;  // Phases + 1 kernels of taps_ values, each summing to 1
};

// The filter's sum of x[i] * h[i] over i < n, its products added in one fixed order, on the widest
// vectors the processor has; FilterSumPortable is the same on 128-bit vectors, which every
// processor the program runs on has, and gives the same result to the last bit.
float FilterSum(const float* x, const float* h, int32_t n);
float FilterSumPortable(const float* x, const float* h, int32_t n);
// Two such sums side by side, of the same length: sum0 of x0 and h0, sum1 of x1 and h1.
void FilterSumPair(const float* x0, const float* h0, const float* x1, const float* h1, int32_t n, float& sum0,
                   float& sum1);

}  // namespace velmora
