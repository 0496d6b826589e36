#pragma once

#include <cstdint>
#include <string_view>

namespace velmora {

// A decimal number as the text recordings write it: an optional sign, digits with "." as the
// decimal point, an optional exponent ("-0.1272745", "8492.675", "2.5E-6"). Kept as its digits,
// so that a scale by a power of ten moves the decimal point instead of multiplying in binary,
// where a product such as 8492.675 * 100 = 849267.49999... would round the wrong way.
struct DecimalNumber {
  bool Negative = false;
  std::string_view Whole;     // the digits before the point
  std::string_view Fraction;  // the digits after it
  int64_t Exponent = 0;       // the power of ten written after "e", held within +-10^12
};

// Reads the number at the start of [first, last): an optional "+" or "-", digits with at most one
// point and at least one digit, then an exponent when an "e" or "E" with digits follows. Gives
// where the number ends: `first` when no number starts there. As std::from_chars does, it stops
// at the first character that cannot continue the number ("1e" ends before the "e").
const char* ScanDecimal(const char* first, const char* last, DecimalNumber& number);

// number * 10^power to the nearest integer, halves to the even neighbour, exactly. False, with
// value untouched, when the result is beyond the int32 range; a number too small to reach a half
// (1e-400) is 0.
bool ScaledToInt32(const DecimalNumber& number, int power, int32_t& value);

}  // namespace velmora
