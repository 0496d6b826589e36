#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "recording/EdfRecording.h"

namespace velmora {

struct EdfLayout;
class PositionalFile;

// The annotations of an EDF+ or BDF+ file as far as they can be used: the first ones are kept and
// those after them only counted, so that a file that is mostly annotations costs no more memory
// than the ones kept.
struct EdfAnnotationsRead {
  std::vector<EdfAnnotation> Kept;  // in the order of the file
  int64_t Unread = 0;
  int64_t FirstRecordStart = 0;  // ticks: the onset the first record gives itself
};

// Reads the time-stamped annotation lists of the annotation signals of every record and keeps the
// first `keep` annotations that carry a text, with their onsets from the start of the first
// record. Each record begins with its own start time, which must follow the record before it by
// `recordTicks`. A list that is not well formed, or a record that does not follow, is refused with
// a FormatError naming the file and the record. Texts are cut to MaxEdfAnnotationBytes.
EdfAnnotationsRead ReadEdfAnnotations(const PositionalFile& file, const EdfLayout& layout,
                                      int64_t recordTicks, std::size_t keep, const std::string& name);

inline constexpr std::size_t MaxEdfAnnotationBytes = 512;

}  // namespace velmora
