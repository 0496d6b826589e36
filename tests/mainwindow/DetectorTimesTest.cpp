#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "EdfWriter.h"
#include "TextRecordingWriter.h"
#include "support/MainFixture.h"

namespace velmora {
namespace {

using ::testing::HasSubstr;

// Type indexes of the Open File dialog, from 0.
constexpr int NIType = 2;
constexpr int NashvilleType = 3;
constexpr int AucklandType = 4;
constexpr int ManchesterType = 5;
constexpr int EdfType = 6;

constexpr double MicrovoltsPerUnit = 1 / 0.747;

// Slow-wave downstrokes at known times: at each the trace falls at once by 1000 units and returns
// to its base line with a time constant of 300 ms.
struct Waves {
  std::vector<int32_t> Downstrokes;
  int32_t LengthMs = 0;
  double At(double ms) const {
    double v = 0;
    for (const int32_t t : Downstrokes)
      if (ms >= t) v -= 1000 * std::exp(-(ms - t) / 300);
    return v;
  }
};
const Waves TwoWaves{{1500, 4000}, 6000};

// Electrode -> the times of its marks, in table order.
using MarksByElectrode = std::map<int32_t, std::vector<int32_t>>;

// A program started afresh: nothing was opened before the recording a test imports.
class DetectorTimes : public testing::MainFixture {
 protected:
  void SetUp() override {
    Start();
    dialogs.Errors.clear();  // the recent-files list a first start does not find
  }

  void Open(int type, const std::string& path) {
    dialogs.FileTypes.push_back(type);
    dialogs.Files.push_back(path);
    main.MenuClick(MenuId::OpenFile);
  }
  // A Nashville recording of `channels` channels at `rate` Hz, every channel with the waves.
  void ImportNashville(int channels, int rate, const Waves& waves = TwoWaves) {
    const int samples = waves.LengthMs * rate / 1000;
    Open(NashvilleType,
         testing::WriteTextFile(home, "nash.txt", tools::NashvilleText(samples, channels, [&](int n, int) {
                                  return waves.At(n * 1000.0 / rate);
                                })));
    main.ImportFieldEdited(ImportField::NashNrChannels, std::to_string(channels));
    main.ImportFieldEdited(ImportField::NashNrSamples, std::to_string(samples));
    main.ImportFieldEdited(ImportField::NashSamplingRate, std::to_string(rate));
    main.ImportOkClick();
  }
  // An EDF file of `channels` channels at `rate` Hz, every channel with the waves, imported with the
  // panel's defaults: every channel, the whole recording, the channels' rate.
  void ImportEdf(int channels, int rate, const Waves& waves = TwoWaves) {
    tools::EdfFileContent content;
    content.Seconds = waves.LengthMs / 1000;
    for (int k = 1; k <= channels; ++k)
      content.Signals.push_back(
          {.Label = "E" + std::to_string(k), .Rate = rate, .Value = [&waves, rate](int64_t n) {
             return waves.At(static_cast<double>(n) * 1000 / rate) * MicrovoltsPerUnit;
           }});
    const std::string path = home.File("gut.edf");
    tools::WriteEdfFile(path, content);
    Open(EdfType, path);
    main.ImportOkClick();
  }

  // The mouse over trace `trace` of display A at `ms`.
  void MoveTo(double ms, int trace, int dy = 0) {
    const ElgLayout& layout = ws->Display.A().Elg;
    const double rows = (ms - ws->Display.A().BegTime) * ws->Store.SamplingF / 1000;
    main.PaintMouseMove(DisplayId::A, layout.EleArea.Left + Round(rows * layout.PixPerSample),
                        TraceBaseLine(layout, trace) + dy, 4000, 4000);
  }
  void ShiftClick() {
    main.FormKeyDown(KeyCode::Shift, {.Shift = true});
    main.PaintClick(DisplayId::A);
    main.FormKeyUp();
  }
  // Drags the selection rectangle from the top of trace `fromTrace` at fromMs to the bottom of
  // trace `toTrace` at toMs.
  void DragRectangle(double fromMs, int fromTrace, double toMs, int toTrace) {
    const int half = ws->Display.A().Elg.TraceSpacing / 2;
    MoveTo(fromMs, fromTrace, -half + 2);
    main.FormKeyDown(KeyCode::Control, {.Ctrl = true});
    MoveTo(toMs, toTrace, half + 2);
    main.FormKeyUp();
  }

