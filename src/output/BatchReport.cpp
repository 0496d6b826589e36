/*
 * Gathers what a batch left in each recording's folder and writes it as one summary table and one
 * HTML page. WriteBatchReport calls ReadBatchFolders, which picks the folders that look like
 * recordings and passes a BatchFolder through the readers in turn; the figures must be found
 * before the overview can place them. Trouble with one recording's files stays in its record as a
 * failure or a note, while an unreadable output folder ends the run with an error text.
 */
#include "output/BatchReport.h"

#include "output/BatchFolders.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "output/CsvRows.h"
#include "output/FigureNames.h"
#include "output/HtmlText.h"
#include "recording/Errors.h"
#include "recording/Files.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// The files a recording's folder may hold, in the order the report links them.
constexpr const char* kTableFiles[] = {"marks.csv",     "waves.csv",     "velocities.csv",
                                       "intervals.csv", "settings.toml", "result.csv"};
// No table or settings file of a recording comes near these; a larger one is not read.
constexpr uint64_t kMaxResultBytes = 1 << 20;
constexpr uint64_t kMaxTableBytes = 64ull << 20;

// Parsing the header with the same parser as the files lets ReadResult compare the columns field
// by field and gives the width of a row.
std::vector<std::string> HeaderColumns() {
  return ParseCsv(ResultCsvHeader, "header").front();
}

std::string ReadText(const fs::path& path, uint64_t maxBytes, const std::string& kind) {
  const std::vector<uint8_t> bytes = ReadWholeFile(path.string(), {maxBytes, kind});
  return std::string(bytes.begin(), bytes.end());
}

// "a | b" into its messages.
std::vector<std::string> SplitFailures(const std::string& joined) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= joined.size()) {
    const std::size_t bar = joined.find(" | ", start);
    const std::string part = joined.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    if (!part.empty()) out.push_back(part);
    if (bar == std::string::npos) break;
    // Steps over the three characters of the separator. After a trailing one start equals the
    // size, where substr still works and gives an empty part, which is dropped.
    start = bar + 3;
  }
  return out;
}

// Leaves a row as wide as the header even on failure: blanks, with the folder name first and the
// reason last, until result.csv has passed its checks. SummaryCsv relies on this, as it writes the
// row without looking at it.
void ReadResult(const fs::path& folder, BatchFolder& r) {
  const std::vector<std::string> header = HeaderColumns();
  r.Result.assign(header.size(), "");
  r.Result[0] = r.Folder;
  const fs::path file = folder / "result.csv";
  std::error_code ec;
  if (!fs::exists(file, ec)) {
    r.Failures.push_back("not finished: the folder has no result.csv");
    r.Result.back() = r.Failures.back();
    return;
  }
  try {
    const std::string name = r.Folder + "/result.csv";
    const std::vector<CsvRow> rows = ParseCsv(ReadText(file, kMaxResultBytes, "a result file"), name);
    // The row is later copied under the header unchanged, so a file with renamed or reordered
    // columns is refused rather than shown under the wrong headings.
    if (rows.empty() || rows[0] != header)
      throw FormatError(name + ": the first line is not the header " + ResultCsvHeader);
    if (rows.size() != 2)
      throw FormatError(name + ": holds " + std::to_string(rows.size() - 1) +
                        " rows of results; one belongs there");
    if (rows[1].size() != header.size())
      throw FormatError(name + ", line 2: holds " + std::to_string(rows[1].size()) +
                        " fields; the header has " + std::to_string(header.size()));
    r.Result = rows[1];
    // The last column holds the recording's own failures. Finished says only that the file was
    // read, so a finished recording can still carry some.
    r.Failures = SplitFailures(r.Result.back());
    r.Finished = true;
  } catch (const VelmoraError& e) {
    r.Failures.push_back(std::string("the results cannot be read: ") + e.what());
    r.Result.back() = r.Failures.back();
  }
}

