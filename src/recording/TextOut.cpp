#include "recording/TextOut.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace velmora {
namespace {

inline constexpr int SignificantDigits = 7;

constexpr std::array<ShortNumberText, 2 * ShortNumberLimit + 1> MakeShortNumberTexts() {
  std::array<ShortNumberText, 2 * ShortNumberLimit + 1> cells{};
  for (int32_t value = -ShortNumberLimit; value <= ShortNumberLimit; ++value) {
    char* bytes = cells[static_cast<std::size_t>(value + ShortNumberLimit)].Bytes;
    char reversed[4] = {};
    int digits = 0;
    for (int32_t magnitude = value < 0 ? -value : value; digits == 0 || magnitude > 0; magnitude /= 10)
      reversed[digits++] = static_cast<char>('0' + magnitude % 10);
    int length = 0;
    if (value < 0) bytes[length++] = '-';
    while (digits > 0)
      bytes[length++] = reversed[--digits];
    bytes[length++] = '\t';
    bytes[sizeof cells[0].Bytes - 1] = static_cast<char>(length);
  }
  return cells;
}

constexpr std::array<ShortNumberText, 2 * ShortNumberLimit + 1> ShortNumberCells = MakeShortNumberTexts();

// The value as its 7 significant decimal digits and the power of ten of the first one.
struct Decimal {
  bool Negative = false;
  char Digits[SignificantDigits] = {};
  int Exponent = 0;
};

Decimal ToDecimal(double value) {
  char buffer[32];
  const char* end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                                  SignificantDigits - 1)
                        .ptr;
  Decimal d;
  const char* c = buffer;
  if (*c == '-') {
    d.Negative = true;
    ++c;
  }
  int n = 0;
  for (; *c != 'e'; ++c) {
    if (*c != '.') d.Digits[n++] = *c;
  }
  ++c;
  if (*c == '+') ++c;
  std::from_chars(c, end, d.Exponent);
  return d;
}

}  // namespace

const ShortNumberText* ShortNumberTexts() {
  return ShortNumberCells.data();
}

void AppendFixed7(std::string& text, double value, int decimals, const NumberFormat& format) {
  // No infinite or undefined figure is ever written as one: the callers leave such cells empty.
  if (!std::isfinite(value)) return;
  const Decimal d = ToDecimal(value);
  // The digits of 10^(whole - 1) .. 10^-decimals, from the 7 significant ones, rounded half away
  // from zero on those decimal digits as the figures are shown.
  const int whole = std::max(d.Exponent + 1, 1);
  std::string digits(static_cast<std::size_t>(whole + decimals + 1), '0');  // one more to round with
  for (int i = 0; i < SignificantDigits; ++i) {
    const int position = whole - 1 - (d.Exponent - i);  // index of the digit of 10^(Exponent - i)
    if (position >= 0 && position < static_cast<int>(digits.size()))
      digits[static_cast<std::size_t>(position)] = d.Digits[i];
  }
  const bool roundUp = digits.back() >= '5';
  digits.pop_back();
  for (int i = static_cast<int>(digits.size()) - 1; roundUp && i >= 0; --i) {
    if (digits[static_cast<std::size_t>(i)] != '9') {
      ++digits[static_cast<std::size_t>(i)];
      break;
    }
    digits[static_cast<std::size_t>(i)] = '0';
    if (i == 0) digits.insert(digits.begin(), '1');
  }
  const std::size_t wholeDigits = digits.size() - static_cast<std::size_t>(decimals);
  if (d.Negative && digits.find_first_not_of('0') != std::string::npos) text += '-';
  text.append(digits, 0, wholeDigits);
  if (decimals == 0) return;
  text += format.DecimalPoint;
  text.append(digits, wholeDigits, std::string::npos);
}

}  // namespace velmora
