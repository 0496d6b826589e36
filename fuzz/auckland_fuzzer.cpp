// Feeds arbitrary text to the Auckland reader: the header, then the data it announces. The
// samples are held to a few thousand so that each input stays quick; the reader itself takes up
// to the 65,535 rows of the electrogram array.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "TextFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  velmora::AucklandHeader header;
  try {
    header = velmora::ParseAucklandHeader(text, "fuzz.txt");
  } catch (const velmora::VelmoraError& error) {
    velmora::fuzz::CheckMessage(error);
    return 0;
  }
  if (header.NrTraces < 1 || header.NrTraces > 256 || header.NrSamples < 0) std::abort();
  velmora::fuzz::ParseChecked(text, {.HeaderLines = header.NrHeaderLines,
                                     .OneLinePerSample = false,
                                     .ScalePower = 2,
                                     .Samples = std::min(header.NrSamples, 4096),
                                     .Channels = header.NrTraces});
  return 0;
}
