#pragma once

#include <cstdint>
#include <string>

namespace velmora {

// The File Info panel over the displays: an edit of the mark file's free text.
struct FileInfoPanel {
  bool Visible = false;
  std::string Text;   // what the edit shows when it is filled
  int32_t Loads = 0;  // counts the fillings, so that the window knows when to show the text again
};

// The longest file information a mark file keeps.
inline constexpr int MaxFileInfoChars = 255;

}  // namespace velmora
