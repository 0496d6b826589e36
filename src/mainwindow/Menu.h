#pragma once

#include <string>
#include <vector>

namespace velmora {

// Every item of the menu bar. The core owns captions, check marks, enabling and shortcuts; the
// window only shows them and reports clicks by id.
enum class MenuId {
  // Menu bar
  About,
  File,
  General,
  DisplayA,
  DisplayB,
  Map,
  Electrograms,
  Connections,
  Waves,
  Help,
  // File
  OpenFile,
  SaveMarks,
  Import,
  ImportConnections,
  ImportElectrogram,
  ImportMarksTxt,
  Export,
  ExportMac,
  ExportRealBasic,
  ExportElgTxt,
  ExportMarksTxt,
  ExportAnimation,
  ExportSingleElgMarks,
  ExportMatrixText,
  ExportAllMarksOneElg,
  ExportTavrel,
  ExportEdfAnnotations,
  ExportDisplayAImage,
  ExportDisplayBImage,
  Print,
  PrintDialog,
  Quit,
  Recent1,
  Recent2,
  Recent3,
  Recent4,
  Recent5,
  Recent6,
  Recent7,
  Recent8,
  Recent9,
  Recent10,
  // General
  UpdateDisplays,
  UnhideMarks,
  TileOnOff,
  TileType,
  TileRectangle,
  TileSquare,
  BeginTimeAll,
  WindowAll,
  ReferenceTable,
  Next,
  Previous,
  StepIncrement,
  FileInfo,
  Preferences,
  SamplingFrequency,
  ChangeMatrix,
  ChangeNewMatrix,
  ShowMiniWindow,
  ShowMemoWindow,
  SmoothingNI,
  GeneralSlowWave,
  GeneralSpike,
  GeneralTypeMark3,
  ShowMarkStatistics,
  ShowDatapad,
  CalcAmplitudes,
  ElgWaveSettings,
  // Display A
  ATimeMap,
  AIntervalMap,
  AElectrodeMap,
  ACountMap,
  AAmplitude,
  ASlope,
  AVelocities,
  AElectrograms,
  AAnalyse,
  AElgWaveforms,
  ABeginTime,
  AWindow,
  ASlowWave,
  ASpike,
  AMarkType3,
  // Display B
  BTimeMap,
  BIntervalMap,
  BElectrodeMap,
  BCountMap,
  BAmplitude,
  BSlope,
  BElectrograms,
  BBeginTime,
  BWindow,
  BSlowWave,
  BSpike,
  BMarkType3,
  // Map
  HideGrid,
  HideColors,
  HideDigits,
  ChangeIsochrones,
  PlotIsochrones,
  PlotArrows,
  ReferenceTime,
  ShowMapStatistics,
  ShowMiniMap,
  ExpandMap,
  RemoveExpand,
  ShowSWandSpikes,
  // Electrograms
  UndoDeletedMarks,
  Undo,
  Redo,
  Amplification,
  NumberChannels,
  GotoChannel,
  HideMarks,
  HideTimes,
  ShowSWIntervals,
  ShowSpikeIntervals,
  HideBackgroundColor,
  AverageOffset,
  ZoomIn,
  ZoomOut,
  ShowAmplitudeSlope,
  AnalyseElg,
  Interpolate,
  SpikeStats,
  AutomaticSW,
  PlotOnlyDots,
  // Connections
  HideConnections,
  MakeConnections,
  ConnectionsBlank,
  SelectShownTraces,
  ClearSelection,
  // Waves
  GotoWave,
  NextWave,
  PreviousWave,
  ShowWaveStatistics,
  ChangeWaveDifference,
  AutomaticWaveDifference,
  CalculateWaves,
  CompositeWaveMap,
  PlotLocalTimes,
  AutomaticPositioning,
  // Help
  FrequentCommands,
  KeyboardAndMouse,
  Count
};

struct MenuItem {
  MenuId Id = MenuId::About;
  std::string Caption;
  std::string Shortcut;      // the key that triggers the item ("Ctrl+O", "F1"), empty for none
  std::string ShortcutText;  // a key listed beside the caption that another item already takes
  bool Checkable = false;    // shows a check mark while Checked
  bool Checked = false;
  bool Enabled = true;
  std::vector<MenuItem> Items;  // a submenu when not empty
};

class MenuModel {
 public:
  MenuModel();
  MenuModel(const MenuModel&) = delete;
  MenuModel& operator=(const MenuModel&) = delete;

  const std::vector<MenuItem>& Bar() const { return bar_; }
  MenuItem& Item(MenuId id) { return *index_[static_cast<std::size_t>(id)]; }
  const MenuItem& Item(MenuId id) const { return *index_[static_cast<std::size_t>(id)]; }
  // The item that a key triggers ("Ctrl+T"), or nullptr.
  const MenuItem* ItemForShortcut(const std::string& key) const;

 private:
  void Index(MenuItem& item);

  std::vector<MenuItem> bar_;
  std::vector<MenuItem*> index_;
};

// The recent-file entry i (1..10) and back.
MenuId RecentEntry(int i);
int RecentIndex(MenuId id);  // 0 when id is not a recent-file entry

}  // namespace velmora
