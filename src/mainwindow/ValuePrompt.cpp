/*
 * Turns typed text into numbers and repeats a prompt until the number is acceptable. The parsers
 * demand that the whole trimmed text is a number and throw otherwise. The prompts let that
 * exception through, so only a well-formed number outside the limits leads to another round.
 */
#include "mainwindow/ValuePrompt.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "recording/Errors.h"

namespace velmora {
namespace {

std::string Trimmed(const std::string& text) {
  const std::size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return "";
  const std::size_t end = text.find_last_not_of(" \t");
  return text.substr(begin, end - begin + 1);
}

double ParseReal(const std::string& text, const NumberFormat& format) {
  std::string plain;
  for (char c : Trimmed(text)) {
    // With '.' for thousands and ',' for decimals, "1.234,5" becomes "1234.5". Separators are
    // dropped wherever they stand. If both characters are the same, it counts as the decimal
    // point.
    if (c == format.ThousandsSeparator && format.ThousandsSeparator != format.DecimalPoint) continue;
    plain += c == format.DecimalPoint ? '.' : c;
  }
  char* end = nullptr;
  // strtod sets errno on a range error but never clears it, so an old value would look like a
  // failure.
  errno = 0;
  const double value = std::strtod(plain.c_str(), &end);
  // The end check refuses trailing text such as "12ms", and isfinite refuses "inf" and "nan",
  // which strtod accepts.
  if (plain.empty() || end != plain.c_str() + plain.size() || errno == ERANGE || !std::isfinite(value))
    throw ConversionError(Quoted(text) + " is not a valid number");
  return value;
}

}  // namespace

int32_t ParseInteger(const std::string& text) {
  const std::string t = Trimmed(text);
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(t.c_str(), &end, 10);
  // "12.5" stops at the point and is refused. 3000000000 fits a long long but not the 32-bit
  // result, hence the explicit limits.
  if (t.empty() || end != t.c_str() + t.size() || errno == ERANGE ||
      value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
    throw ConversionError(Quoted(text) + " is not a valid integer value");
  return static_cast<int32_t>(value);
}

std::optional<int32_t> PromptInteger(Dialogs& dialogs, const PromptText& text, int32_t current, int32_t min,
                                     int32_t max) {
  std::string entry = std::to_string(current);
  for (;;) {
    const std::optional<std::string> answer = dialogs.Prompt(text.Title, text.Prompt, entry);
    if (!answer) return std::nullopt;
    const int32_t value = ParseInteger(*answer);
    if (value >= min && value <= max) return value;
    dialogs.Beep();
    // The refused text is offered again, so the user can correct it instead of starting from the
    // old value.
    entry = *answer;
  }
}

std::optional<double> PromptPositiveReal(Dialogs& dialogs, const PromptText& text, const std::string& current,
                                         const NumberFormat& format) {
  std::string entry = current;
  for (;;) {
    const std::optional<std::string> answer = dialogs.Prompt(text.Title, text.Prompt, entry);
    if (!answer) return std::nullopt;
    const double value = ParseReal(*answer, format);
    if (value > 0) return value;
    dialogs.Beep();
    entry = *answer;
  }
}

}  // namespace velmora
