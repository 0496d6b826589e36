/*
 * Checks what ParseBatchCommandLine makes of an argument list and of the job count passed beside
 * it. The result carries an Error text, empty when the arguments are valid, and the Options read
 * from them, so the tests look at Error before they trust a full set of Options. PanelFieldsOf
 * then turns the stored import fields into those of one kind of text recording. The last test
 * reads the option tables themselves and holds them against the usage text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mainwindow/BatchCommandLine.h"

namespace velmora {
namespace {

// Recordings may stand anywhere among the options: a.E00 and b.edf are far apart here and still
// end up in one list, in the order typed.
TEST(BatchCommandLine, TakesTheStepsAndTheirSettings) {
  // The 8 at the end is the job count to fall back on. It differs from the 3 given with --jobs, so
  // the check of Jobs below can tell which of the two was taken.
  const ParsedBatchCommandLine parsed = ParseBatchCommandLine({"--out",
                                                               "res",
                                                               "--matrix",
                                                               "m.txt",
                                                               "a.E00",
                                                               "--auto-mark",
                                                               "adaptive",
                                                               "--waves",
                                                               "--wave-difference",
                                                               "40",
                                                               "--velocities",
                                                               "adaptive",
                                                               "--statistics",
                                                               "--export",
                                                               "Marks to .txt",
                                                               "--export",
                                                               "Marks to Animation",
                                                               "b.edf",
                                                               "--rate",
                                                               "250",
                                                               "--channels",
                                                               "1-4",
                                                               "--skip-done",
                                                               "--jobs",
                                                               "3"},
                                                              8);
  ASSERT_EQ(parsed.Error, "");
  const BatchOptions& o = parsed.Options;
  EXPECT_EQ(o.Recordings, (std::vector<std::string>{"a.E00", "b.edf"}));
  EXPECT_EQ(o.Out, "res");
  EXPECT_EQ(o.Matrix, "m.txt");
  EXPECT_EQ(o.AutoMark, "adaptive");
  EXPECT_TRUE(o.Waves);
  // A number sets Ms and leaves Automatic at its default; the word auto, parsed next, does the
  // reverse.
  EXPECT_EQ(o.WaveDifference, (CommandLine::WaveDifferenceChoice{.Ms = 40}));
  EXPECT_EQ(
      ParseBatchCommandLine({"--out", "r", "--wave-difference", "auto", "a.E00"}, 1).Options.WaveDifference,
      (CommandLine::WaveDifferenceChoice{.Automatic = true}));
  EXPECT_EQ(o.Velocities, "adaptive");
  EXPECT_TRUE(o.Statistics);
  EXPECT_FALSE(o.Maps);
  // A repeated --export adds to the list and does not replace the name before it.
  EXPECT_EQ(o.Exports, (std::vector<std::string>{"Marks to .txt", "Marks to Animation"}));
  // The settings are kept as the text that was typed, so 250 is compared as a string.
  const std::vector<std::pair<EdfField, std::string>> edf = {{EdfField::TargetRate, "250"},
                                                             {EdfField::Channels, "1-4"}};
  EXPECT_EQ(o.EdfFields, edf);
  EXPECT_TRUE(o.SkipDone);
  EXPECT_EQ(o.Jobs, 3);
  // Without --jobs the count passed in is used.
  EXPECT_EQ(ParseBatchCommandLine({"--out", "r", "a.E00"}, 6).Options.Jobs, 6);
}

// Each --import names the kind of the text recordings after it; the panel's fields, in the order
// typed, go to the panel of each recording's kind.
TEST(BatchCommandLine, TextImportKindsAndFieldsFollowTheCommandLine) {
  const auto parsed = ParseBatchCommandLine(
      {"--out", "r", "a.E00", "--import", "nashville", "--sampling-rate", "500", "x.txt", "y.txt",
       "--nr-channels", "32", "--import", "manchester", "z.txt", "b.bdf"},
      1);
  ASSERT_EQ(parsed.Error, "");
  // One kind per recording, in the order of the recordings. a.E00 comes before any --import and
  // gets None, while b.bdf gets Manchester because the last --import still holds, although it is
  // not a text file.
  EXPECT_EQ(parsed.Options.TextKinds,
            (std::vector<InputKind>{InputKind::None, InputKind::Nashville, InputKind::Nashville,
                                    InputKind::Manchester, InputKind::Manchester}));
  const std::vector<std::pair<ImportField, std::string>> nash = {{ImportField::NashSamplingRate, "500"},
                                                                 {ImportField::NashNrChannels, "32"}};
  EXPECT_EQ(PanelFieldsOf(parsed.Options, InputKind::Nashville), nash);
  // Both fields were typed before --import manchester and still reach its panel, under that
  // panel's own field names: a field belongs to the whole command line, not to the --import before
  // it.
  const std::vector<std::pair<ImportField, std::string>> man = {{ImportField::SamplingRate, "500"},
                                                                {ImportField::NrChannels, "32"}};
  EXPECT_EQ(PanelFieldsOf(parsed.Options, InputKind::Manchester), man);
}

TEST(BatchCommandLine, RefusesWhatCannotRun) {
  // Each row holds the arguments and a part of the message they must give. Most rows name an
  // output folder and a recording, so that only the argument under test is at fault.
  const std::pair<std::vector<std::string>, std::string> refused[] = {
      {{"a.E00"}, "--out OUT is needed"},
      {{"--out", "r"}, "no recording named"},
      {{"--out", "r", "a.E00", "--velocities", "fast"}, "--velocities: unknown method fast"},
      {{"--out", "r", "a.E00", "--auto-mark", "guess"}, "--auto-mark: unknown method guess"},
      {{"--out", "r", "a.E00", "--export", "Marks to .doc"}, "no text export is named \"Marks to .doc\""},
      {{"--out", "r", "a.E00", "--jobs", "0"}, "--jobs must be 1 or more"},
      {{"--out", "r", "a.E00", "--wave-difference", "0"}, "--wave-difference: 0 is neither auto nor"},
      {{"--out", "r", "a.E00", "--jobs", "many"}, "--jobs"},
      {{"--out", "r", "a.E00", "--import", "oslo"}, "--import: unknown kind oslo"},
      {{"--out", "r", "a.E00", "--colour"}, "--colour"},
      {{"--summarise", "r", "a.E00"}, "--summarise takes a folder and no recordings"},
      {{"--out"}, "--out"},
  };
  for (const auto& [args, error] : refused) {
    const std::string found = ParseBatchCommandLine(args, 4).Error;
    EXPECT_NE(found.find(error), std::string::npos) << args.back() << ": " << found;
  }
  // Summarising and writing the settings need neither --out nor a recording, so the first two
  // refusals above do not apply to them.
  EXPECT_EQ(ParseBatchCommandLine({"--summarise", "r"}, 4).Error, "");
  EXPECT_EQ(ParseBatchCommandLine({"--write-settings", "s.toml"}, 4).Error, "");
  EXPECT_TRUE(ParseBatchCommandLine({"--help"}, 4).Options.Help);
}

// --help names each option's default, the window's and the batch's alike.
TEST(BatchCommandLine, EveryOptionNamesItsDefault) {
  // The loop takes the addresses of the two tables, so both functions have to return references to
  // lasting tables.
  for (const auto* table : {&OptionTable(), &BatchOptionTable()})
    for (const OptionHelp& option : *table) {
      EXPECT_NE(option.Text.find("default"), std::string::npos) << option.Synopsis;
      // Both tables are looked up in the same usage text, so an option added to either one has to
      // appear there too.
      EXPECT_NE(UsageText().find(option.Synopsis), std::string::npos) << option.Synopsis;
    }
}

}  // namespace
}  // namespace velmora
