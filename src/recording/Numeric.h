#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace velmora {

// Nearest integer, halves to even; used for every real-to-integer conversion. Values beyond the
// int32 range (and NaN) are held at its ends. Inline: the painters call it per sample.
inline int32_t Round(double value) {
  const double r = std::nearbyint(value);
  if (!(r >= std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (r > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(r);
}

// Decimal point and thousands separator of the user's locale; the ui sets it, tests fix it.
struct NumberFormat {
  char DecimalPoint = '.';
  char ThousandsSeparator = ',';
};

// value with the given number of decimals; with thousands separators when asked.
std::string FormatFixed(double value, int decimals, bool thousands, const NumberFormat& format);

}  // namespace velmora