void ReadWaves(const fs::path& folder, BatchFolder& r) {
  const fs::path file = folder / "waves.csv";
  std::error_code ec;
  // A missing table adds no note; one that cannot be parsed leaves Waves empty and gives the
  // reason in Notes, without counting as a failure.
  if (!fs::exists(file, ec)) return;
  try {
    r.Waves = ParseCsv(ReadText(file, kMaxTableBytes, "a table of waves"), r.Folder + "/waves.csv");
  } catch (const VelmoraError& e) {
    r.Notes.push_back(e.what());
  }
}

std::string Trim(const std::string& text) {
  // The carriage return counts as blank, so a file with CRLF line ends gives the same keys and
  // values as one with LF.
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The settings file as a reader sees it: its sections, and each key with its value and the comment
// above it, which names the setting as the dialog does. Lines of another form are shown as they
// stand.
void ReadSettings(const fs::path& folder, BatchFolder& r) {
  const fs::path file = folder / "settings.toml";
  std::error_code ec;
  if (!fs::exists(file, ec)) return;
  std::string text;
  try {
    text = ReadText(file, kMaxTableBytes, "a settings file");
  } catch (const VelmoraError& e) {
    r.Notes.push_back(e.what());
    return;
  }
  std::string section;
  std::string comment;
  std::string accepted;
  // Each entry takes the comment gathered above it and clears it, so the next setting does not
  // inherit it. A section heading uses it up too.
  auto add = [&](const std::string& key, const std::string& value) {
    r.Settings.push_back({section, key, value, comment, accepted});
    comment.clear();
    accepted.clear();
  };
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = Trim(text.substr(start, end - start));
    start = end + 1;
    if (line.empty()) {
      // A blank line cuts a comment off from what follows, so an introduction at the top of the
      // file is not taken for the first setting's name.
      comment.clear();
      accepted.clear();
    } else if (line[0] == '#') {
      const std::string words = Trim(line.substr(1));
      // With the comment lines Width, 1 to 5 and pixels above a key, Comment becomes Width and
      // Accepted becomes 1 to 5 pixels.
      if (comment.empty()) {
        comment = words;
      } else {
        accepted = accepted.empty() ? words : accepted + " " + words;
      }
    } else if (line[0] == '[') {
      const std::size_t close = line.find(']');
      section = Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
      add("", "");
    } else if (const std::size_t eq = line.find('='); eq != std::string::npos) {
      // Only the first equals sign divides the line, so a value may hold others. Quotes and a
      // comment behind the value stay part of it.
      add(Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)));
    } else {
      add(line, "");
    }
  }
}

uint32_t BigEndian32(const uint8_t* p) {
  // Each byte is widened before the shift, as a byte of 0x80 or more shifted by 24 would not fit a
  // signed int. The bytes 00 00 03 20 give 800.
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The pixel size a PNG file's header gives, or 0 x 0.
std::pair<int, int> PngSize(const fs::path& file) {
  try {
    const std::vector<uint8_t> bytes = ReadWholeFile(file.string(), {uint64_t{64} << 20, "a figure"});
    static constexpr uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The size ends at byte 24: 8 bytes of signature, 4 of chunk length, 4 of chunk type, then
    // width and height of 4 each.
    if (bytes.size() < 24 || !std::equal(signature, signature + 8, bytes.begin())) return {0, 0};
    if (std::string(bytes.begin() + 12, bytes.begin() + 16) != "IHDR") return {0, 0};
    const uint32_t w = BigEndian32(bytes.data() + 16);
    const uint32_t h = BigEndian32(bytes.data() + 20);
    if (w == 0 || h == 0 || w > 100000 || h > 100000) return {0, 0};
    return {static_cast<int>(w), static_cast<int>(h)};
  } catch (const VelmoraError&) {
    return {0, 0};
  }
}

void FindFigures(const fs::path& folder, BatchFolder& r) {
  const fs::path dir = folder / "figures";
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return;
  struct Found {
    uintmax_t SvgBytes = 0, PngBytes = 0;
    bool Svg = false, Png = false;
  };
  // An SVG and a PNG of the same stem are one figure, so both are collected under the stem before
  // the smaller is chosen.
  std::vector<std::pair<std::string, Found>> found;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string file = it->path().filename().string();
    if (file.empty() || file[0] == '.') continue;  // a hidden file is no figure
    const std::string ext = it->path().extension().string();
    if (ext != ".svg" && ext != ".png") continue;
    const std::string stem = it->path().stem().string();
    if (file == OverviewPicture) continue;
    auto at = std::find_if(found.begin(), found.end(), [&](const auto& f) { return f.first == stem; });
    if (at == found.end()) at = found.insert(found.end(), {stem, Found{}});
    const uintmax_t bytes = it->file_size(ec);
    if (ext == ".svg") {
      at->second.Svg = true;
      at->second.SvgBytes = bytes;
    } else {
      at->second.Png = true;
      at->second.PngBytes = bytes;
    }
  }
  for (const auto& [stem, f] : found) {
    BatchFigure figure;
    figure.Name = stem;
    const bool svg = f.Svg && (!f.Png || f.SvgBytes <= f.PngBytes);
    figure.File = r.Folder + "/figures/" + stem + (svg ? ".svg" : ".png");
    // The pixel size comes from the PNG even when the SVG is shown; a figure with only an SVG
    // keeps 0 x 0.
    if (f.Png) std::tie(figure.Width, figure.Height) = PngSize(dir / (stem + ".png"));
    r.Figures.push_back(figure);
  }
  // The directory gives its files in no fixed order. Sorting by rank and then by name, which is
  // unique here, makes the order the same on each run.
  std::sort(r.Figures.begin(), r.Figures.end(), [](const BatchFigure& a, const BatchFigure& b) {
    const int ra = FigureRank(a.Name);
    const int rb = FigureRank(b.Name);
    return ra != rb ? ra < rb : a.Name < b.Name;
  });
}

