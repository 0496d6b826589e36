// Feeds arbitrary bytes to the mark-file reader as a whole file. A file it accepts is built again
// as a save would write it and read back, which must give the same marks with none left out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "electrograms/MarkFile.h"
#include "recording/Errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static velmora::MarkTable marks;
  static velmora::MarkTable again;
  velmora::MarkFileState state;
  try {
    const velmora::MarkReadResult read =
        velmora::ParseMarkFile(std::span(data, size), "fuzz.M00", state, marks);
    std::vector<uint8_t> saved = velmora::MarkFileBytes(state, marks);
    saved[2] = 0x00;  // a save writes the header length 4096
    saved[3] = 0x10;
    velmora::MarkFileState reread;
    const velmora::MarkReadResult back = velmora::ParseMarkFile(saved, "fuzz.M00", reread, again);
    if (back.NrMarks != read.NrMarks || back.Skipped != 0) std::abort();
    for (int k = 1; k <= read.NrMarks; ++k) {
      if (again[k].Time != marks[k].Time || again[k].EleNr != marks[k].EleNr) std::abort();
    }
  } catch (const velmora::VelmoraError&) {
  }
  return 0;
}
