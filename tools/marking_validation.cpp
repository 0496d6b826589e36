// Measures "Automatic SW marking" with both detectors on synthetic recordings whose activation
// times are known (MarkingRecording.h), loaded as the program loads an E00 recording (with its
// 20-sample smoothing) at the rate of each condition. For each condition and method it prints the
// sensitivity (activations with a mark of their electrode within 150 ms), the positive predictive
// value (of the marks on live electrodes), the median absolute timing error of the matched marks,
// the marks on dead electrodes, and how the waves come out of the wave grouping: whole (one
// computed wave holds at least 90 % of the cycle's matched marks and nothing of another cycle),
// merged (that wave also holds marks of another cycle) or split (no wave holds 90 %).
//
// The true times are those the loaded trace shows: the smoothing's mean of the 20 samples after
// each one shows every event 10.5 samples early, which no detector can know.
//
//   marking_validation          the conditions of the README table
//   marking_validation --all    every combination of the conditions

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "MarkingRecording.h"
#include "electrograms/AdaptivePass.h"
#include "electrograms/AutoMarkSW.h"
#include "electrograms/AutoMarking.h"
#include "mainwindow/Defaults.h"
#include "mainwindow/Workspace.h"
#include "maps/RhythmWaves.h"
#include "maps/SpreadMarks.h"
#include "maps/Waves.h"
#include "recording/E00Reader.h"
#include "recording/MatrixFile.h"

