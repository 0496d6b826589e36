// Feeds arbitrary text to the NI reader: 64 channels after the two fixed fields, scaled to
// millionths, as many lines as the first prompt's usual answer.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "TextFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  velmora::fuzz::ParseChecked(text, {.HeaderLines = 3,
                                     .LeadingFields = true,
                                     .ScalePower = 6,
                                     .Samples = 1000,
                                     .Channels = 64,
                                     .KeepLastUnscaled = true});
  return 0;
}
