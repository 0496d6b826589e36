#pragma once

#include <string>

#include "mainwindow/DisplayCommands.h"
#include "mainwindow/Preferences.h"
#include "mainwindow/Workspace.h"

namespace velmora {

// The Preferences dialog and the File Info panel: forms filled from the state when they open and
// copied back when confirmed.
class PanelCommands {
 public:
  PanelCommands(Workspace& ws, DisplayCommands& displays) : ws_(ws), displays_(displays) {}

  void ShowPreferences();
  // OK with the controls as the user left them: the dialog stays open when one is refused.
  void PrefOkButtonClick(const PrefControls& controls);
  void PrefCancelButtonClick();
  void PrefPageShown(PrefPage page);

  void ShowFileInfo();
  // Every change of the edit reaches the file information at once.
  void FileInfoEditChange(const std::string& text);
  void FileInfoOkClick(const std::string& text);
  void FileInfoCancelClick();

 private:
  Workspace& ws_;
  DisplayCommands& displays_;
};

}  // namespace velmora
