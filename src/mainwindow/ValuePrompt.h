#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "mainwindow/Ports.h"
#include "recording/Numeric.h"

namespace velmora {

struct PromptText {
  std::string Title;
  std::string Prompt;
};

// Asks for a whole number pre-filled with `current`. A number outside min..max beeps and asks
// again with the text last entered; Cancel gives nothing (the caller keeps its value); text that
// is not a number throws ConversionError, which stops the command.
std::optional<int32_t> PromptInteger(Dialogs& dialogs, const PromptText& text, int32_t current, int32_t min,
                                     int32_t max = std::numeric_limits<int32_t>::max());

// The same for a decimal number above 0, shown and read in the user's number format.
std::optional<double> PromptPositiveReal(Dialogs& dialogs, const PromptText& text, const std::string& current,
                                         const NumberFormat& format);

// Whole number in a text (blanks around it allowed); throws ConversionError otherwise.
int32_t ParseInteger(const std::string& text);

}  // namespace velmora
