#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velmora {

// Every failure that reaches the user is one of these; the message says what was being read or
// written, the file, and why, in words a person understands.
class VelmoraError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file could not be opened, read or written.
class InputOutputError : public VelmoraError {
 public:
  using VelmoraError::VelmoraError;
};

// Text stood where a number belongs.
class ConversionError : public VelmoraError {
 public:
  using VelmoraError::VelmoraError;
};

// A file was read but its content is not a valid file of its kind.
class FormatError : public VelmoraError {
 public:
  using VelmoraError::VelmoraError;
};

// Text taken from a file or typed by the user, in double quotes for a message. A long text is cut
// to its first 40 characters and "...", so that a huge token cannot swamp the message; the cut
// never splits a UTF-8 character.
inline std::string Quoted(std::string_view text) {
  constexpr std::size_t MaxQuotedChars = 40;
  if (text.size() <= MaxQuotedChars) return "\"" + std::string(text) + "\"";
  std::size_t cut = MaxQuotedChars;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
    --cut;
  return "\"" + std::string(text.substr(0, cut)) + "...\"";
}

}  // namespace velmora
