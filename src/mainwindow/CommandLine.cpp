/*
 * Parses the arguments of the windowed program and builds the help texts for it and for the batch
 * command. ParseCommandLine lets CLI11 collect plain strings, then walks them in the order given
 * to interpret each one, and finally checks the combinations. The first problem found ends the
 * parse with a message. The usage text and the manual page are built from the same option tables,
 * one wrapped for a terminal and the other escaped for roff. The path helpers at the end decide
 * how a file named without an option is opened.
 */
#include "mainwindow/CommandLine.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <CLI/CLI.hpp>

#include "mainwindow/BatchCommandLine.h"
#include "recording/Files.h"
#include "recording/RecordingKind.h"

namespace velmora {
namespace {

// Any other spelling, "Adaptive" included, gives no value, which ParseCommandLine turns into an
// error that lists the two methods.
std::optional<DetectorMethod> DetectorNamed(const std::string& name) {
  if (name == "specified") return DetectorMethod::Specified;
  if (name == "adaptive") return DetectorMethod::Adaptive;
  return std::nullopt;
}

// Unlike the batch list this one has "edf": with --import the kind comes from this word and not
// from the file name, so an EDF recording with another extension can be opened too.
std::optional<InputKind> TextKindNamed(const std::string& name) {
  if (name == "ni") return InputKind::NIText;
  if (name == "nashville") return InputKind::Nashville;
  if (name == "auckland") return InputKind::Auckland;
  if (name == "manchester") return InputKind::Manchester;
  if (name == "edf") return InputKind::Edf;
  return std::nullopt;
}

// The options that take one file name, and the EDF panel's fields.
struct ValueOption {
  // Compared with the typed argument when an error message is made, and printed in the messages
  // about a missing value.
  const char* Name;
  std::string CommandLine::*File;  // nullptr for an EDF field
  // Read only when File is nullptr, so the Channels in the rows of the file options has no effect.
  EdfField Field;
};
// The row index is also the index into values, valueOptions and next in ParseCommandLine.
// UsageError counts these names as known, so a new row needs no change there.
constexpr ValueOption kValueOptions[] = {
    {"--matrix", &CommandLine::Matrix, EdfField::Channels},
    {"--screenshot", &CommandLine::Screenshot, EdfField::Channels},
    {"--export-png", &CommandLine::ExportPng, EdfField::Channels},
    {"--export-svg", &CommandLine::ExportSvg, EdfField::Channels},
    {"--channels", nullptr, EdfField::Channels},
    {"--from", nullptr, EdfField::FromMs},
    {"--to", nullptr, EdfField::ToMs},
    {"--rate", nullptr, EdfField::TargetRate},
};

// A message for a parse error that names the option the way the rest of the program does.
std::string UsageError(const CLI::ParseError& e, const std::vector<std::string>& args) {
  // CLI11 raises this error for arguments that fit no option. The first argument with a leading
  // hyphen that is not a known name gets the blame: "a.E00 --colour" gives "unknown option
  // --colour".
  if (dynamic_cast<const CLI::ExtrasError*>(&e) != nullptr) {
    for (const std::string& arg : args)
      if (arg.starts_with("-") && arg.size() > 1) {
        // The options outside kValueOptions are listed by hand. One added to the parser but not
        // here could be reported as unknown when another argument is the wrong one.
        bool known = arg == "--help" || arg == "-h" || arg == "--version" || arg == "--import" ||
                     arg == "--auto-mark" || arg == "--save-marks" || arg == "--wave-difference";
        for (const ValueOption& option : kValueOptions)
          known = known || arg == option.Name;
        if (!known) return "unknown option " + arg;
      }
  }
  return e.what();
}

}  // namespace

// Takes "auto" or a whole number of ms from 1 on, for this command line and for the batch one.
// "250" gives 250 and "0250" does too, while "0", "-5", "1.5" and an empty text give nothing.
std::optional<CommandLine::WaveDifferenceChoice> WaveDifferenceNamed(const std::string& text) {
  if (text == "auto") return CommandLine::WaveDifferenceChoice{.Automatic = true};
  // Nine digits at most keep the value at or below 999999999, which fits int32_t, so std::stoi
  // cannot throw for a number that is too large. Allowing digits only also rules out signs, spaces
  // and trailing text.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const int32_t ms = std::stoi(text);
  if (ms < 1) return std::nullopt;
  return CommandLine::WaveDifferenceChoice{.Ms = ms};
}

// Args can be partly filled when Error is set, because each option is stored as it is read.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine parsed;
  auto fail = [&parsed](std::string error) {
    parsed.Error = std::move(error);
    return parsed;
  };
  // Every option is a plain string as typed; what it means is checked below, in the order given,
  // so that the messages name the option and the first fault found.
  CLI::App app{"velmora"};
  // CLI11 adds its own -h,--help to a new app. It has to go first, or adding the same names on the
  // lines below would throw.
  app.set_help_flag();
  bool help = false, version = false;
  app.add_flag("-h,--help", help);
  app.add_flag("--version", version);
  std::vector<std::string> import;
  // Two values per use, a kind and a file, collected in one flat list: "--import ni a.txt" gives
  // {"ni", "a.txt"}. Repeated uses are all kept so that a second recording reaches the check that
  // refuses it with a clear message.
  CLI::Option* importOption = app.add_option("--import", import)
                                  ->expected(2)
                                  ->allow_extra_args(false)
                                  ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  // One list per row of the table. The options refer to the inner vectors, so the outer one has
  // its final size before they are added.
  std::vector<std::vector<std::string>> values(std::size(kValueOptions));
  std::vector<CLI::Option*> valueOptions;
  for (std::size_t i = 0; i < std::size(kValueOptions); ++i)
    valueOptions.push_back(app.add_option(kValueOptions[i].Name, values[i])
                               ->allow_extra_args(false)
                               ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll));
  std::vector<std::string> autoMark;
  app.add_option("--auto-mark", autoMark)
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  bool saveMarks = false;
  app.add_flag("--save-marks", saveMarks);
  std::vector<std::string> waveDifference;
  CLI::Option* waveDifferenceOption = app.add_option("--wave-difference", waveDifference)
                                          ->allow_extra_args(false)
                                          ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  std::vector<std::string> positionals;
  app.add_option("files", positionals);
  try {
    // The vector form of parse reads from the back, hence the reversed copy; args itself stays in
    // order for the messages below.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    app.parse(reversed);
  } catch (const CLI::ArgumentMismatch& e) {
    // CLI11's own text is replaced by one that says what is missing. An option with a single value
    // is blamed only as the last argument: "a.E00 --matrix" gives "--matrix needs a file name".
    // This handler has to stand before the one for ParseError, its base class, or it would not be
    // reached.
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (args[i] == "--import") return fail("--import needs a kind and a file name");
      if (args[i] == "--auto-mark" && i + 1 == args.size())
        return fail("--auto-mark needs a method (specified or adaptive)");
      if (args[i] == "--wave-difference" && i + 1 == args.size())
        return fail("--wave-difference needs auto or a number of ms");
      for (const ValueOption& option : kValueOptions)
        if (args[i] == option.Name && i + 1 == args.size())
          return fail(args[i] + (option.File ? " needs a file name" : " needs a value"));
    }
    return fail(e.what());
  } catch (const CLI::ParseError& e) {
    return fail(UsageError(e, args));
  }
  // The walk below reads the list in pairs, so an odd count would let it read past the end.
  if (import.size() % 2 != 0) return fail("--import needs a kind and a file name");
  // Help and Version do not end the parse. The checks below still run, so an unknown method beside
  // --help is reported as an error.
  parsed.Args.Help = help;
  parsed.Args.Version = version;
  parsed.Args.SaveMarks = saveMarks;
  if (!autoMark.empty()) {
    // When --auto-mark is repeated the last value counts and the earlier ones are not looked at.
    parsed.Args.AutoMark = DetectorNamed(autoMark.back());
    if (!parsed.Args.AutoMark)
      return fail("--auto-mark: unknown method " + autoMark.back() + " (specified or adaptive)");
  }

  // The options in the order given: the EDF panel's fields are typed in that order, and when two
  // recordings are named the message names the first.
  std::vector<std::size_t> next(valueOptions.size(), 0);
  // nextImport advances by two, a kind and its file, while importValues counts single entries of
  // the parse order to tell the first value of a pair from the second.
  std::size_t nextImport = 0, nextPositional = 0, importValues = 0, nextWaveDifference = 0;
  for (const CLI::Option* option : app.parse_order()) {
    if (option == importOption) {
      // The parse order lists an option once per value taken: --import comes twice.
      if (++importValues % 2 == 1) continue;
      // Reached on the second entry of a pair only, so each --import is handled once, at the place
      // of its file name.
      const std::string& kindName = import[nextImport];
      const std::string& file = import[nextImport + 1];
      nextImport += 2;
      if (file.empty()) return fail("--import needs a kind and a file name");
      const std::optional<InputKind> kind = TextKindNamed(kindName);
      if (!kind)
        return fail("--import: unknown kind " + kindName + " (nashville, auckland, manchester, ni or edf)");
      // A recording named earlier sits in ImportFile or in Recording, depending on how it was
      // given, so both are checked. The check for plain file names further down does the same.
      if (!parsed.Args.ImportFile.empty() || !parsed.Args.Recording.empty())
        return fail("only one recording can be opened");
      parsed.Args.ImportKind = *kind;
      parsed.Args.ImportFile = file;
      continue;
    }
    if (option == waveDifferenceOption) {
      // Each value is checked when its turn comes, and the last one stays.
      const std::string& value = waveDifference[nextWaveDifference++];
      const auto choice = WaveDifferenceNamed(value);
      if (!choice)
        return fail("--wave-difference: " + value + " is neither auto nor a number of ms from 1 on");
      parsed.Args.WaveDifference = *choice;
      continue;
    }
    const auto found = std::find(valueOptions.begin(), valueOptions.end(), option);
    if (found != valueOptions.end()) {
      const std::size_t i = static_cast<std::size_t>(found - valueOptions.begin());
      const ValueOption& meaning = kValueOptions[i];
      // Takes this option's values one by one. For "--from 0 --to 900 --from 50" the walk reads
      // "0", "900" and "50" although "0" and "50" lie in the same list.
      const std::string& value = values[i][next[i]++];
      if (value.empty())
        return fail(std::string(meaning.Name) + (meaning.File ? " needs a file name" : " needs a value"));
      // A repeated file option replaces the earlier name, while EDF fields are appended, so both
      // uses of a repeated --from remain, in order.
      if (meaning.File != nullptr)
        parsed.Args.*meaning.File = value;
      else
        parsed.Args.EdfFields.emplace_back(meaning.Field, value);
      continue;
    }
    // What is left besides file names are the flags, which were copied into Args above.
    if (option->get_name() != "files") continue;
    const std::string& arg = positionals[nextPositional++];
    if (!parsed.Args.Recording.empty() || !parsed.Args.ImportFile.empty()) {
      const std::string& first =
          parsed.Args.Recording.empty() ? parsed.Args.ImportFile : parsed.Args.Recording;
      return fail("only one recording can be opened, got " + first + " and " + arg);
    }
    // An EDF or BDF file goes the way of "--import edf FILE", so a plain "a.edf" and the option
    // form leave the same kind and file in Args.
    if (IsEdfRecording(arg)) {
      parsed.Args.ImportKind = InputKind::Edf;
      parsed.Args.ImportFile = arg;
    } else if (KindOfFileName(arg) == InputKind::M00) {
      // Only the recording's name is kept: "a.M00" is stored as "a.E00", just as if that had been
      // typed.
      parsed.Args.Recording = RecordingOfMarkFile(arg);
    } else {
      // Any other name is taken as a recording without a look at its extension; whether it can be
      // opened is not decided here.
      parsed.Args.Recording = arg;
    }
  }
  // Checked after the walk because the fields may come before the recording, as in "--from 0
  // a.edf", when the kind is not yet known.
  if (!parsed.Args.EdfFields.empty() && parsed.Args.ImportKind != InputKind::Edf)
    return fail("--channels, --from, --to and --rate are for an EDF or BDF recording");
  const bool recording = !parsed.Args.Recording.empty() || !parsed.Args.ImportFile.empty();
  if ((parsed.Args.AutoMark || parsed.Args.SaveMarks) && !recording)
    return fail("--auto-mark and --save-marks need a recording");
  // Saving the marks ends the run without a window, and the three picture options need one.
  if (parsed.Args.SaveMarks &&
      (!parsed.Args.Screenshot.empty() || !parsed.Args.ExportPng.empty() || !parsed.Args.ExportSvg.empty()))
    return fail("--save-marks runs without a window: it cannot take a screenshot or export a picture");
  return parsed;
}

