#pragma once

#include "electrograms/AutoMarkState.h"
#include "electrograms/DrawingLayer.h"
#include "electrograms/ElgSettings.h"
#include "electrograms/MarkFile.h"
#include "electrograms/MarkStatistics.h"
#include "electrograms/MarkTable.h"
#include "electrograms/ReferenceTable.h"
#include "electrograms/TraceSweep.h"
#include "mainwindow/DisplayState.h"
#include "mainwindow/EditHistory.h"
#include "mainwindow/FileInfoPanel.h"
#include "mainwindow/ImportForm.h"
#include "mainwindow/Menu.h"
#include "mainwindow/Preferences.h"
#include "mainwindow/SmallWindows.h"
#include "mainwindow/StatsState.h"
#include "mainwindow/WavePanel.h"
#include "maps/Connections.h"
#include "maps/MapBuf.h"
#include "maps/MapPainter.h"
#include "maps/MapSettings.h"
#include "maps/MarksByElectrode.h"
#include "maps/MiniMap.h"
#include "maps/VelBuf.h"
#include "maps/WaveMap.h"
#include "output/OutputSettings.h"
#include "output/PrintState.h"
#include "recording/ElectrodeMatrix.h"
#include "recording/Files.h"
#include "recording/Numeric.h"
#include "recording/RecentFiles.h"
#include "recording/RecordingStore.h"

namespace velmora {

// The whole state of the program: the application owns one, tests make their own.
struct Workspace {
  RecordingStore Store;
  ElectrodeMatrix Matrix;
  RecentFiles Recent;
  FixedFolders Folders = HomeFolders();
  ImportForm Import;
  NumberFormat Format;

  DisplayState Display;
  PanelState Panels;
  StatusBar Status;
  MessagePanel Message;
  TextPanels Texts;
  MenuModel Menu;
  DrawingLayer Dsp;

  TraceSelection Traces;
  ElgDisplaySettings Elg;
  TraceSweepCache Sweeps;  // shared by the two displays
  DetectorSettings Detector;
  AutoMarkState AutoMark;
  WaveformSettings Waveform;
  WaveFormWindow WaveF;
  MarkTable Marks;
  EditHistory History;  // the mark edits, to be undone and redone
  MarkFileState MarkFile;
  MarksGrid MarkStatistics;
  ReferenceTable Refs;
  ReferenceForm RefForm;
  PrefForm Pref;
  FileInfoPanel FileInfoEdit;

  MapSettings Maps;
  MapGeometry Geometry;
  MapBuf Map;
  VelBuf Vel;
  MarksByElectrode MarkIndex;
  MapSteps MapUpdateSteps;  // run inside every map update of the displays
  WaveSettings Waves;
  WaveMapState WaveMaps;
  WavesPanel WavePanel;
  ConnectionState Connections;
  MiniMapState MiniMap;

  PrintSettings Print;
  PrintState Printing;  // the print window, the page choices and the steps of waves and connections
  AnimationSettings Animation;
  CopyToMacWindow CopyToMac;
  StatsState Stats;  // the statistics window, the Data Pad and the electrode panel of the exports
};

}  // namespace velmora
