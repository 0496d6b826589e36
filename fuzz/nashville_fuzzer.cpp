// Feeds arbitrary text to the Nashville reader, with the channel count of its panel (48) and with
// one channel, so that short and long lines are both met.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "TextFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const int channels : {48, 1})
    velmora::fuzz::ParseChecked(text,
                                {.HeaderLines = 3, .ScalePower = 0, .Samples = 500, .Channels = channels});
  return 0;
}
