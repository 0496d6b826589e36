// Feeds arbitrary text to both matrix readers.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "recording/ElectrodeMatrix.h"
#include "recording/Errors.h"
#include "recording/MatrixFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    velmora::ElectrodeMatrix matrix;
    velmora::ParseOldMatrix(text, "fuzz.mat", matrix);
  } catch (const velmora::VelmoraError&) {
  }
  try {
    velmora::ElectrodeMatrix matrix;
    velmora::ParseNewMatrix(text, "fuzz.mat", matrix);
  } catch (const velmora::VelmoraError&) {
  }
  return 0;
}
