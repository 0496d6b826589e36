#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "mainwindow/CommandLine.h"
#include "mainwindow/EdfImportForm.h"
#include "mainwindow/ImportForm.h"
#include "mainwindow/Settings.h"
#include "recording/RecordingStore.h"

namespace velmora {

// velmora batch [options] RECORDING...: the analysis of many recordings without a window. Each
// step is asked for by an option and runs in the order of the fields below.
struct BatchOptions {
  std::vector<std::string> Recordings;
  // The kind of each recording whose extension says nothing (not .E00, .edf or .bdf): the kind of
  // the --import given last before it on the command line; None where there was none.
  std::vector<InputKind> TextKinds;
  std::string Out;     // every file written lies in Out/NAME/, or is Out/summary.csv or Out/report.html
  std::string Matrix;  // the new-format electrode matrix; empty: none
  // Fields of the text import panels, typed in before Ok, named by the Auckland and Manchester
  // panel's fields (NrChannels, NrSamples, SamplingRate, MatrixName); the Nashville panel gets
  // them in its own fields (PanelFieldsOf).
  std::vector<std::pair<ImportField, std::string>> ImportFields;
  std::vector<std::pair<EdfField, std::string>> EdfFields;
  std::string NISamples = "1000";  // the NI import's answers: number of samples ...
  std::string NILength = "30000";  // ... and signal length in lines
  std::string AutoMark;            // empty: keep the mark file's marks; else the automatic SW pass's detector
  bool Waves = false;
  // The wave difference of every mark type, as the window's --wave-difference takes it; none: that
  // of the settings.
  std::optional<CommandLine::WaveDifferenceChoice> WaveDifference;
  bool Maps = false;
  std::string Velocities;  // empty: none; squares, plane, quadratic or adaptive
  bool Statistics = false;
  std::vector<std::string> Exports;  // menu names of the text exports, as "Marks to .txt"
  bool Figures = false;
  bool PrintedPage = false;  // with the figures, the printed page as PDF
  bool SaveMarks = false;    // also save the marks beside the recording, as File > Save Marks
  int Jobs = 1;
  bool SkipDone = false;
  std::string SettingsFile;  // a settings file to read before the first recording
  // What that file holds, read before the jobs start; none: the program's defaults.
  std::optional<velmora::Settings> FileSettings;
  std::string WriteSettings;  // write the default settings here and stop
  std::string Summarise;      // only build the summary and the report of this folder
  bool Help = false;
};

struct ParsedBatchCommandLine {
  BatchOptions Options;
  std::string Error;  // empty when the arguments are valid
};

// The arguments after "batch". cores is the default of --jobs.
ParsedBatchCommandLine ParseBatchCommandLine(const std::vector<std::string>& args, int cores);

// The import fields as the panel of `kind` names them.
std::vector<std::pair<ImportField, std::string>> PanelFieldsOf(const BatchOptions& options, InputKind kind);

// The batch options as --help and the manual page list them; each names its default.
const std::vector<OptionHelp>& BatchOptionTable();
std::string BatchSynopsisText();
// The names --export takes: the captions of the text exports in the File > Export menu.
const std::vector<std::string>& BatchExportNames();

}  // namespace velmora
