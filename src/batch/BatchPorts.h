#pragma once

#include <optional>
#include <string>
#include <vector>

#include "electrograms/Canvas.h"
#include "mainwindow/BatchCommandLine.h"
#include "mainwindow/Ports.h"

namespace velmora {

// A display nobody looks at: it keeps the size the maps are laid out in and draws nothing. Texts
// are measured as about 7 pixels a character, which only places labels.
class BlankCanvas : public Canvas {
 public:
  BlankCanvas(int width, int height) : width_(width), height_(height) {}
  void SetPenColor(Color) override {}
  void SetPenWidth(int) override {}
  void SetPenMode(PenMode) override {}
  void SetBrushColor(Color) override {}
  void SetBrushStyle(BrushStyle) override {}
  void SetFontStyle(FontStyle) override {}
  void SetFontColor(Color) override {}
  void Line(int, int, int, int) override {}
  void Rectangle(int, int, int, int) override {}
  void Ellipse(int, int, int, int) override {}
  void Polyline(std::span<const Point>) override {}
  void TextOut(int, int, const std::string&) override {}
  void TextRect(int, int, int, int, int, int, const std::string&) override {}
  int TextWidth(const std::string& text) override { return static_cast<int>(text.size()) * 7; }
  int TextHeight(const std::string&) override { return 13; }
  int Width() const override { return width_; }
  int Height() const override { return height_; }

 private:
  int width_;
  int height_;
};

// The dialogs of a batch: every question is answered as the options say, or with the value it
// proposes; a file dialog of an export gets the path the batch chose for it; the messages of a
// failed command are kept as the recording's failures.
class BatchDialogs : public Dialogs {
 public:
  explicit BatchDialogs(const BatchOptions& options) : options_(options) {}

  std::optional<std::string> OpenFile(const std::string& title, const std::vector<FileFilter>&, int&,
                                      const std::string&) override;
  std::optional<std::string> SaveFile(const std::string& title, const std::vector<FileFilter>&, int&,
                                      const std::string&, const std::string&) override;
  std::optional<std::string> Prompt(const std::string& title, const std::string& prompt,
                                    const std::string& text) override;
  void Information(const std::string& text) override { Notes.push_back(text); }
  // A question whether to save changed marks: the batch keeps the files as they are.
  Answer Warning(const std::string& text) override;
  void Error(const std::string& text) override { Errors.push_back(text); }
  void Beep() override {}

  std::string NextSavePath;         // the answer of the next save dialog; empty: Cancel
  std::vector<std::string> Errors;  // the messages of failed commands
  std::vector<std::string> Notes;   // the information shown

 private:
  const BatchOptions& options_;
  int lengthAsked_ = 0;
};

// What the window does for the core, without a window.
class BatchHost : public Host {
 public:
  void ProcessEvents() override {}
  int MainFontTextWidth(const std::string& text) override { return static_cast<int>(text.size()) * 7; }
  void CloseMainWindow() override {}
};

}  // namespace velmora
