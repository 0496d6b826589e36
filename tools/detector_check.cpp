// Measures the detector against synthetic recordings whose activation times are known: the demo
// grid (16 x 8 electrodes, three waves in 60 s; the channels off the grid record noise only) with
// two activation shapes and three noise levels, loaded as an E00 recording is (with the 20-sample
// smoothing). For "Automatic SW marking" (its standard deviation over a 4 s and over a 60 s
// window), for a Shift-click near each activation and for W spreading from electrode 17 (at the
// start-up search width and at 1200 ms) it prints the sensitivity (activations with a mark within
// 150 ms), the positive predictive value (marks on the grid that lie so near an activation of
// their electrode), the marks off the grid, and the median and 90th-percentile timing error of the
// matched marks (mark minus true time, ms). A measurement, not a test.
//
//   detector_check

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "DemoRecording.h"
#include "electrograms/AutoMarkSW.h"
#include "electrograms/AutoMarking.h"
#include "electrograms/Detector.h"
#include "electrograms/MarkOps.h"
#include "mainwindow/Defaults.h"
#include "maps/SpreadMarks.h"
#include "recording/E00Reader.h"

namespace {

using namespace velmora;
using namespace velmora::tools;

constexpr int Frames = 60000;
constexpr int32_t Tolerance = 150;

class NoProgress : public Progress {
 public:
  void Begin(const std::string&, int) override {}
  void Step(const std::string&) override {}
};

struct Activation {
  int32_t Electrode;
  int32_t Time;
};

std::vector<Activation> TrueActivations() {
  std::vector<Activation> truth;
  for (int w = 0; w < DemoWaves; ++w) {
    for (int y = 1; y <= DemoRows; ++y) {
      for (int x = 1; x <= DemoCols; ++x) {
        const double t = DemoActivationTime(w, x, y);
        if (t < Frames)
          truth.push_back(
              {DemoFirstElectrode + (y - 1) * DemoCols + (x - 1), static_cast<int32_t>(std::lround(t))});
      }
    }
  }
  return truth;
}

void Load(RecordingStore& store, const DemoOptions& options) {
  const std::vector<uint8_t> bytes = E00Bytes(DemoRecording(Frames, options));
  ReadHeader(bytes, "check.E00", store);
  ReadDataBlockFromElectrogramFile(bytes, "check.E00", store);
  store.SmoothElectrograms = true;
  store.SamplingF = 1000;
  store.SamplingFNot1000 = false;
  NoProgress progress;
  LoadAllElectrograms(store, progress);
}

struct Score {
  double Sensitivity = 0;
  double PPV = 0;
  double MedianError = 0;
  double P90AbsError = 0;
  int Marks = 0;    // on the grid's electrodes
  int OffGrid = 0;  // on electrodes that record only noise
};

bool OnGrid(int32_t e) {
  return e >= DemoFirstElectrode && e < DemoFirstElectrode + DemoCols * DemoRows;
}

// Each activation takes the nearest unmatched mark of its electrode within the tolerance. The
// predictive value is that of the marks on the grid's electrodes; the others are counted apart.
Score ScoreMarks(const MarkTable& marks, const std::vector<Activation>& truth) {
  std::vector<bool> used(static_cast<std::size_t>(marks.NrMarks) + 1, false);
  std::vector<double> errors;
  int live = 0;
  int offGrid = 0;
  for (int k = 1; k <= marks.NrMarks; ++k) {
    if (marks[k].Time == NoValue) continue;
    ++(OnGrid(marks[k].EleNr) ? live : offGrid);
  }
  for (const Activation& a : truth) {
    int best = 0;
    for (int k = 1; k <= marks.NrMarks; ++k) {
      const MarkRecord& m = marks[k];
      if (used[static_cast<std::size_t>(k)] || m.EleNr != a.Electrode ||
          std::abs(m.Time - a.Time) > Tolerance)
        continue;
      if (best == 0 || std::abs(m.Time - a.Time) < std::abs(marks[best].Time - a.Time)) best = k;
    }
    if (best == 0) continue;
    used[static_cast<std::size_t>(best)] = true;
    errors.push_back(marks[best].Time - a.Time);
  }
  Score s;
  s.Marks = live;
  s.OffGrid = offGrid;
  s.Sensitivity = truth.empty() ? 0 : static_cast<double>(errors.size()) / truth.size();
  s.PPV = live == 0 ? 0 : static_cast<double>(errors.size()) / live;
  if (!errors.empty()) {
    std::vector<double> sorted = errors;
    std::sort(sorted.begin(), sorted.end());
    s.MedianError = sorted[sorted.size() / 2];
    std::vector<double> absolute;
    for (double e : errors)
      absolute.push_back(std::abs(e));
    std::sort(absolute.begin(), absolute.end());
    s.P90AbsError = absolute[std::min(absolute.size() - 1, static_cast<std::size_t>(0.9 * absolute.size()))];
  }
  return s;
}

ElectrodeMatrix DemoMatrix() {
  ElectrodeMatrix m;
  m.NrMatrixCols = DemoCols;
  m.NrMatrixRows = DemoRows;
  for (int y = 1; y <= DemoRows; ++y) {
    for (int x = 1; x <= DemoCols; ++x) {
      const auto e = static_cast<std::size_t>(DemoFirstElectrode + (y - 1) * DemoCols + (x - 1));
      m.MatrixCol[e] = x;
      m.MatrixRow[e] = y;
      m.Grid(x, y) = static_cast<int32_t>(e);
    }
  }
  return m;
}

// A Shift-click within +-100 ms of every activation, the clicks the same for every recording.
Score ShiftClicks(const RecordingStore& store, const DetectorSettings& settings,
                  const std::vector<Activation>& truth) {
  auto marks = std::make_unique<MarkTable>();
  std::mt19937 random(7);
  std::uniform_int_distribution<int32_t> offset(-100, 100);
  const Detection detection{store, settings, MarkType::SlowWave, {}};
  const int32_t h = settings.SearchWidth[1] / 2;
  for (const Activation& a : truth) {
    const int32_t click = a.Time + offset(random);
    const int32_t found = Detect(detection, *marks, a.Electrode, click - h, click + h);
    if (found != NoValue) AddMarkRecord(*marks, a.Electrode, found, 1);
  }
  return ScoreMarks(*marks, truth);
}

// W over electrode 17 at each wave's true time there.
Score Spread(const RecordingStore& store, const DetectorSettings& settings,
             const std::vector<Activation>& truth) {
  auto marks = std::make_unique<MarkTable>();
  const ElectrodeMatrix matrix = DemoMatrix();
  const Detection detection{store, settings, MarkType::SlowWave, {}};
  for (const Activation& a : truth) {
    if (a.Electrode != DemoFirstElectrode) continue;
    SpreadMarks(matrix, a.Electrode, a.Time,
                [&](int32_t e, int32_t t) { return MarkNear(*marks, detection, e, t, MarkType::SlowWave); });
  }
  return ScoreMarks(*marks, truth);
}

// The pass takes its level from the first winTime rows: from a 4 s window that holds no activation
// of most electrodes the level is that of the noise, and a slow return to the base line is marked
// every 1001 rows; over the whole minute the level follows the waves.
Score AutomaticSW(const RecordingStore& store, const std::vector<Activation>& truth, int32_t winTime) {
  auto marks = std::make_unique<MarkTable>();
  AutoMarkAllSW(*marks, {store, 0, winTime, MarkType::SlowWave}, {});
  return ScoreMarks(*marks, truth);
}

void Print(const char* shape, double noise, const char* method, const Score& s) {
  std::printf("| %-9s | %5.0f | %-25s | %5d | %5d | %5.1f %% | %5.1f %% | %6.0f | %6.0f |\n", shape, noise,
              method, s.Marks, s.OffGrid, 100 * s.Sensitivity, 100 * s.PPV, s.MedianError, s.P90AbsError);
}

}  // namespace

