/*
 * Checks what ParseCommandLine makes of argument lists, mostly row by row from tables. A row with
 * an error text only needs that text to be part of parsed.Error, and the rest of the row is
 * skipped; a row without one must leave Error empty before parsed.Args is compared. Further tests
 * cover the rules for file names and the version text. The last one holds UsageText and
 * ManPageText against OptionTable, with AsRoff and Words bringing the texts into a form that can
 * be compared.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "mainwindow/CommandLine.h"

namespace velmora {
namespace {

// One row of the table below. The two export names come last and have defaults, so that rows
// without an export can leave them out.
struct ParseCase {
  std::vector<std::string> Args;
  std::string Matrix, Recording, Screenshot;
  bool Help;
  std::string Error;  // a part of the message; empty: valid
  std::string ExportPng = "", ExportSvg = "";
};

TEST(CommandLine, ParsesTheOptionsAndRejectsEverythingElse) {
  // No arguments at all are valid. An option at the end of the line and one followed by an empty
  // string are both refused as lacking a file name. A file named after --import counts as a
  // recording as well, so a second one is refused.
  const ParseCase cases[] = {
      {{}, "", "", "", false, ""},
      {{"a.E00"}, "", "a.E00", "", false, ""},
      {{"--matrix", "m.txt", "a.E00"}, "m.txt", "a.E00", "", false, ""},
      {{"a.E00", "--matrix", "m.txt", "--screenshot", "s.png"}, "m.txt", "a.E00", "s.png", false, ""},
      {{"--help"}, "", "", "", true, ""},
      {{"a.E00", "--export-png", "a.png", "--export-svg", "a.svg"},
       "",
       "a.E00",
       "",
       false,
       "",
       "a.png",
       "a.svg"},
      {{"a.E00", "--export-png"}, "", "", "", false, "--export-png needs a file name"},
      {{"--export-svg", ""}, "", "", "", false, "--export-svg needs a file name"},
      {{"--matrix"}, "", "", "", false, "--matrix needs a file name"},
      {{"--screenshot", ""}, "", "", "", false, "--screenshot needs a file name"},
      {{"--verbose"}, "", "", "", false, "unknown option --verbose"},
      {{"-x", "a.E00"}, "", "", "", false, "unknown option -x"},
      {{"a.E00", "b.E00"}, "", "", "", false, "only one recording can be opened, got a.E00 and b.E00"},
      {{"--import", "ni", "a.txt", "b.E00"},
       "",
       "",
       "",
       false,
       "only one recording can be opened, got a.txt and b.E00"},
  };
  for (const ParseCase& c : cases) {
    const ParsedCommandLine parsed = ParseCommandLine(c.Args);
    // Names the row in a failure by its first argument and its length, such as "a.E00 ... (5)".
    // The empty row needs its own label, since front() must not be called on an empty vector.
    const std::string trace =
        c.Args.empty() ? "(none)" : c.Args.front() + " ... (" + std::to_string(c.Args.size()) + ")";
    SCOPED_TRACE(trace);
    if (!c.Error.empty()) {
      // What parsed.Args holds after an error is not checked.
      EXPECT_NE(parsed.Error.find(c.Error), std::string::npos) << parsed.Error;
      continue;
    }
    EXPECT_EQ(parsed.Error, "");
    EXPECT_EQ(parsed.Args.Matrix, c.Matrix);
    EXPECT_EQ(parsed.Args.Recording, c.Recording);
    EXPECT_EQ(parsed.Args.Screenshot, c.Screenshot);
    EXPECT_EQ(parsed.Args.Help, c.Help);
    EXPECT_EQ(parsed.Args.ExportPng, c.ExportPng);
    EXPECT_EQ(parsed.Args.ExportSvg, c.ExportSvg);
  }
}

// The EDF panel's fields are taken in the order given, for an EDF or BDF recording only.
TEST(CommandLine, TakesTheEdfPanelFieldsForAnEdfRecording) {
  // No --import is given: the extension .bdf alone selects the EDF panel. The channel list is one
  // argument, blank included.
  const ParsedCommandLine parsed =
      ParseCommandLine({"a.bdf", "--rate", "250", "--channels", "1-4, 9", "--from", "500", "--to", "900"});
  ASSERT_EQ(parsed.Error, "");
  EXPECT_EQ(parsed.Args.ImportKind, InputKind::Edf);
  EXPECT_EQ(parsed.Args.ImportFile, "a.bdf");
  const std::vector<std::pair<EdfField, std::string>> expected = {{EdfField::TargetRate, "250"},
                                                                  {EdfField::Channels, "1-4, 9"},
                                                                  {EdfField::FromMs, "500"},
                                                                  {EdfField::ToMs, "900"}};
  EXPECT_EQ(parsed.Args.EdfFields, expected);
  // Panel fields alone still leave the run attended; an export, as in the next check, makes it
  // unattended.
  EXPECT_FALSE(parsed.Args.Unattended());
  EXPECT_TRUE(ParseCommandLine({"a.edf", "--export-svg", "a.svg"}).Args.Unattended());

  // Two reasons to refuse: a field without a value, or a field given for a recording of another
  // kind. Each row needs at least two arguments, because the failure message prints args[1].
  const std::pair<std::vector<std::string>, std::string> refused[] = {
      {{"a.edf", "--from"}, "--from needs a value"},
      {{"a.edf", "--to", ""}, "--to needs a value"},
      {{"a.E00", "--rate", "250"}, "--channels, --from, --to and --rate are for an EDF or BDF recording"},
      {{"--import", "nashville", "a.txt", "--channels", "1"}, "are for an EDF or BDF recording"},
  };
  for (const auto& [args, error] : refused)
    EXPECT_NE(ParseCommandLine(args).Error.find(error), std::string::npos) << args.front() << " " << args[1];
}

// Marking from the command line: the detector is named, and saving the marks runs without a
// window, so it needs a recording and draws no picture.
TEST(CommandLine, TakesTheDetectorToMarkWithAndWhetherToSaveTheMarks) {
  // An empty AutoMark means that no detector was named. In rows with an error, AutoMark and
  // SaveMarks are only fillers and are never compared.
  struct MarkCase {
    std::vector<std::string> Args;
    std::optional<DetectorMethod> AutoMark;
    bool SaveMarks;
    std::string Error;  // a part of the message; empty: valid
  };
  // Marking and saving are independent: either may be given without the other. Saving is refused
  // without a recording and together with a screenshot or an export.
  const MarkCase cases[] = {
      {{"a.E00", "--auto-mark", "adaptive", "--save-marks"}, DetectorMethod::Adaptive, true, ""},
      {{"--matrix", "m.txt", "a.E00", "--auto-mark", "specified", "--save-marks"},
       DetectorMethod::Specified,
       true,
       ""},
      {{"a.E00", "--auto-mark", "adaptive"}, DetectorMethod::Adaptive, false, ""},
      {{"a.E00", "--save-marks"}, std::nullopt, true, ""},
      {{"a.E00"}, std::nullopt, false, ""},
      {{"a.E00", "--auto-mark"}, std::nullopt, false, "--auto-mark needs a method (specified or adaptive)"},
      {{"a.E00", "--auto-mark", "best"}, std::nullopt, false, "--auto-mark: unknown method best"},
      {{"--auto-mark", "adaptive", "--save-marks"}, std::nullopt, false, "need a recording"},
      {{"--save-marks"}, std::nullopt, false, "need a recording"},
      {{"a.E00", "--save-marks", "--screenshot", "s.png"}, std::nullopt, false, "runs without a window"},
      {{"a.E00", "--export-svg", "a.svg", "--save-marks"}, std::nullopt, false, "runs without a window"},
  };
  for (const MarkCase& c : cases) {
    SCOPED_TRACE(c.Args.back() + " (" + std::to_string(c.Args.size()) + ")");
    const ParsedCommandLine parsed = ParseCommandLine(c.Args);
    if (!c.Error.empty()) {
      EXPECT_NE(parsed.Error.find(c.Error), std::string::npos) << parsed.Error;
      continue;
    }
    // Unlike an EXPECT, this ends the whole test at the first valid row that is refused, so the
    // rows after it are not tried.
    ASSERT_EQ(parsed.Error, "");
    EXPECT_EQ(parsed.Args.AutoMark, c.AutoMark);
    EXPECT_EQ(parsed.Args.SaveMarks, c.SaveMarks);
    // No valid row here asks for a picture, so saving the marks is all that can make the run
    // unattended. Marking alone does not.
    EXPECT_EQ(parsed.Args.Unattended(), c.SaveMarks);
  }
}

TEST(CommandLine, TakesTheWaveDifferenceAsAutoOrAWholeNumberOfMs) {
  using Choice = CommandLine::WaveDifferenceChoice;
  // The option is valid without a recording, and the last one given wins: 500 followed by auto
  // leaves Automatic set and Ms at its default. The word auto has to be in lower case, and a
  // number too large for a 32-bit int is refused like any other bad value.
  const struct {
    std::vector<std::string> Args;
    std::optional<Choice> Expected;
    std::string Error;  // a part of the message; empty: valid
  } cases[] = {
      {{"a.E00"}, std::nullopt, ""},
      {{"--wave-difference", "auto", "a.E00"}, Choice{.Automatic = true}, ""},
      {{"a.E00", "--wave-difference", "12000"}, Choice{.Ms = 12000}, ""},
      {{"--wave-difference", "1"}, Choice{.Ms = 1}, ""},
      {{"--wave-difference", "500", "--wave-difference", "auto"}, Choice{.Automatic = true}, ""},
      {{"--wave-difference"}, std::nullopt, "--wave-difference needs auto or a number of ms"},
      {{"--wave-difference", "0"}, std::nullopt, "0 is neither auto nor a number of ms from 1 on"},
      {{"--wave-difference", "-5"}, std::nullopt, "-5 is neither auto nor"},
      {{"--wave-difference", "2.5"}, std::nullopt, "2.5 is neither auto nor"},
      {{"--wave-difference", "Auto"}, std::nullopt, "Auto is neither auto nor"},
      {{"--wave-difference", ""}, std::nullopt, "is neither auto nor"},
      {{"--wave-difference", "99999999999"}, std::nullopt, "is neither auto nor"},
  };
  for (const auto& c : cases) {
    const ParsedCommandLine parsed = ParseCommandLine(c.Args);
    SCOPED_TRACE(c.Args.back());
    if (!c.Error.empty()) {
      EXPECT_NE(parsed.Error.find(c.Error), std::string::npos) << parsed.Error;
      continue;
    }
    EXPECT_EQ(parsed.Error, "");
    EXPECT_EQ(parsed.Args.WaveDifference, c.Expected);
  }
  EXPECT_NE(UsageText().find("--wave-difference auto|MS"), std::string::npos);
  // Each doubled backslash in the literal is a single one in the page, where every hyphen of the
  // option's name is escaped.
  EXPECT_NE(ManPageText().find("\\-\\-wave\\-difference auto|MS"), std::string::npos);
}

TEST(CommandLine, RecognisesE00RecordingsByTheirExtension) {
  // The extension is an E in either case, alone or followed by digits, so a.E passes and a.edf
  // does not. It must belong to the file name itself: E00 without a dot fails, and so does
  // dir.E00/a, where the dot is in the folder's name.
  const std::pair<std::string, bool> cases[] = {
      {"a.E00", true},        {"/x/y/a.E01", true}, {"a.e00", true},  {"a.E", true},
      {"a.txt", false},       {"a.M00", false},     {"E00", false},   {"dir.E00/a", false},
      {"/x.E00/b.e17", true}, {"a.edf", false},     {"a.EDF", false}, {"a.bdf", false},
  };
  for (const auto& [path, e00] : cases)
    EXPECT_EQ(IsE00Recording(path), e00) << path;
}

// A mark file stands for its recording: the file manager hands it over when one is double-clicked.
TEST(CommandLine, AMarkFileNamesTheRecordingBesideIt) {
  // Only the letter of the extension changes, and it keeps its case: b.m00 gives b.e00. A folder
  // such as /lab.M00 stays as it is.
  const std::pair<std::string, std::string> cases[] = {
      {"a.M00", "a.E00"},
      {"/x/y/a.M17", "/x/y/a.E17"},
      {"b.m00", "b.e00"},
      {"/lab.M00/c.M01", "/lab.M00/c.E01"},
  };
  for (const auto& [mark, recording] : cases) {
    const ParsedCommandLine parsed = ParseCommandLine({"--matrix", "m.txt", mark});
    EXPECT_EQ(parsed.Error, "") << mark;
    EXPECT_EQ(parsed.Args.Recording, recording) << mark;
    EXPECT_EQ(RecordingOfMarkFile(mark), recording);
  }
  // A mark file counts as a recording, so naming it beside its own recording makes two and is
  // refused.
  EXPECT_NE(ParseCommandLine({"a.E00", "a.M00"}).Error.find("only one recording"), std::string::npos);
}

TEST(CommandLine, VersionIsAnOptionOfItsOwn) {
  const ParsedCommandLine parsed = ParseCommandLine({"--version"});
  EXPECT_EQ(parsed.Error, "");
  EXPECT_TRUE(parsed.Args.Version);
  EXPECT_FALSE(parsed.Args.Help);
  EXPECT_EQ(VersionText(), std::string("velmora ") + VELMORA_VERSION);
  // The argument is a set of characters, not a word: a version with a hyphen in it, such as
  // 1.2-dirty, would fail here.
  EXPECT_EQ(VersionText().find_first_not_of("velmora .0123456789"), std::string::npos) << VersionText();
}

// roff reads "-" as a hyphen and "\-" as the minus of an option.
std::string AsRoff(std::string text) {
  // The search goes on two characters further because the hyphen now stands at at + 1; starting
  // there would find the same one forever. "--to" becomes "\--to" and then "\-\-to".
  for (std::size_t at = text.find('-'); at != std::string::npos; at = text.find('-', at + 2))
    text.replace(at, 1, "\\-");
  return text;
}

// The text with every run of blanks and line ends made one blank, and one at each end.
std::string Words(const std::string& text) {
  // Starting with a blank keeps back() valid from the first character on and swallows leading
  // blanks: "a\n   b" becomes " a b ". With a blank at both ends, a search for " b " also finds
  // the last word.
  std::string words = " ";
  for (const char c : text) {
    const bool blank = c == ' ' || c == '\n';
    if (!blank)
      words += c;
    else if (words.back() != ' ')
      words += ' ';
  }
  if (words.back() != ' ') words += ' ';
  return words;
}

// --help and the manual page show the same options: each entry of the one table, in both, in the
// table's order; --help fits an 80-column terminal.
TEST(CommandLine, HelpAndManualPageShowTheOneOptionTable) {
  const std::string help = UsageText();
  const std::string page = ManPageText();
  EXPECT_TRUE(page.starts_with(".TH VELMORA 1 "));
  EXPECT_NE(page.find(AsRoff(VersionText())), std::string::npos);
  EXPECT_NE(page.find(".SH SYNOPSIS\n.B velmora\n" + AsRoff(SynopsisText()) + "\n"), std::string::npos);
  // Each search starts where the previous option was found, which is what checks the order: an
  // entry placed before its predecessor is not found. The ASSERTs stop the test at a miss, since a
  // search starting from npos would fail for all later options too.
  std::size_t inHelp = 0, inPage = 0;
  for (const OptionHelp& option : OptionTable()) {
    SCOPED_TRACE(option.Synopsis);
    inHelp = help.find("\n  " + option.Synopsis, inHelp);
    ASSERT_NE(inHelp, std::string::npos);
    // Heading and text are sought as one piece, so in the page the text has to follow its heading
    // directly and unwrapped.
    inPage = page.find(".TP\n.B " + AsRoff(option.Synopsis) + "\n" + AsRoff(option.Text) + "\n", inPage);
    ASSERT_NE(inPage, std::string::npos);
    // The text as it is, only wrapped, in --help.
    EXPECT_NE(Words(help).find(" " + option.Synopsis + " " + option.Text + " "), std::string::npos);
  }
  // These names are written out here and not read from the table, so an entry dropped from the
  // table is noticed, which the loop above would let pass.
  for (const char* option :
       {"--matrix", "--import", "--channels", "--from", "--to", "--rate", "--auto-mark", "--save-marks",
        "--screenshot", "--export-png", "--export-svg", "--version", "--help"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
    EXPECT_NE(page.find(AsRoff(option)), std::string::npos) << option;
  }
  std::size_t start = 0;
  // Goes through the lines from start to the next line end, not counting the line end itself, so
  // 79 characters pass and 80 fail. Text after the last line end would not be measured; the final
  // check makes sure there is none.
  for (std::size_t end = help.find('\n'); end != std::string::npos;
       start = end + 1, end = help.find('\n', start))
    EXPECT_LT(end - start, 80u) << help.substr(start, end - start);
  EXPECT_EQ(help.back(), '\n');
}

}  // namespace
}  // namespace velmora
