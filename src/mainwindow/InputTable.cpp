/*
 * Holds one table of the inputs that the displays and their title bars understand, each with the
 * place where it works and a sentence on what it does. The same rows serve two ends: FindInput
 * gives the action to run for an input at a place, and KeyboardAndMouseLines prints the rows as
 * help, followed by the shortcuts of the menu. A row without an action is help only, because its
 * input is handled elsewhere. The actions are thin calls into InputCommands, which does the lookup
 * itself, so a new key or wheel action usually means a new row here and a method there.
 */
#include "mainwindow/InputTable.h"

#include <algorithm>
#include <cstdlib>

#include "mainwindow/InputCommands.h"
#include "mainwindow/MenuCommands.h"

// Each row names only the fields it needs; the others keep their defaults on purpose, which GCC 12
// still reports for designated initializers.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace velmora {
namespace {

using In = InputCommands;

// The names of the stepping keys must match those that InputCommands gives its key codes, and
// letters must be in upper case because FormKeyPress converts them before the lookup. Stepping
// acts on the traces that both displays share, so those rows ignore the display; the letter rows
// pass it on.
void AddKeyRows(std::vector<DisplayInput>& rows) {
  const DisplayInput added[] = {
      {"Up", InputPlace::AnyDisplay, "the traces start one grid row up",
       [](In& c, DisplayId, int) { c.StepTraces(StepKey::Up, 1); }},
      {"Down", InputPlace::AnyDisplay, "the traces start one grid row down",
       [](In& c, DisplayId, int) { c.StepTraces(StepKey::Down, 1); }},
      {"Left", InputPlace::AnyDisplay, "the traces start one grid column left",
       [](In& c, DisplayId, int) { c.StepTraces(StepKey::Left, 1); }},
      {"Right", InputPlace::AnyDisplay, "the traces start one grid column right",
       [](In& c, DisplayId, int) { c.StepTraces(StepKey::Right, 1); }},
      {"Page Up", InputPlace::AnyDisplay, "the traces start a page of traces earlier",
       [](In& c, DisplayId, int) { c.StepTraces(StepKey::PageUp, 1); }},
      {"Page Down", InputPlace::AnyDisplay, "the traces start a page of traces later",
       [](In& c, DisplayId, int) { c.StepTraces(StepKey::PageDown, 1); }},
      {"D", InputPlace::ElectrogramArea,
       "delete the mark under the mouse (Ctrl+V brings it back), or the marks in the rectangle",
       [](In& c, DisplayId id, int) { c.DeleteMarkAtMouse(id); }},
      {"W", InputPlace::ElectrogramArea, "mark automatically from the mouse over the grid neighbours",
       [](In& c, DisplayId id, int) { c.SpreadMarksAtMouse(id); }},
      {"R", InputPlace::ElectrogramArea, "insert a reference mark at the mouse",
       [](In& c, DisplayId id, int) { c.InsertReferenceAtMouse(id); }},
      {"S", InputPlace::ElectrogramArea, "switch the mark under the mouse",
       [](In& c, DisplayId id, int) { c.SwitchMarkAtMouse(id); }},
      {"K", InputPlace::ElectrogramArea, "remove the marks of the electrode under the mouse",
       [](In& c, DisplayId id, int) { c.KillMarksAtMouse(id); }},
      {"Z", InputPlace::ElectrogramArea, "delete the connections of the electrode that span the mouse's time",
       [](In& c, DisplayId id, int) { c.ConnectionKeyAtMouse(id, 'Z'); }},
      {"Y", InputPlace::ElectrogramArea,
       "connect the nearest marks of the electrode and its neighbour above or below the mouse",
       [](In& c, DisplayId id, int) { c.ConnectionKeyAtMouse(id, 'Y'); }},
      {"F", InputPlace::ElectrogramArea,
       "delete the connections between the electrode and its neighbour above or below the mouse",
       [](In& c, DisplayId id, int) { c.ConnectionKeyAtMouse(id, 'F'); }},
      {"1", InputPlace::ElectrogramArea, "pick the mark near the mouse as the start of a connection",
       [](In& c, DisplayId id, int) { c.ConnectionKeyAtMouse(id, '1'); }},
      {"2", InputPlace::ElectrogramArea, "connect the picked start to the marks near the mouse",
       [](In& c, DisplayId id, int) { c.ConnectionKeyAtMouse(id, '2'); }},
      {"H", InputPlace::MapArea, "hide the marks of the cell under the mouse from the maps",
       [](In& c, DisplayId id, int) { c.HideCellMarks(id); }},
      {"U", InputPlace::MapArea, "show the marks of the cell's electrode on the maps again",
       [](In& c, DisplayId id, int) { c.ShowCellMarks(id); }},
      {"E", InputPlace::MapArea, "estimate the empty cell under the mouse from its neighbours",
       [](In& c, DisplayId id, int) { c.EstimateCellAtMouse(id); }},
  };
  rows.insert(rows.end(), std::begin(added), std::end(added));
}

// The click and drag rows have no action: PaintClick, PaintDblClick and the selection rectangle
// deal with them, and the rows only explain them. The wheel rows do have one and are found by the
// names that WheelName gives. The same name may occur at several places, as "wheel" does, since a
// row is found by name and place together.
void AddMouseRows(std::vector<DisplayInput>& rows) {
  const DisplayInput added[] = {
      {"click", InputPlace::ElectrogramArea,
       "the first click arms marking, each later one marks the time under the mouse"},
      {"Shift+click", InputPlace::ElectrogramArea, "mark automatically near the mouse"},
      {"click", InputPlace::ElectrodeNumbers, "select the electrode for Make Connections, or take it away"},
      {"Ctrl+drag", InputPlace::ElectrogramArea,
       "draw a rectangle: a click in it marks in it, D deletes in it; Shift or Ctrl releases it"},
      {"click", InputPlace::Map, "pick the cell's electrode (in the free arrangement: add or remove it)"},
      {"click", InputPlace::WaveMap, "pick the cell's electrode"},
      {"double click", InputPlace::Map, "cross the cell of the electrode"},
      {"wheel", InputPlace::Electrograms, "the window a tenth of it earlier (away) or later (towards you)",
       [](In& c, DisplayId id, int notches) { c.WheelWindow(id, notches, false); }},
      {"Shift+wheel", InputPlace::Electrograms, "the window a whole window earlier or later",
       [](In& c, DisplayId id, int notches) { c.WheelWindow(id, notches, true); }},
      {"Ctrl+wheel", InputPlace::Electrograms,
       "zoom in (away) or out around the time under the mouse, as the zoom items do",
       [](In& c, DisplayId id, int notches) { c.WheelZoom(id, notches); }},
      {"wheel", InputPlace::ElectrodeNumbers, "the traces one grid row up or down, as Up and Down do",
       [](In& c, DisplayId, int notches) {
         // The sign gives the direction and the size the number of steps: -3 becomes three steps
         // down with a single redraw.
         c.StepTraces(notches > 0 ? StepKey::Up : StepKey::Down, std::abs(notches));
       }},
      {"Alt+wheel", InputPlace::AnyDisplay, "the traces one grid row up or down, as Up and Down do",
       [](In& c, DisplayId, int notches) {
         // Placed at AnyDisplay, the last place tried for every kind of display, so this works
         // over electrograms, maps and wave maps alike.
         c.StepTraces(notches > 0 ? StepKey::Up : StepKey::Down, std::abs(notches));
       }},
      {"wheel", InputPlace::Map, "the map's window a tenth of it earlier or later",
       [](In& c, DisplayId id, int notches) { c.WheelWindow(id, notches, false); }},
      {"Shift+wheel", InputPlace::Map, "the map's window a whole window earlier or later",
       [](In& c, DisplayId id, int notches) { c.WheelWindow(id, notches, true); }},
      {"wheel", InputPlace::WaveMap, "the previous (away) or next wave, as W- and W+ do",
       [](In& c, DisplayId id, int notches) { c.WheelWave(id, notches); }},
  };
  rows.insert(rows.end(), std::begin(added), std::end(added));
}

// The buttons carry their TitleControl in place of an action, so FindInput passes over these rows.
// Case matters here: "A" doubles the amplification and "a" halves it. The "W" button does not
// clash with the key W, which belongs to the electrogram area. The scroll bar is no button and
// names no control.
void AddTitleBarRows(std::vector<DisplayInput>& rows) {
  const DisplayInput added[] = {
      {"T", InputPlace::TitleBar, "one display or two (display A)", nullptr, TitleControl::Tile},
      {"Map", InputPlace::TitleBar, "the display shows a map", nullptr, TitleControl::Map},
      {"Ele", InputPlace::TitleBar, "the display shows electrograms", nullptr, TitleControl::Ele},
      {"Wav", InputPlace::TitleBar, "the display shows a wave map", nullptr, TitleControl::Wav},
      {"A", InputPlace::TitleBar, "double the amplification", nullptr, TitleControl::IncAmplf},
      {"a", InputPlace::TitleBar, "halve the amplification", nullptr, TitleControl::DecAmplf},
      {"<", InputPlace::TitleBar, "the previous window of the display", nullptr, TitleControl::Prev},
      {">", InputPlace::TitleBar, "the next window of the display", nullptr, TitleControl::Next},
      {"B", InputPlace::TitleBar, "give the begin time of the display", nullptr, TitleControl::Beg},
      {"W", InputPlace::TitleBar, "give the window of the display", nullptr, TitleControl::Win},
      {"W+", InputPlace::TitleBar, "the next wave", nullptr, TitleControl::IncWave},
      {"W-", InputPlace::TitleBar, "the previous wave", nullptr, TitleControl::DecWave},
      {"scroll bar", InputPlace::AnyDisplay, "drag it to move the window over the recording"},
  };
  rows.insert(rows.end(), std::begin(added), std::end(added));
}

// Completes a help line between the input and the action, so each text has to read well before a
// colon.
std::string_view PlaceText(InputPlace place) {
  switch (place) {
    case InputPlace::ElectrogramArea:
      return "over the traces";
    case InputPlace::ElectrodeNumbers:
      return "over the electrode numbers";
    case InputPlace::Electrograms:
      return "over electrograms";
    case InputPlace::Map:
      return "over a map";
    case InputPlace::WaveMap:
      return "over a wave map";
    case InputPlace::MapArea:
      return "over the map's cells";
    case InputPlace::AnyDisplay:
      return "in a display";
    case InputPlace::TitleBar:
      return "in the title bar";
  }
  // Reached only by a value that is none of the places above; the help line then shows no place.
  return {};
}

// Runs of blanks that line up a caption's shortcut text are one blank here.
std::string OneSpaced(std::string_view text) {
  std::string out;
  for (const char c : text) {
    // A blank is dropped when nothing has been written yet or when the last character written is a
    // blank, which removes leading blanks and shortens runs: "  Open    Ctrl+O" becomes "Open
    // Ctrl+O".
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  // A blank that ended the text was copied by the loop above and is taken off here; a text of
  // blanks alone comes out empty.
  while (!out.empty() && out.back() == ' ')
    out.pop_back();
  return out;
}

std::string Padded(std::string_view text, std::size_t width) {
  std::string out(text);
  // Fills up to the width but leaves at least one blank after the text, and never cuts it. At
  // width 13, "Up" gets 11 blanks and "double click", with 12 characters, gets one; a text of 13
  // or more also gets one.
  out.resize(std::max(width, out.size() + 1), ' ');
  return out;
}

// A menu item's caption, its menu's caption after it; the recent-file entries by number.
std::string MenuLine(const MenuCommand& row) {
  // An index above 0 marks a recent-file entry, which is listed by its number and not by its
  // caption.
  const int recent = RecentIndex(row.Id);
  const std::string caption = recent > 0 ? "recent file " + std::to_string(recent) : OneSpaced(row.Caption);
  // MenuId::Count as the parent means that the item belongs to no menu, so there is no caption to
  // add and none may be looked up.
  if (row.Parent == MenuId::Count) return caption;
  return caption + " (" + OneSpaced(MenuCommandOf(row.Parent).Caption) + ")";
}

}  // namespace

// Built at the first call and constant from then on, so references to it and pointers to its rows
// stay valid until the program ends. The order of the three groups is the order of the help lines.
const std::vector<DisplayInput>& DisplayInputs() {
  static const std::vector<DisplayInput> table = [] {
    std::vector<DisplayInput> rows;
    AddKeyRows(rows);
    AddMouseRows(rows);
    AddTitleBarRows(rows);
    return rows;
  }();
  return table;
}

// Gives the first row that matches both name and place and has an action, or null. "click" over a
// map has a row but no action and so gives null, just like an unknown name; callers must test the
// result. The comparison is exact, upper and lower case included.
const DisplayInput* FindInput(std::string_view input, InputPlace place) {
  if (input.empty()) return nullptr;
  // By reference, because the address of the row is returned; the address of a copy would be dead
  // after the loop.
  for (const DisplayInput& row : DisplayInputs()) {
    if (row.Run != nullptr && row.Input == input && row.Place == place) return &row;
  }
  return nullptr;
}

// Each display row becomes one line: its input padded to 13 characters, then place, colon and
// action, as in "in a display: the traces start one grid row up" after "Up". Rows without an
// action are listed too, since their inputs work by other means.
std::vector<std::string> KeyboardAndMouseLines() {
  std::vector<std::string> lines = {"", "*** Keys, clicks and the wheel in the displays ***", ""};
  for (const DisplayInput& row : DisplayInputs())
    lines.push_back(Padded(row.Input, 13) + std::string(PlaceText(row.Place)) + ": " +
                    std::string(row.Action));
  lines.insert(lines.end(), {"", "*** Keys of the menu ***", ""});
  // Only items that do something: a key of an item still to come would do nothing.
  for (const MenuCommand& row : MenuCommands()) {
    // An item counts as working when it has a command to run or a setting to toggle; one without a
    // shortcut has no key to list.
    if (row.Shortcut.empty() || (row.Run == nullptr && row.Toggle.Setting == nullptr)) continue;
    lines.push_back(Padded(row.Shortcut, 13) + MenuLine(row));
  }
  return lines;
}

}  // namespace velmora
