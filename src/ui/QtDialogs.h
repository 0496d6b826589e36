#pragma once

#include <QInputDialog>
#include <memory>

#include "mainwindow/Ports.h"

namespace velmora {

// The value prompt: a single-line text dialog wide enough that the window system can show its
// whole title.
std::unique_ptr<QInputDialog> MakePromptDialog(QWidget* owner, const std::string& title,
                                               const std::string& prompt, const std::string& text);

// The standard dialogs as Qt shows them, over the active window.
class QtDialogs final : public Dialogs {
 public:
  std::optional<std::string> OpenFile(const std::string& title, const std::vector<FileFilter>& filters,
                                      int& filterIndex, const std::string& folder) override;
  std::optional<std::string> SaveFile(const std::string& title, const std::vector<FileFilter>& filters,
                                      int& filterIndex, const std::string& folder,
                                      const std::string& proposed) override;
  std::optional<std::string> Prompt(const std::string& title, const std::string& prompt,
                                    const std::string& text) override;
  void Information(const std::string& text) override;
  void Message(const std::string& title, const std::string& text) override;
  Answer Warning(const std::string& text) override;
  void Error(const std::string& text) override;
  void Beep() override;
};

}  // namespace velmora
