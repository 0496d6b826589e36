#pragma once

#include "mainwindow/DisplayCommands.h"
#include "mainwindow/Ports.h"
#include "mainwindow/Workspace.h"

namespace velmora {

// Map expansion: empty cells filled from their neighbours after every map computation while
// "Expand Map" is on, kept until "remove Expand".
class ExpansionCommands {
 public:
  // Hooks the expansion into every map update of the displays.
  ExpansionCommands(Workspace& ws, Dialogs& dialogs, DisplayCommands& displays);

  // Map > "Expand Map", once its setting is switched: switching on redraws.
  void ExpandMapClick();
  void RemoveExpandClick();

 private:
  Workspace& ws_;
  Dialogs& dialogs_;
  DisplayCommands& displays_;
};

}  // namespace velmora
