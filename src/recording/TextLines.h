#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The lines of a text; a line ends at CR, CR LF or LF, so files from any platform read the same.
std::vector<std::string_view> SplitLines(std::string_view text);

// Reads numbers from a text the way the input files are written: numbers are separated by
// characters of code 32 or below and may run across line ends; SkipLine drops the rest of the
// current line. Errors name the file and the line.
class NumberReader {
 public:
  NumberReader(std::string_view text, std::string name);

  int ReadInteger(const char* what);
  double ReadReal(const char* what);
  void SkipLine();
  int LineNumber() const { return line_; }
  const std::string& Name() const { return name_; }

 private:
  std::string_view NextToken(const char* what);

  std::string_view text_;
  std::string name_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

}  // namespace velmora
