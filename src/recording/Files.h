#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

// The file-name part of a path (after the last / or \).
std::string FileNamePart(const std::string& path);

// The extension of the file-name part, including the dot; empty when there is none.
std::string FileExtension(const std::string& path);

bool FileExists(const std::string& path);

// Opens an existing regular file for reading and returns its descriptor, which the caller closes.
// A named pipe, a device or a folder is refused with an InputOutputError without waiting on it
// (opening a pipe for reading would block until someone writes to it).
int OpenRegularFile(const std::string& path);

// The largest file a reader accepts, and what the file is called in the refusal ("a mark file").
struct FileSizeBound {
  uint64_t MaxBytes = UINT64_MAX;
  std::string Kind;
};

// The whole file; throws InputOutputError naming the file and the reason. A file larger than the
// bound is refused with a FormatError by its size, before any of it is read.
std::vector<uint8_t> ReadWholeFile(const std::string& path, const FileSizeBound& bound = {});

// Writes bytes to a temporary file beside path, flushes and syncs it, then renames it over path, so
// that a failed save leaves the old file as it was. A symbolic link is followed, so the file it
// points to is replaced and the link stays; the replaced file's permission bits are kept. A file
// with more than one name (hard links) is instead written in place from the same bytes once the
// temporary file holds them, so every name sees the new content; if that write fails the old
// content is written back. A file whose permission bits do not let this process write it is
// read-only and is not replaced, even by the superuser. Throws InputOutputError on any failure
// (also when path names a folder, a pipe or a device) and leaves no temporary file behind; its
// message says whether the previous file is unchanged or, when there
// was none, that no file was made.
void WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes);
void WriteFileAtomic(const std::string& path, const std::string& text);

// The system calls by which a save puts its bytes on the disk. The program never changes them; a
// test replaces them to make saves meet a full disk or a failing medium in its own process and
// then puts them back.
struct SaveSystemCalls {
  ssize_t (*Write)(int fd, const void* bytes, std::size_t count);
  int (*Sync)(int fd);
};
SaveSystemCalls& SaveCalls();

// The two fixed folders of the matrix files and their lists: MyMatrix and MyNewMatrix in the
// user's home folder.
struct FixedFolders {
  std::string MatrixFolder;     // old-format matrices and the matrix history file
  std::string NewMatrixFolder;  // new-format matrices and the recent-files list
};
FixedFolders HomeFolders();

std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace velmora
