#include "MarkingRecording.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace velmora::tools {
namespace {

constexpr int kChannels = 256;
constexpr double kUnitsPerMv = 747;
// The downstroke's time constant and the width of the lobes around it, in ms.
constexpr double kTauMs = 30;
constexpr double kLobeMs = 150;

// The slow wave seen by one electrode t ms after its activation, with a peak-to-peak of 1: a
// positive lobe before, the steepest fall at t = 0, a negative lobe after.
double SlowWaveShape(double t) {
  if (std::abs(t) > 4 * kLobeMs) return 0;
  return -0.5 * std::tanh(t / kTauMs) * std::exp(-(t / kLobeMs) * (t / kLobeMs));
}

// The shape's peak-to-peak height, to scale it to the amplitude asked for.
double ShapeHeight() {
  double low = 0;
  double high = 0;
  for (double t = -4 * kLobeMs; t <= 4 * kLobeMs; t += 0.25) {
    low = std::min(low, SlowWaveShape(t));
    high = std::max(high, SlowWaveShape(t));
  }
  return high - low;
}

// The delay in s after the cycle's start with which the wave reaches grid position (x, y), from 0.
double Delay(const MarkingConditions& c, int x, int y) {
  const double px = x * c.SpacingMm;
  const double py = y * c.SpacingMm;
  if (c.Pattern == Propagation::Plane) return (px + 0.25 * py) / c.SpeedMmPerS;
  // The pacemaker sits a third of the way into the grid, between electrodes.
  const double sx = (c.Cols - 1) * c.SpacingMm / 3 + 0.5 * c.SpacingMm;
  const double sy = (c.Rows - 1) * c.SpacingMm / 2 + 0.3 * c.SpacingMm;
  return std::hypot(px - sx, py - sy) / c.SpeedMmPerS;
}

}  // namespace

MarkingRecording MakeMarkingRecording(const MarkingConditions& c) {
  MarkingRecording out;
  std::mt19937 random(c.Seed);
  const int electrodes = c.Cols * c.Rows;
  const auto frames = static_cast<std::size_t>(std::lround(c.LengthS * c.Rate));

  // The dead electrodes: a share of the grid, chosen at random.
  std::vector<int32_t> order(static_cast<std::size_t>(electrodes));
  for (int i = 0; i < electrodes; ++i)
    order[static_cast<std::size_t>(i)] = MarkingFirstElectrode + i;
  std::shuffle(order.begin(), order.end(), random);
  const auto dead = static_cast<std::size_t>(std::lround(c.DeadShare * electrodes));
  out.DeadElectrodes.assign(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(dead));
  std::sort(out.DeadElectrodes.begin(), out.DeadElectrodes.end());
  auto isDead = [&](int32_t e) {
    return std::binary_search(out.DeadElectrodes.begin(), out.DeadElectrodes.end(), e);
  };

  // Amplitudes from 0.1 to 1 mV: a smooth pattern over the grid, and +-10 % from cycle to cycle.
  const double height = ShapeHeight();
  std::uniform_real_distribution<double> phase(0, 2 * std::numbers::pi);
  const double ax = phase(random);
  const double ay = phase(random);
  auto amplitude = [&](int x, int y) {
    const double u = 0.5 + 0.25 * std::sin(0.7 * x + ax) + 0.25 * std::cos(0.9 * y + ay);
    return 0.1 + 0.9 * std::clamp(u, 0.0, 1.0);
  };
  const int cycles = static_cast<int>(std::ceil(c.LengthS / c.CycleS)) + 1;
  std::uniform_real_distribution<double> vary(0.9, 1.1);
  const double firstStart = 2.0;  // s: the first wave leaves its origin 2 s in

  out.Recording.NrChannels = kChannels;
  out.Recording.Samples.assign(frames * kChannels, 0);
  std::normal_distribution<double> gauss(0, 1);
  const double sine = 2 * std::sqrt(2.0);
  for (int i = 0; i < electrodes; ++i) {
    const int32_t e = MarkingFirstElectrode + i;
    const int x = i % c.Cols;
    const int y = i / c.Cols;
    const double amp = amplitude(x, y);
    // The noise: the SNR of this electrode's own slow waves; a dead electrode has that of a
    // middling one.
    const double noiseMv = (isDead(e) ? 0.5 : amp) / sine / std::pow(10, c.SnrDb / 20);
    const double w1 = phase(random);
    const double w2 = phase(random);
    const double hum = phase(random);
    struct Event {
      double At;  // ms
      double Amp;
    };
    std::vector<Event> events;
    if (!isDead(e)) {
      for (int k = 0; k < cycles; ++k) {
        const double at = (firstStart + k * c.CycleS + Delay(c, x, y)) * 1000;
        const double a = amp * vary(random);
        if (at + 4 * kLobeMs < 0 || at - 4 * kLobeMs > c.LengthS * 1000) continue;
        events.push_back({at, a});
        if (at >= 0 && at < c.LengthS * 1000) out.Activations.push_back({e, at, k});
      }
    }
    for (std::size_t f = 0; f < frames; ++f) {
      const double ms = static_cast<double>(f) * 1000 / c.Rate;
      const double s = ms / 1000;
      double mv = noiseMv * gauss(random);
      mv += c.HumMv * std::sin(2 * std::numbers::pi * 50 * s + hum);
      mv += c.WanderMv * (0.7 * std::sin(2 * std::numbers::pi * 0.05 * s + w1) +
                          0.3 * std::sin(2 * std::numbers::pi * 0.2 * s + w2));
      for (const Event& ev : events) {
        if (std::abs(ms - ev.At) < 4 * kLobeMs) mv += ev.Amp / height * SlowWaveShape(ms - ev.At);
      }
      const double units = std::clamp(std::round(mv * kUnitsPerMv), -32768.0, 32767.0);
      out.Recording.Samples[f * kChannels + static_cast<std::size_t>(e - 1)] = static_cast<int16_t>(units);
    }
  }
  std::vector<int> reached;
  for (const TrueActivation& a : out.Activations)
    reached.push_back(a.Cycle);
  std::sort(reached.begin(), reached.end());
  out.Waves = static_cast<int>(std::unique(reached.begin(), reached.end()) - reached.begin());

  out.MatrixText = "-2\r\n" + std::to_string(electrodes) + " " + std::to_string(c.Cols) + " " +
                   std::to_string(c.Rows) + " " + std::to_string(c.SpacingMm) + "\r\nSynthetic grid\r\n";
  for (int y = 0; y < c.Rows; ++y) {
    for (int x = 0; x < c.Cols; ++x)
      out.MatrixText += (x > 0 ? " " : "") + std::to_string(MarkingFirstElectrode + y * c.Cols + x);
    out.MatrixText += "\r\n";
  }
  return out;
}

}  // namespace velmora::tools
