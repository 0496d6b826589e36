#pragma once

#include "mainwindow/DetectorCommands.h"
#include "mainwindow/DisplayCommands.h"
#include "mainwindow/ElectrogramCommands.h"
#include "mainwindow/FigureCommands.h"
#include "mainwindow/FileCommands.h"
#include "mainwindow/InputCommands.h"
#include "mainwindow/MapCommands.h"
#include "mainwindow/MarkCommands.h"
#include "mainwindow/PanelCommands.h"
#include "mainwindow/Ports.h"
#include "mainwindow/PrintCommands.h"
#include "mainwindow/ReferenceCommands.h"
#include "mainwindow/Workspace.h"

namespace velmora {

// The main window's commands by concern, over one workspace; the menu's rows run them.
struct Commands {
  Commands(Workspace& ws, Dialogs& dialogs, Host& host)
      : Ws(ws),
        Displays(ws, dialogs),
        Files(ws, dialogs, host, Displays),
        Detector(ws, dialogs, host, Displays),
        Input(ws, dialogs, Displays, Detector),
        Marks(ws, Displays),
        Maps(ws, dialogs, Displays),
        Electrograms(ws, dialogs, Displays),
        References(ws, dialogs, Displays),
        Panels(ws, Displays),
        Printing(ws, host, Displays),
        Figures(ws, dialogs, host, Displays) {}
  Commands(const Commands&) = delete;
  Commands& operator=(const Commands&) = delete;

  Workspace& Ws;
  DisplayCommands Displays;
  FileCommands Files;
  DetectorCommands Detector;
  InputCommands Input;
  MarkCommands Marks;
  MapCommands Maps;
  ElectrogramCommands Electrograms;
  ReferenceCommands References;
  PanelCommands Panels;
  PrintCommands Printing;
  FigureCommands Figures;
};

}  // namespace velmora
