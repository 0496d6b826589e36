#pragma once

#include <string>
#include <vector>

#include "recording/RecordingStore.h"

namespace velmora {

// velmora [--matrix FILE] [RECORDING | --import KIND FILE] [--screenshot PNG] [--export-png FILE]
// [--export-svg FILE]
struct CommandLine {
  std::string Matrix;     // empty: none
  std::string Recording;  // empty: none
  InputKind ImportKind = InputKind::None;
  std::string ImportFile;  // a text recording of ImportKind; empty: none
  std::string Screenshot;  // empty: run interactively
  std::string ExportPng;   // a picture of display A, then quit; empty: none
  std::string ExportSvg;
  bool Help = false;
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
