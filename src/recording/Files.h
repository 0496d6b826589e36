#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

// The file-name part of a path (after the last / or \).
std::string FileNamePart(const std::string& path);

// The extension of the file-name part, including the dot; empty when there is none.
std::string FileExtension(const std::string& path);

bool FileExists(const std::string& path);

// The whole file; throws InputOutputError naming the file and the reason.
std::vector<uint8_t> ReadWholeFile(const std::string& path);

// Writes bytes to a temporary file beside path, flushes and syncs it, then renames it over path, so
// that a failed save leaves the old file as it was. Throws InputOutputError on any failure and
// leaves no temporary file behind.
void WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes);
void WriteFileAtomic(const std::string& path, const std::string& text);

// The two fixed folders of the matrix files and their lists: MyMatrix and MyNewMatrix in the
// user's home folder.
struct FixedFolders {
  std::string MatrixFolder;     // old-format matrices and the matrix history file
  std::string NewMatrixFolder;  // new-format matrices and the recent-files list
};
FixedFolders HomeFolders();

std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace velmora
