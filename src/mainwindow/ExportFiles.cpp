/*
 * Decides where text exports may go. The save dialog starts in the folder of the open recording,
 * and the path it returns is checked against that recording before a caller gets it.
 */
#include "mainwindow/ExportFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "recording/Files.h"

namespace velmora {

std::string RecordingFolder(const Workspace& ws) {
  const std::string& path = ws.Store.ElgFileName;
  const std::size_t slash = path.find_last_of('/');
  // "rec.E00" gives ".", "/rec.E00" gives "/" and "/data/rec.E00" gives "/data". With no recording
  // open the name is empty and the result is "." too.
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool ReplacesRecording(const std::string& path, const std::string& elgFileName) {
  std::string extension = FileExtension(path);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (extension == ".E00") return true;
  if (elgFileName.empty()) return false;
  // The error code keeps a path that does not exist yet from throwing; the test then gives false
  // and the comparison of normalized names below decides, where "/data/./a" equals "/data/a".
  std::error_code error;
  if (std::filesystem::equivalent(path, elgFileName, error)) return true;
  return std::filesystem::path(path).lexically_normal() ==
         std::filesystem::path(elgFileName).lexically_normal();
}

std::optional<std::string> ChooseTextFile(const Workspace& ws, Dialogs& dialogs, const std::string& title,
                                          const std::string& proposedName) {
  int type = 0;
  const std::optional<std::string> path = dialogs.SaveFile(
      title, {{"Text files", "*.txt"}, {"All files", "*"}}, type, RecordingFolder(ws), proposedName);
  if (!path) return std::nullopt;
  if (ReplacesRecording(*path, ws.Store.ElgFileName)) {
    dialogs.Error(*path +
                  ": this is a recording; an export is never written over a recording. Nothing was "
                  "written: choose another name.");
    return std::nullopt;
  }
  return path;
}

}  // namespace velmora