// The order of the rows is the order in the help. A row added here appears in the usage text and
// in the manual page, but the synopsis is a text of its own and needs the option too.
const std::vector<OptionHelp>& OptionTable() {
  static const std::vector<OptionHelp> table = {
      {"--matrix FILE",
       "open FILE as the new-format electrode matrix (default: the matrix the recording names)"},
      {"RECORDING",
       "open an E00 recording (extension .E00, .E01, ...), or show the import panel of an EDF or BDF "
       "recording (.edf, .bdf) (default: none, the program starts empty)"},
      {"MARKFILE",
       "open the E00 recording a mark file (.M00, .M01, ...) belongs to, the file beside it with E in "
       "place of M (a.M00 opens a.E00), with its marks (default: none)"},
      {"--import KIND FILE",
       "open the text recording FILE as File > Open File does; KIND is ni (asks the number of lines), "
       "or nashville, auckland or manchester (shows the import window), or edf for an EDF, EDF+, BDF "
       "or BDF+ recording (shows its import panel) (default: none)"},
      {"--channels LIST, --from MS, --to MS, --rate HZ",
       "fill the EDF import panel's channels (\"1-16, 20\"), time range in ms and target rate; the "
       "others keep the panel's defaults (default: the panel's own)"},
      {"--auto-mark METHOD",
       "once the recording is open, run Automatic SW marking over the whole recording with the "
       "detector METHOD: specified (the plain difference with its fixed level) or adaptive (wander "
       "removed, each electrode's own noise level); the marks are added to those of the mark file "
       "(default: no marking)"},
      {"--save-marks", "save the mark file and quit, without showing a window (default: off)"},
      {"--wave-difference auto|MS",
       "group the marks of every type into waves with this wave difference in ms, or with auto with "
       "one that follows the recording's rhythm (half the median interval between an electrode's "
       "marks), for the wave maps drawn later in the run (default: that of Preferences)"},
      {"--screenshot PNG",
       "save a picture of the main window to PNG and quit (default: none, the window stays)"},
      {"--export-png FILE", "save what display A shows as a PNG image and quit (default: none)"},
      {"--export-svg FILE", "save what display A shows as an SVG drawing and quit (default: none)"},
      {"--version", "print the program's name and version and quit (default: off)"},
      {"--help", "show the options and quit (default: off)"},
  };
  return table;
}

