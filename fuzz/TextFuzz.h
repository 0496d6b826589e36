// What the text-recording fuzz targets share: a progress that does nothing, and the check that a
// refusal says why in a line or two however long a token of the input is.
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>

#include "recording/Errors.h"
#include "recording/Progress.h"
#include "recording/TextRecording.h"

namespace velmora::fuzz {

class NoProgress : public Progress {
 public:
  void Begin(const std::string&, int) override {}
  void Step(const std::string&) override {}
};

inline void CheckMessage(const VelmoraError& error) {
  if (std::strlen(error.what()) > 300) std::abort();
}

// Parses the data and checks what came back: every sample and channel asked for is there.
inline void ParseChecked(std::string_view text, const TextDataLayout& layout) {
  NoProgress progress;
  try {
    const TextSamples samples = ParseTextSamples(text, "fuzz.txt", layout, progress);
    if (samples.Values.size() != static_cast<std::size_t>(layout.Samples) * layout.Channels) std::abort();
  } catch (const VelmoraError& error) {
    CheckMessage(error);
  }
}

}  // namespace velmora::fuzz
