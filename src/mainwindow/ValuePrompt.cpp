/*
 * Turns text typed by the user into numbers and runs the prompts that ask for them. Both prompts
 * loop: show the entry, parse the answer, check its range, and ask again when it is out of range.
 * Cancel leaves the loop with an empty optional, while unreadable text leaves it by the parser's
 * ConversionError, so callers have to expect both.
 */
#include "mainwindow/ValuePrompt.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "recording/Errors.h"

namespace velmora {
namespace {

// Strips spaces and tabs at the ends; a text of nothing else gives "", which both parsers refuse.
std::string Trimmed(const std::string& text) {
  const std::size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return "";
  const std::size_t end = text.find_last_not_of(" \t");
  return text.substr(begin, end - begin + 1);
}

// The user's separators become the plain "." form that from_chars reads whatever the C library's
// locale is (strtod would take the locale's decimal comma, which the toolkit sets at start-up).
double ParseReal(const std::string& text, const NumberFormat& format) {
  std::string plain;
  for (char c : Trimmed(text)) {
    // With ',' for thousands and '.' for decimals, "1,234.5" becomes "1234.5". If both separators
    // are the same character it counts as the decimal point, or no decimals could be typed.
    if (c == format.ThousandsSeparator && format.ThousandsSeparator != format.DecimalPoint) continue;
    plain += c == format.DecimalPoint ? '.' : c;
  }
  const char* first = plain.data();
  const char* last = first + plain.size();
  // from_chars takes no leading plus, so "+5" is read from the 5. "+-5" keeps its plus and is
  // refused instead of passing as -5.
  if (plain.starts_with('+') && !plain.starts_with("+-")) ++first;
  double value = 0;
  const auto [stop, error] = std::from_chars(first, last, value);
  // Refuses empty text, trailing characters ("12x"), values out of range, and the "inf" and "nan"
  // that from_chars reads.
  if (first == last || stop != last || error != std::errc() || !std::isfinite(value))
    throw ConversionError(Quoted(text) + " is not a valid number");
  return value;
}

}  // namespace

int32_t ParseInteger(const std::string& text) {
  const std::string t = Trimmed(text);
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would refuse
  // a good number.
  errno = 0;
  const long long value = std::strtoll(t.c_str(), &end, 10);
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
