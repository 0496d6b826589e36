#include "mainwindow/MainF.h"

#include <exception>
#include <new>

#include "mainwindow/Defaults.h"
#include "mainwindow/MenuCommands.h"
#include "mainwindow/Panels.h"
#include "mainwindow/Refresh.h"
#include "mainwindow/ValuePrompt.h"
#include "recording/Errors.h"

namespace velmora {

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

void MainF::FormCreate() {
  Guard([&] {
    SetDefaults(ws_);
    ApplyMenuRules(ws_, ws_.Menu);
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
  if (!ws_.Menu.Item(id).Enabled) return;
  Guard([&] {
    const MenuCommand& row = MenuCommandOf(id);
    SwitchToggle(row, ws_);
    if (row.Run) row.Run(*this, id);
  });
}

void MainF::StepIncrementPrompt() {
  DisplayState& d = ws_.Display;
  if (const auto v =
          PromptInteger(dialogs_, {"Change step increment", "Give new value:"}, d.StepIncrement, 0))
    d.StepIncrement = *v;
  UpdateDisplay();
}

void MainF::SetBothMarkTypes(int32_t type) {
  for (Display& one : ws_.Display.Displays)
    one.MarkType = type;
  UpdateDisplay();
}

// Display A's "Ele" button is pressed with it; display B's stays as it was.
void MainF::ShowElectrograms(DisplayId id) {
  Display& shown = ws_.Display.Of(id);
  shown.Kind = DisplayKind::Electrograms;
  if (id == DisplayId::A) {
    shown.EleView = 0;
    shown.Bar.PressedKind = DisplayKind::Electrograms;
  }
  UpdateDisplay();
}

// The zoom items act on the display the mouse was over last, around the time under it.
void MainF::ZoomActiveDisplay(int direction) {
  CalcNewZoom(ws_.Display.UnderMouse, direction);
  UpdateDisplay();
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

void MainF::SetMarkType(DisplayId id, int32_t type) {
  ws_.Display.Of(id).MarkType = type;
  if (id == DisplayId::A) return UpdateDisplayA();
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
