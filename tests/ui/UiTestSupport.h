#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "mainwindow/Ports.h"

namespace velmora::testing {

// The test program's QApplication (offscreen under CTest) is made by a global test environment.

// Dialogs that answer from queues (an empty queue answers Cancel) and record what they showed.
class FakeDialogs final : public Dialogs {
 public:
  std::optional<std::string> OpenFile(const std::string& title, const std::vector<FileFilter>& filters,
                                      int& filterIndex, const std::string& folder) override;
  std::optional<std::string> Prompt(const std::string& title, const std::string& prompt,
                                    const std::string& text) override;
  void Information(const std::string& text) override { Informations.push_back(text); }
  Answer Warning(const std::string& text) override;
  void Error(const std::string& text) override { Errors.push_back(text); }
  void Beep() override { ++Beeps; }

  std::deque<std::optional<std::string>> Paths;  // answers of OpenFile
  std::deque<std::optional<std::string>> Texts;  // answers of Prompt
  std::deque<Answer> Answers;                    // answers of Warning
  std::vector<std::string> Informations, Warnings, Errors;
  int Beeps = 0;
};

}  // namespace velmora::testing