int main() {
  // The program's own start-up settings and store.
  auto ws = std::make_unique<Workspace>();
  SetDefaults(*ws);
  RecordingStore* const store = &ws->Store;
  const std::vector<Activation> truth = TrueActivations();
  std::printf("%zu activations on %d electrodes; a mark within %d ms of an activation matches it.\n\n",
              truth.size(), DemoCols * DemoRows, Tolerance);
  std::printf(
      "| shape     | noise | method                    | marks | off grid | sensitivity | PPV | median err | "
      "p90 "
      "|err| |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|\n");
  for (const DemoShape shape : {DemoShape::SlowWave, DemoShape::Biphasic}) {
    const char* name = shape == DemoShape::SlowWave ? "slow wave" : "biphasic";
    for (const double noise : {15.0, 60.0, 150.0}) {
      Load(*store, {noise, shape});
      DetectorSettings settings = ws->Detector;
      Print(name, noise, "Automatic SW, window 4 s", AutomaticSW(*store, truth, 4000));
      Print(name, noise, "Automatic SW, window 60 s", AutomaticSW(*store, truth, Frames));
      Print(name, noise, "Shift-click", ShiftClicks(*store, settings, truth));
      Print(name, noise, "W, search width 300", Spread(*store, settings, truth));
      settings.SearchWidth[1] = 1200;
      Print(name, noise, "W, search width 1200", Spread(*store, settings, truth));
    }
  }
  return 0;
}
