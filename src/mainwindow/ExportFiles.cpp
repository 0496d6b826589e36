/*
 * Settles where exports go and which paths they must not touch. RefuseExportOverInputs gathers the
 * workspace's own files, compares them with the chosen path, then judges the path by name and by
 * content; the first hit throws through Refuse. ChooseTextFile puts that check behind the save
 * dialog, so a path it returns has passed. Nothing here writes: the caller does that afterwards.
 */
#include "mainwindow/ExportFiles.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "recording/E00Reader.h"
#include "recording/Errors.h"
#include "recording/Files.h"
#include "recording/RecordingFileKinds.h"

namespace velmora {
namespace {

// A file the workspace reads or keeps, and what it is to the user.
struct InputFile {
  std::string Path;
  const char* What;
};

// Some paths may be empty, and RefuseExportOverInputs skips those. The order counts, since the
// first match supplies the wording of the refusal.
std::vector<InputFile> FilesInUse(const Workspace& ws) {
  const RecordingStore& s = ws.Store;
  std::vector<InputFile> files = {
      {s.ElgFileName, "the recording in use"},
      {s.NIFileName, "the recording in use"},
      {s.MarkFileName, "the mark file of the recording in use"},
      {ws.MarkFile.MarkFile, "the mark file of the recording in use"},
      {s.MatrixFileName, "the electrode matrix in use"},
  };
  if (!s.ElgFileName.empty())
    files.push_back(
        {DeriveCompanionFileName(s.ElgFileName, 'C'), "the connections file of the recording in use"});
  return files;
}

// Whether two paths name the same file: the same file on disk (through links of either kind), or,
// for a file not written yet, the same place.
bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  // stat follows symbolic links, and hard links share an inode. Inode numbers are unique only
  // within one device, so both numbers must match.
  if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0)
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  // At least one stat failed, so the normalised paths decide: /data/./x.txt and /data/x.txt are
  // the same place.
  std::error_code error;
  const auto ca = std::filesystem::weakly_canonical(a, error);
  if (error) return false;
  const auto cb = std::filesystem::weakly_canonical(b, error);
  return !error && ca == cb;
}

// The file a chain of symbolic links at path ends at; path itself when it is no link.
std::string LinkTarget(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) return path;
  const auto target = std::filesystem::weakly_canonical(path, error);
  return error ? path : target.string();
}

[[noreturn]] void Refuse(const std::string& path, const std::string& why) {
  throw InputOutputError(path + ": " + why +
                         "; an export is never written over a recording or the files kept with it. "
                         "Nothing was written: choose another name.");
}

}  // namespace

// /data/a.edf gives /data, /a.edf gives / instead of an empty string, and a bare or empty name
// gives the current folder.
std::string RecordingFolder(const Workspace& ws) {
  const std::string& path = ws.Store.ElgFileName;
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

void RefuseExportOverInputs(const Workspace& ws, const std::string& path) {
  const std::string target = LinkTarget(path);
  const bool link = target != path;
  for (const InputFile& file : FilesInUse(ws)) {
    if (file.Path.empty() || !SameFile(path, file.Path)) continue;
    if (path == file.Path) Refuse(path, std::string("this is ") + file.What);
    Refuse(path, "this is another name of " + file.Path + ", " + file.What);
  }
  // The files in use were tried first, so their refusal can say what they are to the user; from
  // here on the file may belong to another recording.
  if (const auto kind = KindByName(path)) Refuse(path, "this is " + *kind);
  // A link's own name may tell nothing, so the name it leads to is judged too.
  if (const auto kind = KindByName(target); kind && link)
    Refuse(path, "this is a link to " + target + ", " + *kind);
  if (const auto kind = HeldRecordingKind(path))
    Refuse(path, link ? "this is a link to " + target + ", " + *kind : "this is " + *kind);
}

std::optional<std::string> ChooseTextFile(const Workspace& ws, Dialogs& dialogs, const std::string& title,
                                          const std::string& proposedName) {
  // Being local, the filter choice starts at text files in each dialog.
  int type = 0;
  const std::optional<std::string> path = dialogs.SaveFile(
      title, {{"Text files", "*.txt"}, {"All files", "*"}}, type, RecordingFolder(ws), proposedName);
  if (path) RefuseExportOverInputs(ws, *path);
  return path;
}

}  // namespace velmora