// Fill breaks this at its spaces, so a line can end inside a bracket, between an option and its
// value.
std::string SynopsisText() {
  return "[--matrix FILE] [RECORDING | MARKFILE | --import KIND FILE] [--channels LIST] [--from MS] "
         "[--to MS] [--rate HZ] [--auto-mark METHOD] [--save-marks] [--wave-difference auto|MS] "
         "[--screenshot PNG] [--export-png FILE] [--export-svg FILE] [--version] [--help]";
}

std::string UnattendedNote() {
  return "With --screenshot, an export or --save-marks nobody answers the import window: its Ok is taken "
         "with the fields as they are, and a recording that does not open ends the run with status 1 and "
         "no picture or mark file.";
}

std::string VersionText() {
  return std::string("velmora ") + VELMORA_VERSION;
}

namespace {

// Fill keeps lines shorter than this, so the longest has 79 characters unless a single word is
// longer.
constexpr std::size_t kTerminalWidth = 80;
// Where the explanation of an option starts. OptionLines pads or breaks the synopsis to reach it.
constexpr std::size_t kTextColumn = 20;

// The words of text filled into lines shorter than width characters, the first line after `first`
// (with a space between unless it ends in one), the others after `indent` spaces. Every line ends
// with a newline.
std::string Fill(const std::string& first, const std::string& text, std::size_t indent, std::size_t width) {
  std::string out = first;
  std::size_t lineLength = first.size();
  // True when a word can follow directly. It keeps Fill from doubling a space that first already
  // ends in, as the padded synopsis of OptionLines does.
  bool lineEmpty = first.empty() || first.back() == ' ';
  std::size_t pos = 0;
  while (pos < text.size()) {
    // After the last word find returns npos, and the minimum turns that into the end of the text.
    const std::size_t end = std::min(text.find(' ', pos), text.size());
    const std::string word = text.substr(pos, end - pos);
    pos = end + 1;
    // Two spaces in a row give an empty word, so runs of spaces shrink to one.
    if (word.empty()) continue;
    // The 1 is the space before the word. At width 80 and a line of 70 characters, a word of 8
    // makes 79 and stays, while one of 9 makes 80 and wraps. A word too long for a whole line is
    // put on a line of its own and not split, because an empty line never wraps.
    if (!lineEmpty && lineLength + 1 + word.size() >= width) {
      out += '\n' + std::string(indent, ' ');
      lineLength = indent;
      lineEmpty = true;
    }
    if (!lineEmpty) {
      out += ' ';
      ++lineLength;
    }
    out += word;
    lineLength += word.size();
    lineEmpty = false;
  }
  return out + '\n';
}

// A text as roff reads it literally: backslashes and hyphens escaped, and no line starting with a
// control character.
std::string Roff(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else
      out += c;
  }
  // Roff reads a leading dot or apostrophe as a request and would drop the text. The \& prints
  // nothing but moves that character away from the line start. Only the first character of the
  // whole text is guarded, so the texts passed in must not contain newlines.
  if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
  return out;
}

