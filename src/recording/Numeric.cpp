#include "recording/Numeric.h"

#include <algorithm>
#include <charconv>

namespace velmora {
namespace {

// The characters of the longest fixed text of a double: 309 whole digits, a sign and a point.
constexpr std::size_t MaxFixedChars = 312;

}  // namespace

// The digits come from to_chars, which writes a "." whatever the C library's locale is: the
// toolkit sets that locale from the user's at start-up, and printf would then write the locale's
// decimal comma where this function looks for a point. The user's separators are put in after.
std::string FormatFixed(double value, int decimals, bool thousands, const NumberFormat& format) {
  decimals = std::max(decimals, 0);
  std::string plain(MaxFixedChars + static_cast<std::size_t>(decimals), '\0');
  const char* end =
      std::to_chars(plain.data(), plain.data() + plain.size(), value, std::chars_format::fixed, decimals).ptr;
  plain.resize(static_cast<std::size_t>(end - plain.data()));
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

std::string FormatGeneral(double value, int significant, const NumberFormat& format) {
  char buffer[64];
  const char* end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                                  std::clamp(significant, 1, 17))
                        .ptr;
  std::string text(buffer, static_cast<std::size_t>(end - buffer));
  std::replace(text.begin(), text.end(), '.', format.DecimalPoint);
  return text;
}

}  // namespace velmora
