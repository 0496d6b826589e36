// Writes the demo recording: a 256-channel E00 file of 60 s at 1000 Hz in which slow waves travel
// across a 16 x 8 electrode grid (electrodes 17..144, 4 mm apart), and its new-format matrix file.
//
//   make_demo <folder>   writes <folder>/demo.E00 and <folder>/demo_matrix.txt

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "E00Writer.h"

namespace {

constexpr int kChannels = 256;
constexpr int kFrames = 60000;
constexpr int kCols = 16;
constexpr int kRows = 8;
constexpr int kFirstElectrode = 17;
constexpr double kSpacingMm = 4.0;
constexpr double kSpeedMmPerMs = 0.008;  // 8 mm/s
constexpr double kWaveStarts[] = {3000, 23000, 43000};

// A slow wave seen by one electrode, t ms after its activation: a sharp downstroke of about 400
// raw units followed by a slow return to the base line.
double SlowWave(double t) {
  if (t < -200) return 0;
  if (t < 0) return 60 * std::exp(t / 80);  // small upstroke before the activation
  if (t < 60) return 60 - 460 * (t / 60);
  return -400 * std::exp(-(t - 60) / 1800);
}

struct Noise {
  uint32_t state = 12345;
  double Next() {
    state = state * 1664525u + 1013904223u;
    return (static_cast<double>(state >> 8) / (1 << 24) - 0.5) * 30;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_demo <folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  velmora::tools::E00Recording rec;
  rec.NrChannels = kChannels;
  rec.Samples.assign(static_cast<std::size_t>(kFrames) * kChannels, 0);
  Noise noise;
  for (int frame = 0; frame < kFrames; ++frame) {
    for (int c = 1; c <= kChannels; ++c) {
      double v = noise.Next();
      const int index = c - kFirstElectrode;
      if (index >= 0 && index < kCols * kRows) {
        const int x = index % kCols;
        const int y = index / kCols;
        // Waves run from left to right and a little downward.
        const double delay = (x * kSpacingMm + y * kSpacingMm * 0.25) / kSpeedMmPerMs;
        for (double start : kWaveStarts)
          v += SlowWave(frame - start - delay);
      }
      rec.Samples[static_cast<std::size_t>(frame) * kChannels + c - 1] = static_cast<int16_t>(std::lround(v));
    }
  }
  velmora::tools::WriteE00(folder + "/demo.E00", rec);

  std::ofstream matrix(folder + "/demo_matrix.txt", std::ios::binary);
  matrix << "-2\r\n" << kCols * kRows << " " << kCols << " " << kRows << " " << kSpacingMm << "\r\n";
  matrix << "Demo grid 16 x 8, 4 mm\r\n";
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kCols; ++x)
      matrix << (x > 0 ? " " : "") << kFirstElectrode + y * kCols + x;
    matrix << "\r\n";
  }
  if (!matrix) {
    std::fprintf(stderr, "make_demo: cannot write %s/demo_matrix.txt\n", folder.c_str());
    return 1;
  }
  std::printf("wrote %s/demo.E00 and %s/demo_matrix.txt\n", folder.c_str(), folder.c_str());
  return 0;
}
