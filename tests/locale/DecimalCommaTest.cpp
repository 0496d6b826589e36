// The program as a user of a decimal-comma locale runs it: the toolkit is started under
// de_DE.UTF-8, so it has set the C library's locale from the environment as it does at start-up,
// and every figure must still come out whole, with the locale's own separators.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "DemoRecording.h"
#include "electrograms/ElgStatistics.h"
#include "electrograms/MarkOps.h"
#include "mainwindow/EdfImportForm.h"
#include "mainwindow/Refresh.h"
#include "mainwindow/SettingsFile.h"
#include "mainwindow/ValuePrompt.h"
#include "mainwindow/Workspace.h"
#include "maps/MapCellPainter.h"
#include "maps/MapStatistics.h"
#include "output/EdfMarks.h"
#include "recording/ClockTime.h"
#include "recording/Files.h"
#include "recording/Numeric.h"
#include "recording/TextLines.h"
#include "recording/TextOut.h"
#include "support/E00Fixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TemporaryHome.h"
#include "ui/LocaleFormat.h"
#include "ui/MainWindow.h"

namespace velmora {
namespace {

// One spelling serves both as the value put into the environment and as the name setlocale must
// report back in each test's SetUp.
constexpr const char* German = "de_DE.UTF-8";

// The locale is chosen before the toolkit starts, as a user's session chooses it.
class GermanQtApplication final : public ::testing::Environment {
 public:
  void SetUp() override {
    ::setenv("LC_ALL", German, 1);
    ::setenv("LANG", German, 1);
    // On Unix the QApplication constructor takes the C locale from the environment, so the
    // variables have to be set by now. LC_ALL outranks LANG and the single LC_ variables, whatever
    // the calling shell has set.
    app_ = std::make_unique<QApplication>(argc_, argv_);
  }
  void TearDown() override { app_.reset(); }

 private:
  // QApplication keeps a reference to argc and needs argv valid for its whole life, so they are
  // members, declared before app_ and thus destroyed after it.
  int argc_ = 1;
  // Twelve letters and the terminating null; a writable array because argv wants char*, not a
  // literal.
  char name_[13] = "locale_tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
};

::testing::Environment* const kGermanQt = ::testing::AddGlobalTestEnvironment(new GermanQtApplication);

// Every test first makes sure that the locale is really in force: without it the figures would
// come out right whatever the formatting does, and the tests would pass for nothing.
class DecimalComma : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running at all.
  void SetUp() override {
    // A null second argument only queries the locale and changes nothing.
    const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(numeric, nullptr);
    ASSERT_EQ(std::string(numeric), German)
        << "the de_DE.UTF-8 locale is not installed; tools/install-packages.sh generates it";
    // The name alone does not show how figures are printed, so one is formatted: 0.5 must come out
    // as "0,5".
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.1f", 0.5);
    ASSERT_STREQ(printed, "0,5") << "the C library does not write the locale's decimal comma";
    format_ = SystemNumberFormat();
    ASSERT_EQ(format_.DecimalPoint, ',');
    ASSERT_EQ(format_.ThousandsSeparator, '.');
  }