  MarksByElectrode Marks() const {
    MarksByElectrode by;
    for (int k = 1; k <= ws->Marks.NrMarks; ++k) {
      const MarkRecord& m = ws->Marks[k];
      if (m.Type != NoValue) by[m.EleNr].push_back(m.Time);
    }
    return by;
  }
  void ExpectNoErrors() { ASSERT_TRUE(dialogs.Errors.empty()) << dialogs.Errors[0]; }
};

// Every electrode `first`..`last` carries one mark within `tolerance` ms of each downstroke, and no
// other electrode carries a mark.
void ExpectMarkedAtTheDownstrokes(const MarksByElectrode& marks, int32_t first, int32_t last,
                                  const std::vector<int32_t>& downstrokes, int32_t tolerance) {
  EXPECT_EQ(marks.size(), static_cast<std::size_t>(last - first + 1));
  for (int32_t e = first; e <= last; ++e) {
    SCOPED_TRACE("electrode " + std::to_string(e));
    const auto it = marks.find(e);
    ASSERT_NE(it, marks.end());
    ASSERT_EQ(it->second.size(), downstrokes.size());
    for (std::size_t i = 0; i < downstrokes.size(); ++i)
      EXPECT_LE(std::abs(it->second[i] - downstrokes[i]), tolerance) << it->second[i];
  }
}

// The detector at a distance of 10 samples: 40 ms at 250 Hz, 5 ms at 2000 Hz; a find of an
// instant fall lies at most that distance's half before it.
constexpr int32_t NearDiffDist = 10;
constexpr int32_t Tolerance = 25;

enum class Path { SWPass, ShiftClick, Rectangle, SpreadW };

struct PathCase {
  const char* Name;
  int Rate;
  Path Way;
};

class DetectorPaths : public DetectorTimes, public ::testing::WithParamInterface<PathCase> {};

// Every path of the detector stores the time in ms of the downstroke it found, whatever the
// rate of the rows.
TEST_P(DetectorPaths, StoreTheDownstrokesTimeInMilliseconds) {
  const PathCase& c = GetParam();
  ImportNashville(20, c.Rate);
  ExpectNoErrors();
  ASSERT_EQ(ws->Store.SigLength, TwoWaves.LengthMs);
  ws->Detector.DiffDist[1] = NearDiffDist;
  switch (c.Way) {
    case Path::SWPass:
      main.MenuClick(MenuId::AutomaticSW);
      ExpectMarkedAtTheDownstrokes(Marks(), 17, 20, TwoWaves.Downstrokes, Tolerance);
      break;
    case Path::ShiftClick:
      MoveTo(1560, 1);
      main.PaintClick(DisplayId::A);  // arms
      ShiftClick();
      ExpectMarkedAtTheDownstrokes(Marks(), 1, 1, {1500}, Tolerance);
      break;
    case Path::Rectangle:
      DragRectangle(1000, 2, 2000, 3);
      ASSERT_TRUE(ws->Display.FreeRectangle);
      MoveTo(1700, 2);
      main.PaintClick(DisplayId::A);
      ExpectMarkedAtTheDownstrokes(Marks(), 2, 3, {1500}, Tolerance);
      // D inside the rectangle takes the marks of its time span again.
      main.FormKeyPress('d');
      EXPECT_TRUE(Marks().empty());
      break;
    case Path::SpreadW: {
      MoveTo(1560, 1);
      main.FormKeyPress('w');
      // The one-row grid of the import holds electrodes 1..16; each is marked at the downstroke.
      const MarksByElectrode marks = Marks();
      EXPECT_EQ(marks.size(), 16u);
      for (const auto& [e, times] : marks) {
        EXPECT_LE(e, 16);
        for (const int32_t t : times)
          EXPECT_LE(std::abs(t - 1500), Tolerance) << "electrode " << e << " at " << t;
      }
      break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DetectorPaths,
                         ::testing::Values(PathCase{"SWPassAt250Hz", 250, Path::SWPass},
                                           PathCase{"SWPassAt1000Hz", 1000, Path::SWPass},
                                           PathCase{"SWPassAt2000Hz", 2000, Path::SWPass},
                                           PathCase{"ShiftClickAt250Hz", 250, Path::ShiftClick},
                                           PathCase{"ShiftClickAt1000Hz", 1000, Path::ShiftClick},
                                           PathCase{"ShiftClickAt2000Hz", 2000, Path::ShiftClick},
                                           PathCase{"RectangleAt250Hz", 250, Path::Rectangle},
                                           PathCase{"RectangleAt1000Hz", 1000, Path::Rectangle},
                                           PathCase{"RectangleAt2000Hz", 2000, Path::Rectangle},
                                           PathCase{"SpreadWAt250Hz", 250, Path::SpreadW},
                                           PathCase{"SpreadWAt1000Hz", 1000, Path::SpreadW},
                                           PathCase{"SpreadWAt2000Hz", 2000, Path::SpreadW}),
                         [](const auto& info) { return std::string(info.param.Name); });

enum class Kind { Nashville, Auckland, Manchester, NI, Edf16, Edf240, Edf241, Edf250 };

struct ImportCase {
  const char* Name;
  Kind Import;
  int32_t FirstMarked;  // the electrodes that hold a channel from 17 on
  int32_t LastMarked;
};

class ImportedThenMarked : public DetectorTimes, public ::testing::WithParamInterface<ImportCase> {};

// Whatever the kind of the recording, the slow-wave pass marks the electrodes from 17 on that
// hold its channels, in a session where nothing was opened before it.
TEST_P(ImportedThenMarked, TheSWPassMarksTheDownstrokesOfEveryChannelFrom17On) {
  const ImportCase& c = GetParam();
  const int samples = TwoWaves.LengthMs;  // at 1000 Hz
  auto wave = [](double scale) { return [scale](int n, int) { return TwoWaves.At(n) * scale; }; };
  switch (c.Import) {
    case Kind::Nashville:
      ImportNashville(20, 1000);
      break;
    case Kind::Auckland:
      Open(AucklandType,
           testing::WriteTextFile(home, "auck.txt",
                                  tools::AucklandText(samples, 20, 1000, "m.txt", 7, wave(0.01))));
      main.ImportOkClick();
      break;
    case Kind::Manchester:
      Open(ManchesterType,
           testing::WriteTextFile(home, "man.txt", tools::ManchesterText(samples, 20, wave(0.000001))));
      main.ImportFieldEdited(ImportField::NrChannels, "20");
      main.ImportFieldEdited(ImportField::NrSamples, std::to_string(samples));
      main.ImportOkClick();
      break;
    case Kind::NI:
      dialogs.Prompts = {"1000", std::to_string(samples)};
      Open(NIType, testing::WriteTextFile(home, "ni.txt", tools::NIText(samples, wave(0.000001))));
      break;
    case Kind::Edf16:
      ImportEdf(16, 250);
      break;
    case Kind::Edf240:
      ImportEdf(240, 250);
      break;
    case Kind::Edf241:
      ImportEdf(241, 250);
      break;
    case Kind::Edf250:
      ImportEdf(250, 250);
      break;
  }
  ExpectNoErrors();
  ASSERT_TRUE(ws->Store.FileLoaded);
  main.MenuClick(MenuId::AutomaticSW);
  EXPECT_TRUE(dialogs.Informations.empty());
  ExpectMarkedAtTheDownstrokes(Marks(), c.FirstMarked, c.LastMarked, TwoWaves.Downstrokes, Tolerance);
}

INSTANTIATE_TEST_SUITE_P(Cases, ImportedThenMarked,
                         ::testing::Values(ImportCase{"Nashville", Kind::Nashville, 17, 20},
                                           ImportCase{"Auckland", Kind::Auckland, 17, 20},
                                           ImportCase{"Manchester", Kind::Manchester, 17, 20},
                                           ImportCase{"NI", Kind::NI, 17, 64},
                                           // 16 channels lie on electrodes 17..32.
                                           ImportCase{"Edf16Channels", Kind::Edf16, 17, 32},
                                           // 240 channels fill electrodes 17..256.
                                           ImportCase{"Edf240Channels", Kind::Edf240, 17, 256},
                                           // Past 240 the channels start at electrode 1.
                                           ImportCase{"Edf241Channels", Kind::Edf241, 17, 241},
                                           ImportCase{"Edf250Channels", Kind::Edf250, 17, 250}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DetectorTimes, TheSWPassSaysWhyItMarksNothingWhenNoChannelLiesFrom17On) {
  ImportNashville(16, 1000);
  ExpectNoErrors();
  main.MenuClick(MenuId::AutomaticSW);
  EXPECT_TRUE(Marks().empty());
  ASSERT_EQ(dialogs.Informations.size(), 1u);
  EXPECT_THAT(dialogs.Informations[0], HasSubstr("electrodes 1 to 16"));
  EXPECT_THAT(dialogs.Informations[0], HasSubstr("nothing was marked"));
}

// The E00 load leaves the last 20 rows of the recording's length unwritten, and with the 20-sample
// mean the last row written takes in a frame past the file's: on a flat recording they would lie
// below the mean of the rows before them.
TEST_F(DetectorTimes, TheSWPassMarksNothingOnAFlatRecording) {
  dialogs.Files = {WriteMatrix("grid.txt", 8, 6)};
  main.MenuClick(MenuId::ChangeNewMatrix);
  tools::E00Recording flat;
  flat.NrChannels = 64;
  flat.Samples.assign(64 * 10000, 200);
  OpenE00(testing::WriteE00File(home, "flat.E00", flat));
  ExpectNoErrors();
  ASSERT_EQ(ws->Store.SigLength, 10000);
  main.MenuClick(MenuId::AutomaticSW);
  EXPECT_TRUE(Marks().empty());
}

// An EDF file of 16 channels at 250 Hz written by EDFlib, its downstrokes at 10,000 and 15,000 ms:
// the slow-wave pass and a Shift-click store those times in ms.
TEST_F(DetectorTimes, AnEdfFileAt250HzIsMarkedAtItsDownstrokesInMilliseconds) {
  const Waves waves{{10000, 15000}, 20000};
  ImportEdf(16, 250, waves);
  ExpectNoErrors();
  ASSERT_EQ(ws->Store.SamplingF, 250);
  ws->Detector.DiffDist[1] = NearDiffDist;
  MoveTo(10060, 1);
  main.PaintClick(DisplayId::A);  // arms
  ShiftClick();
  ExpectMarkedAtTheDownstrokes(Marks(), 17, 17, {10000}, 50);
  main.FormKeyPress('d');  // takes it again
  ASSERT_TRUE(Marks().empty());

  main.MenuClick(MenuId::AutomaticSW);
  ExpectMarkedAtTheDownstrokes(Marks(), 17, 32, waves.Downstrokes, 50);
}

}  // namespace
}  // namespace velmora