namespace {

using namespace velmora;
using namespace velmora::tools;

constexpr double Tolerance = 150;  // ms
constexpr double WholeShare = 0.9;

class NoProgress : public Progress {
 public:
  void Begin(const std::string&, int) override {}
  void Step(const std::string&) override {}
};

// The recording loaded as an E00 file is, then given its rate as "Sampling Frequency" gives it.
void Load(RecordingStore& store, const MarkingRecording& made, int32_t rate) {
  const std::vector<uint8_t> bytes = E00Bytes(made.Recording);
  ReadHeader(bytes, "validation.E00", store);
  ReadDataBlockFromElectrogramFile(bytes, "validation.E00", store);
  NoProgress progress;
  LoadAllElectrograms(store, progress);
  store.SamplingF = rate;
  store.SigLength = Round(static_cast<double>(store.SigLength) * 1000 / rate);
  store.SamplingFNot1000 = rate != 1000;
}

// Where the loaded trace shows an activation: sample k lies on row k + 1, and the smoothing shows
// it 10.5 samples early.
double ShownTime(double ms, int32_t rate, bool smoothed) {
  return ms + (1.0 - (smoothed ? 10.5 : 0.0)) * 1000 / rate;
}

struct Score {
  double Sensitivity = 0;
  double PPV = 0;
  double MedianAbsError = 0;
  int DeadMarks = 0;
};

// Each activation takes the nearest unmatched mark of its electrode within the tolerance. The
// cycle each mark matched (-1: none), by mark number.
Score ScoreMarks(const MarkTable& marks, const std::vector<TrueActivation>& truth,
                 const std::vector<int32_t>& dead, std::vector<int>& cycleOfMark) {
  cycleOfMark.assign(static_cast<std::size_t>(marks.NrMarks) + 1, -1);
  std::map<int32_t, std::vector<int>> byElectrode;
  int live = 0;
  Score s;
  for (int k = 1; k <= marks.NrMarks; ++k) {
    if (marks[k].Time == NoValue) continue;
    if (std::binary_search(dead.begin(), dead.end(), marks[k].EleNr)) {
      ++s.DeadMarks;
      continue;
    }
    ++live;
    byElectrode[marks[k].EleNr].push_back(k);
  }
  std::vector<double> errors;
  for (const TrueActivation& a : truth) {
    int best = 0;
    for (const int k : byElectrode[a.Electrode]) {
      if (cycleOfMark[static_cast<std::size_t>(k)] >= 0) continue;
      const double error = std::abs(marks[k].Time - a.TimeMs);
      if (error <= Tolerance && (best == 0 || error < std::abs(marks[best].Time - a.TimeMs))) best = k;
    }
    if (best == 0) continue;
    cycleOfMark[static_cast<std::size_t>(best)] = a.Cycle;
    errors.push_back(std::abs(marks[best].Time - a.TimeMs));
  }
  s.Sensitivity = truth.empty() ? 0 : static_cast<double>(errors.size()) / static_cast<double>(truth.size());
  s.PPV = live == 0 ? 0 : static_cast<double>(errors.size()) / live;
  if (!errors.empty()) {
    std::nth_element(errors.begin(), errors.begin() + static_cast<std::ptrdiff_t>(errors.size() / 2),
                     errors.end());
    s.MedianAbsError = errors[errors.size() / 2];
  }
  return s;
}

struct WaveScore {
  int Whole = 0;
  int Split = 0;
  int Merged = 0;
};

// A wave grouping: fills the tables from the marks and gives the number of waves it built.
struct Grouping {
  const char* Name;
  std::function<int32_t(WaveTables&, const ElectrodeMatrix&, const MarkTable&)> Run;
};

// The groupings whose waves the table shows.
std::vector<Grouping> Groupings() {
  return {
      {"specified, 500 ms",
       [](WaveTables& tables, const ElectrodeMatrix& matrix, const MarkTable& marks) {
         return CalculateWaves(tables, matrix, marks, MarkType::SlowWave, 0, 500, {});
       }},
      {"automatic difference", [](WaveTables& tables, const ElectrodeMatrix& matrix, const MarkTable& marks) {
         return CalculateRhythmWaves(tables, matrix, marks, MarkType::SlowWave, 0, {}).NrWaves;
       }}};
}

// How the cycles come out of the computed waves: each computed wave's times are looked up among
// the marks that matched a cycle.
WaveScore ScoreWaves(const Grouping& grouping, const ElectrodeMatrix& matrix, const MarkTable& marks,
                     const std::vector<int>& cycleOfMark, int cycles) {
  auto tables = std::make_unique<WaveTables>();
  const int32_t waves = grouping.Run(*tables, matrix, marks);
  std::map<std::pair<int32_t, int32_t>, int> cycleAt;  // (electrode, time) -> cycle
  std::vector<int> matched(static_cast<std::size_t>(cycles), 0);
  for (int k = 1; k <= marks.NrMarks; ++k) {
    const int cycle = cycleOfMark[static_cast<std::size_t>(k)];
    if (cycle < 0 || cycle >= cycles) continue;
    cycleAt[{marks[k].EleNr, marks[k].Time}] = cycle;
    ++matched[static_cast<std::size_t>(cycle)];
  }
  // count[n][cycle]: marks of the cycle in computed wave n; the last column counts the others.
  std::vector<std::vector<int>> count(static_cast<std::size_t>(waves) + 1,
                                      std::vector<int>(static_cast<std::size_t>(cycles) + 1, 0));
  for (int n = 1; n <= waves; ++n) {
    for (int e = 1; e <= MaxChannels; ++e) {
      const int32_t t = tables->WaveTime(e, n);
      if (t == NoValue) continue;
      const auto it = cycleAt.find({e, t});
      ++count[static_cast<std::size_t>(n)]
             [it == cycleAt.end() ? static_cast<std::size_t>(cycles) : static_cast<std::size_t>(it->second)];
    }
  }
  WaveScore score;
  for (int c = 0; c < cycles; ++c) {
    const int total = matched[static_cast<std::size_t>(c)];
    if (total == 0) continue;
    int holder = 0;
    for (int n = 1; n <= waves; ++n) {
      if (count[static_cast<std::size_t>(n)][static_cast<std::size_t>(c)] >= WholeShare * total) holder = n;
    }
    if (holder == 0) {
      ++score.Split;
      continue;
    }
    bool others = false;
    for (int o = 0; o < cycles; ++o) {
      if (o != c && count[static_cast<std::size_t>(holder)][static_cast<std::size_t>(o)] > 0) others = true;
    }
    ++(others ? score.Merged : score.Whole);
  }
  return score;
}

// A Shift-click 0 to 100 ms beside every activation of a live electrode (the same clicks for
// every recording), searching the slow-wave search width around it: the share of activations a
// find lies within 50 ms of, and the share of the finds that do.
std::pair<double, double> ShiftClicks(const RecordingStore& store, const DetectorSettings& settings,
                                      const std::vector<TrueActivation>& truth) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int32_t> offset(-100, 100);
  NoiseLevels levels;
  const Detection detection{store, settings, MarkType::SlowWave, {}, &levels};
  const int32_t h = settings.SearchWidth[1] / 2;
  const auto empty = std::make_unique<MarkTable>();
  int found = 0;
  int near = 0;
  for (const TrueActivation& a : truth) {
    const auto click = static_cast<int32_t>(std::lround(a.TimeMs)) + offset(random);
    const int32_t t = Detect(detection, *empty, a.Electrode, click - h, click + h);
    if (t == NoValue) continue;
    ++found;
    if (std::abs(t - a.TimeMs) <= 50) ++near;
  }
  return {truth.empty() ? 0.0 : static_cast<double>(near) / static_cast<double>(truth.size()),
          found == 0 ? 0.0 : static_cast<double>(near) / found};
}

