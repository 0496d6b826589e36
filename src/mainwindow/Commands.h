/*
 * Builds one object for each group of commands and wires them all to the same workspace, so that
 * what one group changes there is seen by the others. Displays is the shared hub: every other
 * group is handed it, and the connection commands, for one, redraw through it after a change. Two
 * groups lean on a further one as well: Files on Imports, and Input on Detector.
 */
#pragma once

#include "mainwindow/ConnectionCommands.h"
#include "mainwindow/DetectorCommands.h"
#include "mainwindow/DisplayCommands.h"
#include "mainwindow/ElectrogramCommands.h"
#include "mainwindow/ExpansionCommands.h"
#include "mainwindow/ExportCommands.h"
#include "mainwindow/FigureCommands.h"
#include "mainwindow/FileCommands.h"
#include "mainwindow/ImportCommands.h"
#include "mainwindow/InputCommands.h"
#include "mainwindow/MacExportCommands.h"
#include "mainwindow/MapCommands.h"
#include "mainwindow/MarkCommands.h"
#include "mainwindow/MiniMapCommands.h"
#include "mainwindow/PanelCommands.h"
#include "mainwindow/Ports.h"
#include "mainwindow/PrintCommands.h"
#include "mainwindow/ReferenceCommands.h"
#include "mainwindow/SettingsCommands.h"
#include "mainwindow/StatsCommands.h"
#include "mainwindow/WaveCommands.h"
#include "mainwindow/WaveformCommands.h"
#include "mainwindow/Workspace.h"

namespace velmora {

// The main window's commands by concern, over one workspace; the menu's rows run them.
struct Commands {
  // C++ builds members in the order they are declared below, whatever the order of this list, so
  // Displays must stay declared ahead of the groups that take it, Imports ahead of Files, and
  // Detector ahead of Input. The workspace must outlive this object, which keeps a reference to
  // it.
  Commands(Workspace& ws, Dialogs& dialogs, Host& host)
      : Ws(ws),
        Displays(ws, dialogs),
        Imports(ws, dialogs, host, Displays),
        Files(ws, dialogs, host, Displays, Imports),
        Detector(ws, dialogs, host, Displays),
        Input(ws, dialogs, Displays, Detector),
        Marks(ws, Displays),
        Maps(ws, dialogs, Displays),
        Electrograms(ws, dialogs, Displays),
        Waves(ws, dialogs, host, Displays),
        Connections(ws, dialogs, Displays),
        Waveforms(ws, Displays),
        MiniMap(ws, dialogs, Displays),
        Expansion(ws, dialogs, Displays),
        MacExport(ws, dialogs, Displays),
        References(ws, dialogs, Displays),
        Panels(ws, Displays),
        SettingsFiles(ws, dialogs, Displays),
        Stats(ws, dialogs, Displays),
        Exports(ws, dialogs, Displays),
        Printing(ws, dialogs, host, Displays),
        Figures(ws, dialogs, host, Displays) {}
  // A copied ConnectionCommands would still refer to the Displays of the object it came from, so
  // copying is ruled out. With the copy constructor declared, no move is generated either.
  Commands(const Commands&) = delete;
  Commands& operator=(const Commands&) = delete;

  Workspace& Ws;
  DisplayCommands Displays;
  ImportCommands Imports;
  FileCommands Files;
  DetectorCommands Detector;
  InputCommands Input;
  MarkCommands Marks;
  MapCommands Maps;
  ElectrogramCommands Electrograms;
  WaveCommands Waves;
  ConnectionCommands Connections;
  WaveformCommands Waveforms;
  MiniMapCommands MiniMap;
  ExpansionCommands Expansion;
  MacExportCommands MacExport;
  ReferenceCommands References;
  PanelCommands Panels;
  SettingsCommands SettingsFiles;
  StatsCommands Stats;
  ExportCommands Exports;
  PrintCommands Printing;
  FigureCommands Figures;
};

}  // namespace velmora
