// Feeds arbitrary bytes to the EDF / BDF import as a file: the header checks, the choice of every
// channel over the whole recording at a rate that fits, the scaling and the decimation. A refusal
// must say why in a line or two.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "recording/EdfRecording.h"
#include "recording/Errors.h"

namespace {

class NoProgress : public velmora::Progress {
 public:
  void Begin(const std::string&, int) override {}
  void Step(const std::string&) override {}
};

void CheckMessage(const velmora::VelmoraError& error) {
  if (std::strlen(error.what()) > 400) std::abort();
}

// The choice a panel offers first, held to a few rows so that one input stays quick.
void Import(const std::string& path, const velmora::EdfHeader& header) {
  velmora::EdfChoice choice;
  choice.Signals =
      velmora::ParseChannelList("1-" + std::to_string(std::min<std::size_t>(header.Signals.size(), 256)),
                                static_cast<int32_t>(header.Signals.size()));
  choice.ToMs = std::min<int64_t>(header.Duration / 10000, 2000);
  choice.TargetRate = 100;
  velmora::CheckEdfChoice(header, choice, 1000, "fuzz.edf");
  NoProgress progress;
  const velmora::TextSamples samples = velmora::ReadEdfSamples(path, header, choice, progress);
  if (samples.Values.size() != static_cast<std::size_t>(samples.Samples) * samples.Channels) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The library reads from a path: the bytes become a file in memory.
  const int fd = memfd_create("fuzz.edf", 0);
  if (fd < 0) return 0;
  if (size > 0 && write(fd, data, size) != static_cast<ssize_t>(size)) std::abort();
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  try {
    Import(path, velmora::ReadEdfHeader(path));
  } catch (const velmora::VelmoraError& error) {
    CheckMessage(error);
  }
  try {
    velmora::ParseChannelList(std::string(reinterpret_cast<const char*>(data), std::min<size_t>(size, 200)),
                              300);
  } catch (const velmora::VelmoraError& error) {
    CheckMessage(error);
  }
  close(fd);
  return 0;
}
