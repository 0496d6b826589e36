#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

struct FileFilter {
  std::string Name;     // "E00 files"
  std::string Pattern;  // "*.E**"
};

enum class Answer { Yes, No, Cancel };

class PagePrinter;
class FigureWriter;

// The standard dialogs. The core waits on the user only through these; tests script them.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // The chosen path, or nothing on Cancel; filterIndex (0-based) is the type shown first and
  // receives the type chosen.
  virtual std::optional<std::string> OpenFile(const std::string& title,
                                              const std::vector<FileFilter>& filters, int& filterIndex,
                                              const std::string& folder) = 0;
  // The path to save to, or nothing on Cancel; the dialog proposes `proposed` (a path or a name
  // in folder). filterIndex as for OpenFile.
  virtual std::optional<std::string> SaveFile(const std::string& title,
                                              const std::vector<FileFilter>& filters, int& filterIndex,
                                              const std::string& folder, const std::string& proposed) = 0;
  // A single-line value prompt: the text entered, or nothing on Cancel.
  virtual std::optional<std::string> Prompt(const std::string& title, const std::string& prompt,
                                            const std::string& text) = 0;
  virtual void Information(const std::string& text) = 0;
  // An information box with a title of its own.
  virtual void Message(const std::string& title, const std::string& text) {
    Information(title + ": " + text);
  }
  virtual Answer Warning(const std::string& text) = 0;
  // The message shown when a command fails.
  virtual void Error(const std::string& text) = 0;
  virtual void Beep() = 0;
};

// What the window does for the core while a command runs.
class Host {
 public:
  virtual ~Host() = default;
  // Shows the state reached so far (the loading panel) and lets pending window events run.
  virtual void ProcessEvents() = 0;
  // The time, for long loops that show their progress only as often as a screen can show it.
  virtual std::chrono::steady_clock::time_point Now() { return std::chrono::steady_clock::now(); }
  // Pixel width of a text in the main window's font.
  virtual int MainFontTextWidth(const std::string& text) = 0;
  // Ends the program.
  virtual void CloseMainWindow() = 0;
  // The printer and the picture files; nothing where there are none.
  virtual PagePrinter* Printer() { return nullptr; }
  virtual FigureWriter* Figures() { return nullptr; }
};

}  // namespace velmora
