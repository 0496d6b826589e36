#pragma once

#include "mainwindow/Ports.h"

namespace velmora {

// Dialogs for a run nobody watches (the screenshot run): messages go to stderr, every question is
// answered with Cancel, beeps are dropped.
class ConsoleDialogs final : public Dialogs {
 public:
  std::optional<std::string> OpenFile(const std::string& title, const std::vector<FileFilter>& filters,
                                      int& filterIndex, const std::string& folder) override;
  std::optional<std::string> SaveFile(const std::string& title, const std::vector<FileFilter>& filters,
                                      int& filterIndex, const std::string& folder,
                                      const std::string& proposedName) override;
  std::optional<std::string> Prompt(const std::string& title, const std::string& prompt,
                                    const std::string& text) override;
  void Information(const std::string& text) override;
  Answer Warning(const std::string& text) override;
  void Error(const std::string& text) override;
  void Beep() override {}
};

// The host of a run without a window (the marks saved from the command line): there are no
// events to serve and nothing is drawn on a screen.
class ConsoleHost final : public Host {
 public:
  void ProcessEvents() override {}
  int MainFontTextWidth(const std::string& text) override { return 8 * static_cast<int>(text.size()); }
  void CloseMainWindow() override {}
};

}  // namespace velmora
