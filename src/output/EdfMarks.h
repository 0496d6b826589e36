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
// each at the mark's time from the start: the file starts at startClock (the moment of the
// recording's first row, ClockTime.h) and lasts at least lengthMs and past the last mark. The old
// file stays as it was when the write fails; an InputOutputError names the file and the reason.
void WriteMarksAsEdfAnnotations(const std::string& path, const MarkTable& marks, int64_t startClock,
                                int32_t lengthMs);

}  // namespace velmora
