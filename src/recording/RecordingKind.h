#pragma once

#include <optional>
#include <string>

#include "recording/RecordingStore.h"

namespace velmora {

// The kind of file the extension of a path stands for, by which both the command line and the
// Open dialog pick a reader: .edf and .bdf (either case) an EDF or BDF recording, ".E" followed by
// anything else an E00 recording (.E00, .E01, ...), ".M" followed by anything a mark file. Nothing
// for any other extension: a .txt file does not say which of the text formats it holds.
std::optional<InputKind> KindOfFileName(const std::string& path);

}  // namespace velmora
