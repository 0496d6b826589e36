#include "recording/TextOut.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace velmora {

void AppendFixed7(std::string& text, double value, int decimals, const NumberFormat& format) {
  // No infinite or undefined figure is ever written as one: the callers leave such cells empty.
  if (!std::isfinite(value)) return;
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.6e", value);
  const double significant = std::strtod(buffer, nullptr);
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, significant);
  for (const char* c = buffer; *c != '\0'; ++c)
    text += *c == '.' ? format.DecimalPoint : *c;
}

}  // namespace velmora