// Places the figures in the overview picture its index lists. An index that does not fit the picture
// or names no figure is not used: the figures are then shown from their own files.
void ReadOverview(const fs::path& folder, BatchFolder& r) {
  const fs::path dir = folder / "figures";
  std::error_code ec;
  if (!fs::is_regular_file(dir / OverviewIndex, ec) || !fs::is_regular_file(dir / OverviewPicture, ec))
    return;
  const std::string what = r.Folder + "/figures/" + OverviewIndex;
  try {
    const auto [width, height] = PngSize(dir / OverviewPicture);
    if (width == 0) throw FormatError(r.Folder + "/figures/" + OverviewPicture + ": is not a PNG picture");
    const std::vector<CsvRow> rows =
        ParseCsv(ReadText(dir / OverviewIndex, kMaxResultBytes, "an overview index"), what);
    if (rows.empty() || CsvLine(rows[0]) != std::string(OverviewIndexHeader) + "\n")
      throw FormatError(what + ": the first line is not the header " + OverviewIndexHeader);
    // The places go into a copy that replaces r.Figures only after the last row has passed, so an
    // error in the fifth row does not leave four figures placed and the rest not.
    std::vector<BatchFigure> figures = r.Figures;
    for (std::size_t i = 1; i < rows.size(); ++i) {
      const std::string line = what + ", line " + std::to_string(i + 1);
      if (rows[i].size() != 5)
        throw FormatError(line + ": holds " + std::to_string(rows[i].size()) + " fields, not 5");
      int v[4];
      for (int k = 0; k < 4; ++k) {
        const std::string& field = rows[i][k + 1];
        // Six digits at most keep stoi and the sums below within int (999999 + 999999), and digits
        // alone rule out a sign.
        if (field.empty() || field.size() > 6 || field.find_first_not_of("0123456789") != std::string::npos)
          throw FormatError(line + ": " + Quoted(field) + " is not a pixel count");
        v[k] = std::stoi(field);
      }
      // The place may touch the edge: in a picture 800 wide, x 600 with width 200 fits and x 601
      // does not.
      if (v[2] < 1 || v[3] < 1 || v[0] + v[2] > width || v[1] + v[3] > height)
        throw FormatError(line + ": the place lies outside the overview picture");
      const auto at = std::find_if(figures.begin(), figures.end(),
                                   [&](const BatchFigure& f) { return f.Name == rows[i][0]; });
      if (at == figures.end()) throw FormatError(line + ": names no figure of the folder");
      at->InOverview = true;
      at->OverviewX = v[0];
      at->OverviewY = v[1];
      at->OverviewWidth = v[2];
      at->OverviewHeight = v[3];
    }
    r.Figures = std::move(figures);
    r.Overview = r.Folder + "/figures/" + OverviewPicture;
  } catch (const VelmoraError& e) {
    r.Notes.push_back(std::string("the figures are shown from their own files: ") + e.what());
  }
}