// W at each wave's activation of the first live electrode of the grid: the share of the wave's
// activations that get a mark of their electrode within the tolerance.
double Spreads(const RecordingStore& store, const DetectorSettings& settings, const ElectrodeMatrix& matrix,
               const std::vector<TrueActivation>& truth, const std::vector<int32_t>& dead) {
  auto marks = std::make_unique<MarkTable>();
  NoiseLevels levels;
  const Detection detection{store, settings, MarkType::SlowWave, {}, &levels, matrix.EleDistance};
  int32_t seed = MarkingFirstElectrode;
  while (std::binary_search(dead.begin(), dead.end(), seed))
    ++seed;
  std::vector<TrueActivation> reached;
  for (const TrueActivation& a : truth) {
    if (a.Electrode != seed) continue;
    SpreadMarks(matrix, seed, static_cast<int32_t>(std::lround(a.TimeMs)),
                [&](int32_t e, int32_t t) { return MarkNear(*marks, detection, e, t, MarkType::SlowWave); });
    for (const TrueActivation& b : truth) {
      if (b.Cycle == a.Cycle) reached.push_back(b);
    }
  }
  std::vector<int> cycleOfMark;
  return ScoreMarks(*marks, reached, dead, cycleOfMark).Sensitivity;
}

std::string ConditionText(const MarkingConditions& c) {
  char text[160];
  std::snprintf(text, sizeof text, "| %4d | %2.0f | %3.1f | %2.0f | %-9s |", c.Rate, c.SnrDb, c.WanderMv,
                c.SpeedMmPerS, c.Pattern == Propagation::Plane ? "plane" : "pacemaker");
  return text;
}

void Measure(Workspace& ws, const MarkingConditions& conditions) {
  const MarkingRecording made = MakeMarkingRecording(conditions);
  RecordingStore& store = ws.Store;
  Load(store, made, conditions.Rate);
  ElectrodeMatrix matrix;
  ParseNewMatrix(made.MatrixText, "validation.txt", matrix);
  std::vector<TrueActivation> truth = made.Activations;
  for (TrueActivation& a : truth)
    a.TimeMs = ShownTime(a.TimeMs, conditions.Rate, store.SmoothElectrograms);
  const int cycles = static_cast<int>(std::ceil(conditions.LengthS / conditions.CycleS)) + 1;
  const std::vector<Grouping> groupings = Groupings();

  for (const bool adaptive : {false, true}) {
    auto marks = std::make_unique<MarkTable>();
    if (adaptive)
      AutoMarkAllSWAdaptive(*marks, {store, ws.Detector.Adaptive, MarkType::SlowWave}, {});
    else
      AutoMarkAllSW(*marks, {store, 0, store.SigLength, MarkType::SlowWave}, {});
    std::vector<int> cycleOfMark;
    const Score s = ScoreMarks(*marks, truth, made.DeadElectrodes, cycleOfMark);
    std::printf("%s %-9s | %5.2f | %5.2f | %5.0f | %4d |", ConditionText(conditions).c_str(),
                adaptive ? "adaptive" : "specified", s.Sensitivity, s.PPV, s.MedianAbsError, s.DeadMarks);
    DetectorSettings settings = ws.Detector;
    settings.Method = adaptive ? DetectorMethod::Adaptive : DetectorMethod::Specified;
    const auto [clickSensitivity, clickPPV] = ShiftClicks(store, settings, truth);
    std::printf(" %4.2f / %4.2f | %5.2f |", clickSensitivity, clickPPV,
                Spreads(store, settings, matrix, truth, made.DeadElectrodes));
    for (const Grouping& g : groupings) {
      const WaveScore w = ScoreWaves(g, matrix, *marks, cycleOfMark, cycles);
      std::printf(" %d / %d / %d |", w.Whole, w.Split, w.Merged);
    }
    std::printf("\n");
    std::fflush(stdout);
  }
}

