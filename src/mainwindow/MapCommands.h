/*
 * Holds references only, so the three objects must outlive it. Both prompts store an accepted
 * value in the Workspace and redraw even after a cancel.
 */
#pragma once

#include "mainwindow/DisplayCommands.h"
#include "mainwindow/Ports.h"
#include "mainwindow/Workspace.h"

namespace velmora {

// The prompts of the "Map" menu.
class MapCommands {
 public:
  MapCommands(Workspace& ws, Dialogs& dialogs, DisplayCommands& displays)
      : ws_(ws), dialogs_(dialogs), displays_(displays) {}

  void IsochronePrompt();
  void RefTimePrompt();

 private:
  Workspace& ws_;
  Dialogs& dialogs_;
  DisplayCommands& displays_;
};

}  // namespace velmora
