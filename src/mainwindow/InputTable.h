#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mainwindow/DisplayCommands.h"
#include "mainwindow/DisplayState.h"

namespace velmora {

class InputCommands;

// Where over the displays an input acts.
enum class InputPlace {
  ElectrogramArea,   // over the traces of an electrogram display
  ElectrodeNumbers,  // left of the traces, over their electrode numbers
  Electrograms,      // anywhere over a display that shows electrograms
  Map,               // anywhere over a display that shows a map
  WaveMap,           // anywhere over a display that shows a wave map
  MapArea,           // over the cells of the map drawn last
  AnyDisplay,
  TitleBar,
};

// One key, click, wheel or title-bar action of the displays. The keys and the wheel are looked up
// here when they arrive, and the help lists these rows, so the two cannot differ. Clicks and
// title-bar buttons come with their own handlers (Run is empty); they are listed all the same.
struct DisplayInput {
  std::string_view Input;  // "D", "Up", "Ctrl+wheel", "click", "<"
  InputPlace Place;
  std::string_view Action;
  // Notches: wheel notches turned away from the user, or 1 for a key.
  void (*Run)(InputCommands&, DisplayId, int notches) = nullptr;
  std::optional<TitleControl> Button;  // the title-bar control of the row
};

const std::vector<DisplayInput>& DisplayInputs();
// The row for input at place, or nullptr.
const DisplayInput* FindInput(std::string_view input, InputPlace place);

// The lines of the "Keyboard and mouse" panel: every row above, then every key of the menu.
std::vector<std::string> KeyboardAndMouseLines();

}  // namespace velmora
