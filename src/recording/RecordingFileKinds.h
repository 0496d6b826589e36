#pragma once

#include <optional>
#include <string>

namespace velmora {

// What the program itself reads as a recording or keeps beside one, so that no export is ever
// written over such a file.

// The kind a path's name gives it, as "a recording", "a mark file" or "a connections file": an E00
// recording (.E00, .E01, ... but not .edf), a mark file (.M00, ..., and .Mxt beside a text recording) and a
// connections file (.C00, ...), in either case. Nothing for any other name. EDF and BDF files are
// told by their content (HeldRecordingKind), since an annotation file is one of them too.
std::optional<std::string> KindByName(const std::string& path);

// The kind of recording an existing file holds by its first bytes, whatever its name: the header
// of an E00 recording (or of a mark file, which starts the same way), or an EDF or BDF header with
// a signal that is not annotations. Nothing for a file that does not exist, cannot be read or holds
// anything else, an EDF+ file of annotations only included.
std::optional<std::string> HeldRecordingKind(const std::string& path);

}  // namespace velmora
