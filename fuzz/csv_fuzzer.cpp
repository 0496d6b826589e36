// Feeds arbitrary bytes to the reader of the batch's comma-separated tables. Rows it accepts are
// written out field by field and read back the same, and each field escaped for the report holds no
// markup and is valid UTF-8 (escaping it again replaces no byte).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "output/CsvRows.h"
#include "output/HtmlText.h"
#include "recording/Errors.h"

namespace {

std::size_t Replacements(const std::string& text) {
  std::size_t n = 0;
  for (std::size_t at = text.find("\xEF\xBF\xBD"); at != std::string::npos;
       at = text.find("\xEF\xBF\xBD", at + 3))
    ++n;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<velmora::CsvRow> rows;
  try {
    rows = velmora::ParseCsv(text, "fuzz.csv");
  } catch (const velmora::FormatError& e) {
    if (std::string(e.what()).rfind("fuzz.csv, line ", 0) != 0) std::abort();
    return 0;
  }
  std::string written;
  for (const velmora::CsvRow& row : rows) {
    if (row.empty()) std::abort();
    written += velmora::CsvLine(row);
    for (const std::string& field : row) {
      const std::string escaped = velmora::HtmlEscape(field);
      if (escaped.find_first_of("<>\"'") != std::string::npos) std::abort();
      if (Replacements(velmora::HtmlEscape(escaped)) != Replacements(escaped)) std::abort();
    }
  }
  if (velmora::ParseCsv(written, "again.csv") != rows) std::abort();
  return 0;
}
