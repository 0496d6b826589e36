// Feeds arbitrary text to the settings-file reader. A refusal must say where in a line or two; a
// file it accepts holds only settings the program can use, and written out again it reads back as
// the same settings, word for word.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "mainwindow/SettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  static const velmora::Settings base = velmora::DefaultSettings();
  try {
    const velmora::Settings read = velmora::ParseSettingsText(text, "fuzz.toml", base);
    velmora::CheckSettings(read);
    const std::string written = velmora::SettingsText(read);
    if (velmora::SettingsText(velmora::ParseSettingsText(written, "again.toml", base)) != written)
      std::abort();
  } catch (const velmora::SettingsFileError& error) {
    if (std::strlen(error.what()) > 400) std::abort();
  }
  return 0;
}
