/*
 * Writes a number as fixed-point text by letting snprintf round it, then regrouping its whole
 * digits and joining the parts with the caller's separators.
 */
#include "recording/Numeric.h"

#include <cstdio>

namespace velmora {

std::string FormatFixed(double value, int decimals, bool thousands, const NumberFormat& format) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  const std::string plain = buffer;
  const std::size_t point = plain.find('.');
  std::string whole = plain.substr(0, point);
  const std::string fraction = point == std::string::npos ? "" : plain.substr(point + 1);
  std::string sign;
  // The sign is set aside so that it is not counted as a digit: -123 would otherwise become
  // "-,123".
  if (!whole.empty() && whole[0] == '-') {
    sign = "-";
    whole.erase(0, 1);
  }
  std::string grouped;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    if (thousands && i > 0 && (whole.size() - i) % 3 == 0) grouped += format.ThousandsSeparator;
    grouped += whole[i];
  }
  std::string result = sign + grouped;
  if (!fraction.empty()) result += format.DecimalPoint + fraction;
  return result;
}

}  // namespace velmora
