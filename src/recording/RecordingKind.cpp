/*
 * Picks the reader kind from the lower-cased extension alone, without opening the file.
 */
#include "recording/RecordingKind.h"

#include <algorithm>
#include <cctype>

#include "recording/Files.h"

namespace velmora {

std::optional<InputKind> KindOfFileName(const std::string& path) {
  std::string ext = FileExtension(path);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Tested before the ".e" prefix, which .edf also has and which would make it an E00 recording.
  if (ext == ".edf" || ext == ".bdf") return InputKind::Edf;
  if (ext.starts_with(".e")) return InputKind::E00;
  if (ext.starts_with(".m")) return InputKind::M00;
  return std::nullopt;
}

}  // namespace velmora
