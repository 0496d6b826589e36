#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

// An EDF+ file that holds annotations only. Its header gives the date and time of the start, its
// records the part of a second (in the first annotation of each record, as EDF+ keeps a start
// that is not a whole second), and there are as many records as it takes to cover the length and
// every onset: readers that keep only the annotations within the file's duration keep them all.

struct EdfAnnotationEntry {
  int64_t Onset = 0;  // in ticks of 100 ns from the start
  std::string Text;   // printable, without the bytes 0 and 20 that separate the fields
};

// The bytes of the file for a start on the recording's clock (ClockTime.h), a length in ticks and
// the annotations. A start outside the years an EDF header can give (1985 .. 2084) is refused with
// a FormatError.
std::vector<uint8_t> EdfAnnotationFileBytes(int64_t startClock, int64_t lengthTicks,
                                            std::vector<EdfAnnotationEntry> annotations);

}  // namespace velmora
