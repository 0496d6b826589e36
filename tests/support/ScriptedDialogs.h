#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "mainwindow/Ports.h"

namespace velmora::testing {

// Answers the dialogs in the order queued and records what the program showed.
class ScriptedDialogs : public Dialogs {
 public:
  struct FileRequest {
    std::string Title;
    std::string Folder;
    int FilterIndex = 0;
  };

  // Queued answers; an empty queue answers Cancel.
  std::deque<std::optional<std::string>> Files;
  std::deque<int> FileTypes;  // the type chosen with each file, 0-based; the shown one when empty
  std::deque<std::optional<std::string>> SaveFiles;  // answers of the save dialog
  std::deque<std::optional<std::string>> Prompts;
  std::deque<Answer> Warnings;

  std::vector<FileRequest> FileRequests;
  struct SaveRequest {
    std::string Title;
    std::string Folder;
    std::string ProposedName;
  };
  std::vector<SaveRequest> SaveRequests;
  std::vector<std::string> PromptTexts;  // the text each prompt was pre-filled with
  std::vector<std::string> PromptTitles;
  std::vector<std::string> PromptLabels;  // the prompt text shown above each prompt's edit
  std::vector<std::string> Informations;
  std::vector<std::string> MessageTitles;  // the title of each titled message, its text in Informations
  std::vector<std::string> Errors;
  int Beeps = 0;

  std::optional<std::string> OpenFile(const std::string& title, const std::vector<FileFilter>& filters,
                                      int& filterIndex, const std::string& folder) override;
  // Answered from SaveFiles; each request is kept in SaveRequests.
  std::optional<std::string> SaveFile(const std::string& title, const std::vector<FileFilter>& filters,
                                      int& filterIndex, const std::string& folder,
                                      const std::string& proposedName) override;
  std::optional<std::string> Prompt(const std::string& title, const std::string& prompt,
                                    const std::string& text) override;
  void Information(const std::string& text) override { Informations.push_back(text); }
  void Message(const std::string& title, const std::string& text) override {
    MessageTitles.push_back(title);
    Informations.push_back(text);
  }
  Answer Warning(const std::string& text) override;
  void Error(const std::string& text) override { Errors.push_back(text); }
  void Beep() override { ++Beeps; }
};

// A host without a window: counts how often the program let events run. Its clock stands still
// unless each run of events is given a duration.
class FakeHost : public Host {
 public:
  int EventRuns = 0;
  bool Closed = false;
  std::chrono::milliseconds EventRunTime{0};
  std::function<void()> OnEventRun;  // called on every run of events

  void ProcessEvents() override {
    ++EventRuns;
    clock_ += EventRunTime;
    if (OnEventRun) OnEventRun();
  }
  std::chrono::steady_clock::time_point Now() override {
    return std::chrono::steady_clock::time_point(clock_);
  }
  int MainFontTextWidth(const std::string& text) override { return static_cast<int>(text.size()) * 7; }
  void CloseMainWindow() override { Closed = true; }
  PagePrinter* Printer() override { return PrinterPort; }
  FigureWriter* Figures() override { return FigurePort; }

  PagePrinter* PrinterPort = nullptr;  // none unless a test gives one
  FigureWriter* FigurePort = nullptr;

 private:
  std::chrono::milliseconds clock_{0};
};

}  // namespace velmora::testing
