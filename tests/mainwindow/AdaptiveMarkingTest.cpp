// The adaptive detector through the program's commands: "Automatic SW marking" whatever window is
// shown, and W spreading over the grid as far as the propagation allows, at 250, 1000 and 2000 Hz.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "MarkingRecording.h"
#include "electrograms/AutoMarking.h"
#include "electrograms/ElgLayout.h"
#include "maps/SpreadMarks.h"
#include "support/MainFixture.h"
#include "support/SignalStore.h"

namespace velmora {
namespace {

using MarksByElectrode = std::map<int32_t, std::vector<int32_t>>;

struct RateCase {
  const char* Name;
  int32_t Rate;
};

void PrintTo(const RateCase& c, std::ostream* os) {
  *os << c.Name;
}

// A 4 x 4 grid, 4 mm apart, two electrodes dead, a slow wave every 8 s for 24 s crossing it at
// 2 mm/s (2 s from one column to the next), opened with its matrix at the case's rate and marked
// with the adaptive detector.
class AdaptiveMarking : public testing::MainFixture, public ::testing::WithParamInterface<RateCase> {
 protected:
  void SetUp() override {
    Start();
    tools::MarkingConditions c;
    c.Rate = GetParam().Rate;
    c.Cols = 4;
    c.Rows = 4;
    c.LengthS = 24;
    c.CycleS = 8;
    c.SnrDb = 10;
    c.WanderMv = 0.2;
    c.SpeedMmPerS = 2;
    c.DeadShare = 0.125;
    made = tools::MakeMarkingRecording(c);
    dialogs.Files = {testing::WriteTextFile(home, "grid.txt", made.MatrixText)};
    main.MenuClick(MenuId::ChangeNewMatrix);
    OpenE00(testing::WriteE00File(home, "gut.E00", made.Recording));
    ASSERT_TRUE(ws->Store.FileLoaded);
    if (c.Rate != 1000) {
      dialogs.Prompts = {std::to_string(c.Rate)};
      main.MenuClick(MenuId::SamplingFrequency);
    }
    ASSERT_EQ(ws->Store.SigLength, 24000);
    ws->Detector.Method = DetectorMethod::Adaptive;
    dialogs.Errors.clear();
  }

  // Where the loaded trace shows an activation: sample k lies on row k + 1, and the load's mean of
  // the 20 samples after each one shows it 10.5 samples early.
  double Shown(double ms) const { return ms - 9.5 * 1000 / GetParam().Rate; }
  bool Dead(int32_t e) const {
    return std::count(made.DeadElectrodes.begin(), made.DeadElectrodes.end(), e) > 0;
  }

  MarksByElectrode Marks() const {
    MarksByElectrode by;
    for (int k = 1; k <= ws->Marks.NrMarks; ++k) {
      const MarkRecord& m = ws->Marks[k];
      if (m.Type != NoValue) by[m.EleNr].push_back(m.Time);
    }
    return by;
  }

  // Each live electrode carries one mark within 25 ms of each of its activations of `cycles`
  // (all when empty), the dead ones none.
  void ExpectTheActivations(const MarksByElectrode& marks, int onlyCycle = -1) const {
    std::map<int32_t, std::vector<double>> expected;
    for (const tools::TrueActivation& a : made.Activations) {
      if (onlyCycle < 0 || a.Cycle == onlyCycle) expected[a.Electrode].push_back(Shown(a.TimeMs));
    }
    for (const int32_t e : made.DeadElectrodes)
      EXPECT_EQ(marks.count(e), 0u) << "dead electrode " << e;
    for (const auto& [e, times] : expected) {
      SCOPED_TRACE("electrode " + std::to_string(e));
      const auto it = marks.find(e);
      ASSERT_NE(it, marks.end());
      ASSERT_EQ(it->second.size(), times.size());
      std::vector<int32_t> sorted = it->second;
      std::sort(sorted.begin(), sorted.end());
      for (std::size_t i = 0; i < times.size(); ++i)
        EXPECT_NEAR(sorted[i], times[i], 25);
    }
  }

