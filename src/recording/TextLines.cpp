#include "recording/TextLines.h"

#include <charconv>
#include <string>
#include <system_error>
#include <utility>

#include "recording/Errors.h"

namespace velmora {
namespace {

bool IsSeparator(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

// from_chars takes no leading '+', but the files may have one.
std::string_view WithoutPlus(std::string_view token) {
  if (token.size() > 1 && token[0] == '+' && token[1] != '-') token.remove_prefix(1);
  return token;
}

// The whole token as a number of type T; anything left over, or a value out of range, is an error.
template <typename T>
T Parse(std::string_view token, const std::string& name, int line, const char* what) {
  const std::string_view digits = WithoutPlus(token);
  const char* end = digits.data() + digits.size();
  T value{};
  const auto [stop, error] = std::from_chars(digits.data(), end, value);
  if (error != std::errc() || stop != end) {
    throw ConversionError(name + ", line " + std::to_string(line) + ": " + Quoted(token) +
                          " is not a valid number (expected " + what + ")");
  }
  return value;
}

}  // namespace

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    lines.push_back(text.substr(start, i - start));
    i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
    start = i;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

NumberReader::NumberReader(std::string_view text, std::string name) : text_(text), name_(std::move(name)) {}

std::string_view NumberReader::NextToken(const char* what) {
  while (pos_ < text_.size() && IsSeparator(text_[pos_])) {
    const char c = text_[pos_++];
    if (c == '\n' || (c == '\r' && (pos_ >= text_.size() || text_[pos_] != '\n'))) ++line_;
  }
  if (pos_ >= text_.size()) throw FormatError(name_ + ": the file ends before " + what);
  const std::size_t start = pos_;
  while (pos_ < text_.size() && !IsSeparator(text_[pos_]))
    ++pos_;
  return text_.substr(start, pos_ - start);
}

// The token is taken first: it may move line_ past blank lines, and the message names its line.
int NumberReader::ReadInteger(const char* what) {
  const std::string_view token = NextToken(what);
  return Parse<int>(token, name_, line_, what);
}

double NumberReader::ReadReal(const char* what) {
  const std::string_view token = NextToken(what);
  return Parse<double>(token, name_, line_, what);
}

void NumberReader::SkipLine() {
  while (pos_ < text_.size()) {
    const char c = text_[pos_++];
    if (c == '\n') break;
    if (c == '\r') {
      if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
      break;
    }
  }
  ++line_;
}

}  // namespace velmora
