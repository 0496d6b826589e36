#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>

#include "recording/Numeric.h"

namespace velmora {

// The line end of every text file written.
inline constexpr const char* LineEnd = "\r\n";

// Appends a whole number in plain decimal: no blanks, no leading zeros. Inline: the exports call
// it for every sample they write.
inline void AppendInt(std::string& text, int64_t value) {
  char digits[24];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  text.append(digits, end);
}

// Writes the lines of a table of whole numbers into a buffer sized for them beforehand, without
// the checks of a string append per character: the exports of raw signals write millions of them.
class NumberTableWriter {
 public:
  // Room for `values` numbers and `lines` line ends, every number with a TAB after it.
  NumberTableWriter(std::string& text, std::size_t values, std::size_t lines)
      : text_(text), start_(text.size()) {
    text_.resize(start_ + values * (MaxDigits + 1) + lines * 2);
    at_ = text_.data() + start_;
  }
  NumberTableWriter(const NumberTableWriter&) = delete;
  NumberTableWriter& operator=(const NumberTableWriter&) = delete;
  // The text ends where the writing did.
  ~NumberTableWriter() { text_.resize(static_cast<std::size_t>(at_ - text_.data())); }

  void Value(int32_t value) {
    // Samples are mostly small: up to four digits are written from a table of digit pairs.
    uint32_t magnitude = static_cast<uint32_t>(value);
    if (value < 0) {
      *at_++ = '-';
      magnitude = 0u - magnitude;
    }
    if (magnitude < 100) {
      WriteBelow100(magnitude);
    } else if (magnitude < 10000) {
      WriteBelow100(magnitude / 100);
      WritePair(magnitude % 100);
    } else {
      at_ = std::to_chars(at_, at_ + MaxDigits, magnitude).ptr;
    }
    *at_++ = '\t';
  }
  void Tab() { *at_++ = '\t'; }
  void EndLine() {
    *at_++ = '\r';
    *at_++ = '\n';
  }

 private:
  void WriteBelow100(uint32_t n) {
    if (n < 10) {
      *at_++ = static_cast<char>('0' + n);
    } else {
      WritePair(n);
    }
  }
  void WritePair(uint32_t n) {
    *at_++ = static_cast<char>('0' + n / 10);
    *at_++ = static_cast<char>('0' + n % 10);
  }

  static constexpr std::size_t MaxDigits = 11;  // "-2147483648"
  std::string& text_;
  std::size_t start_;
  char* at_;
};

// Appends a real with exactly `decimals` digits after the locale's decimal point, rounded first
// to 7 significant digits as the exported figures are.
void AppendFixed7(std::string& text, double value, int decimals, const NumberFormat& format);

}  // namespace velmora
