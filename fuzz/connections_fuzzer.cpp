// Feeds arbitrary bytes to the connections-file reader as a whole file. A file it accepts is
// written again as a save would write it, which must read back to the same entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "maps/ConnectionFile.h"
#include "recording/Errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const velmora::ConnectionRead read = velmora::ParseConnections(text, "fuzz.C00");
    if (read.Entries.size() > static_cast<std::size_t>(velmora::MaxConnections)) std::abort();
    auto state = std::make_unique<velmora::ConnectionState>();
    velmora::AdoptConnections(*state, read);
    const std::string saved = velmora::ConnectionsFileText(*state, read.SigLength);
    const velmora::ConnectionRead again = velmora::ParseConnections(saved, "fuzz.C00");
    if (again.Entries != read.Entries || again.SigLength != read.SigLength) std::abort();
  } catch (const velmora::VelmoraError&) {
  }
  return 0;
}
