// Feeds arbitrary text to the Manchester reader: the two fixed fields, then the 64 channels of its
// panel scaled to millionths.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "TextFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  velmora::fuzz::ParseChecked(
      text, {.HeaderLines = 3, .LeadingFields = true, .ScalePower = 6, .Samples = 500, .Channels = 64});
  return 0;
}