void FindFiles(const fs::path& folder, BatchFolder& r) {
  std::error_code ec;
  for (const char* name : kTableFiles) {
    if (fs::is_regular_file(folder / name, ec)) r.Files.push_back(r.Folder + "/" + name);
  }
  if (fs::is_regular_file(folder / "figures" / PrintedPageFile, ec))
    r.Files.push_back(r.Folder + "/figures/" + PrintedPageFile);
  // Collected apart, so that sorting the exports leaves the fixed order of the tables and the
  // printed page alone.
  std::vector<std::string> exports;
  if (fs::is_directory(folder / "exports", ec)) {
    for (fs::directory_iterator it(folder / "exports", ec), end; !ec && it != end; it.increment(ec)) {
      const std::string file = it->path().filename().string();
      if (!file.empty() && file[0] != '.' && it->is_regular_file(ec))
        exports.push_back(r.Folder + "/exports/" + file);
    }
  }
  std::sort(exports.begin(), exports.end());
  r.Files.insert(r.Files.end(), exports.begin(), exports.end());
}

// A folder a batch made: it holds at least one of the files a batch writes there.
bool IsRecordingFolder(const fs::path& folder) {
  // A folder with figures but no result.csv counts as well; ReadResult then reports it as not
  // finished, so the recording does not vanish from the report.
  std::error_code ec;
  for (const char* name : kTableFiles) {
    if (fs::exists(folder / name, ec)) return true;
  }
  return fs::is_directory(folder / "figures", ec) || fs::is_directory(folder / "exports", ec);
}

}  // namespace

std::vector<BatchFolder> ReadBatchFolders(const std::string& outDir) {
  std::error_code ec;
  if (!fs::is_directory(outDir, ec)) throw InputOutputError(outDir + ": is not a folder of batch results");
  std::vector<std::string> folders;
  for (fs::directory_iterator it(outDir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.empty() && name[0] != '.' && it->is_directory(ec) && IsRecordingFolder(it->path()))
      folders.push_back(name);
  }
  // An error in mid-listing discards the names found so far; a shortened list would give a summary
  // that silently lacks recordings.
  if (ec) throw InputOutputError(outDir + ": the folder cannot be read: " + ec.message());
  std::sort(folders.begin(), folders.end());
  std::vector<BatchFolder> recordings;
  for (const std::string& name : folders) {
    BatchFolder r;
    // The readers build their messages and relative paths from this name, so it is set before they
    // run.
    r.Folder = name;
    const fs::path folder = fs::path(outDir) / name;
    ReadResult(folder, r);
    ReadWaves(folder, r);
    ReadSettings(folder, r);
    FindFigures(folder, r);
    ReadOverview(folder, r);
    FindFiles(folder, r);
    recordings.push_back(std::move(r));
  }
  return recordings;
}

std::string SummaryCsv(const std::vector<BatchFolder>& folders) {
  std::string text = std::string(ResultCsvHeader) + "\n";
  for (const BatchFolder& r : folders)
    text += CsvLine(r.Result);
  return text;
}

// Returns false, with the text in error, for the exceptions caught here. Both files come from one
// reading of the folders, so they agree; summary.csv is written first and stays if the page then
// fails.
bool WriteBatchReport(const std::string& outDir, std::string& error) {
  error.clear();
  try {
    const std::vector<BatchFolder> recordings = ReadBatchFolders(outDir);
    WriteFileAtomic(JoinPath(outDir, "summary.csv"), SummaryCsv(recordings));
    WriteFileAtomic(JoinPath(outDir, "report.html"), BatchReportHtml(recordings));
  } catch (const VelmoraError& e) {
    error = e.what();
  } catch (const std::bad_alloc&) {
    error = outDir + ": not enough memory to build the report";
  } catch (const std::filesystem::filesystem_error& e) {
    error = outDir + ": " + e.what();
  }
  return error.empty();
}

}  // namespace velmora
