#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "electrograms/MarkTable.h"

namespace velmora {

// Marks as EDF+ annotations, so that other EDF viewers show them over the same recording: one
// annotation per mark at its time, with a text naming its type, electrode and attribute, such as
// "SW e17 hand".

std::string MarkAnnotationText(const MarkRecord& mark);

// The mark an annotation text of that form names, at the given time; nothing for any other text.
std::optional<MarkRecord> MarkFromAnnotation(const std::string& text, int32_t timeMs);

// Writes the marks in use (deleted ones are left out) as an EDF+ file that holds annotations only,
// each at the mark's time plus offsetMs: the recording's start in the file it was imported from.
// The old file stays as it was when the write fails.
void WriteMarksAsEdfAnnotations(const std::string& path, const MarkTable& marks, int64_t offsetMs);

}  // namespace velmora
