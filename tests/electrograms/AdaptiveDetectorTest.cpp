#include "electrograms/AdaptiveDetector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "electrograms/AdaptivePass.h"
#include "electrograms/AutoMarkSW.h"
#include "electrograms/Detector.h"
#include "recording/SampleTime.h"
#include "support/SignalStore.h"

namespace velmora {
namespace {

constexpr double UnitsPerMv = 747;

// The detector's start-up settings.
AdaptiveDetectorSettings Adaptive() {
  return {.SlopeSpan = 40, .WanderSpan = 600, .Threshold = 5, .Refractory = 0, .SlowestSpeed = 1};
}

// A biphasic slow wave of peak-to-peak about `mv` whose steepest fall lies at 0: tanh with time
// constant tau (ms) under a 150 ms wide bell.
double SlowWave(double ms, double mv, double tau = 30) {
  if (std::abs(ms) > 600) return 0;
  return -0.5 / 0.76 * mv * UnitsPerMv * std::tanh(ms / tau) * std::exp(-(ms / 150) * (ms / 150));
}

// Gaussian noise that is the same on every run.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed) {}
  double Next() {
    double sum = 0;
    for (int i = 0; i < 12; ++i) {
      state_ = state_ * 1664525u + 1013904223u;
      sum += static_cast<double>(state_ >> 8) / (1 << 24);
    }
    return sum - 6;
  }

 private:
  uint32_t state_;
};

// The shared store holding `seconds` of a recording at `rate` on electrodes 17..`last`, each
// electrode's samples given by signal(electrode, ms of the row).
RecordingStore& StoreOf(int32_t rate, double seconds, int32_t last,
                        const std::function<double(int32_t, double)>& signal) {
  const auto rows = static_cast<int32_t>(std::lround(seconds * rate));
  RecordingStore& store = testing::ZeroSignalStore(rows, last);
  store.SamplingF = rate;
  store.SamplingFNot1000 = rate != 1000;
  store.SigLength = static_cast<int32_t>(std::lround(seconds * 1000));
  ++store.ElgGeneration;
  for (int32_t e = 17; e <= last; ++e) {
    for (int32_t r = 1; r <= rows; ++r)
      store.Elg(r, e) = static_cast<int32_t>(std::lround(signal(e, TimeOfRowPosition(store, r))));
  }
  return store;
}

std::vector<int32_t> TimesOn(const MarkTable& marks, int32_t e) {
  std::vector<int32_t> times;
  for (int k = 1; k <= marks.NrMarks; ++k) {
    if (marks[k].EleNr == e) times.push_back(marks[k].Time);
  }
  return times;
}

std::unique_ptr<MarkTable> Pass(const RecordingStore& store,
                                const AdaptiveDetectorSettings& settings = Adaptive()) {
  auto marks = std::make_unique<MarkTable>();
  AutoMarkAllSWAdaptive(*marks, {store, settings, MarkType::SlowWave}, {});
  return marks;
}

// Slow waves every 20 s from 3 s on, 0.3 mV at 10 dB, on a base line that wanders by up to the
// given amplitude: every wave is marked once, within 20 ms of its steepest point, at either rate.
struct WanderCase {
  const char* Name;
  int32_t Rate;
  double WanderMv;
};

void PrintTo(const WanderCase& c, std::ostream* os) {
  *os << c.Name;
}

class AdaptiveWander : public ::testing::TestWithParam<WanderCase> {};

TEST_P(AdaptiveWander, MarksEveryWaveOnceNearItsSteepestPoint) {
  const WanderCase& c = GetParam();
  const double noiseMv = 0.3 / (2 * std::sqrt(2.0)) / std::pow(10, 10.0 / 20);
  Noise noise(3);
  const std::vector<double> waves = {3000, 23000, 43000};
  RecordingStore& store = StoreOf(c.Rate, 60, 17, [&](int32_t, double ms) {
    double v = noiseMv * UnitsPerMv * noise.Next();
    v += c.WanderMv * UnitsPerMv *
         (0.7 * std::sin(2 * std::numbers::pi * ms / 20000 + 1) +
          0.3 * std::sin(2 * std::numbers::pi * ms / 5000));
    for (const double at : waves)
      v += SlowWave(ms - at, 0.3);
    return v;
  });
  const std::vector<int32_t> times = TimesOn(*Pass(store), 17);
  ASSERT_EQ(times.size(), waves.size());
  for (std::size_t i = 0; i < waves.size(); ++i)
    EXPECT_NEAR(times[i], waves[i], 20) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdaptiveWander,
    ::testing::Values(WanderCase{"Flat1000Hz", 1000, 0}, WanderCase{"Small1000Hz", 1000, 0.2},
                      WanderCase{"Large1000Hz", 1000, 1.0}, WanderCase{"Flat250Hz", 250, 0},
                      WanderCase{"Small250Hz", 250, 0.2}, WanderCase{"Large250Hz", 250, 1.0}),
    [](const auto& info) { return std::string(info.param.Name); });

// Electrodes that carry no slow waves get no marks, whatever else they record, while the live
// electrode beside them is marked.
TEST(AdaptiveDetector, LeavesElectrodesWithoutActivityUnmarked) {
  struct Silent {
    const char* Name;
    std::function<double(double ms, Noise&)> Signal;
  };
  const Silent silent[] = {
      {"noise", [](double, Noise& n) { return 40 * n.Next(); }},
      {"flat", [](double, Noise&) { return 0.0; }},
      {"last bit", [](double ms, Noise&) { return std::fmod(ms, 7) < 1 ? 1.0 : 0.0; }},
      {"hum and wander",
       [](double ms, Noise& n) {
         return 15 * std::sin(2 * std::numbers::pi * ms / 20) +
                500 * std::sin(2 * std::numbers::pi * ms / 9000) + 5 * n.Next();
       }},
      {"one artefact", [](double ms, Noise& n) { return (ms > 30000 ? -600.0 : 0.0) + 10 * n.Next(); }},
  };
  for (const int32_t rate : {250, 1000}) {
    SCOPED_TRACE(rate);
    const int32_t last = 17 + static_cast<int32_t>(std::size(silent));
    Noise noise(9);
    RecordingStore& store = StoreOf(rate, 60, last, [&](int32_t e, double ms) {
      if (e == last) return SlowWave(ms - 10000, 0.5) + SlowWave(ms - 30000, 0.5) + 10 * noise.Next();
      return silent[e - 17].Signal(ms, noise);
    });
    const auto marks = Pass(store);
    for (int32_t e = 17; e < last; ++e)
      EXPECT_TRUE(TimesOn(*marks, e).empty()) << silent[e - 17].Name;
    EXPECT_EQ(TimesOn(*marks, last).size(), 2u);
  }
}

// The mark lies where the trace falls fastest, for steep and gentle downstrokes, between the rows
// of a slow rate too.
TEST(AdaptiveDetector, MarksTheSteepestPointOfADownstroke) {
  struct TimingCase {
    int32_t Rate;
    double Tau;  // ms
    double At;   // ms of the steepest point
  };
  const TimingCase cases[] = {{1000, 10, 10000}, {1000, 30, 10000}, {1000, 60, 10000.4}, {250, 10, 10000},
                              {250, 30, 10002},  {250, 60, 10001},  {500, 30, 10003}};
  for (const TimingCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Rate) + " Hz, tau " + std::to_string(c.Tau) + " at " +
                 std::to_string(c.At));
    RecordingStore& store = StoreOf(c.Rate, 40, 17, [&](int32_t, double ms) {
      return SlowWave(ms - c.At, 1, c.Tau) + SlowWave(ms - c.At - 20000, 1, c.Tau);
    });
    const std::vector<int32_t> times = TimesOn(*Pass(store), 17);
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(times[0], c.At, 1000.0 / c.Rate / 2 + 1);
    EXPECT_NEAR(times[1], c.At + 20000, 1000.0 / c.Rate / 2 + 1);
  }
}

