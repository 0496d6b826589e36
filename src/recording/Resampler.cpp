#include "recording/Resampler.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace velmora {
namespace {

double Sinc(double x) {
  if (x == 0) return 1;
  const double a = std::numbers::pi * x;
  return std::sin(a) / a;
}

// The Blackman window over -half .. half.
double Blackman(double d, double half) {
  const double a = std::numbers::pi * d / half;
  return 0.42 + 0.5 * std::cos(a) + 0.08 * std::cos(2 * a);
}

// Four sums of four lanes each, in the compiler's vector types, so that the loop runs on vector
// registers whatever the optimisation level and the additions do not wait on each other.
using Float4 = float __attribute__((vector_size(16)));

Float4 Load(const float* p) {
  Float4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

}  // namespace

float FilterSumPortable(const float* x, const float* h, int32_t n) {
  Float4 sums[4] = {};
  int32_t i = 0;
  for (; i + 16 <= n; i += 16)
    for (int j = 0; j < 4; ++j)
      sums[j] += Load(x + i + 4 * j) * Load(h + i + 4 * j);
  const Float4 all = (sums[0] + sums[1]) + (sums[2] + sums[3]);
  float total = all[0] + all[1] + all[2] + all[3];
  for (; i < n; ++i)
    total += x[i] * h[i];
  return total;
}

namespace {

#if defined(__x86_64__) && defined(__GNUC__)
// The same sums on processors with 256-bit vectors: the two halves of each eight-lane sum are the
// four-lane sums above, lane for lane, multiplied and added in the same order without fused
// multiply-adds, so the result is the same to the last bit.
using Float8 = float __attribute__((vector_size(32)));

__attribute__((target("avx2"))) Float8 Load8(const float* p) {
  Float8 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

__attribute__((target("avx2"))) float Dot8(const float* x, const float* h, int32_t n) {
  Float8 low = {}, high = {};
  int32_t i = 0;
  for (; i + 16 <= n; i += 16) {
    low += Load8(x + i) * Load8(h + i);
    high += Load8(x + i + 8) * Load8(h + i + 8);
  }
  const Float4 first = {low[0], low[1], low[2], low[3]};
  const Float4 second = {low[4], low[5], low[6], low[7]};
  const Float4 third = {high[0], high[1], high[2], high[3]};
  const Float4 fourth = {high[4], high[5], high[6], high[7]};
  const Float4 all = (first + second) + (third + fourth);
  float total = all[0] + all[1] + all[2] + all[3];
  for (; i < n; ++i)
    total += x[i] * h[i];
  return total;
}

// Two sums at once, each as Dot8 gives it: their additions do not wait on each other, so the
// processor runs both in the time of one.
__attribute__((target("avx2"))) void Dot8Pair(const float* x0, const float* h0, const float* x1,
                                              const float* h1, int32_t n, float& sum0, float& sum1) {
  Float8 low0 = {}, high0 = {}, low1 = {}, high1 = {};
  int32_t i = 0;
  for (; i + 16 <= n; i += 16) {
    low0 += Load8(x0 + i) * Load8(h0 + i);
    high0 += Load8(x0 + i + 8) * Load8(h0 + i + 8);
    low1 += Load8(x1 + i) * Load8(h1 + i);
    high1 += Load8(x1 + i + 8) * Load8(h1 + i + 8);
  }
  auto total = [&](const Float8& low, const Float8& high, const float* x, const float* h) {
    const Float4 first = {low[0], low[1], low[2], low[3]};
    const Float4 second = {low[4], low[5], low[6], low[7]};
    const Float4 third = {high[0], high[1], high[2], high[3]};
    const Float4 fourth = {high[4], high[5], high[6], high[7]};
    const Float4 all = (first + second) + (third + fourth);
    float sum = all[0] + all[1] + all[2] + all[3];
    for (int32_t k = i; k < n; ++k)
      sum += x[k] * h[k];
    return sum;
  };
  sum0 = total(low0, high0, x0, h0);
  sum1 = total(low1, high1, x1, h1);
}

bool Has256BitVectors() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

}  // namespace

float FilterSum(const float* x, const float* h, int32_t n) {
#if defined(__x86_64__) && defined(__GNUC__)
  if (Has256BitVectors()) return Dot8(x, h, n);
#endif
  return FilterSumPortable(x, h, n);
}

void FilterSumPair(const float* x0, const float* h0, const float* x1, const float* h1, int32_t n, float& sum0,
                   float& sum1) {
#if defined(__x86_64__) && defined(__GNUC__)
  if (Has256BitVectors()) return Dot8Pair(x0, h0, x1, h1, n, sum0, sum1);
#endif
  sum0 = FilterSumPortable(x0, h0, n);
  sum1 = FilterSumPortable(x1, h1, n);
}

Resampler::Resampler(double sourceRate, double targetRate) {
  if (targetRate == sourceRate) return;
  if (targetRate > sourceRate) {
    mode_ = Mode::Linear;
    return;
  }
  mode_ = Mode::Filter;
  // The cut-off in cycles per source sample, times two: the sinc's zero crossings are 1 / w apart.
  const double w = 2 * CutoffPerTargetRate * targetRate / sourceRate;
  margin_ = static_cast<int32_t>(std::ceil(ZeroCrossings / w));
  taps_ = 2 * margin_;
  kernels_.resize(static_cast<std::size_t>(Phases + 1) * taps_);
  for (int32_t q = 0; q <= Phases; ++q) {
    // Tap j weighs sample floor(p) - margin + 1 + j, at distance d from p = floor(p) + q / Phases.
    float* h = &kernels_[static_cast<std::size_t>(q) * taps_];
    double sum = 0;
    for (int32_t j = 0; j < taps_; ++j) {
      const double d = static_cast<double>(q) / Phases + margin_ - 1 - j;
      const double v = std::abs(d) < margin_ ? Sinc(w * d) * Blackman(d, margin_) : 0;
      h[j] = static_cast<float>(v);
      sum += v;
    }
    // Each kernel passes a constant unchanged, so a step or an offset keeps its level.
    for (int32_t j = 0; j < taps_; ++j)
      h[j] = static_cast<float>(h[j] / sum);
  }
}

double Resampler::At(const float* x, double p) const {
  const double whole = std::floor(p);
  const auto i = static_cast<std::ptrdiff_t>(whole);
  const double fraction = p - whole;
  switch (mode_) {
    case Mode::Nearest:
      return x[fraction < 0.5 ? i : i + 1];
    case Mode::Linear:
      return x[i] + (x[i + 1] - x[i]) * fraction;
    case Mode::Filter:
      break;
  }
  return FilterSum(x + i - margin_ + 1, Kernel(fraction), taps_);
}

void Resampler::AtPair(const float* x, double p0, double p1, double& value0, double& value1) const {
  if (mode_ != Mode::Filter) {
    value0 = At(x, p0);
    value1 = At(x, p1);
    return;
  }
  const double whole0 = std::floor(p0);
  const double whole1 = std::floor(p1);
  float sum0 = 0, sum1 = 0;
  FilterSumPair(x + static_cast<std::ptrdiff_t>(whole0) - margin_ + 1, Kernel(p0 - whole0),
                x + static_cast<std::ptrdiff_t>(whole1) - margin_ + 1, Kernel(p1 - whole1), taps_, sum0,
                sum1);
  value0 = sum0;
  value1 = sum1;
}

const float* Resampler::Kernel(double fraction) const {
  const auto q = static_cast<std::size_t>(fraction * Phases + 0.5);
  return &kernels_[q * static_cast<std::size_t>(taps_)];
}

}  // namespace velmora
