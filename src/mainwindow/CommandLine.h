#pragma once

#include <string>
#include <vector>

#include <utility>

#include "mainwindow/EdfImportForm.h"
#include "recording/RecordingStore.h"

namespace velmora {

// velmora [--matrix FILE] [RECORDING | --import KIND FILE] [--channels LIST] [--from MS] [--to MS]
// [--rate HZ] [--screenshot PNG] [--export-png FILE] [--export-svg FILE]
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
  bool Help = false;

  // A run that draws pictures and quits: nobody is there to answer a window.
  bool Unattended() const { return !Screenshot.empty() || !ExportPng.empty() || !ExportSvg.empty(); }
};

struct ParsedCommandLine {
  CommandLine Args;
  std::string Error;  // empty when the arguments are valid
};

// The arguments after the program name.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

std::string UsageText();

// Whether a path names an E00 recording or an EDF or BDF recording by its extension, by the rule
// the Open dialog follows too (KindOfFileName).
bool IsE00Recording(const std::string& path);
bool IsEdfRecording(const std::string& path);

}  // namespace velmora
