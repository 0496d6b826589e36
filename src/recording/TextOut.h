#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// The text of a whole number of -ShortNumberLimit..ShortNumberLimit followed by a TAB, in the
// first bytes of an 8-byte cell whose last byte holds the text's length.
struct ShortNumberText {
  char Bytes[8];
};
inline constexpr int32_t ShortNumberLimit = 9999;
// The cells of -ShortNumberLimit..ShortNumberLimit, at value + ShortNumberLimit.
const ShortNumberText* ShortNumberTexts();

// Writes the lines of a table of whole numbers into a buffer sized for them beforehand, without
// the checks of a string append per character: the exports of raw signals write millions of them.
class NumberTableWriter {
 public:
  // Room for `values` numbers and `lines` line ends, every number with a TAB after it.
  NumberTableWriter(std::string& text, std::size_t values, std::size_t lines)
      : text_(text), start_(text.size()), shortTexts_(ShortNumberTexts()) {
    text_.resize(start_ + values * (MaxDigits + 1) + lines * 2);
    at_ = text_.data() + start_;
  }
  NumberTableWriter(const NumberTableWriter&) = delete;
  NumberTableWriter& operator=(const NumberTableWriter&) = delete;
  // The text ends where the writing did.
  ~NumberTableWriter() { text_.resize(static_cast<std::size_t>(at_ - text_.data())); }

  void Value(int32_t value) {
    // Samples mostly lie within the short numbers: one copy of a whole cell writes one, with no
    // branch on its digits or sign. The cell's eight bytes fit in the room of any number.
    if (value >= -ShortNumberLimit && value <= ShortNumberLimit) {
      const ShortNumberText& cell = shortTexts_[value + ShortNumberLimit];
      std::memcpy(at_, cell.Bytes, sizeof cell.Bytes);
      at_ += cell.Bytes[sizeof cell.Bytes - 1];
      return;
    }
    at_ = std::to_chars(at_, at_ + MaxDigits, value).ptr;
    *at_++ = '\t';
  }
  void Tab() { *at_++ = '\t'; }
  void EndLine() {
    *at_++ = '\r';
    *at_++ = '\n';
  }

 private:
  static constexpr std::size_t MaxDigits = 11;  // "-2147483648"
  static_assert(MaxDigits + 1 >= sizeof(ShortNumberText::Bytes));
  std::string& text_;
  std::size_t start_;
  const ShortNumberText* shortTexts_;
  char* at_;
};

// Appends a real with exactly `decimals` digits after the locale's decimal point, rounded first
// to 7 significant digits as the exported figures are.
void AppendFixed7(std::string& text, double value, int decimals, const NumberFormat& format);

}  // namespace velmora
