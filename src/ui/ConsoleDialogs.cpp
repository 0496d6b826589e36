/*
 * Answers at once instead of waiting for a user: questions print their title to stderr and return
 * as cancelled, messages are just printed.
 */
#include "ui/ConsoleDialogs.h"

#include <iostream>

namespace velmora {

// The caller's filter index stays untouched, and the empty optional stands for Cancel.
std::optional<std::string> ConsoleDialogs::OpenFile(const std::string& title, const std::vector<FileFilter>&,
                                                    int&, const std::string&) {
  std::cerr << "velmora: " << title << ": cancelled\n";
  return std::nullopt;
}

std::optional<std::string> ConsoleDialogs::SaveFile(const std::string& title, const std::vector<FileFilter>&,
                                                    int&, const std::string&, const std::string&) {
  std::cerr << "velmora: " << title << ": cancelled\n";
  return std::nullopt;
}

// Neither the prompt nor the initial text is printed; the title alone tells which question was
// cancelled.
std::optional<std::string> ConsoleDialogs::Prompt(const std::string& title, const std::string&,
                                                  const std::string&) {
  std::cerr << "velmora: " << title << ": cancelled\n";
  return std::nullopt;
}

void ConsoleDialogs::Information(const std::string& text) {
  std::cerr << "velmora: " << text << '\n';
}

// The line names the answer as well, so the output shows that the question was declined.
Answer ConsoleDialogs::Warning(const std::string& text) {
  std::cerr << "velmora: warning: " << text << " (cancelled)\n";
  return Answer::Cancel;
}

void ConsoleDialogs::Error(const std::string& text) {
  std::cerr << "velmora: error: " << text << '\n';
}

}  // namespace velmora