// The noise level comes from the whole recording: a Shift-click finds what the pass marks wherever
// the click's window lies, and a level computed once serves every later click.
TEST(AdaptiveDetector, AClickFindsWhatThePassMarksWhateverTheWindow) {
  Noise noise(5);
  RecordingStore& store = StoreOf(1000, 60, 18, [&](int32_t e, double ms) {
    const double a = e == 17 ? 0.2 : 0.8;
    return SlowWave(ms - 5000, a) + SlowWave(ms - 25000, a) + SlowWave(ms - 45000, a) + 8 * noise.Next();
  });
  const auto marks = Pass(store);
  DetectorSettings settings;
  settings.Method = DetectorMethod::Adaptive;
  settings.Adaptive = Adaptive();
  NoiseLevels levels;
  const Detection detection{store, settings, MarkType::SlowWave, {}, &levels};
  for (const int32_t e : {17, 18}) {
    const std::vector<int32_t> passed = TimesOn(*marks, e);
    ASSERT_EQ(passed.size(), 3u) << e;
    for (const int32_t time : passed) {
      for (const int32_t offset : {-140, -60, 0, 90, 140}) {
        const auto empty = std::make_unique<MarkTable>();
        EXPECT_EQ(Detect(detection, *empty, e, time + offset - 150, time + offset + 150), time)
            << e << " " << offset;
      }
    }
    EXPECT_EQ(levels.Of(store, e, SpansOf(store, settings.Adaptive)),
              NoiseLevel(store, e, SpansOf(store, settings.Adaptive)));
  }
  // Far from a downstroke nothing reaches the level.
  const auto empty = std::make_unique<MarkTable>();
  EXPECT_EQ(Detect(detection, *empty, 18, 14000, 14300), NoValue);
}

