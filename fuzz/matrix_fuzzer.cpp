// Feeds arbitrary text to both matrix readers. A refusal must say why in a message a person can
// read: however long a token of the text is, the message stays a line or two.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "recording/ElectrodeMatrix.h"
#include "recording/Errors.h"
#include "recording/MatrixFile.h"

namespace {

constexpr std::size_t MaxMessageChars = 300;

void CheckMessage(const velmora::VelmoraError& error) {
  if (std::strlen(error.what()) > MaxMessageChars) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    velmora::ElectrodeMatrix matrix;
    velmora::ParseOldMatrix(text, "fuzz.mat", matrix);
  } catch (const velmora::VelmoraError& error) {
    CheckMessage(error);
  }
  try {
    velmora::ElectrodeMatrix matrix;
    velmora::ParseNewMatrix(text, "fuzz.mat", matrix);
  } catch (const velmora::VelmoraError& error) {
    CheckMessage(error);
  }
  return 0;
}
