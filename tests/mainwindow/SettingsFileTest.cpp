/*
 * Checks the TOML settings file from both ends: the reader and writer on their own, then the
 * running program that saves and loads through the Preferences dialog. OffDefault supplies a set
 * of values that differ from the defaults, so a value that was silently dropped on the way shows
 * up. Whole sets of settings are compared through SettingsText, which turns them into the text of
 * a file; chosen fields are also compared directly. The fixture at the end reads the workspace
 * back with TakeSettings and renders it the same way, so files, parsed settings and the live
 * program can be compared as strings. Refusal tests take a copy of the state first and require it
 * to be unchanged afterwards.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "mainwindow/Settings.h"
#include "mainwindow/SettingsFile.h"
#include "mainwindow/SettingsKeys.h"
#include "recording/Files.h"
#include "support/E00Fixture.h"
#include "support/FileSizeLimit.h"
#include "support/MainFixture.h"

namespace velmora {
namespace {

using testing::TempDir;

// Reads in binary mode so that line ends and other bytes arrive untranslated and can be compared
// exactly. The empty braces are the end-of-stream iterator. A file that cannot be opened gives an
// empty string rather than an error.
std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Settings away from the start values in every kind of key: flags, whole numbers at the ends of
// their ranges, a decimal, both lists and the per-type tables.
Settings OffDefault() {
  Settings s = DefaultSettings();
  // The lowest 32-bit value is written as a subtraction because 2147483648 does not fit an int, so
  // its negation would have a wider type.
  s.Detector.MinDiffVal[1] = -2147483647 - 1;
  s.Detector.SearchWidth[2] = 1;
  s.Detector.DiffDist[3] = 2147483647;
  s.Detector.SearchFirstBelow = false;
  s.Detector.DoubleMarks = false;
  s.Detector.DoubleWidth = 0;
  s.Detector.Method = DetectorMethod::Adaptive;
  s.Detector.Adaptive = {
      .SlopeSpan = 1, .WanderSpan = 2000, .Threshold = 7, .Refractory = 0, .SlowestSpeed = 3};
  s.Store.SmoothElectrograms = false;
  // 0.125 is a power of two and so exact in binary, which lets the round trip be compared with
  // plain equality.
  s.Store.Amplification = 0.125;
  s.Elg.ShowElgMarks = false;
  s.Elg.LimitIntervals = true;
  s.Elg.MaxIntervalVal = 4321;
  s.Maps.DigitType = 4;
  s.Maps.VelocityMethod = VelMethod::Adaptive;
  s.Maps.FitMinQuality = 100;
  s.Maps.IsochroneWidth = 1;
  s.Maps.PlotArrows = true;
  s.Waves.WaveDiff[2] = 1;
  s.Waves.WaveDiff[3] = 12000;
  s.Animation.EndSim = 9000;
  return s;
}

// Comparing the two texts alone would miss a field that SettingsText leaves out or a change that
// both directions share, so single fields are compared as numbers and enum values as well.
TEST(SettingsFile, SavedSettingsLoadAsTheSameValues) {
  TempDir dir;
  const Settings saved = OffDefault();
  const std::string path = dir.File("lab.toml");
  WriteSettingsFile(path, saved);
  const Settings loaded = ReadSettingsFile(path);
  EXPECT_EQ(SettingsText(loaded), SettingsText(saved));
  // Guards the comparison above: if writing and reading both fell back to the defaults, the two
  // texts would still agree.
  EXPECT_NE(SettingsText(loaded), SettingsText(DefaultSettings()));
  EXPECT_EQ(loaded.Detector.MinDiffVal[1], -2147483647 - 1);
  EXPECT_EQ(loaded.Detector.DiffDist[3], 2147483647);
  EXPECT_FALSE(loaded.Detector.SearchFirstBelow);
  EXPECT_EQ(loaded.Store.Amplification, 0.125);
  EXPECT_EQ(loaded.Maps.VelocityMethod, VelMethod::Adaptive);
  EXPECT_EQ(loaded.Waves.WaveDiff[3], 12000);
  EXPECT_EQ(loaded.Animation.EndSim, 9000);
  EXPECT_EQ(loaded.Detector.Method, DetectorMethod::Adaptive);
  EXPECT_EQ(loaded.Detector.Adaptive.SlopeSpan, 1);
  EXPECT_EQ(loaded.Detector.Adaptive.WanderSpan, 2000);
  EXPECT_EQ(loaded.Detector.Adaptive.Threshold, 7);
  EXPECT_EQ(loaded.Detector.Adaptive.SlowestSpeed, 3);
  // Every key of the file is written, under a comment naming the setting.
  const std::string text = Contents(path);
  for (const SettingKey& key : SettingKeys()) {
    EXPECT_NE(text.find("# " + std::string(key.Caption) + "\n"), std::string::npos) << key.FullName();
  }
  // The newline in front pins the match to the start of a line, so the same words inside a longer
  // line do not count.
  EXPECT_NE(text.find("\n[velocities]\n"), std::string::npos);
  EXPECT_NE(text.find("\nmethod = \"adaptive\"\n"), std::string::npos);
}

// The base is off the defaults on purpose: a reader that filled missing keys from DefaultSettings
// instead of from its third argument would pass with a default base and fails here.
TEST(SettingsFile, KeysLeftOutKeepTheBaseValues) {
  const Settings base = OffDefault();
  const Settings loaded = ParseSettingsText(
      "[map]\ndigit_display = 2\n[waves.spikes]\nwave_difference_ms = 333\n", "part.toml", base);
  EXPECT_EQ(loaded.Maps.DigitType, 2);
  EXPECT_EQ(loaded.Waves.WaveDiff[2], 333);
  // The expected settings are the base with the same two edits, digit type 4 to 2 and wave
  // difference 1 to 333, so a change to another key that the text holds would show as well.
  Settings expected = base;
  expected.Maps.DigitType = 2;
  expected.Waves.WaveDiff[2] = 333;
  EXPECT_EQ(SettingsText(loaded), SettingsText(expected));
}

TEST(SettingsFile, TheAutomaticWaveDifferenceIsKeptPerMarkType) {
  // The mark type is chosen by the table name: slow_waves is index 1 and spikes is index 2, as the
  // 333 ms in the test before shows. Setting the flag in one table must leave indexes 2 and 3
  // alone.
  const Settings loaded = ParseSettingsText("[waves.slow_waves]\nwave_difference_automatic = true\n",
                                            "waves.toml", DefaultSettings());
  EXPECT_TRUE(loaded.Waves.AutoWaveDiff[1]);
  EXPECT_FALSE(loaded.Waves.AutoWaveDiff[2]);
  EXPECT_FALSE(loaded.Waves.AutoWaveDiff[3]);
  // The text gives no number for this type, so 500 is the start value: switching the automatic
  // choice on does not overwrite the stored difference.
  EXPECT_EQ(loaded.Waves.WaveDiff[1], 500);
  EXPECT_NE(SettingsText(DefaultSettings()).find("wave_difference_automatic = false\n"), std::string::npos);
  EXPECT_NE(SettingsText(loaded).find("wave_difference_automatic = true\n"), std::string::npos);
}

// The file may use any of TOML's ways of writing the same keys.
TEST(SettingsFile, EveryTomlFormOfTheKeysIsRead) {
  // In order: a table header, dotted keys, an inline table, a file with a byte order mark, CRLF
  // line ends, a literal string and a hexadecimal number, and comments holding multi-byte
  // characters. One of those characters shares its first two bytes with the byte order mark. The
  // last text is split inside a word because a hex escape takes as many hex digits as follow, and
  // the next letter, c, is one.
  const std::vector<std::string> texts = {
      "[velocities]\nmethod = \"plane\"\nfit_radius_electrodes = 2\n",
      "velocities.method = \"plane\"\nvelocities.fit_radius_electrodes = 2\n",
      "velocities = { method = \"plane\", fit_radius_electrodes = 2 }\n",
      "\xef\xbb\xbf[velocities]\r\nmethod = 'plane' # the fitted surface\r\nfit_radius_electrodes = 0x2\r\n",
      "# f\xc3\xbcr das Labor \xef\xbb\xbd \xe3\x80\x81\n[velocities] # Geschwindigkeit \xc3\xa9\n"
      "method = \"plane\" # Fl\xc3\xa4"
      "che\nfit_radius_electrodes = 2\n",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    const Settings s = ParseSettingsText(text, "forms.toml", DefaultSettings());
    EXPECT_EQ(s.Maps.VelocityMethod, VelMethod::PlaneFit);
    EXPECT_EQ(s.Maps.FitRadius, 2);
  }
}

TEST(SettingsFile, DecimalsAreWrittenAndReadWithAPointWhateverTheLocale) {
  // The returned pointer refers to storage that a later setlocale call may overwrite, so the name
  // is copied into a string before the locale changes.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  // A failed setlocale changes nothing, so the skip has no locale to put back.
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  Settings s = DefaultSettings();
  s.Store.Amplification = 2.5;
  // Writing and parsing both run while the decimal sign of the locale is a comma. Formatting that
  // followed the locale would give 2,5, which is not a TOML decimal.
  const std::string text = SettingsText(s);
  const Settings loaded = ParseSettingsText("[electrograms]\namplification = 0.75\n", "de.toml", s);
  // The locale belongs to the whole process, so it is put back before the checks and later tests
  // run under the one they started with.
  std::setlocale(LC_ALL, before.c_str());
  EXPECT_NE(text.find("\namplification = 2.5\n"), std::string::npos);
  EXPECT_NE(SettingsText(DefaultSettings()).find("\namplification = 0.01\n"), std::string::npos);
  EXPECT_EQ(loaded.Store.Amplification, 0.75);
  // A whole number is a decimal's value too; it is written back as a decimal.
  s.Store.Amplification = 3;
  // The added .0 keeps the value a TOML float; a bare 3 would be an integer. The reader takes both
  // forms.
  EXPECT_NE(SettingsText(s).find("\namplification = 3.0\n"), std::string::npos);
  EXPECT_EQ(ParseSettingsText("[electrograms]\namplification = 3\n", "w.toml", s).Store.Amplification, 3.0);
}

// Each refused file names the file, the line and the key of its first fault; the settings given
// as the base come back from nothing.
struct Refusal {
  const char* Case;
  std::string Text;
  // Counted from 1, with blank and comment lines included; 0 when the fault belongs to the file as
  // a whole, as with an empty one.
  int64_t Line;
  // The full dotted path for a fault in a setting, but just the name as written on that line for a
  // fault in the TOML itself, such as digit_display instead of map.digit_display. Empty when no
  // key can be named.
  std::string Key;
  std::string Why;  // part of the message
};

TEST(SettingsFile, MalformedFilesAreRefusedNamingFileLineAndKey) {
  // The cases run from unknown names through wrong types and values out of range to text that is
  // not valid TOML or UTF-8, and end with files that hold no settings. Numbers sit just past a
  // bound where there is one: 0 for a range of 1 to 49, 101 for 0 to 100, and 2147483648, one
  // above the largest 32-bit value. The overlong form spends three bytes on U+00A1, which needs
  // two.
  const std::vector<Refusal> refusals = {
      {"unknown key", "[map]\ndigit_display = 1\ndigits_display = 2\n", 3, "map.digits_display",
       "no such setting"},
      {"unknown key at the top", "velocity = 3\n", 1, "velocity", "no such setting"},
      {"unknown table", "[map]\ndigit_display = 1\n\n[maps]\ndigit_display = 1\n", 4, "maps",
       "no such table"},
      {"a whole number as text", "[velocities]\ncalc_to_next_electrode = \"2\"\n", 2,
       "velocities.calc_to_next_electrode", "not a text"},
      {"a decimal for a whole number", "[automatic_markings.spikes]\nsearch_width_ms = 2.5\n", 2,
       "automatic_markings.spikes.search_width_ms", "not a decimal number"},
      {"a number for a flag", "[map]\nshow_grid = 1\n", 2, "map.show_grid", "must be true or false"},
      {"a table for a key", "[map.show_grid]\n", 1, "map.show_grid", "not a table"},
      {"a list for a decimal", "[electrograms]\namplification = [1.0]\n", 2, "electrograms.amplification",
       "not a list"},
      {"a word not on the list", "[velocities]\nmethod = \"fast\"\n", 2, "velocities.method",
       "\"fast\" is not a choice"},
      {"below the range", "[velocities]\nfit_radius_electrodes = 0\n", 2, "velocities.fit_radius_electrodes",
       "from 1 to 49, not 0"},
      {"above the range", "[velocities]\nfit_min_quality_percent = 101\n", 2,
       "velocities.fit_min_quality_percent", "from 0 to 100, not 101"},
      {"beyond a whole number's range", "[map]\nexpand_cycles = 2147483648\n", 2, "map.expand_cycles",
       "not 2147483648"},
      {"a decimal at its open bound", "[electrograms]\namplification = 0.0\n", 2,
       "electrograms.amplification", "above 0, not 0"},
      {"not a number", "[electrograms]\namplification = nan\n", 2, "electrograms.amplification", "not nan"},
      {"a wave difference of 0", "[waves.type_3]\nwave_difference_ms = 0\n", 2,
       "waves.type_3.wave_difference_ms", "1 or more, not 0"},
      {"a key given twice", "[map]\ndigit_display = 1\ndigit_display = 2\n", 3, "digit_display",
       "not a valid settings file"},
      {"a table given twice", "[map]\ndigit_display = 1\n[map]\nshow_grid = true\n", 3, "map",
       "not a valid settings file"},
      {"not TOML", "[velocities]\nmethod = squares\n", 2, "method", "not a valid settings file"},
      {"an open table header", "[velocities\n", 1, "", "not a valid settings file"},
      {"not UTF-8", "[map]\n# caf\xe9\ndigit_display = 1\n", 2, "", "not a valid settings file"},
      {"an overlong UTF-8 form", "[map]\n# \xe0\x82\xa1\ndigit_display = 1\n", 2, "",
       "not a valid settings file"},
      {"a letter after a value", "[map]\ndigit_display = 1\xc3\xa9\n", 2, "digit_display",
       "not a valid settings file"},
      {"a presentation form after a value", "[map]\ndigit_display = 1.\xef\xbb\xbd\n", 2, "digit_display",
       "not a valid settings file"},
      {"a letter in a word", "[velocities]\nmethod = \"pl\xc3\xa4ne\"\n", 2, "velocities.method",
       "is not a choice"},
      {"empty", "", 0, "", "holds no settings"},
      {"only comments", "# nothing\n\n", 0, "", "holds no settings"},
      // The first fault in the file is named, not the first in the order of the keys.
      {"two faults", "[waves.slow_waves]\nwave_difference_ms = 0\n[automatic_markings]\nno_key = 1\n", 2,
       "waves.slow_waves.wave_difference_ms", "1 or more"},
  };
  TempDir dir;
  const Settings base = OffDefault();
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.Case);
    const std::string path = testing::WriteTextFile(dir, "refused.toml", r.Text);
    try {
      ReadSettingsFile(path, base);
      // Reached when the call did not throw. It records a failure without leaving the test, so the
      // remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const SettingsFileError& e) {
      const std::string message = e.what();
      EXPECT_EQ(e.File, path);
      EXPECT_EQ(e.Line, r.Line) << message;
      EXPECT_EQ(e.Key, r.Key) << message;
      // Searching backwards from position 0 can match there and nowhere else, so this tests that
      // the message starts with the path.
      EXPECT_EQ(message.rfind(path, 0), 0u) << message;
      if (r.Line > 0) {
        EXPECT_NE(message.find(", line " + std::to_string(r.Line)), std::string::npos) << message;
      }
      if (!r.Key.empty()) {
        EXPECT_NE(message.find("key " + r.Key + ":"), std::string::npos) << message;
      }
      EXPECT_NE(message.find(r.Why), std::string::npos) << message;
      EXPECT_LT(message.size(), 300u) << message;
    }
  }
}

TEST(SettingsFile, AFileLargerThanASettingsFileIsRefusedUnread) {
  TempDir dir;
  const std::string path = dir.File("huge.toml");
  {
    std::ofstream out(path, std::ios::binary);
    // Each line is 1003 bytes: two in front, 1000 letters and the line end. The loop stops once
    // the total exceeds the limit, so the file ends up too large by 1003 bytes at most.
    const std::string comment = "# " + std::string(1000, 'x') + "\n";
    for (uint64_t written = 0; written <= MaxSettingsFileBytes; written += comment.size())
      out << comment;
  }
  try {
    ReadSettingsFile(path);
    ADD_FAILURE() << "accepted";
  } catch (const SettingsFileError& e) {
    EXPECT_EQ(e.File, path);
    EXPECT_EQ(e.Line, 0);
    EXPECT_NE(std::string(e.what()).find("larger than a settings file"), std::string::npos) << e.what();
  }
  // The same bound holds for text handed over in memory.
  EXPECT_THROW(ParseSettingsText(std::string(MaxSettingsFileBytes + 1, ' '), "mem.toml", DefaultSettings()),
               SettingsFileError);
}

TEST(SettingsFile, AFailedWriteLeavesTheOldFileAsItWas) {
  TempDir dir;
  const std::string path = dir.File("kept.toml");
  // The old file holds the defaults and the failing write carries other values, so a partly
  // replaced file could not pass for the old one.
  WriteDefaultSettings(path);
  const std::string before = Contents(path);
  {
    // The limit is confined to this block, around the one write that has to fail; the file was
    // filled before it and is read back after it.
    const testing::FileSizeLimit limit(100);
    EXPECT_THROW(WriteSettingsFile(path, OffDefault()), InputOutputError);
  }
  EXPECT_EQ(Contents(path), before);
  EXPECT_EQ(SettingsText(ReadSettingsFile(path)), SettingsText(DefaultSettings()));
}

TEST(SettingsFile, SettingsAReaderWouldRefuseAreNotWritten) {
  TempDir dir;
  Settings s = DefaultSettings();
  // The value is checked before the file is created: the write throws FormatError and leaves no
  // file behind, not even an empty one.
  s.Maps.NrNeighbours = 0;
  EXPECT_THROW(WriteSettingsFile(dir.File("bad.toml"), s), FormatError);
  EXPECT_FALSE(FileExists(dir.File("bad.toml")));
}

// Every key sits in one run of its section, after its parent's own keys, so that the file
// written opens each table once.
TEST(SettingsFile, EachSectionIsOneRunOfKeys) {
  // Holds the sections whose run has ended. For keys in sections A, A, B, A the change to B puts A
  // on the list, and the return to A then finds it there and fails.
  std::vector<std::string> closed;
  std::string current;
  for (const SettingKey& key : SettingKeys()) {
    if (key.Section == current) continue;
    for (const std::string& done : closed)
      EXPECT_NE(done, key.Section) << key.FullName();
    closed.push_back(current);
    current = key.Section;
  }
}

// The program with its settings in use, and the Preferences dialog's two buttons.
struct SettingsInUse : testing::MainFixture {
  void SetUp() override {
    Start();
    dialogs.Errors.clear();  // a first start has no recent-files list
  }
  // A snapshot of the workspace as settings text; tests take one before and one after an action to
  // show what it changed.
  std::string InUse() const { return SettingsText(TakeSettings(*ws)); }
};

TEST_F(SettingsInUse, TheStartValuesAreTheDefaultsOfTheFile) {
  EXPECT_EQ(InUse(), SettingsText(DefaultSettings()));
}

TEST_F(SettingsInUse, ApplyingPutsEverySettingInUseAndRenamesTheTogglesThatChanged) {
  // Cleared first, so that finding it set later proves that applying the settings marked the waves
  // as outdated.
  ws->Marks.WavesOutdated = false;
  const std::string colors = ws->Menu.Item(MenuId::HideColors).Caption;
  ApplySettings(OffDefault(), *ws);
  EXPECT_EQ(InUse(), SettingsText(OffDefault()));
  EXPECT_TRUE(ws->Marks.WavesOutdated);
  EXPECT_EQ(ws->Menu.Item(MenuId::PlotArrows).Caption, "hide Arrows");  // switched on
  EXPECT_EQ(ws->Menu.Item(MenuId::HideMarks).Caption, "show marks");    // switched off
  EXPECT_EQ(ws->Menu.Item(MenuId::HideColors).Caption, colors);         // unchanged
}

TEST_F(SettingsInUse, SettingsWithOneRefusedValueChangeNothing) {
  Settings s = OffDefault();
  // With the bad value last, a version that checked each value while storing it would already have
  // changed the earlier ones. The test holds only if the whole set is checked before the first is
  // stored.
  s.Waves.WaveDiff[3] = 0;  // the last key the workspace would receive
  const std::string before = InUse();
  EXPECT_THROW(ApplySettings(s, *ws), FormatError);
  EXPECT_EQ(InUse(), before);
}

TEST_F(SettingsInUse, SaveAndLoadInThePreferencesGiveTheSameValues) {
  main.MenuClick(MenuId::Preferences);
  ApplySettings(OffDefault(), *ws);
  const std::string path = home.File("lab.toml");
  // Queues the answer that the save dialog will give, so it must come before the click.
  dialogs.SaveFiles.push_back(path);
  main.PrefSaveSettingsClick();
  // The streamed message is evaluated only when the assertion fails, so front() is not called on
  // an empty list.
  ASSERT_TRUE(dialogs.Errors.empty()) << dialogs.Errors.front();
  EXPECT_EQ(Contents(path), SettingsText(OffDefault()));
  EXPECT_EQ(dialogs.Informations.back(), "The settings have been saved to " + path + ".");

  // Back to the defaults, so that the values found after loading can have come only from the file.
  ApplySettings(DefaultSettings(), *ws);
  // Taken before the click: the count has to rise to show that the dialog was filled again after
  // the load.
  const int32_t loads = ws->Pref.Loads;
  dialogs.Files.push_back(path);
  main.PrefLoadSettingsClick();
  ASSERT_TRUE(dialogs.Errors.empty()) << dialogs.Errors.front();
  EXPECT_EQ(InUse(), SettingsText(OffDefault()));
  // The open dialog shows what was loaded.
  EXPECT_GT(ws->Pref.Loads, loads);
  EXPECT_EQ(ws->Pref.Controls.EditDigitType, "4");
  EXPECT_EQ(ws->Pref.Controls.VelMethodBox, static_cast<int>(VelMethod::Adaptive));
}

TEST_F(SettingsInUse, LoadingARefusedFileSaysWhereAndChangesNothing) {
  const std::string path = testing::WriteTextFile(
      home, "typo.toml", "[map]\ndigit_display = 3\n\n[velocities]\nfit_radius_electrodes = 99\n");
  const std::string before = InUse();
  dialogs.Files.push_back(path);
  main.PrefLoadSettingsClick();
  // An assertion rather than an expectation, because the next check indexes the first error.
  ASSERT_EQ(dialogs.Errors.size(), 1u);
  EXPECT_EQ(dialogs.Errors[0],
            path +
                ", line 5, key velocities.fit_radius_electrodes: the value must be a whole "
                "number from 1 to 49, not 99. No setting has been changed.");
  EXPECT_EQ(InUse(), before);
}

TEST_F(SettingsInUse, SettingsAreNotSavedOverTheRecording) {
  OpenE00(testing::WriteE00File(home, "gut.E00", testing::MakeRecording(16, 200)));
  dialogs.Errors.clear();
  const std::string recording = home.File("gut.E00");
  const std::string before = Contents(recording);
  // Picks the open recording itself as the target. The save must end in one error, with the
  // recording's bytes unchanged.
  dialogs.SaveFiles.push_back(recording);
  main.PrefSaveSettingsClick();
  EXPECT_EQ(dialogs.Errors.size(), 1u);
  EXPECT_EQ(Contents(recording), before);
}

}  // namespace
}  // namespace velmora
