// Measures how the two wave groupings recover known waves: generated marks of a gastric rhythm
// (a wave about every 20 s) crossing 16 x 8 and 16 x 16 grids of 4 mm as plane waves or from a
// pacemaker on the grid, at 2, 5 and 10 mm/s, with 10 % of the marks taken away and 5 % stray
// marks added, grouped by the growth with the typed difference (500 ms, the program's default)
// and by the grouping that follows the rhythm. Prints one Markdown row per condition and grouping:
// the share of the true waves recovered whole, split and merged, the waves computed per true wave
// and the difference the grouping used.
//
// Stray marks keep a refractory period of 1 s from the other marks of their electrode, as a
// detector leaves them; --refractory 0 lets them fall anywhere.
//
//   wave_validation [--runs N] [--waves N] [--missing SHARE] [--stray SHARE] [--refractory MS]
//                   [--rate HZ] [--difference MS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "WaveTruth.h"
#include "maps/RhythmWaves.h"
#include "maps/Waves.h"

namespace {

using namespace velmora;
using namespace velmora::tools;

struct Totals {
  WaveScore Score;
  long Computed = 0;
  long Difference = 0;
  double Seconds = 0;
  int Runs = 0;
};

double Share(int part, int whole) {
  return whole > 0 ? 100.0 * part / whole : 0;
}

void PrintRow(const char* grid, const char* pattern, double speed, const char* grouping, const Totals& t) {
  std::printf("| %s | %s | %g | %s | %d | %.1f | %.1f | %.1f | %.2f | %ld | %.1f |\n", grid, pattern, speed,
              grouping, t.Score.TrueWaves, Share(t.Score.Whole, t.Score.TrueWaves),
              Share(t.Score.Split, t.Score.TrueWaves), Share(t.Score.Merged, t.Score.TrueWaves),
              t.Score.TrueWaves > 0 ? static_cast<double>(t.Computed) / t.Score.TrueWaves : 0,
              t.Runs > 0 ? t.Difference / t.Runs : 0, t.Runs > 0 ? 1000 * t.Seconds / t.Runs : 0);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 5;
  WaveMarksOptions base;
  int32_t typed = 500;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--runs")) {
      runs = std::atoi(argv[i + 1]);
    } else if (!std::strcmp(argv[i], "--waves")) {
      base.Waves = std::atoi(argv[i + 1]);
    } else if (!std::strcmp(argv[i], "--missing")) {
      base.Missing = std::atof(argv[i + 1]);
    } else if (!std::strcmp(argv[i], "--stray")) {
      base.Stray = std::atof(argv[i + 1]);
    } else if (!std::strcmp(argv[i], "--refractory")) {
      base.Refractory = std::atof(argv[i + 1]);
    } else if (!std::strcmp(argv[i], "--rate")) {
      base.Rate = std::atoi(argv[i + 1]);
    } else if (!std::strcmp(argv[i], "--difference")) {
      typed = std::atoi(argv[i + 1]);
    } else {
      std::fprintf(stderr, "unknown option %s\n", argv[i]);
      return 2;
    }
  }
  std::printf("%d runs of %d waves per condition, %.0f %% of the marks missing, %.0f %% stray, %d Hz\n\n",
              runs, base.Waves, 100 * base.Missing, 100 * base.Stray, base.Rate);
  std::printf(
      "| grid | pattern | mm/s | grouping | true waves | whole %% | split %% | merged %% | computed per true "
      "| difference ms | ms per run |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|---|---|\n");
  struct Grid {
    const char* Name;
    int Cols, Rows, First;
    double SourceCol, SourceRow;
  };
  const Grid grids[] = {{"16 x 8", 16, 8, 17, 5.3, 3.6}, {"16 x 16", 16, 16, 1, 6.3, 9.6}};
  const WavePattern patterns[] = {WavePattern::Plane, WavePattern::Pacemaker};
  const double speeds[] = {2, 5, 10};
  const auto tables = std::make_unique<WaveTables>();
  for (const Grid& grid : grids) {
    for (const WavePattern pattern : patterns) {
      for (const double speed : speeds) {
        Totals specified, automatic;
        for (int run = 0; run < runs; ++run) {
          WaveMarksOptions o = base;
          o.Cols = grid.Cols;
          o.Rows = grid.Rows;
          o.FirstElectrode = grid.First;
          o.SourceCol = grid.SourceCol;
          o.SourceRow = grid.SourceRow;
          o.Pattern = pattern;
          o.Speed = speed;
          o.Seed = static_cast<unsigned>(1000 * run + 7);
          const WaveMarks truth = GenerateWaveMarks(o);
          const auto marks = std::make_unique<MarkTable>();
          AddWaveMarks(truth.Marks, *marks, MarkType::SlowWave);

          auto t0 = std::chrono::steady_clock::now();
          const int32_t n =
              CalculateWaves(*tables, truth.Matrix, *marks, MarkType::SlowWave, 0, typed, nullptr);
          specified.Seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
          specified.Score += ScoreWaves(truth.Marks, truth.NrWaves, *tables, n, 0);
          specified.Computed += n;
          specified.Difference += typed;
          ++specified.Runs;

          t0 = std::chrono::steady_clock::now();
          const RhythmWavesResult r =
              CalculateRhythmWaves(*tables, truth.Matrix, *marks, MarkType::SlowWave, 0, nullptr);
          automatic.Seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
          automatic.Score += ScoreWaves(truth.Marks, truth.NrWaves, *tables, r.NrWaves, 0);
          automatic.Computed += r.NrWaves;
          automatic.Difference += r.Difference;
          ++automatic.Runs;
        }
        const char* name = pattern == WavePattern::Plane ? "plane" : "pacemaker";
        PrintRow(grid.Name, name, speed, "typed difference", specified);
        PrintRow(grid.Name, name, speed, "automatic", automatic);
      }
    }
  }
  return 0;
}