// An option's synopsis, then its text from the text column on.
std::string OptionLines(const OptionHelp& option) {
  std::string lines;
  std::string first = "  " + option.Synopsis;
  // A synopsis of up to 16 characters shares the line with its text, leaving at least two spaces
  // between them. "--export-png FILE" has 17, so 2 + 17 + 1 reaches column 20 and it gets a line
  // of its own.
  if (first.size() + 1 >= kTextColumn) {
    // Only a synopsis that does not fit in the terminal is wrapped, with its further lines
    // indented by 4.
    lines += first.size() < kTerminalWidth ? first + '\n' : Fill("  ", option.Synopsis, 4, kTerminalWidth);
    first.clear();
  }
  // Pads the synopsis to the text column. After a synopsis on its own line first is empty, so this
  // makes a blank margin of 20 spaces.
  first.resize(kTextColumn, ' ');
  return lines + Fill(first, option.Text, kTextColumn, kTerminalWidth);
}

}  // namespace

std::string UsageText() {
  // The indent of 15 is the length of "usage: velmora" plus one space, which lines the wrapped
  // options up under the first.
  std::string text = Fill("usage: velmora", SynopsisText(), 15, kTerminalWidth);
  for (const OptionHelp& option : OptionTable())
    text += OptionLines(option);
  text += Fill("", UnattendedNote(), 0, kTerminalWidth);
  text += '\n' + Fill("usage: velmora", BatchSynopsisText(), 15, kTerminalWidth);
  for (const OptionHelp& option : BatchOptionTable())
    text += OptionLines(option);
  return text;
}

