#pragma once

#include <stdexcept>
#include <string>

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

}  // namespace velmora
