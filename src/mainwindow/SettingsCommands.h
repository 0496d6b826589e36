#pragma once

#include "mainwindow/DisplayCommands.h"
#include "mainwindow/Ports.h"
#include "mainwindow/Workspace.h"

namespace velmora {

// "Save settings ..." and "Load settings ..." of the Preferences dialog: every setting of the
// dialog and of the analysis menus to a settings file and back.
class SettingsCommands {
 public:
  SettingsCommands(Workspace& ws, Dialogs& dialogs, DisplayCommands& displays)
      : ws_(ws), dialogs_(dialogs), displays_(displays) {}

  // Writes the settings in use (those OK stored last, not text typed since) to a file the user
  // names, atomically, and says where.
  void SaveSettings();
  // Reads a file the user chooses and puts all its settings in use; a file that is refused, with
  // the file, the line and the key named, changes nothing. The dialog then shows the settings.
  void LoadSettings();

 private:
  Workspace& ws_;
  Dialogs& dialogs_;
  DisplayCommands& displays_;
  int filterIndex_ = 0;
};

}  // namespace velmora
