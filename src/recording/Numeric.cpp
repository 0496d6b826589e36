#include "recording/Numeric.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace velmora {

int32_t Round(double value) {
  const double r = std::nearbyint(value);
  if (!(r >= std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (r > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(r);
}

std::string FormatFixed(double value, int decimals, bool thousands, const NumberFormat& format) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  const std::string plain = buffer;
  const std::size_t point = plain.find('.');
  std::string whole = plain.substr(0, point);
  const std::string fraction = point == std::string::npos ? "" : plain.substr(point + 1);
  std::string sign;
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