  NumberFormat format_;
};

TEST_F(DecimalComma, FiguresCarryTheLocalesSeparators) {
  MapStatsState stats;
  stats.StatValues = {100, 200, 1234567.5};
  // The results are set by hand and do not follow from StatValues, whose mean is far above 200;
  // the expected "Avg = 200,00" therefore shows that the stored result is printed.
  stats.StatResult[1] = {.N = 3, .Avg = 200, .SD = 81.65, .Max = 1234567.5, .Min = -1234.5};
  std::vector<std::string> memo;
  DisplayBasicStats(stats, format_, memo);

  auto ws = std::make_unique<Workspace>();
  ws->Format = format_;
  // Returns the label by value, so the row made with 0.01 keeps its text when the next call sets
  // 2048.5.
  auto statusBar = [&](double amplification) {
    ws->Store.Amplification = amplification;
    UpdateStatusBar(*ws);
    return ws->Status.AmplitudeLabel;
  };

  MapSettings seconds;
  seconds.DigitType = 1;
  MapSettings hundredths;
  hundredths.DigitTypeReal = 2;

  EleStatsTable eleStats;
  eleStats[17] = {.EleNr = 17, .Nr = 2, .Avg = 3000, .StDev = 1234.56, .Min = 3000, .Max = 3000, .Range = 0};
  const std::string eleStatsText = EleStatsText("rec.E00", eleStats, format_);
  const std::string eleStatsLine(SplitLines(eleStatsText).at(2));

  EdfImportPanel edf;
  edf.Header.Format = "EDF+";
  // A thousandth of the ticks per second is one millisecond, so this is 1234567 ms, expected as
  // "1234,567 s": decimal comma, but no thousands separator.
  edf.Header.Duration = 1234567 * (EdfTicksPerSecond / 1000);
  InitEdfPanel(edf, 65500, format_);

  std::string export60;
  AppendFixed7(export60, 60, 2, format_);

  struct Figure {
    const char* What;
    std::string Text;
    const char* Expected;
  };
  // Grouping differs by output: the status bar writes "2.048,50", while the whole rate stays
  // "1000". The size checks turn a memo that is too short into an empty text, which fails its row
  // instead of reading past the end.
  const Figure figures[] = {
      {"map statistics", memo.size() > 2 ? memo[2] : "", "Avg = 200,00"},
      {"map statistics", memo.size() > 3 ? memo[3] : "", "SD = 81,65"},
      {"map statistics", memo.size() > 4 ? memo[4] : "", "Max= 1.234.567,50"},
      {"map statistics", memo.size() > 5 ? memo[5] : "", "Min= -1.234,50"},
      {"status bar", statusBar(0.01), " Amplf: 0,01"},
      {"status bar", statusBar(2048.5), " Amplf: 2.048,50"},
      {"map cell in seconds", CellDigitsText(seconds, format_, 1250, 0, false), "1,250"},
      {"map cell of an amplitude", CellDigitsText(hundredths, format_, 2, 1.5, true), "1,50"},
      {"map cell beyond seven digits", CellDigitsText(hundredths, format_, 0, 12345678, true),
       "1,234568E+07"},
      {"interval statistics file", eleStatsLine, "17\t2\t3.000,0\t1.234,6\t3000\t3000\t0"},
      {"EDF panel", edf.DurationLabel, "EDF+, 0 channels, 1234,567 s, 0 annotations"},
      {"export figure", export60, "60,00"},
      {"Auckland header value", FormatGeneral(512.6, 15, format_), "512,6"},
      {"whole Auckland rate", FormatGeneral(1000, 15, format_), "1000"},
  };
  for (const Figure& f : figures) {
    EXPECT_EQ(f.Text, f.Expected) << f.What;
  }
}

// Files that other programs read keep the "." whatever the user's locale.
TEST_F(DecimalComma, AnnotationFilesKeepThePoint) {
  testing::TempDir dir;
  MarkTable marks;
  // A mark at 1500 ms on electrode 17, expected in the file as onset "+1.5", the byte 0x14 that
  // ends an EDF+ onset, then the text.
  AddMarkRecord(marks, 17, 1500, 1);
  const std::string path = dir.File("marks.edf");
  WriteMarksAsEdfAnnotations(path, marks, TicksOfCivil({.Year = 2020}), 2000);
  const std::vector<uint8_t> bytes = ReadWholeFile(path);
  // Built from the byte range, so null bytes in the file do not cut the text short before the
  // search.
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_NE(text.find("+1.5\x14SW e17"), std::string::npos);
  EXPECT_EQ(text.find("+1,5"), std::string::npos);
}

TEST_F(DecimalComma, SettingsFilesKeepThePoint) {
  Settings settings = DefaultSettings();
  settings.Store.Amplification = 2.5;
  const std::string text = SettingsText(settings);
  EXPECT_NE(text.find("\namplification = 2.5\n"), std::string::npos);
  EXPECT_EQ(text.find("2,5"), std::string::npos);
  // The reverse direction: a locale-bound parse would stop at the point and yield 0. The settings
  // passed in hold 2.5, so 0.75 can only come from the text; it is exact in binary, hence the
  // plain equality.
  const Settings read = ParseSettingsText("[electrograms]\namplification = 0.75\n", "de.toml", settings);
  EXPECT_EQ(read.Store.Amplification, 0.75);
}

TEST_F(DecimalComma, TheMainWindowShowsAndTakesTheLocalesNumbers) {
  const testing::TemporaryHome home;
  testing::TempDir dir;
  CommandLine args;
  args.Matrix = testing::WriteTextFile(dir, "demo_matrix.txt", tools::DemoMatrixText());
  args.Recording = testing::WriteE00File(dir, "demo.E00", tools::DemoRecording(2000));
  auto ws = std::make_unique<Workspace>();
  testing::ScriptedDialogs dialogs;
  // The window refers to the workspace and the dialogs, so it is declared after them and destroyed
  // first.
  MainWindow window(*ws, dialogs);
  window.resize(1200, 800);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.OpenFromCommandLine(args);
  ASSERT_TRUE(ws->Store.FileLoaded);
  dialogs.Errors.clear();  // the first start has no recent-files list
  ws->Store.Amplification = 0.01;

  // The prompt shows the gain as the locale writes it and takes it back the same way.
  dialogs.Prompts = {"1.234,5"};
  // The key click is handled before it returns, so the scripted answer must already be queued and
  // the results can be checked at once.
  QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
  ASSERT_EQ(dialogs.PromptTexts.size(), 1u);
  EXPECT_EQ(dialogs.PromptTexts[0], "0,01");
  EXPECT_TRUE(dialogs.Errors.empty()) << dialogs.Errors[0];
  // The point is read as grouping and the comma as decimal; a reading with a decimal point would
  // stop at 1.234.
  EXPECT_DOUBLE_EQ(ws->Store.Amplification, 1234.5);
  const auto* label = window.findChild<QLabel*>("AmplitudeLabel");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text().toStdString(), " Amplf: 1.234,50");
}

}  // namespace
}  // namespace velmora
