#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "electrograms/ElgSettings.h"

#include "mainwindow/EdfImportForm.h"
#include "mainwindow/ImportForm.h"
#include "recording/RecordingStore.h"

namespace velmora {

// velmora [--matrix FILE] [RECORDING | MARKFILE | --import KIND FILE] [--channels LIST] [--from MS]
// [--to MS] [--rate HZ] [--auto-mark METHOD] [--save-marks] [--wave-difference auto|MS]
// [--screenshot PNG] [--export-png FILE]
// [--export-svg FILE] [--version]
struct CommandLine {
  std::string Matrix;     // empty: none
  std::string Recording;  // empty: none
  InputKind ImportKind = InputKind::None;
  std::string ImportFile;  // a text recording of ImportKind; empty: none
  std::string Screenshot;  // empty: run interactively
  std::string ExportPng;   // a picture of display A, then quit; empty: none
  std::string ExportSvg;
  // Fields of the EDF import panel, in the order given, typed in before it is shown.
  std::vector<std::pair<EdfField, std::string>> EdfFields;
  // Fields of the text import window's panel, typed in before its Ok (the batch passes them on).
  std::vector<std::pair<ImportField, std::string>> ImportFields;
  // "Automatic SW marking" over the whole recording with this detector once it is open; nothing:
  // none.
  std::optional<DetectorMethod> AutoMark;
  bool SaveMarks = false;  // save the mark file and quit, without a window
  // How the waves computed later in the run are grouped, for every mark type: a wave difference of
  // WaveDifferenceMs, or one that follows the recording's rhythm. Unset: the settings stay.
  struct WaveDifferenceChoice {
    bool Automatic = false;
    int32_t Ms = 0;
    bool operator==(const WaveDifferenceChoice&) const = default;
  };
  std::optional<WaveDifferenceChoice> WaveDifference;
  bool Help = false;
  bool Version = false;
  bool Batch = false;  // a recording of a batch, opened without a window

  // A run that draws pictures or saves marks and quits, or a batch: nobody is there to answer a
  // window.
  bool Unattended() const {
    return Batch || !Screenshot.empty() || !ExportPng.empty() || !ExportSvg.empty() || SaveMarks;
  }
};

// The choice a --wave-difference names: "auto", or a whole number of ms from 1 on; nothing for
// any other text.
std::optional<CommandLine::WaveDifferenceChoice> WaveDifferenceNamed(const std::string& text);

struct ParsedCommandLine {
  CommandLine Args;
  std::string Error;  // empty when the arguments are valid
};

// The arguments after the program name.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

// One entry of the option table that both --help and the manual page are made from.
struct OptionHelp {
  std::string Synopsis;  // "--matrix FILE"
  std::string Text;      // one paragraph, wrapped by whoever shows it
};
const std::vector<OptionHelp>& OptionTable();
// The line that shows how the program is called, without the program name.
std::string SynopsisText();
// What a run that draws pictures does when nobody answers a window.
std::string UnattendedNote();

// "velmora 1.2.3": the program's name and version.
std::string VersionText();
// The --help text: the synopsis and the option table wrapped for an 80-column terminal.
std::string UsageText();
// The manual page velmora(1) in roff, from the same option table.
std::string ManPageText();

// The E00 recording a mark file belongs to: the file beside it whose name has "E" in place of the
// "M" of the extension (a.M01 belongs to a.E01, b.m00 to b.e00). A double click on a mark file, or
// one named on the command line or dropped on the window, opens that recording with its marks.
std::string RecordingOfMarkFile(const std::string& markPath);

// Whether a path names an E00 recording or an EDF or BDF recording by its extension, by the rule
// the Open dialog follows too (KindOfFileName).
bool IsE00Recording(const std::string& path);
bool IsEdfRecording(const std::string& path);

}  // namespace velmora