std::string ManPageText() {
  std::string page;
  page += ".TH VELMORA 1 \"\" \"" + Roff(VersionText()) + "\" \"User Commands\"\n";
  // Written as roff already, with its hyphen escaped by hand. Roff would also disarm the leading
  // .SH, so only the plain texts go through it.
  page += ".SH NAME\nvelmora \\- view, mark and map the electrical activity of smooth muscle\n";
  page += ".SH SYNOPSIS\n.B velmora\n" + Roff(SynopsisText()) + "\n";
  page +=
      ".SH DESCRIPTION\n"
      "Velmora shows recordings of up to 256 electrodes as electrograms, takes activation times "
      "marked by hand or by its detector and turns them into propagation maps, to print and "
      "export. Without arguments it starts empty.\n";
  page += ".SH OPTIONS\n";
  // Each explanation goes out as one long line, because roff does the wrapping itself. .TP takes
  // the next line as the tag, so the synopsis has to come before the text.
  for (const OptionHelp& option : OptionTable())
    page += ".TP\n.B " + Roff(option.Synopsis) + "\n" + Roff(option.Text) + "\n";
  page += ".SH BATCH\n.B velmora\n" + Roff(BatchSynopsisText()) +
          "\n.PP\nAnalyses many recordings without a window, each with the steps its options ask for, in "
          "the order of the list below.\n";
  for (const OptionHelp& option : BatchOptionTable())
    page += ".TP\n.B " + Roff(option.Synopsis) + "\n" + Roff(option.Text) + "\n";
  page += ".SH NOTES\n" + Roff(UnattendedNote()) + "\n";
  page +=
      ".SH EXIT STATUS\n0 when the run succeeded, 1 when a picture, the recording or the marks failed (for a "
      "batch: "
      "when one of its recordings failed), 2 for arguments that are not valid.\n";
  return page;
}

// Changes only the first letter after the dot and keeps its case: "a.M00" gives "a.E00" and
// "a.m01" gives "a.e01". A path with any other letter there comes back unchanged, and an M
// elsewhere in the path is not touched.
std::string RecordingOfMarkFile(const std::string& markPath) {
  const std::string extension = FileExtension(markPath);
  // With nothing after the dot there is no letter to change, and without an extension the index
  // below would lie past the end.
  if (extension.size() < 2) return markPath;
  std::string recording = markPath;
  // Counted from the end, with the dot as part of the extension: for "a.M00" this is 5 - 4 + 1 =
  // 2, the M.
  char& letter = recording[markPath.size() - extension.size() + 1];
  if (letter == 'M')
    letter = 'E';
  else if (letter == 'm')
    letter = 'e';
  return recording;
}

// ParseCommandLine asks this before anything else about a plain file name, since such a file needs
// the import kind set and must not end up in Recording.
bool IsEdfRecording(const std::string& path) {
  return KindOfFileName(path) == InputKind::Edf;
}

bool IsE00Recording(const std::string& path) {
  return KindOfFileName(path) == InputKind::E00;
}

}  // namespace velmora
