// Feeds arbitrary bytes to the mark-file reader as a whole file. A file it accepts is built again
// as a save would write it, which must give back every record byte for byte: the saved header is
// the file's first 4096 bytes (a save then only sets its length to 4096), the saved records are
// all the file's whole records from the header length on, whatever electrode they name.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "electrograms/MarkFile.h"
#include "recording/Errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static velmora::MarkTable marks;
  velmora::MarkFileState state;
  const std::span<const uint8_t> file(data, size);
  try {
    const velmora::MarkReadResult read = velmora::ParseMarkFile(file, "fuzz.M00", state, marks);
    std::vector<uint8_t> saved = velmora::MarkFileBytes(state, marks);
    const std::size_t first = static_cast<std::size_t>(state.HeaderRecords16) * velmora::MarkRecordBytes;
    const std::size_t records = static_cast<std::size_t>(read.NrMarks) * velmora::MarkRecordBytes;
    if (saved.size() != velmora::MarkHeaderBytes + records) std::abort();
    if (!std::equal(saved.begin(), saved.begin() + velmora::MarkHeaderBytes, file.begin())) std::abort();
    if (!std::equal(saved.begin() + velmora::MarkHeaderBytes, saved.end(), file.begin() + first))
      std::abort();
    if ((size - first) / velmora::MarkRecordBytes != static_cast<std::size_t>(read.NrMarks)) std::abort();
  } catch (const velmora::VelmoraError&) {
  }
  return 0;
}
