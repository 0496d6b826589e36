#include "recording/DecimalText.h"

#include <algorithm>

namespace velmora {
namespace {

constexpr int64_t ExponentLimit = 1000000000000;  // beyond any file, far from overflow
constexpr int64_t Int32Digits = 10;               // 2147483648 has ten

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

const char* SkipDigits(const char* p, const char* last) {
  while (p != last && IsDigit(*p))
    ++p;
  return p;
}

// The digits of the whole part and the fraction as one sequence, the point left out; positions
// before the first digit read as 0.
class Digits {
 public:
  explicit Digits(const DecimalNumber& n) : whole_(n.Whole), fraction_(n.Fraction) {}
  int64_t Size() const { return static_cast<int64_t>(whole_.size() + fraction_.size()); }
  int At(int64_t i) const {
    if (i < 0) return 0;
    const auto u = static_cast<std::size_t>(i);
    return (u < whole_.size() ? whole_[u] : fraction_[u - whole_.size()]) - '0';
  }

 private:
  std::string_view whole_;
  std::string_view fraction_;
};

}  // namespace

const char* ScanDecimal(const char* first, const char* last, DecimalNumber& number) {
  const char* p = first;
  const bool negative = p != last && *p == '-';
  if (p != last && (*p == '-' || *p == '+')) ++p;
  const char* wholeBegin = p;
  p = SkipDigits(p, last);
  const char* wholeEnd = p;
  const char* fractionBegin = p;
  if (p != last && *p == '.') {
    fractionBegin = ++p;
    p = SkipDigits(p, last);
  }
  const char* fractionEnd = std::max(p, fractionBegin);
  if (wholeBegin == wholeEnd && fractionBegin == fractionEnd) return first;
  int64_t exponent = 0;
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    const bool exponentNegative = q != last && *q == '-';
    if (q != last && (*q == '-' || *q == '+')) ++q;
    if (q != last && IsDigit(*q)) {
      for (; q != last && IsDigit(*q); ++q)
        exponent = std::min(exponent * 10 + (*q - '0'), ExponentLimit);
      if (exponentNegative) exponent = -exponent;
      p = q;
    }
  }
  number.Negative = negative;
  number.Whole = {wholeBegin, static_cast<std::size_t>(wholeEnd - wholeBegin)};
  number.Fraction = {fractionBegin, static_cast<std::size_t>(fractionEnd - fractionBegin)};
  number.Exponent = exponent;
  return p;
}

bool ScaledToInt32(const DecimalNumber& number, int power, int32_t& value) {
  const Digits digits(number);
  const int64_t size = digits.Size();
  int64_t first = 0;  // the first digit that is not 0
  while (first < size && digits.At(first) == 0)
    ++first;
  if (first == size) {
    value = 0;
    return true;
  }
  // The result's whole part is made of the digits before position `point`.
  const int64_t point = static_cast<int64_t>(number.Whole.size()) + number.Exponent + power;
  if (point - first > Int32Digits) return false;
  int64_t magnitude = 0;
  for (int64_t i = first; i < point; ++i)
    magnitude = magnitude * 10 + (i < size ? digits.At(i) : 0);
  // The digits from `point` on are the fraction that decides the rounding.
  const int next = point < size ? digits.At(point) : 0;
  bool beyondHalf = next > 5;
  if (next == 5) {
    for (int64_t i = std::max(point + 1, first); i < size && !beyondHalf; ++i)
      beyondHalf = digits.At(i) != 0;
  }
  if (beyondHalf || (next == 5 && magnitude % 2 == 1)) ++magnitude;
  const int64_t limit = number.Negative ? int64_t{2147483648} : int64_t{2147483647};
  if (magnitude > limit) return false;
  value = static_cast<int32_t>(number.Negative ? -magnitude : magnitude);
  return true;
}

}  // namespace velmora
