#include "mainwindow/CommandLine.h"

#include <optional>
#include <utility>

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
    } else {
      parsed.Args.Recording = arg;
    }
  }
  if (!parsed.Args.EdfFields.empty() && parsed.Args.ImportKind != InputKind::Edf)
    return fail("--channels, --from, --to and --rate are for an EDF or BDF recording");
  return parsed;
}

std::string UsageText() {
  return "usage: velmora [--matrix FILE] [RECORDING | --import KIND FILE] [--channels LIST]\n"
         "                [--from MS] [--to MS] [--rate HZ] [--screenshot PNG]\n"
         "                [--export-png FILE] [--export-svg FILE]\n"
         "  --matrix FILE     open FILE as the new-format electrode matrix\n"
         "  RECORDING         open an E00 recording (extension .E00, .E01, ...), or show the\n"
         "                    import panel of an EDF or BDF recording (.edf, .bdf)\n"
         "  --import KIND FILE\n"
         "                    open the text recording FILE as File > Open File does; KIND is\n"
         "                    ni (asks the number of lines), or nashville, auckland or\n"
         "                    manchester (shows the import window), or edf for an EDF,\n"
         "                    EDF+, BDF or BDF+ recording (shows its import panel)\n"
         "  --channels LIST, --from MS, --to MS, --rate HZ\n"
         "                    fill the EDF import panel's channels (\"1-16, 20\"), time range\n"
         "                    in ms and target rate; the others keep the panel's defaults\n"
         "  --screenshot PNG  save a picture of the main window to PNG and quit\n"
         "  --export-png FILE save what display A shows as a PNG image and quit\n"
         "  --export-svg FILE save what display A shows as an SVG drawing and quit\n"
         "  --help            show this text\n"
         "With --screenshot or an export nobody answers the import window: its Ok is taken\n"
         "with the fields as they are, and a recording that does not open ends the run with\n"
         "status 1 and no picture.\n";
}

bool IsEdfRecording(const std::string& path) {
  return KindOfFileName(path) == InputKind::Edf;
}

bool IsE00Recording(const std::string& path) {
  return KindOfFileName(path) == InputKind::E00;
}

}  // namespace velmora
