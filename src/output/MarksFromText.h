#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// One mark read from a text file of marks.
struct TextMark {
  int32_t EleNr = 0;
  int32_t Time = 0;
  bool operator==(const TextMark&) const = default;
};

// The largest file of marks read: far beyond the text of a full mark table.
inline constexpr uint64_t MaxMarksTextBytes = 16u << 20;

// Reads the layout "Marks to .txt" writes: the recording's path, its length as a whole number,
// then lines of an electrode (1..256) followed by its times (whole numbers from 0 on), separated
// by TABs or blanks; empty lines are passed over. The marks come in the file's order. A malformed
// file is refused with a FormatError naming `name`, the line and the reason.
std::vector<TextMark> ParseMarksText(std::string_view text, const std::string& name);

// The same from a file (a regular file of at most MaxMarksTextBytes).
std::vector<TextMark> ReadMarksText(const std::string& path);

}  // namespace velmora