// The refractory period follows the electrode's own rhythm: waves 6 s apart are all marked, and
// a set period keeps only the deepest of those closer than it.
TEST(AdaptiveDetector, TheRefractoryPeriodFollowsTheRhythmOrTheSetting) {
  struct RhythmCase {
    int32_t Refractory;  // ms, 0: from the rhythm
    std::vector<double> Expected;
  };
  const std::vector<double> waves = {2000, 8000, 14000, 20000, 26000};
  const RhythmCase cases[] = {{0, waves}, {4000, waves}, {7000, {2000, 14000, 26000}}};
  for (const RhythmCase& c : cases) {
    SCOPED_TRACE(c.Refractory);
    Noise noise(11);
    RecordingStore& store = StoreOf(1000, 30, 17, [&](int32_t, double ms) {
      double v = 5 * noise.Next();
      for (std::size_t i = 0; i < waves.size(); ++i)
        v += SlowWave(ms - waves[i], i % 2 == 0 ? 0.6 : 0.4);
      return v;
    });
    AdaptiveDetectorSettings settings = Adaptive();
    settings.Refractory = c.Refractory;
    const std::vector<int32_t> times = TimesOn(*Pass(store, settings), 17);
    ASSERT_EQ(times.size(), c.Expected.size());
    for (std::size_t i = 0; i < times.size(); ++i)
      EXPECT_NEAR(times[i], c.Expected[i], 10) << i;
  }
}

// Of downstrokes closer than the refractory period only the deepest stays; one much shallower than
// the electrode's typical downstroke is noise; fewer than two leave the electrode unmarked.
TEST(AdaptiveDetector, SelectsTheDeepestDownstrokeOfEachCycle) {
  struct SelectCase {
    const char* Name;
    std::vector<SlopeEvent> Found;
    EventRules Rules;
    std::vector<SlopeEvent> Expected;
  };
  const SelectCase cases[] = {
      {"one a cycle",
       {{1000, -50}, {21000, -60}, {41000, -55}},
       {40, 0},
       {{1000, -50}, {21000, -60}, {41000, -55}}},
      {"a shallower one between",
       {{1000, -50}, {9000, -30}, {21000, -60}, {41000, -55}},
       {40, 12000},
       {{1000, -50}, {21000, -60}, {41000, -55}}},
      {"noise far below the typical",
       {{1000, -50}, {11000, -12}, {21000, -60}, {31000, -11}, {41000, -55}},
       {40, 0},
       {{1000, -50}, {21000, -60}, {41000, -55}}},
      {"a split run is one", {{1000, -50}, {1030, -52}, {21000, -60}}, {160, 0}, {{1030, -52}, {21000, -60}}},
      {"only one", {{1000, -50}}, {40, 0}, {}},
      {"two merged into one", {{1000, -50}, {1100, -52}}, {160, 0}, {}},
  };
  for (const SelectCase& c : cases)
    EXPECT_EQ(SelectEvents(c.Found, c.Rules), c.Expected) << c.Name;
}

// A recording too short for a slope has nothing to mark, and no search reads past its rows.
TEST(AdaptiveDetector, ARecordingShorterThanTheSlopeSpansIsNotMarked) {
  for (const double seconds : {0.0, 0.001, 0.05, 0.081, 0.2}) {
    SCOPED_TRACE(seconds);
    RecordingStore& store = StoreOf(
        1000, seconds, 20, [](int32_t, double ms) { return SlowWave(ms - 60, 1) + SlowWave(ms - 140, 1); });
    EXPECT_EQ(Pass(store)->NrMarks, 0);
    const SlopeSpans spans = SpansOf(store, Adaptive());
    EXPECT_EQ(FindSteepest(store, 17, -100, 400, Adaptive(), NoiseLevel(store, 17, spans)), -1);
  }
}

// W looks as far from a neighbour's time as the slowest propagation allows over the grid spacing.
TEST(AdaptiveDetector, TheSpreadWindowFollowsTheSpacingAndTheSlowestSpeed) {
  const struct {
    int32_t Speed;
    double Spacing;
    int32_t HalfWidth;
  } cases[] = {{1, 4, 4000}, {2, 4, 2000}, {1, 2.5, 2500}, {1, 0, 4000}, {0, 4, 4000}, {3, 4, 1333}};
  for (const auto& c : cases) {
    AdaptiveDetectorSettings settings = Adaptive();
    settings.SlowestSpeed = c.Speed;
    EXPECT_EQ(SpreadHalfWidth(settings, c.Spacing), c.HalfWidth) << c.Speed << " " << c.Spacing;
  }
}

}  // namespace
}  // namespace velmora
