#include "E00Writer.h"

#include <fstream>
#include <stdexcept>

namespace velmora::tools {
namespace {

constexpr std::size_t HeaderBytes = 4096;

void PutInt16(std::vector<uint8_t>& bytes, std::size_t offset, int16_t value) {
  const auto u = static_cast<uint16_t>(value);
  bytes[offset] = static_cast<uint8_t>(u & 0xff);
  bytes[offset + 1] = static_cast<uint8_t>(u >> 8);
}

}  // namespace

// The header area is always 4096 bytes and the samples start after it; HeaderLength only sets the
// field that claims how long the header is, so tests can write files that lie about it.
std::vector<uint8_t> E00Bytes(const E00Recording& recording) {
  std::vector<uint8_t> bytes(HeaderBytes + 2 * recording.Samples.size(), 0);
  PutInt16(bytes, 2, recording.HeaderLength);
  PutInt16(bytes, 86, recording.NrChannels);
  PutInt16(bytes, 88, recording.SampleBytes);
  PutInt16(bytes, 90, recording.Word90);
  PutInt16(bytes, 104, recording.Word104);
  for (std::size_t i = 0; i < recording.Samples.size(); ++i)
    PutInt16(bytes, HeaderBytes + 2 * i, recording.Samples[i]);
  return bytes;
}

void WriteE00(const std::string& path, const E00Recording& recording) {
  const std::vector<uint8_t> bytes = E00Bytes(recording);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error(path + ": the recording cannot be written");
}

}  // namespace velmora::tools
