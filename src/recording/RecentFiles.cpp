/*
 * Keeps a ten-entry list of recent files in memory and as a text file of alternating kind and name
 * lines. Loading reads the file within a size limit, splits it into lines and fills the entries;
 * saving flattens them in the same order, makes the folder and hands the text to WriteFileAtomic.
 * Adding an entry changes memory alone, so it reaches the disk only with a later WriteFileList.
 */
#include "recording/RecentFiles.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "recording/Errors.h"
#include "recording/Files.h"
#include "recording/TextLines.h"

namespace velmora {
namespace {

// The folder of path, with its parents, made when missing, so the first save on a new machine
// works.
void MakeFolderOf(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // A bare file name has no parent folder to make.
  if (folder.empty()) return;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    throw InputOutputError(path + ": its folder " + folder.string() + " cannot be made (" + error.message() +
                           ")");
  }
}

// The name joined to the working folder, without "." steps. ".." steps stay: through a linked
// folder they lead elsewhere than a textual shortening would. An empty name stays empty.
std::string FullPath(const std::string& name) {
  if (name.empty()) return name;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(name, error);
  if (error) return name;
  std::filesystem::path full;
  for (const std::filesystem::path& step : absolute) {
    // For example, /work/./a/../b becomes /work/a/../b.
    if (step != ".") full /= step;
  }
  return full.string();
}

void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += line + "\r\n";
  MakeFolderOf(path);
  WriteFileAtomic(path, text);
}

}  // namespace

void ReadFileList(const std::string& path, RecentFiles& recent) {
  const std::vector<uint8_t> bytes = ReadWholeFile(path, {MaxFileListBytes, "the recent-files list"});
  // The view points into bytes, which outlives the call; the entries keep their own copies.
  ParseFileList(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), recent);
}

void ParseFileList(std::string_view text, RecentFiles& recent) {
  const std::vector<std::string_view> lines = SplitLines(text);
  auto line = [&lines](std::size_t index) {
    return index < lines.size() ? std::string(lines[index]) : std::string();
  };
  for (std::size_t i = 1; i <= NrRecentFiles; ++i) {
    // Entry 3 takes the lines at indices 4 and 5, counted from zero.
    recent.RecentKind[i] = line(2 * i - 2);
    recent.RecentName[i] = line(2 * i - 1);
  }
}

void AddRecentFile(RecentFiles& recent, const std::string& kind, const std::string& name) {
  // Runs from the oldest entry down, so each is copied before it is overwritten; upwards, entry 1
  // would spread over the whole list. The former entry 10 drops out.
  for (int i = NrRecentFiles; i > 1; --i) {
    recent.RecentKind[i] = recent.RecentKind[i - 1];
    recent.RecentName[i] = recent.RecentName[i - 1];
  }
  recent.RecentKind[1] = kind;
  recent.RecentName[1] = FullPath(name);
}

void WriteFileList(const std::string& path, const RecentFiles& recent) {
  std::vector<std::string> lines;
  for (int i = 1; i <= NrRecentFiles; ++i) {
    lines.push_back(recent.RecentKind[i]);
    lines.push_back(recent.RecentName[i]);
  }
  WriteLines(path, lines);
}

void WriteMatrixHistory(const std::string& path, const std::string& matrixName) {
  std::vector<std::string> lines(10);
  lines.push_back(matrixName);
  WriteLines(path, lines);
}

}  // namespace velmora
