#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace velmora {

// Where the samples of each signal lie in the data records of an EDF or BDF file, from the fixed
// fields of its header. The import reads the samples straight from the records with it, which is
// many times faster than asking for them signal by signal.
struct EdfLayout {
  int64_t HeaderBytes = 0;
  int64_t RecordBytes = 0;
  int64_t Records = 0;
  int32_t SampleBytes = 2;  // 3 in a BDF file
  // Per data signal (annotation signals left out), in the order of the header.
  std::vector<int32_t> SamplesPerRecord;
  std::vector<int64_t> OffsetInRecord;  // bytes from the start of a record
  // The annotation signals of an EDF+ or BDF+ file: where each lies in a record, and its bytes.
  std::vector<int64_t> AnnotationOffsets;
  std::vector<int64_t> AnnotationBytes;
};

// Reads the layout from the header's bytes (at least the fixed 256 and the signal fields). A
// header whose counts are not numbers, are out of range, or do not add up is refused with a
// FormatError naming the file.
EdfLayout ParseEdfLayout(std::span<const uint8_t> header, bool plus, const std::string& name);

class PositionalFile;

// The header's bytes as far as the file holds them: the fixed 256 and, when they give a number of
// signals of 1 .. 640, the fields of those signals.
std::vector<uint8_t> ReadEdfHeaderBytes(const PositionalFile& file);

// Reads the header's bytes from the file and parses them as ParseEdfLayout does.
EdfLayout ReadEdfLayout(const PositionalFile& file, bool plus, const std::string& name);

// A stored sample: 16 or 24 bits, little-endian, signed.
template <int Width>
inline int32_t EdfSampleAt(const uint8_t* data) {
  if constexpr (Width == 2) return static_cast<int16_t>(data[0] | data[1] << 8);
  return data[0] | data[1] << 8 | static_cast<int8_t>(data[2]) * 65536;
}

}  // namespace velmora
