#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::tools {

// An E00 recording in memory: a 4096-byte header and frames of nrChannels little-endian int16
// values. samples[frame * nrChannels + channel - 1]. Header fields not given stay 0.
struct E00Recording {
  int16_t NrChannels = 0;
  int16_t SampleBytes = 2;
  int16_t HeaderLength = 4096;
  int16_t Word90 = 0;
  int16_t Word104 = 0;
  std::vector<int16_t> Samples;  // frames after the header, channel 1 first
};

std::vector<uint8_t> E00Bytes(const E00Recording& recording);
void WriteE00(const std::string& path, const E00Recording& recording);

}  // namespace velmora::tools
