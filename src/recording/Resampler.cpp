#include "recording/Resampler.h"

#include <cmath>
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

// Eight sums at once, so that the compiler can keep them in one vector register.
float Dot(const float* x, const float* h, int32_t n) {
  float sums[8] = {};
  int32_t i = 0;
  for (; i + 8 <= n; i += 8)
    for (int32_t j = 0; j < 8; ++j)
      sums[j] += x[i + j] * h[i + j];
  float total = 0;
  for (; i < n; ++i)
    total += x[i] * h[i];
  for (const float s : sums)
    total += s;
  return total;
}

}  // namespace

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
  const auto q = static_cast<std::size_t>(std::lround(fraction * Phases));
  return Dot(x + i - margin_ + 1, &kernels_[q * static_cast<std::size_t>(taps_)], taps_);
}

}  // namespace velmora
