/*
 * Reads electrode numbers and mark times from text into a flat list, and stops at the first thing
 * that does not fit. ParseMarksText splits the text into lines and words, and a LineReader made
 * for the current line checks and converts the words. ReadMarksText passes the bytes of a file to
 * the same parser.
 */
#include "output/MarksFromText.h"

#include <charconv>
#include <limits>

#include "recording/Constants.h"
#include "recording/Errors.h"
#include "recording/Files.h"
#include "recording/TextLines.h"

namespace velmora {
namespace {

bool IsBlank(char c) {
  // Without the cast, bytes from 128 up would be negative where char is signed and would count as
  // blanks.
  return static_cast<unsigned char>(c) <= 32;
}

// The blank-separated words of a line.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i]))
      ++i;
    const std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i]))
      ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

class LineReader {
 public:
  // Keeps a reference to the name, so the name must outlive the reader.
  LineReader(const std::string& name, std::size_t line) : name_(name), line_(line) {}

  [[noreturn]] void Refuse(const std::string& why) const {
    throw FormatError(name_ + ", line " + std::to_string(line_) + ": " + why);
  }

  // A whole number in min..max; what it is names it in the message.
  int32_t WholeNumber(std::string_view word, const char* what, int64_t min, int64_t max) const {
    int64_t value = 0;
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    // A number too large for 64 bits has its own error code, which gives it a message of its own.
    // A word such as 12.5 stops at the point and is refused as not whole.
    if (error == std::errc::result_out_of_range) Refuse(Quoted(word) + " is out of range for " + what);
    if (error != std::errc() || stop != end) Refuse(Quoted(word) + " is not a whole number (" + what + ")");
    if (value < min || value > max) {
      Refuse(std::string(what) + " " + Quoted(word) + " is outside " + std::to_string(min) + ".." +
             std::to_string(max));
    }
    // The cast loses nothing as long as min and max themselves fit in 32 bits.
    return static_cast<int32_t>(value);
  }

 private:
  const std::string& name_;
  std::size_t line_;
};

constexpr int64_t MaxInt32 = std::numeric_limits<int32_t>::max();

}  // namespace

std::vector<TextMark> ParseMarksText(std::string_view text, const std::string& name) {
  const std::vector<std::string_view> lines = SplitLines(text);
  if (lines.size() < 2) {
    throw FormatError(name +
                      ": the file ends before line 2, the length of the recording; it is not a "
                      "text file of marks");
  }
  const std::vector<std::string_view> length = Words(lines[1]);
  const LineReader second(name, 2);
  if (length.size() != 1) second.Refuse("the length of the recording must stand alone on the line");
  // Checked for form, but the value is not kept and mark times are not compared with it.
  second.WholeNumber(length[0], "the length of the recording", 0, MaxInt32);
  std::vector<TextMark> marks;
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const std::vector<std::string_view> words = Words(lines[i]);
    if (words.empty()) continue;
    const LineReader reader(name, i + 1);
    const int32_t e = reader.WholeNumber(words[0], "the electrode", 1, MaxChannels);
    // 17 120 340 gives two marks for electrode 17; a lone electrode number is checked and gives
    // none.
    for (std::size_t w = 1; w < words.size(); ++w)
      marks.push_back({e, reader.WholeNumber(words[w], "a mark time", 0, MaxInt32)});
  }
  return marks;
}

std::vector<TextMark> ReadMarksText(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadWholeFile(path, {MaxMarksTextBytes, "a text file of marks"});
  return ParseMarksText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), path);
}

}  // namespace velmora