  tools::MarkingRecording made;
};

// The threshold comes from each electrode's whole recording: the marks are the same whichever
// part of it display A shows, and they are the activations.
TEST_P(AdaptiveMarking, AutomaticSWMarkingMarksTheSameWhateverTheWindowShown) {
  const std::pair<int32_t, int32_t> windows[] = {{0, 24000}, {0, 4000}, {9000, 3000}, {20000, 4000}};
  MarksByElectrode first;
  for (const auto& [beg, win] : windows) {
    SCOPED_TRACE("window " + std::to_string(beg) + " + " + std::to_string(win));
    ws->Display.A().BegTime = beg;
    ws->Display.A().WinTime = win;
    main.UpdateDisplay();
    ws->Marks.NrMarks = 0;
    main.MenuClick(MenuId::AutomaticSW);
    ASSERT_TRUE(dialogs.Errors.empty()) << dialogs.Errors.front();
    const MarksByElectrode marks = Marks();
    if (first.empty()) {
      first = marks;
      ExpectTheActivations(marks);
    }
    EXPECT_EQ(marks, first);
  }
}

// With "Avoid marking twice?" on, a second pass finds the marks of the first and adds nothing, and
// a mark deleted in between comes back alone; with it off, every find is added again.
TEST_P(AdaptiveMarking, ASecondPassAddsOnlyWhatIsMissingWhenDoubleMarksAreAvoided) {
  auto sorted = [](MarksByElectrode marks) {
    for (auto& [e, times] : marks)
      std::sort(times.begin(), times.end());
    return marks;
  };
  ASSERT_TRUE(ws->Detector.DoubleMarks);
  main.MenuClick(MenuId::AutomaticSW);
  const MarksByElectrode once = sorted(Marks());
  const int32_t count = ws->Marks.NrMarks;
  ASSERT_GT(count, 0);
  ws->Marks[1].Type = NoValue;
  ws->Marks[1].Time = NoValue;
  main.MenuClick(MenuId::AutomaticSW);
  EXPECT_EQ(ws->Marks.NrMarks, count + 1);
  EXPECT_EQ(sorted(Marks()), once);

  ws->Detector.DoubleMarks = false;
  main.MenuClick(MenuId::AutomaticSW);
  EXPECT_EQ(ws->Marks.NrMarks, 2 * count + 1);
}

// W over a live electrode at its first slow wave marks that wave on every live electrode of the
// grid, though neighbours see it 2 s apart.
TEST_P(AdaptiveMarking, WSpreadsAWaveOverTheGridAsFarAsThePropagationAllows) {
  const int32_t seed = 17;
  ASSERT_FALSE(Dead(seed));
  double at = 0;
  for (const tools::TrueActivation& a : made.Activations) {
    if (a.Electrode == seed && a.Cycle == 0) at = Shown(a.TimeMs);
  }
  ws->Display.A().BegTime = static_cast<int32_t>(at) - 1000;
  ws->Display.A().WinTime = 2000;
  main.UpdateDisplay();
  const ElgLayout& layout = ws->Display.A().Elg;
  const double rows = (at - ws->Display.A().BegTime) * GetParam().Rate / 1000;
  main.PaintMouseMove(DisplayId::A, layout.EleArea.Left + Round(rows * layout.PixPerSample + 40),
                      TraceBaseLine(layout, 1), 4000, 4000);
  ASSERT_EQ(ws->Display.A().CursorEle, seed);
  main.FormKeyPress('w');
  ASSERT_TRUE(dialogs.Errors.empty()) << dialogs.Errors.front();
  ExpectTheActivations(Marks(), 0);
}

// W reaches every live cell of the grid, the far corner too: a cell that two marked neighbours
// lead to keeps the mark the first one found and goes on spreading from it. (Were it left unmarked
// by its second try, a silent electrode below the seed would cut the corner off.)
TEST(AdaptiveSpread, WMarksEveryLiveCellOfTheGridOnce) {
  constexpr int Size = 4;
  constexpr int32_t Silent = 21;  // column 1, row 2
  RecordingStore& store = testing::ZeroSignalStore(30000, 16 + Size * Size);
  ++store.ElgGeneration;
  ElectrodeMatrix matrix;
  matrix.NrMatrixCols = Size;
  matrix.NrMatrixRows = Size;
  matrix.EleDistance = 4;
  std::map<int32_t, int32_t> expected;
  for (int i = 0; i < Size * Size; ++i) {
    const int32_t e = 17 + i;
    const int x = i % Size + 1;
    const int y = i / Size + 1;
    matrix.MatrixCol[static_cast<std::size_t>(e)] = x;
    matrix.MatrixRow[static_cast<std::size_t>(e)] = y;
    matrix.Grid(x, y) = e;
    // A wave 2 s from one column to the next and 0.5 s from one row to the next, and the next one
    // 14 s later.
    const int32_t at = 2000 + 2000 * (x - 1) + 500 * (y - 1);
    if (e != Silent) expected[e] = at;
    for (int32_t r = 1; r <= 30000; ++r) {
      if (e == Silent) {
        store.Elg(r, e) = static_cast<int32_t>(std::lround(3 * std::sin(r * 0.37 + e)));
        continue;
      }
      const double t = r - at;
      const double wave = std::abs(t) < 600 ? -300 * std::tanh(t / 30) * std::exp(-(t / 150) * (t / 150)) : 0;
      const double t2 = r - at - 14000;
      const double next =
          std::abs(t2) < 600 ? -300 * std::tanh(t2 / 30) * std::exp(-(t2 / 150) * (t2 / 150)) : 0;
      store.Elg(r, e) = static_cast<int32_t>(std::lround(wave + next + 3 * std::sin(r * 0.37 + e)));
    }
  }
  DetectorSettings settings;
  settings.Method = DetectorMethod::Adaptive;
  settings.Adaptive = {
      .SlopeSpan = 40, .WanderSpan = 600, .Threshold = 5, .Refractory = 0, .SlowestSpeed = 1};
  settings.SearchWidth = {0, 300, 100, 300};
  settings.DoubleMarks = true;
  settings.DoubleWidth = 5;
  NoiseLevels levels;
  const Detection detection{store, settings, MarkType::SlowWave, {}, &levels, matrix.EleDistance};
  auto marks = std::make_unique<MarkTable>();
  ASSERT_TRUE(SpreadMarks(matrix, 17, 2050, [&](int32_t e, int32_t t) {
    return MarkNear(*marks, detection, e, t, MarkType::SlowWave);
  }));
  std::map<int32_t, std::vector<int32_t>> found;
  for (int k = 1; k <= marks->NrMarks; ++k)
    found[(*marks)[k].EleNr].push_back((*marks)[k].Time);
  ASSERT_EQ(found.size(), expected.size());
  for (const auto& [e, at] : expected) {
    ASSERT_EQ(found[e].size(), 1u) << e;
    EXPECT_NEAR(found[e][0], at, 5) << e;
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, AdaptiveMarking,
                         ::testing::Values(RateCase{"At250Hz", 250}, RateCase{"At1000Hz", 1000},
                                           RateCase{"At2000Hz", 2000}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace velmora
