#include "mainwindow/CommandLine.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "recording/Files.h"
#include "recording/RecordingKind.h"

namespace velmora {
namespace {

// The field an option followed by a file name sets, or nullptr for any other argument.
std::string* FileOption(CommandLine& args, const std::string& option) {
  if (option == "--matrix") return &args.Matrix;
  if (option == "--screenshot") return &args.Screenshot;
  if (option == "--export-png") return &args.ExportPng;
  if (option == "--export-svg") return &args.ExportSvg;
  return nullptr;
}

// The EDF panel's field an option sets.
std::optional<EdfField> EdfFieldOption(const std::string& option) {
  if (option == "--channels") return EdfField::Channels;
  if (option == "--from") return EdfField::FromMs;
  if (option == "--to") return EdfField::ToMs;
  if (option == "--rate") return EdfField::TargetRate;
  return std::nullopt;
}

std::optional<DetectorMethod> DetectorNamed(const std::string& name) {
  if (name == "specified") return DetectorMethod::Specified;
  if (name == "adaptive") return DetectorMethod::Adaptive;
  return std::nullopt;
}

std::optional<InputKind> TextKindNamed(const std::string& name) {
  if (name == "ni") return InputKind::NIText;
  if (name == "nashville") return InputKind::Nashville;
  if (name == "auckland") return InputKind::Auckland;
  if (name == "manchester") return InputKind::Manchester;
  if (name == "edf") return InputKind::Edf;
  return std::nullopt;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine parsed;
  auto fail = [&parsed](std::string error) {
    parsed.Error = std::move(error);
    return parsed;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      parsed.Args.Help = true;
    } else if (arg == "--version") {
      parsed.Args.Version = true;
    } else if (arg == "--import") {
      if (i + 2 >= args.size() || args[i + 2].empty()) return fail("--import needs a kind and a file name");
      const std::optional<InputKind> kind = TextKindNamed(args[i + 1]);
      if (!kind)
        return fail("--import: unknown kind " + args[i + 1] +
                    " (nashville, auckland, manchester, ni or edf)");
      if (!parsed.Args.ImportFile.empty() || !parsed.Args.Recording.empty())
        return fail("only one recording can be opened");
      parsed.Args.ImportKind = *kind;
      parsed.Args.ImportFile = args[i + 2];
      i += 2;
    } else if (arg == "--auto-mark") {
      if (i + 1 == args.size()) return fail("--auto-mark needs a method (specified or adaptive)");
      parsed.Args.AutoMark = DetectorNamed(args[++i]);
      if (!parsed.Args.AutoMark)
        return fail("--auto-mark: unknown method " + args[i] + " (specified or adaptive)");
    } else if (arg == "--save-marks") {
      parsed.Args.SaveMarks = true;
    } else if (std::string* value = FileOption(parsed.Args, arg)) {
      if (i + 1 == args.size() || args[i + 1].empty()) return fail(arg + " needs a file name");
      *value = args[++i];
    } else if (const std::optional<EdfField> field = EdfFieldOption(arg)) {
      if (i + 1 == args.size() || args[i + 1].empty()) return fail(arg + " needs a value");
      parsed.Args.EdfFields.emplace_back(*field, args[++i]);
    } else if (arg.starts_with("-")) {
      return fail("unknown option " + arg);
    } else if (!parsed.Args.Recording.empty() || !parsed.Args.ImportFile.empty()) {
      const std::string& first =
          parsed.Args.Recording.empty() ? parsed.Args.ImportFile : parsed.Args.Recording;
      return fail("only one recording can be opened, got " + first + " and " + arg);
    } else if (IsEdfRecording(arg)) {
      parsed.Args.ImportKind = InputKind::Edf;
      parsed.Args.ImportFile = arg;
    } else if (KindOfFileName(arg) == InputKind::M00) {
      parsed.Args.Recording = RecordingOfMarkFile(arg);
    } else {
      parsed.Args.Recording = arg;
    }
  }
  if (!parsed.Args.EdfFields.empty() && parsed.Args.ImportKind != InputKind::Edf)
    return fail("--channels, --from, --to and --rate are for an EDF or BDF recording");
  const bool recording = !parsed.Args.Recording.empty() || !parsed.Args.ImportFile.empty();
  if ((parsed.Args.AutoMark || parsed.Args.SaveMarks) && !recording)
    return fail("--auto-mark and --save-marks need a recording");
  if (parsed.Args.SaveMarks &&
      (!parsed.Args.Screenshot.empty() || !parsed.Args.ExportPng.empty() || !parsed.Args.ExportSvg.empty()))
    return fail("--save-marks runs without a window: it cannot take a screenshot or export a picture");
  return parsed;
}

const std::vector<OptionHelp>& OptionTable() {
  static const std::vector<OptionHelp> table = {
      {"--matrix FILE", "open FILE as the new-format electrode matrix"},
      {"RECORDING",
       "open an E00 recording (extension .E00, .E01, ...), or show the import panel of an EDF or BDF "
       "recording (.edf, .bdf)"},
      {"MARKFILE",
       "open the E00 recording a mark file (.M00, .M01, ...) belongs to, the file beside it with E in "
       "place of M (a.M00 opens a.E00), with its marks"},
      {"--import KIND FILE",
       "open the text recording FILE as File > Open File does; KIND is ni (asks the number of lines), "
       "or nashville, auckland or manchester (shows the import window), or edf for an EDF, EDF+, BDF "
       "or BDF+ recording (shows its import panel)"},
      {"--channels LIST, --from MS, --to MS, --rate HZ",
       "fill the EDF import panel's channels (\"1-16, 20\"), time range in ms and target rate; the "
       "others keep the panel's defaults"},
      {"--auto-mark METHOD",
       "once the recording is open, run Automatic SW marking over the whole recording with the "
       "detector METHOD: specified (the plain difference with its fixed level) or adaptive (wander "
       "removed, each electrode's own noise level); the marks are added to those of the mark file"},
      {"--save-marks", "save the mark file and quit, without showing a window"},
      {"--screenshot PNG", "save a picture of the main window to PNG and quit"},
      {"--export-png FILE", "save what display A shows as a PNG image and quit"},
      {"--export-svg FILE", "save what display A shows as an SVG drawing and quit"},
      {"--version", "print the program's name and version and quit"},
      {"--help", "show the options and quit"},
  };
  return table;
}

std::string SynopsisText() {
  return "[--matrix FILE] [RECORDING | MARKFILE | --import KIND FILE] [--channels LIST] [--from MS] "
         "[--to MS] [--rate HZ] [--auto-mark METHOD] [--save-marks] [--screenshot PNG] [--export-png FILE] "
         "[--export-svg FILE] [--version] [--help]";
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

constexpr std::size_t kTerminalWidth = 80;
constexpr std::size_t kTextColumn = 20;

// The words of text filled into lines shorter than width characters, the first line after `first`
// (with a space between unless it ends in one), the others after `indent` spaces. Every line ends
// with a newline.
std::string Fill(const std::string& first, const std::string& text, std::size_t indent, std::size_t width) {
  std::string out = first;
  std::size_t lineLength = first.size();
  bool lineEmpty = first.empty() || first.back() == ' ';
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = std::min(text.find(' ', pos), text.size());
    const std::string word = text.substr(pos, end - pos);
    pos = end + 1;
    if (word.empty()) continue;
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
  if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
  return out;
}

}  // namespace

std::string UsageText() {
  std::string text = Fill("usage: velmora", SynopsisText(), 15, kTerminalWidth);
  for (const OptionHelp& option : OptionTable()) {
    std::string first = "  " + option.Synopsis;
    if (first.size() + 1 >= kTextColumn) {
      text += first + '\n';
      first.clear();
    }
    first.resize(kTextColumn, ' ');
    text += Fill(first, option.Text, kTextColumn, kTerminalWidth);
  }
  return text + Fill("", UnattendedNote(), 0, kTerminalWidth);
}

std::string ManPageText() {
  std::string page;
  page += ".TH VELMORA 1 \"\" \"" + Roff(VersionText()) + "\" \"User Commands\"\n";
  page += ".SH NAME\nvelmora \\- view, mark and map the electrical activity of smooth muscle\n";
  page += ".SH SYNOPSIS\n.B velmora\n" + Roff(SynopsisText()) + "\n";
  page +=
      ".SH DESCRIPTION\n"
      "Velmora shows recordings of up to 256 electrodes as electrograms, takes activation times "
      "marked by hand or by its detector and turns them into propagation maps, to print and "
      "export. Without arguments it starts empty.\n";
  page += ".SH OPTIONS\n";
  for (const OptionHelp& option : OptionTable())
    page += ".TP\n.B " + Roff(option.Synopsis) + "\n" + Roff(option.Text) + "\n";
  page += ".SH NOTES\n" + Roff(UnattendedNote()) + "\n";
  page +=
      ".SH EXIT STATUS\n0 when the run succeeded, 1 when a picture, the recording or the marks failed, 2 for "
      "arguments that are not valid.\n";
  return page;
}

std::string RecordingOfMarkFile(const std::string& markPath) {
  const std::string extension = FileExtension(markPath);
  if (extension.size() < 2) return markPath;
  std::string recording = markPath;
  char& letter = recording[markPath.size() - extension.size() + 1];
  if (letter == 'M')
    letter = 'E';
  else if (letter == 'm')
    letter = 'e';
  return recording;
}

bool IsEdfRecording(const std::string& path) {
  return KindOfFileName(path) == InputKind::Edf;
}

bool IsE00Recording(const std::string& path) {
  return KindOfFileName(path) == InputKind::E00;
}

}  // namespace velmora
