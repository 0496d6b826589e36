#include "mainwindow/Menu.h"

#include <utility>

namespace velmora {
namespace {

MenuItem I(MenuId id, std::string caption, std::string shortcut = "") {
  MenuItem item;
  item.Id = id;
  item.Caption = std::move(caption);
  item.Shortcut = std::move(shortcut);
  return item;
}

MenuItem Sub(MenuId id, std::string caption, std::vector<MenuItem> items) {
  MenuItem item = I(id, std::move(caption));
  item.Items = std::move(items);
  return item;
}

// A key shown beside the caption that an earlier item of the menu bar receives.
MenuItem Listed(MenuId id, std::string caption, std::string key) {
  MenuItem item = I(id, std::move(caption));
  item.ShortcutText = std::move(key);
  return item;
}

std::vector<MenuItem> FileMenu() {
  std::vector<MenuItem> items = {
      I(MenuId::OpenFile, "Open File", "Ctrl+O"),
      I(MenuId::SaveMarks, "Save Marks+Connections", "Ctrl+S"),
      Sub(MenuId::Import, "Import",
          {I(MenuId::ImportConnections, "Connections"), I(MenuId::ImportElectrogram, "Electrogram file"),
           I(MenuId::ImportMarksTxt, "Marks from .txt")}),
      Sub(MenuId::Export, "Export",
          {I(MenuId::ExportMac, "to Mac"), I(MenuId::ExportRealBasic, "to RealBasic"),
           I(MenuId::ExportElgTxt, "Electrogram to .txt"), I(MenuId::ExportMarksTxt, "Marks to .txt"),
           I(MenuId::ExportAnimation, "Marks to Animation"),
           I(MenuId::ExportSingleElgMarks, "Single Electrogram Marks"),
           I(MenuId::ExportMatrixText, "Data in Matrix Text File"),
           I(MenuId::ExportAllMarksOneElg, "All Marks in One Electrogram"),
           I(MenuId::ExportTavrel, "Tavrel File")}),
      I(MenuId::Print, "Print", "Ctrl+P"),
      I(MenuId::PrintDialog, "Print dialog ..."),
      I(MenuId::Quit, "Quit", "Ctrl+Q"),
  };
  for (int i = 1; i <= 10; ++i)
    items.push_back(I(RecentEntry(i), "", i <= 5 ? "F" + std::to_string(i) : ""));
  return items;
}

std::vector<MenuItem> GeneralMenu() {
  return {
      I(MenuId::UpdateDisplays, "Update Displays", "Ctrl+U"),
      I(MenuId::UnhideMarks, "Unhide Marks", "Ctrl+Y"),
      I(MenuId::TileOnOff, "Tile on", "Ctrl+T"),
      Sub(MenuId::TileType, "Tile type",
          {I(MenuId::TileRectangle, "rectangle"), I(MenuId::TileSquare, "square")}),
      I(MenuId::BeginTimeAll, "Begin Time", "Ctrl+B"),
      I(MenuId::WindowAll, "Window", "Ctrl+W"),
      I(MenuId::ReferenceTable, "Reference Table", "Ctrl+R"),
      I(MenuId::Next, "Next", "Ctrl+N"),
      I(MenuId::Previous, "Previous", "Ctrl+M"),
      I(MenuId::StepIncrement, "Step Increment", "Ctrl+E"),
      I(MenuId::FileInfo, "File Info"),
      I(MenuId::Preferences, "Preferences ..."),
      I(MenuId::SamplingFrequency, "Sampling Frequency"),
      I(MenuId::ChangeMatrix, "Change Matrix file"),
      I(MenuId::ChangeNewMatrix, "Change New matrix file"),
      I(MenuId::ShowMiniWindow, "show Mini Window"),
      I(MenuId::ShowMemoWindow, "Show Memo Window"),
      I(MenuId::SmoothingNI, "smoothing (only NI files!)"),
      Listed(MenuId::GeneralSlowWave, "Slow Wave", "F1"),
      Listed(MenuId::GeneralSpike, "Spike", "F2"),
      Listed(MenuId::GeneralTypeMark3, "Type Mark 3", "F3"),
      I(MenuId::ShowMarkStatistics, "show mark statistics"),
      I(MenuId::ShowDatapad, "show Datapad"),
      I(MenuId::CalcAmplitudes, "Calc Amplitudes + Slopes"),
      I(MenuId::ElgWaveSettings, "Elg Wave settings"),
  };
}

std::vector<MenuItem> DisplayAMenu() {
  return {
      I(MenuId::ATimeMap, "Time Map"),
      I(MenuId::AIntervalMap, "Interval Map"),
      I(MenuId::AElectrodeMap, "Electrode Map"),
      I(MenuId::ACountMap, "Count Map"),
      I(MenuId::AAmplitude, "Amplitude"),
      I(MenuId::ASlope, "Slope"),
      I(MenuId::AVelocities, "Velocities"),
      I(MenuId::AElectrograms, "Electrograms"),
      I(MenuId::AAnalyse, "Analyse"),
      I(MenuId::AElgWaveforms, "Elg Waveforms"),
      I(MenuId::ABeginTime, "Begin Time"),
      I(MenuId::AWindow, "Window"),
      I(MenuId::ASlowWave, "Slow Wave"),
      I(MenuId::ASpike, "Spike"),
      I(MenuId::AMarkType3, "Mark Type 3"),
  };
}

std::vector<MenuItem> DisplayBMenu() {
  return {
      I(MenuId::BTimeMap, "Time Map"),
      I(MenuId::BIntervalMap, "Interval Map"),
      I(MenuId::BElectrodeMap, "Electrode Map"),
      I(MenuId::BCountMap, "Count Map"),
      I(MenuId::BAmplitude, "Amplitude"),
      I(MenuId::BSlope, "Slope"),
      I(MenuId::BElectrograms, "Electrograms"),
      I(MenuId::BBeginTime, "Begin Time"),
      I(MenuId::BWindow, "Window"),
      I(MenuId::BSlowWave, "Slow wave"),
      I(MenuId::BSpike, "Spike"),
      I(MenuId::BMarkType3, "Mark Type 3"),
  };
}

std::vector<MenuItem> MapMenu() {
  return {
      I(MenuId::HideGrid, "hide Grid"),
      I(MenuId::HideColors, "hide colors"),
      I(MenuId::HideDigits, "hide digits"),
      I(MenuId::ChangeIsochrones, "change Isochrones", "Ctrl+I"),
      I(MenuId::PlotIsochrones, "plot Isochrones"),
      I(MenuId::PlotArrows, "plot Arrows"),
      I(MenuId::ReferenceTime, "Reference Time"),
      I(MenuId::ShowMapStatistics, "Show Map Statistics"),
      I(MenuId::ShowMiniMap, "Show MiniMap"),
      I(MenuId::ExpandMap, "Expand Map"),
      I(MenuId::RemoveExpand, "remove Expand"),
      I(MenuId::ShowSWandSpikes, "show SW's + spikes"),
  };
}

std::vector<MenuItem> ElectrogramsMenu() {
  return {
      I(MenuId::UndoDeletedMarks, "Undo Deleted Marks ", "Ctrl+V"),
      I(MenuId::Amplification, "amplification", "Ctrl+A"),
      I(MenuId::NumberChannels, "number Channels", "Ctrl+C"),
      I(MenuId::GotoChannel, "goto Channel", "Ctrl+G"),
      I(MenuId::HideMarks, "hide marks"),
      I(MenuId::HideTimes, "hide times"),
      I(MenuId::ShowSWIntervals, "show  SW intervals"),
      I(MenuId::ShowSpikeIntervals, "show Spike intervals"),
      I(MenuId::HideBackgroundColor, "hide background color"),
      I(MenuId::AverageOffset, "Average Offset Off"),
      I(MenuId::ZoomIn, "+ zoom             Z"),
      I(MenuId::ZoomOut, "- zoom        ", "Ctrl+Z"),
      I(MenuId::ShowAmplitudeSlope, "show amplitude + slope"),
      I(MenuId::AnalyseElg, "Analyse Elg"),
      I(MenuId::Interpolate, "Interpolate"),
      I(MenuId::SpikeStats, "Spike Stats", "F10"),
      I(MenuId::AutomaticSW, "Automatic SW marking"),
      I(MenuId::PlotOnlyDots, "plot only dots"),
  };
}

std::vector<MenuItem> WavesMenu() {
  return {
      I(MenuId::GotoWave, "goto wave nr ..."),
      I(MenuId::NextWave, "goto next wave", "Ctrl+F12"),
      I(MenuId::PreviousWave, "goto previous wave", "Ctrl+F11"),
      I(MenuId::ShowWaveStatistics, "show statistics"),
      I(MenuId::ChangeWaveDifference, "change Wave Difference", "Ctrl+D"),
      I(MenuId::CalculateWaves, "Calculate Waves"),
      I(MenuId::CompositeWaveMap, "composite wave map"),
      I(MenuId::PlotLocalTimes, "Plot local times"),
      I(MenuId::AutomaticPositioning, "automatic positioning"),
  };
}

// The items that show a check mark while their setting is on.
bool IsCheckable(MenuId id) {
  switch (id) {
    case MenuId::ATimeMap:
    case MenuId::AIntervalMap:
    case MenuId::AElectrodeMap:
    case MenuId::ACountMap:
    case MenuId::AAmplitude:
    case MenuId::ASlope:
    case MenuId::BTimeMap:
    case MenuId::BIntervalMap:
    case MenuId::BElectrodeMap:
    case MenuId::BCountMap:
    case MenuId::BAmplitude:
    case MenuId::BSlope:
    case MenuId::ASlowWave:
    case MenuId::ASpike:
    case MenuId::AMarkType3:
    case MenuId::BSlowWave:
    case MenuId::BSpike:
    case MenuId::BMarkType3:
    case MenuId::TileRectangle:
    case MenuId::TileSquare:
    case MenuId::ShowWaveStatistics:
    case MenuId::ShowAmplitudeSlope:
    case MenuId::AAnalyse:
    case MenuId::ShowSWandSpikes:
    case MenuId::ShowMiniMap:
    case MenuId::ExpandMap:
    case MenuId::PlotOnlyDots:
    case MenuId::PlotLocalTimes:
    case MenuId::AutomaticPositioning:
      return true;
    default:
      return false;
  }
}

}  // namespace

MenuModel::MenuModel() : index_(static_cast<std::size_t>(MenuId::Count), nullptr) {
  bar_ = {
      I(MenuId::About, "About"),
      Sub(MenuId::File, "File", FileMenu()),
      Sub(MenuId::General, "General", GeneralMenu()),
      Sub(MenuId::DisplayA, "Display A", DisplayAMenu()),
      Sub(MenuId::DisplayB, "Display B", DisplayBMenu()),
      Sub(MenuId::Map, "Map", MapMenu()),
      Sub(MenuId::Electrograms, "Electrograms", ElectrogramsMenu()),
      Sub(MenuId::Connections, "Connections",
          {I(MenuId::HideConnections, "hide connections"), I(MenuId::MakeConnections, "Make Connections"),
           I(MenuId::ConnectionsBlank, "")}),
      Sub(MenuId::Waves, "Waves", WavesMenu()),
      Sub(MenuId::Help, "Help", {I(MenuId::FrequentCommands, "frequent commands", "Ctrl+H")}),
  };
  for (MenuItem& item : bar_)
    Index(item);
}

void MenuModel::Index(MenuItem& item) {
  index_[static_cast<std::size_t>(item.Id)] = &item;
  item.Checkable = IsCheckable(item.Id);
  for (MenuItem& child : item.Items)
    Index(child);
}

const MenuItem* MenuModel::ItemForShortcut(const std::string& key) const {
  for (const MenuItem* item : index_) {
    if (item != nullptr && !item->Shortcut.empty() && item->Shortcut == key) return item;
  }
  return nullptr;
}

MenuId RecentEntry(int i) {
  return static_cast<MenuId>(static_cast<int>(MenuId::Recent1) + i - 1);
}

int RecentIndex(MenuId id) {
  const int i = static_cast<int>(id) - static_cast<int>(MenuId::Recent1) + 1;
  return i >= 1 && i <= 10 ? i : 0;
}

}  // namespace velmora
