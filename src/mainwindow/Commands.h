#pragma once

#include "mainwindow/ConnectionCommands.h"
#include "mainwindow/DisplayCommands.h"
#include "mainwindow/ElectrogramCommands.h"
#include "mainwindow/FileCommands.h"
#include "mainwindow/InputCommands.h"
#include "mainwindow/MapCommands.h"
#include "mainwindow/MarkCommands.h"
#include "mainwindow/PanelCommands.h"
#include "mainwindow/Ports.h"
#include "mainwindow/ReferenceCommands.h"
#include "mainwindow/WaveCommands.h"
#include "mainwindow/Workspace.h"

namespace velmora {

// The main window's commands by concern, over one workspace; the menu's rows run them.
struct Commands {
  Commands(Workspace& ws, Dialogs& dialogs, Host& host)
      : Ws(ws),
        Displays(ws, dialogs),
        Files(ws, dialogs, host, Displays),
        Input(ws, dialogs, Displays),
        Marks(ws, Displays),
        Maps(ws, dialogs, Displays),
        Electrograms(ws, dialogs, Displays),
        Waves(ws, dialogs, host, Displays),
        Connections(ws, dialogs, Displays),
        References(ws, dialogs, Displays),
        Panels(ws, Displays) {}
  Commands(const Commands&) = delete;
  Commands& operator=(const Commands&) = delete;

  Workspace& Ws;
  DisplayCommands Displays;
  FileCommands Files;
  InputCommands Input;
  MarkCommands Marks;
  MapCommands Maps;
  ElectrogramCommands Electrograms;
  WaveCommands Waves;
  ConnectionCommands Connections;
  ReferenceCommands References;
  PanelCommands Panels;
};

}  // namespace velmora
