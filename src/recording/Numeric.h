#pragma once

#include <cstdint>
#include <string>

namespace velmora {

// Nearest integer, halves to even; used for every real-to-integer conversion.
int32_t Round(double value);

// Decimal point and thousands separator of the user's locale; the ui sets it, tests fix it.
struct NumberFormat {
  char DecimalPoint = '.';
  char ThousandsSeparator = ',';
};

// value with the given number of decimals; with thousands separators when asked.
std::string FormatFixed(double value, int decimals, bool thousands, const NumberFormat& format);

}  // namespace velmora
