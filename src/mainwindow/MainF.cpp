#include "mainwindow/MainF.h"

#include <exception>
#include <new>

#include "mainwindow/Defaults.h"
#include "mainwindow/Panels.h"
#include "mainwindow/Refresh.h"
#include "mainwindow/ValuePrompt.h"
#include "recording/Errors.h"

namespace velmora {
namespace {

// Items whose commands exist; the others stay disabled until they are built.
bool IsBuilt(MenuId id) {
  if (RecentIndex(id) != 0) return true;
  switch (id) {
    case MenuId::About:
    case MenuId::File:
    case MenuId::General:
    case MenuId::DisplayA:
    case MenuId::DisplayB:
    case MenuId::Map:
    case MenuId::Electrograms:
    case MenuId::Connections:
    case MenuId::Waves:
    case MenuId::Help:
    case MenuId::OpenFile:
    case MenuId::SaveMarks:
    case MenuId::ShowMarkStatistics:
    case MenuId::Quit:
    case MenuId::UpdateDisplays:
    case MenuId::TileOnOff:
    case MenuId::TileType:
    case MenuId::TileRectangle:
    case MenuId::TileSquare:
    case MenuId::BeginTimeAll:
    case MenuId::WindowAll:
    case MenuId::Next:
    case MenuId::Previous:
    case MenuId::StepIncrement:
    case MenuId::SamplingFrequency:
    case MenuId::ChangeMatrix:
    case MenuId::ChangeNewMatrix:
    case MenuId::ShowMemoWindow:
    case MenuId::GeneralSlowWave:
    case MenuId::GeneralSpike:
    case MenuId::GeneralTypeMark3:
    case MenuId::ATimeMap:
    case MenuId::AIntervalMap:
    case MenuId::AElectrodeMap:
    case MenuId::ACountMap:
    case MenuId::AAmplitude:
    case MenuId::ASlope:
    case MenuId::AVelocities:
    case MenuId::BTimeMap:
    case MenuId::BIntervalMap:
    case MenuId::BElectrodeMap:
    case MenuId::BCountMap:
    case MenuId::BAmplitude:
    case MenuId::BSlope:
    case MenuId::HideGrid:
    case MenuId::HideColors:
    case MenuId::HideDigits:
    case MenuId::ChangeIsochrones:
    case MenuId::PlotIsochrones:
    case MenuId::PlotArrows:
    case MenuId::ReferenceTime:
    case MenuId::ShowSWandSpikes:
    case MenuId::HideMarks:
    case MenuId::HideTimes:
    case MenuId::ShowSWIntervals:
    case MenuId::ShowSpikeIntervals:
    case MenuId::HideBackgroundColor:
    case MenuId::AverageOffset:
    case MenuId::PlotOnlyDots:
    case MenuId::ShowAmplitudeSlope:
    case MenuId::Amplification:
    case MenuId::NumberChannels:
    case MenuId::GotoChannel:
    case MenuId::AElectrograms:
    case MenuId::ABeginTime:
    case MenuId::AWindow:
    case MenuId::ASlowWave:
    case MenuId::ASpike:
    case MenuId::AMarkType3:
    case MenuId::BElectrograms:
    case MenuId::BBeginTime:
    case MenuId::BWindow:
    case MenuId::BSlowWave:
    case MenuId::BSpike:
    case MenuId::BMarkType3:
    case MenuId::UndoDeletedMarks:
    case MenuId::UnhideMarks:
    case MenuId::ZoomIn:
    case MenuId::ZoomOut:
    case MenuId::Interpolate:
    case MenuId::ConnectionsBlank:
    case MenuId::FrequentCommands:
      return true;
    default:
      return false;
  }
}

void DisableUnbuilt(MenuItem& item) {
  if (!IsBuilt(item.Id)) item.Enabled = false;
  for (MenuItem& child : item.Items)
    DisableUnbuilt(child);
}

}  // namespace

MainF::MainF(Workspace& ws, Dialogs& dialogs, Host& host) : ws_(ws), dialogs_(dialogs), host_(host) {}

void MainF::Guard(const std::function<void()>& command) {
  try {
    command();
  } catch (const std::bad_alloc&) {
    dialogs_.Error("Out of memory: the command was stopped.");
  } catch (const std::exception& e) {
    dialogs_.Error(e.what());
  }
}

void MainF::DisableUnbuiltItems() {
  for (const MenuItem& top : ws_.Menu.Bar())
    DisableUnbuilt(ws_.Menu.Item(top.Id));
}

void MainF::FormCreate() {
  Guard([&] {
    SetDefaults(ws_);
    DisableUnbuiltItems();
    // The menu keeps "Display B" disabled until tiling is on; SetDefaults did that already.
    try {
      ReadFileList(JoinPath(ws_.Folders.NewMatrixFolder, "FileList.Txt"), ws_.Recent);
    } catch (const VelmoraError& e) {
      // A first start has no list yet: say so once and run with empty entries.
      dialogs_.Error(e.what());
      return;
    }
    UpdateChecks(ws_);
  });
}

void MainF::SetClientSize(int width, int height) {
  Guard([&] {
    ws_.Panels.ClientWidth = width;
    ws_.Panels.ClientHeight = height;
    SetPanels(ws_);
    SetTitleBars(ws_);
  });
}

void MainF::MenuClick(MenuId id) {
  const MenuItem& item = ws_.Menu.Item(id);
  if (!item.Enabled) return;
  Guard([&] { RunMenu(id); });
}

void MainF::RunMenu(MenuId id) {
  if (const int entry = RecentIndex(id)) return OpenRecordingFromList(entry);
  DisplayState& d = ws_.Display;
  switch (id) {
    case MenuId::About:
      ws_.Texts.AboutVisible = true;
      break;
    case MenuId::OpenFile:
      OpenFile1Click();
      break;
    case MenuId::SaveMarks:
      SaveMarksClick();
      break;
    case MenuId::Quit:
      QuitClick();
      break;
    case MenuId::ShowMarkStatistics:
      ShowMarkStatistics();
      break;
    case MenuId::UpdateDisplays:
      UpdateDisplay();
      break;
    case MenuId::TileOnOff:
      SetPanelTile();
      break;
    case MenuId::TileRectangle:
      SetTileType(true);
      break;
    case MenuId::TileSquare:
      SetTileType(false);
      break;
    case MenuId::BeginTimeAll:
      BeginTimePrompt(0, true, false);
      break;
    case MenuId::WindowAll:
      WindowTimePrompt(0, true, false);
      break;
    case MenuId::ABeginTime:
      BeginTimePrompt(1, false, false);
      break;
    case MenuId::BBeginTime:
      BeginTimePrompt(2, false, false);
      break;
    case MenuId::AWindow:
      WindowTimePrompt(1, false, false);
      break;
    case MenuId::BWindow:
      WindowTimePrompt(2, false, false);
      break;
    case MenuId::Next:
      StepAllWindows(1);
      break;
    case MenuId::Previous:
      StepAllWindows(-1);
      break;
    case MenuId::StepIncrement:
      if (const auto v =
              PromptInteger(dialogs_, {"Change step increment", "Give new value:"}, d.StepIncrement, 0))
        d.StepIncrement = *v;
      UpdateDisplay();
      break;
    case MenuId::SamplingFrequency:
      SamplingFrequencyClick();
      break;
    case MenuId::ChangeMatrix:
      ChangeMatrixFile();
      break;
    case MenuId::ChangeNewMatrix:
      ChangeNewMatrixFile();
      break;
    case MenuId::ShowMemoWindow:
      ToggleMemo();
      break;
    case MenuId::GeneralSlowWave:
    case MenuId::GeneralSpike:
    case MenuId::GeneralTypeMark3: {
      const int32_t type = id == MenuId::GeneralSlowWave ? 1 : id == MenuId::GeneralSpike ? 2 : 3;
      d.DspMarkType[1] = type;
      d.DspMarkType[2] = type;
      UpdateDisplay();
      break;
    }
    case MenuId::ASlowWave:
      SetMarkType(1, 1);
      break;
    case MenuId::ASpike:
      SetMarkType(1, 2);
      break;
    case MenuId::AMarkType3:
      SetMarkType(1, 3);
      break;
    case MenuId::BSlowWave:
      SetMarkType(2, 1);
      break;
    case MenuId::BSpike:
      SetMarkType(2, 2);
      break;
    case MenuId::BMarkType3:
      SetMarkType(2, 3);
      break;
    case MenuId::AElectrograms:
      d.DisplayKindA = KindElectrograms;
      d.EleViewA = 0;
      ws_.Panels.TitleBarA.PressedKind = KindElectrograms;
      UpdateDisplay();
      break;
    case MenuId::BElectrograms:
      d.DisplayKindB = KindElectrograms;
      UpdateDisplay();
      break;
    case MenuId::FrequentCommands:
      ws_.Texts.HelpVisible = true;
      break;
    case MenuId::UndoDeletedMarks:
      UndoDeletedMarks();
      break;
    case MenuId::UnhideMarks:
      UnhideMarks();
      break;
    case MenuId::ZoomIn:
    case MenuId::ZoomOut:
      CalcNewZoom(d.ActiveDisplay, id == MenuId::ZoomIn ? 1 : 2);
      UpdateDisplay();
      break;
    default:
      if (MapMenuClick(id) || ElectrogramMenuClick(id)) break;
      // "Interpolate", the blank item of "Connections" and the entries of submenus do nothing.
      break;
  }
}

void MainF::CloseHelpPanel() {
  Guard([&] {
    ws_.Texts.HelpVisible = false;
    UpdateDisplay();
  });
}

void MainF::CloseAboutPanel() {
  ws_.Texts.AboutVisible = false;
}

void MainF::ToggleMemo() {
  DisplayState& d = ws_.Display;
  d.ShowMemo = !d.ShowMemo;
  ws_.Menu.Item(MenuId::ShowMemoWindow).Caption = d.ShowMemo ? "hide Memo Window" : "show Memo Window";
  UpdateDisplay();
}

void MainF::SetMarkType(int display, int32_t type) {
  ws_.Display.DspMarkType[display] = type;
  if (display == 1) return UpdateDisplayA();
  if (ws_.Display.TileOn) UpdateDisplayB();
}

const std::vector<std::string>& MainF::HelpLines() {
  static const std::vector<std::string> lines = {
      "",
      "*** Frequent Commands ***",
      "",
      "Ctrl-T: on/off Tiling",
      "Ctrl-C:  change nr of channels",
      "Ctrl-G:  go to this channel",
      "Ctrl-R: reference table",
      "Ctrl-U: update display",
      "Ctrl-B: input Begin Time for all displays",
      "Ctrl-W: input Window time for all displays",
      "Ctrl-I: change isochrone width",
      "Ctrl-A: change amplitude of signals",
      "Ctrl-H: display frequent commands",
      "",
      "*** Speed Keys ***",
      "T    : on/off Tiling",
      "a/A  : signal amplitude decrease or increase",
      "B    : begin time in this display",
      "W    : time window in this display",
      "",
      "*** Cursor commands in Electrogram display ***",
      "key 'D' -> delete this mark",
      "key 'R' -> insert reference mark at this position",
      "",
      "",
      "*** Menu commands ***",
      "Menu -> Electrogram : show/hide SW intervals",
      "Menu -> General     : smoothing (only NI-text signals!)",
      "Menu -> Isochrone   : change isochrone width",
  };
  return lines;
}

}  // namespace velmora