std::vector<MarkingConditions> TableConditions() {
  std::vector<MarkingConditions> list;
  const MarkingConditions base;  // 1000 Hz, 10 dB, 0.2 mV, 5 mm/s, plane
  for (const double snr : {0.0, 10.0, 20.0}) {
    for (const double wander : {0.0, 0.2, 1.0}) {
      MarkingConditions c = base;
      c.SnrDb = snr;
      c.WanderMv = wander;
      list.push_back(c);
    }
  }
  for (const double speed : {2.0, 10.0}) {
    MarkingConditions c = base;
    c.SpeedMmPerS = speed;
    list.push_back(c);
  }
  for (const double snr : {0.0, 10.0, 20.0}) {
    MarkingConditions c = base;
    c.Rate = 250;
    c.SnrDb = snr;
    c.WanderMv = 1.0;
    list.push_back(c);
  }
  for (const double speed : {2.0, 5.0, 10.0}) {
    MarkingConditions c = base;
    c.Pattern = Propagation::Pacemaker;
    c.SpeedMmPerS = speed;
    list.push_back(c);
  }
  return list;
}

std::vector<MarkingConditions> AllConditions() {
  std::vector<MarkingConditions> list;
  for (const int32_t rate : {250, 1000})
    for (const double snr : {0.0, 10.0, 20.0})
      for (const double wander : {0.0, 0.2, 1.0})
        for (const double speed : {2.0, 5.0, 10.0})
          for (const Propagation p : {Propagation::Plane, Propagation::Pacemaker}) {
            MarkingConditions c;
            c.Rate = rate;
            c.SnrDb = snr;
            c.WanderMv = wander;
            c.SpeedMmPerS = speed;
            c.Pattern = p;
            list.push_back(c);
          }
  return list;
}

}  // namespace

int main(int argc, char** argv) {
  const bool all = argc > 1 && std::string(argv[1]) == "--all";
  auto ws = std::make_unique<Workspace>();
  SetDefaults(*ws);
  const MarkingConditions base;
  std::printf(
      "%d x %d electrodes %.0f mm apart, %.0f %% of them dead; a slow wave every %.0f s for %.0f s; "
      "a mark within %.0f ms of an activation matches it.\n\n",
      base.Cols, base.Rows, base.SpacingMm, 100 * base.DeadShare, base.CycleS, base.LengthS, Tolerance);
  std::printf(
      "| Hz | SNR dB | wander mV | mm/s | pattern | method | sensitivity | PPV | median abs error ms | "
      "marks on dead | Shift-click sensitivity / PPV | W sensitivity |");
  for (const Grouping& g : Groupings())
    std::printf(" waves whole / split / merged (%s) |", g.Name);
  std::printf("\n|---|---|---|---|---|---|---|---|---|---|---|---|");
  for (std::size_t g = 0; g < Groupings().size(); ++g)
    std::printf("---|");
  std::printf("\n");
  for (const MarkingConditions& c : all ? AllConditions() : TableConditions())
    Measure(*ws, c);
  return 0;
}
