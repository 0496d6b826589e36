#include "DemoRecording.h"

#include <cmath>
#include <cstdint>

namespace velmora::tools {
namespace {

constexpr int kChannels = 256;
constexpr double kSpacingMm = 4.0;
constexpr double kSpeedMmPerMs = 0.008;
constexpr double kWaveStarts[DemoWaves] = {3000, 23000, 43000};

// A slow wave seen by one electrode, t ms after its activation: a sharp downstroke of about 400
// raw units followed by a slow return to the base line.
double SlowWave(double t) {
  if (t < -200) return 0;
  if (t < 0) return 60 * std::exp(t / 80);  // small upstroke before the activation
  if (t < 60) return 60 - 460 * (t / 60);
  return -400 * std::exp(-(t - 60) / 1800);
}

// The fast biphasic deflection: a positive lobe, then a negative one, crossing zero at t = 0 with
// its steepest slope there.
double Biphasic(double t) {
  if (t < -100 || t > 100) return 0;
  return 300 * (std::exp(-std::pow((t + 12) / 12, 2)) - std::exp(-std::pow((t - 12) / 12, 2)));
}

double Activation(DemoShape shape, double t) {
  return shape == DemoShape::SlowWave ? SlowWave(t) : Biphasic(t);
}

// Deterministic noise, uniform in +-amplitude.
struct Noise {
  double amplitude;
  uint32_t state = 12345;
  double Next() {
    state = state * 1664525u + 1013904223u;
    return (static_cast<double>(state >> 8) / (1 << 24) - 0.5) * (2 * amplitude);
  }
};

}  // namespace

double DemoActivationTime(int wave, int x, int y) {
  return kWaveStarts[wave] + ((x - 1) * kSpacingMm + (y - 1) * kSpacingMm * 0.25) / kSpeedMmPerMs;
}

E00Recording DemoRecording(int frames, const DemoOptions& options) {
  E00Recording rec;
  rec.NrChannels = kChannels;
  rec.Samples.assign(static_cast<std::size_t>(frames) * kChannels, 0);
  Noise noise{options.NoiseAmplitude};
  for (int frame = 0; frame < frames; ++frame) {
    for (int c = 1; c <= kChannels; ++c) {
      double v = noise.Next();
      const int index = c - DemoFirstElectrode;
      if (index >= 0 && index < DemoCols * DemoRows) {
        const int x = index % DemoCols + 1;
        const int y = index / DemoCols + 1;
        for (int w = 0; w < DemoWaves; ++w)
          v += Activation(options.Shape, frame - DemoActivationTime(w, x, y));
      }
      rec.Samples[static_cast<std::size_t>(frame) * kChannels + c - 1] = static_cast<int16_t>(std::lround(v));
    }
  }
  return rec;
}

std::string DemoMatrixText() {
  std::string text = "-2\r\n" + std::to_string(DemoCols * DemoRows) + " " + std::to_string(DemoCols) + " " +
                     std::to_string(DemoRows) + " 4.0\r\nDemo grid 16 x 8, 4 mm\r\n";
  for (int y = 0; y < DemoRows; ++y) {
    for (int x = 0; x < DemoCols; ++x) {
      text += (x > 0 ? " " : "") + std::to_string(DemoFirstElectrode + y * DemoCols + x);
    }
    text += "\r\n";
  }
  return text;
}

}  // namespace velmora::tools
