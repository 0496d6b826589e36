#pragma once

#include <cstdint>
#include <string>

#include "recording/RecordingStore.h"
#include "recording/TextRecording.h"

namespace velmora {

// One panel of the import window: what it says about the file, and its two warnings, which stay
// visible with their text once a truncation has shown them.
struct ImportPanel {
  std::string FormatName;    // "Nashville Text File format"
  std::string MaximumLabel;  // "Maximum number of samples = 65500"
  std::string FileNameLabel;
  std::string Warning1;
  std::string Warning2;
  bool WarningsVisible = false;
};

// The edit fields of the Nashville and Manchester panels, named after their labels.
enum class ImportField {
  NashNrChannels,
  NashNrSamples,
  NashSamplingRate,
  NashMatrixName,
  NrChannels,
  NrSamples,
  SamplingRate,
  MatrixName
};

// The import window "ImportF" and what its panel prepared for the import. Only the panel of
// ImportType is visible; the edit fields keep what was typed last.
struct ImportForm {
  bool Visible = false;
  int32_t ImportType = 0;  // 4 Nashville, 5 Auckland, 6 Manchester; 0 before the first import
  std::string NashvilleFileName;
  std::string AucklandFileName;
  std::string ManchesterFileName;

  ImportPanel Nashville;
  ImportPanel Auckland;
  ImportPanel Manchester;

  std::string NashEditNrChannels;
  std::string NashEditNrSamples = "0";
  std::string NashEditSamplingRate;
  std::string NashEditMatrixName = "NewE48.txt";
  std::string EditNrChannels;
  std::string EditNrSamples = "0";
  std::string EditSamplingRate;
  std::string EditMatrixName = "NewNerl64.txt";

  // The Auckland panel's values, rows 1 to 7.
  std::string NrLinesLabel;
  std::string NrChannelsLabel;
  std::string NrSamplesLabel;
  std::string SamplingRateLabel;
  std::string CalibrationLabel;
  std::string MatrixFileNameLabel;
  std::string CommentsLabel;

  // The Auckland header read last.
  AucklandHeader Header;

  std::string& Field(ImportField field);
  const std::string& Field(ImportField field) const;
  ImportPanel& PanelOf(int32_t importType);
};

// A text recording about to be read: the file, how its numbers are laid out, and what sets its
// length and its matrix.
struct TextImport {
  velmora::InputKind Kind = velmora::InputKind::NIText;
  std::string Path;
  TextDataLayout Layout;
  // The file's rate, above 0, which turns the samples into the length in ms; 0 for an NI file,
  // whose length is its number of lines and which keeps the rate in use.
  int32_t SamplingF = 0;
  std::string MatrixFileName;  // empty: the matrix file in use stays
};

}  // namespace velmora
