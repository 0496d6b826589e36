#pragma once

#include <algorithm>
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

// The y of a point `pixels` above the base line, held at the ends of the int32 range: a sample far
// off the page gives a point far off the page on its own side, where the wrapped difference would
// put it on the other.
inline int32_t PixelsAbove(int32_t base, int32_t pixels) {
  const int64_t y = int64_t{base} - pixels;
  return static_cast<int32_t>(
      std::clamp<int64_t>(y, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Round without the library call, for the loops that round every point of a trace: the same
// integer for every value. Adding and taking away 1.5 * 2^52 leaves a double with no fraction
// bits, rounded to nearest with halves to even as the processor does by default; that is exact
// for the magnitudes below 2^51 that remain after the ends of the int32 range are held.
inline int32_t FastRound(double value) {
  if (!(value >= std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (value >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  constexpr double Shift = 6755399441055744.0;  // 1.5 * 2^52
  const double shifted = value + Shift;
  return static_cast<int32_t>(shifted - Shift);
}

// Decimal point and thousands separator of the user's locale; the ui sets it, tests fix it.
struct NumberFormat {
  char DecimalPoint = '.';
  char ThousandsSeparator = ',';
};

// value with the given number of decimals; with thousands separators when asked. Neither this
// nor FormatGeneral depends on the C library's locale: the separators are those of `format`.
std::string FormatFixed(double value, int decimals, bool thousands, const NumberFormat& format);

// The shortest general form of up to `significant` (1..17) significant digits, as printf's "%.*g"
// writes it, with the decimal point of `format`: a whole number shows without a point.
std::string FormatGeneral(double value, int significant, const NumberFormat& format);

}  // namespace velmora
