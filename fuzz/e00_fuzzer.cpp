// Feeds arbitrary bytes to the E00 reader as a whole file: header checks, the data read and the
// electrogram load, smoothed or not (chosen by the last byte).
#include <cstddef>
#include <cstdint>
#include <span>

#include "recording/E00Reader.h"
#include "recording/Errors.h"

namespace {

class NoProgress : public velmora::Progress {
 public:
  void Begin(const std::string&, int) override {}
  void Step(const std::string&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static velmora::RecordingStore store;
  NoProgress progress;
  const std::span<const uint8_t> file(data, size);
  try {
    velmora::ReadHeader(file, "fuzz.E00", store);
    velmora::ReadDataBlockFromElectrogramFile(file, "fuzz.E00", store);
    store.SmoothElectrograms = size > 0 && (data[size - 1] & 1) != 0;
    velmora::LoadAllElectrograms(store, progress);
  } catch (const velmora::VelmoraError&) {
  }
  return 0;
}
