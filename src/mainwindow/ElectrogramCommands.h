/*
 * Lets the user change how traces are shown, through prompts that write to a shared workspace;
 * only references are held, so the objects passed in must outlive it.
 */
#pragma once

#include "mainwindow/DisplayCommands.h"
#include "mainwindow/Ports.h"
#include "mainwindow/Workspace.h"

namespace velmora {

// The prompts of the "Electrograms" menu.
class ElectrogramCommands {
 public:
  ElectrogramCommands(Workspace& ws, Dialogs& dialogs, DisplayCommands& displays)
      : ws_(ws), dialogs_(dialogs), displays_(displays) {}

  void AmplificationPrompt();
  void NumberChannelsPrompt();
  void GotoChannelPrompt();

 private:
  Workspace& ws_;
  Dialogs& dialogs_;
  DisplayCommands& displays_;
};

}  // namespace velmora
