#pragma once

#include <string>
#include <vector>

#include "output/CsvRows.h"

namespace velmora {

// One figure of a recording, as the report shows it.
struct BatchFigure {
  std::string Name;  // without extension
  std::string File;  // relative to the output folder: the smaller of the SVG and the PNG
  int Width = 0;     // pixels, 0 when unknown
  int Height = 0;
  // Its place in the folder's overview picture, when that holds it.
  bool InOverview = false;
  int OverviewX = 0, OverviewY = 0, OverviewWidth = 0, OverviewHeight = 0;
};

// A line of a settings file: a section heading when Key is empty.
struct SettingLine {
  std::string Section;
  std::string Key;
  std::string Value;
  std::string Comment;   // the first comment line above it, which names the setting
  std::string Accepted;  // the further comment lines, joined: the values the setting takes
};

// What a batch left in one recording's folder.
struct BatchFolder {
  std::string Folder;
  CsvRow Result;          // the columns of ResultCsvHeader
  bool Finished = false;  // result.csv was read
  std::vector<std::string> Failures;
  std::vector<std::string> Notes;  // files of the folder that could not be read, and why
  std::vector<CsvRow> Waves;       // waves.csv, header first; empty when there is none
  std::vector<SettingLine> Settings;
  std::vector<BatchFigure> Figures;
  std::string Overview;  // the overview picture, relative to the output folder; empty: none
  std::vector<std::string>
      Files;  // the tables, the printed page and the exports, relative to the output folder
};

// The recordings' folders of outDir by name. Throws InputOutputError when outDir cannot be read; a
// file of a folder that cannot be read becomes a failure or a note of that folder.
std::vector<BatchFolder> ReadBatchFolders(const std::string& outDir);

// The summary: the header and a row per folder.
std::string SummaryCsv(const std::vector<BatchFolder>& folders);

// The report page.
std::string BatchReportHtml(const std::vector<BatchFolder>& folders);

}  // namespace velmora
