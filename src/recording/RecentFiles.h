#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

inline constexpr int NrRecentFiles = 10;

// The recordings opened last, entry 1 the most recent. Kind "1" is an E00 recording; 4, 5, 6 are
// the text imports.
struct RecentFiles {
  std::array<std::string, NrRecentFiles + 1> RecentKind;  // [1..10]
  std::array<std::string, NrRecentFiles + 1> RecentName;  // [1..10]
};

// The list holds 20 lines of kinds and paths; a file larger than this is refused by its size.
inline constexpr std::size_t MaxFileListBytes = std::size_t{1} << 20;

// Reads the list file: kind and name of entries 1..10 on alternate lines; lines missing at the end
// give empty entries. Throws a VelmoraError when the file cannot be read or is too large.
void ReadFileList(const std::string& path, RecentFiles& recent);
void ParseFileList(std::string_view text, RecentFiles& recent);

// Entries 1..9 move to 2..10 and the new one becomes entry 1, with its full path (a relative name
// is taken from the working folder now, so the entry still works from any other); no check for
// duplicates.
void AddRecentFile(RecentFiles& recent, const std::string& kind, const std::string& name);

// Rewrites the list file with all 20 lines (CR LF), creating its folder when needed.
void WriteFileList(const std::string& path, const RecentFiles& recent);

// The matrix history file: ten empty lines and the matrix just chosen.
void WriteMatrixHistory(const std::string& path, const std::string& matrixName);

}  // namespace velmora
