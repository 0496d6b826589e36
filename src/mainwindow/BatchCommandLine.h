#pragma once

#include <string>
#include <utility>
#include <vector>

#include "mainwindow/CommandLine.h"
#include "mainwindow/EdfImportForm.h"
#include "mainwindow/ImportForm.h"
#include "recording/RecordingStore.h"

namespace velmora {

// velmora batch [options] RECORDING...: the analysis of many recordings without a window. Each
// step is asked for by an option and runs in the order of the fields below.
struct BatchOptions {
  std::vector<std::string> Recordings;
  std::string Out;     // every file written lies in Out/NAME/, or is Out/summary.csv or Out/report.html
  std::string Matrix;  // the new-format electrode matrix; empty: none
  // The kind of the recordings whose extension says nothing (not .E00, .edf or .bdf).
  InputKind TextKind = InputKind::None;
  // Fields of the Nashville, Auckland and Manchester import panels, typed in before Ok.
  std::vector<std::pair<ImportField, std::string>> ImportFields;
  std::vector<std::pair<EdfField, std::string>> EdfFields;
  std::string NISamples = "1000";  // the NI import's answers: number of samples ...
  std::string NILength = "30000";  // ... and signal length in lines
  std::string AutoMark;            // empty: keep the mark file's marks; "sw": the automatic SW pass
  bool Waves = false;
  int WaveDifference = 0;  // ms between neighbours of one wave; 0: the program's default
  bool Maps = false;
  std::string Velocities;  // empty: none; squares, plane, quadratic or adaptive
  bool Statistics = false;
  std::vector<std::string> Exports;  // menu names of the text exports, as "Marks to .txt"
  bool Figures = false;
  bool SaveMarks = false;  // also save the marks beside the recording, as File > Save Marks
  int Jobs = 1;
  bool SkipDone = false;
  std::string Settings;       // a settings file to read before the first recording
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

// The batch options as --help and the manual page list them; each names its default.
const std::vector<OptionHelp>& BatchOptionTable();
std::string BatchSynopsisText();
// The names --export takes: the captions of the text exports in the File > Export menu.
const std::vector<std::string>& BatchExportNames();

}  // namespace velmora
