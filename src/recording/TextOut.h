#pragma once

#include <charconv>
#include <cstdint>
#include <string>

#include "recording/Numeric.h"

namespace velmora {

// The line end of every text file written.
inline constexpr const char* LineEnd = "\r\n";

// Appends a whole number in plain decimal: no blanks, no leading zeros. Inline: the exports call
// it for every sample they write.
inline void AppendInt(std::string& text, int64_t value) {
  char digits[24];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  text.append(digits, end);
}

// Appends a real with exactly `decimals` digits after the locale's decimal point, rounded first
// to 7 significant digits as the exported figures are.
void AppendFixed7(std::string& text, double value, int decimals, const NumberFormat& format);

}  // namespace velmora
