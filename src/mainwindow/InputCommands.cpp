/*
 * Carries mouse and key events to the commands that act on a display. Mouse moves and wheel turns
 * store the position and the display they were over; clicks and keys bring no position and rely on
 * what was stored. Keys and the wheel are looked up in the input table by name and place, and the
 * row found calls back into the public methods here, while clicks are sorted out directly in
 * PaintClick. Methods that draw on a display give it the focus first, and many end with a redraw.
 */
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

#include "electrograms/MarkOps.h"
#include "electrograms/MarkingCommands.h"
#include "electrograms/TraceNavigation.h"
#include "mainwindow/Captions.h"
#include "mainwindow/InputCommands.h"
#include "mainwindow/Panels.h"
#include "mainwindow/SelectionRectangle.h"
#include "mainwindow/TimeBar.h"
#include "maps/MapCellPainter.h"
#include "maps/MapExpansion.h"

namespace velmora {
namespace {

// The name of a key in the input table; empty for the keys FormKeyDown leaves alone.
std::string_view KeyName(KeyCode key) {
  // The names must equal the Input texts of the table to the letter, the blank in "Page Up"
  // included, because FindInput compares whole strings.
  switch (key) {
    case KeyCode::Up:
      return "Up";
    case KeyCode::Down:
      return "Down";
    case KeyCode::Left:
      return "Left";
    case KeyCode::Right:
      return "Right";
    case KeyCode::PageUp:
      return "Page Up";
    case KeyCode::PageDown:
      return "Page Down";
    // FindInput answers an empty name with no row, so FormKeyDown goes on to the modifiers.
    default:
      return {};
  }
}

// Alt before Ctrl before Shift when several are held.
std::string_view WheelName(KeyModifiers modifiers) {
  if (modifiers.Alt) return "Alt+wheel";
  if (modifiers.Ctrl) return "Ctrl+wheel";
  if (modifiers.Shift) return "Shift+wheel";
  return "wheel";
}

}  // namespace

// Computed at each call and not stored, so it follows the present panel sizes and the window of
// the display asked for.
ElgLayout InputCommands::LayoutOf(DisplayId id) const {
  const Display& shown = ws_.Display.Of(id);
  return CalcElgLayout(
      PanelWidth(ws_.Panels), PanelHeight(ws_.Panels),
      {shown.BegTime, shown.WinTime, ws_.Store.SigLength, ws_.Store.SamplingF, ws_.Store.SamplingFNot1000},
      ws_.Traces.NrTraces);
}

// The result keeps referring to the layout. A temporary layout will do when the context is used
// within the same full expression, since it lives to the end of it; a context kept in a variable
// needs a layout kept in one too.
MarkingContext InputCommands::MarkingAt(DisplayId id, const ElgLayout& layout) const {
  const Display& shown = ws_.Display.Of(id);
  return {layout,
          shown.BegTime,
          shown.MouseX,
          shown.CursorTrace,
          shown.CursorEle,
          ws_.Store.SamplingF,
          shown.MarkType,
          ws_.Elg.ShowElgTimes,
          ws_.Store.SigLength};
}

// Display A checks the mouse against the screen's size, display B against the main window's;
// display A follows the mouse only once a recording has been shown.
bool InputCommands::MoveMouse(DisplayId id, int x, int y, int areaWidth, int areaHeight) {
  DisplayState& d = ws_.Display;
  // A refused move returns false with the old position and display still in place, and PaintWheel
  // then drops the turn.
  if (id == DisplayId::A && !d.TrackMouseA) return false;
  // Both edges are refused: with a width of 800, x counts from 1 to 799.
  if (x <= 0 || x >= areaWidth || y <= 0 || y >= areaHeight) return false;
  Display& under = d.Of(id);
  under.MouseX = x;
  under.MouseY = y;
  // Key events name no display; FormKeyDown and FormKeyPress take theirs from here.
  d.UnderMouse = id;
  // The drag gets no coordinates of its own, so the new position has to be stored before it.
  DragRectangle(d, id, under.Kind);
  if (ws_.Store.FileLoaded) DisplayCaption(ws_, id);
  return true;
}

void InputCommands::PaintMouseMove(DisplayId id, int x, int y, int areaWidth, int areaHeight) {
  MoveMouse(id, x, y, areaWidth, areaHeight);
}

void InputCommands::PaintWheel(DisplayId id, int x, int y, int notches, KeyModifiers modifiers, int areaWidth,
                               int areaHeight) {
  // The order matters: a turn of 0 notches does not move the mouse, while a real turn moves it
  // even when no recording is loaded and only the action is left out.
  if (notches == 0 || !MoveMouse(id, x, y, areaWidth, areaHeight) || !ws_.Store.FileLoaded) return;
  const std::string_view name = WheelName(modifiers);
  // The first place that has a row for this name wins. Ctrl+wheel over the electrode numbers has
  // no row there and falls through to the zoom of Electrograms; Alt+wheel goes on to AnyDisplay.
  // Over a map Ctrl+wheel matches nothing and does nothing.
  for (const InputPlace place : WheelPlaces(id)) {
    if (const DisplayInput* row = FindInput(name, place)) return row->Run(*this, id, notches);
  }
}

std::vector<InputPlace> InputCommands::WheelPlaces(DisplayId id) const {
  const Display& under = ws_.Display.Of(id);
  switch (under.Kind) {
    case DisplayKind::Electrograms: {
      // Binding the reference to a member of the returned layout keeps the whole temporary alive
      // to the end of this block.
      const Area& area = LayoutOf(id).EleArea;
      // The numbers are the strip left of the traces, its border column included, but only at the
      // height of the traces.
      const bool overNumbers =
          under.MouseX <= area.Left && area.Top < under.MouseY && under.MouseY < area.Top + area.Height;
      if (overNumbers)
        return {InputPlace::ElectrodeNumbers, InputPlace::Electrograms, InputPlace::AnyDisplay};
      return {InputPlace::Electrograms, InputPlace::AnyDisplay};
    }
    case DisplayKind::Map:
      return {InputPlace::Map, InputPlace::AnyDisplay};
    case DisplayKind::WaveMap:
      return {InputPlace::WaveMap, InputPlace::AnyDisplay};
  }
  return {InputPlace::AnyDisplay};
}

// Keys with a row in the table run it once and return, so they never touch the modifier flags. The
// others matter only as Shift or Ctrl held alone; pressing one while the other is down changes
// neither flag.
void InputCommands::FormKeyDown(KeyCode key, KeyModifiers modifiers) {
  DisplayState& d = ws_.Display;
  if (const DisplayInput* row = FindInput(KeyName(key), InputPlace::AnyDisplay))
    return row->Run(*this, d.UnderMouse, 1);
  // A modifier key's own press counts as held, whether or not the window system says so yet.
  const bool shift = modifiers.Shift || key == KeyCode::Shift;
  const bool ctrl = modifiers.Ctrl || key == KeyCode::Control;
  if (shift && !ctrl && !modifiers.Alt) {
    d.ShiftDown = true;
    RectangleShiftDown(d);
  }
  if (ctrl && !shift && !modifiers.Alt) {
    d.CtrlDown = true;
    RectangleCtrlDown(d);
  }
}

// Not told which key went up, so any release ends the Shift state and is passed on to the
// selection rectangle.
void InputCommands::FormKeyUp() {
  ws_.Display.ShiftDown = false;
  RectangleKeyUp(ws_.Display);
}

// Letters act at the mouse's last position, in the display it was over, whatever that display
// shows: the electrogram area is that display's, the map area the one of the map drawn last.
void InputCommands::FormKeyPress(char key) {
  // A char above 127 may be negative, which toupper does not accept; the letter rows of the table
  // are in upper case.
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
  // Views the local character above, so it is valid only within this call.
  const std::string_view name(&upper, 1);
  const DisplayId id = ws_.Display.UnderMouse;
  const Display& under = ws_.Display.Of(id);
  if (LayoutOf(id).EleArea.Inside(under.MouseX, under.MouseY)) {
    // Previews go to the display under the mouse, whichever display was drawn last.
    FocusDisplay(ws_, id);
    if (const DisplayInput* row = FindInput(name, InputPlace::ElectrogramArea)) row->Run(*this, id, 1);
  }
  // Tested apart from the electrogram area. No key has rows for both places, so one press runs at
  // most one action.
  if (ws_.Geometry.MapArea.Inside(under.MouseX, under.MouseY)) {
    if (const DisplayInput* row = FindInput(name, InputPlace::MapArea)) row->Run(*this, id, 1);
  }
}

// Inside a free rectangle D deletes the marks within it.
void InputCommands::DeleteMarkAtMouse(DisplayId id) {
  FocusDisplay(ws_, id);
  const ElgLayout layout = LayoutOf(id);  // the context refers to it
  const MarkingContext at = MarkingAt(id, layout);
  // The rectangle goes before the single mark and returns early, so the undo item below is not
  // enabled on this path.
  if (const std::optional<PixelRect> rect = FreeRectangleUnderMouse(ws_.Display, id)) {
    ws_.History.Name("delete marks in rectangle");
    return detector_.DeleteMarksInRectangle(at, *rect);
  }
  // Enabled before the deletion, whether or not a mark is then found.
  ws_.Menu.Item(MenuId::UndoDeletedMarks).Enabled = true;
  if (DeleteMark(ws_.Dsp, ws_.Marks, at)) dialogs_.Beep();
}

void InputCommands::SpreadMarksAtMouse(DisplayId id) {
  FocusDisplay(ws_, id);
  detector_.SpreadMarks(id);
}

void InputCommands::InsertReferenceAtMouse(DisplayId id) {
  FocusDisplay(ws_, id);
  InsertReferenceMark(ws_.Dsp, ws_.Marks, MarkingAt(id, LayoutOf(id)));
}

void InputCommands::SwitchMarkAtMouse(DisplayId id) {
  if (SwitchMark(ws_.Marks, MarkingAt(id, LayoutOf(id)))) dialogs_.Beep();
  displays_.UpdateDisplay();
}

void InputCommands::KillMarksAtMouse(DisplayId id) {
  KillMarks(ws_.Marks, MarkingAt(id, LayoutOf(id)));
  displays_.UpdateDisplay();
}

void InputCommands::ConnectionKeyAtMouse(DisplayId id, char key) {
  connections_.Key(id, key, LayoutOf(id));
}

void InputCommands::HideCellMarks(DisplayId id) {
  const Display& under = ws_.Display.Of(id);
  dialogs_.Beep();
  // Cell is read only for a position that the map holds. Elsewhere NoValue stands in and nothing
  // is hidden, though the menu item is enabled and the display redrawn all the same.
  const int32_t value = MapBuf::Holds(under.CursorCol, under.CursorRow)
                            ? ws_.Map.Cell(under.CursorCol, under.CursorRow).Value
                            : NoValue;
  if (value != NoValue) HideMarks(ws_.Marks, under.CursorCell, value, ws_.Marks.RefTime);
  ws_.Menu.Item(MenuId::UnhideMarks).Enabled = true;
  displays_.UpdateDisplay();
}

void InputCommands::ShowCellMarks(DisplayId id) {
  dialogs_.Beep();
  ShowElectrodeMarks(ws_.Marks, ws_.Display.Of(id).CursorCell);
  displays_.UpdateDisplay();
}

void InputCommands::EstimateCellAtMouse(DisplayId id) {
  dialogs_.Beep();
  EstimateCell(ws_.Map, ws_.Matrix, ws_.Maps.NrNeighbours, ws_.Display.Of(id).CursorCell, ws_.Texts.Memo1);
  displays_.UpdateDisplay();
}

// Stops at the first step that fails. Asked for 3 steps with room for 2, it makes the 2 and
// redraws once without a beep; the beep comes only when not even the first succeeds.
void InputCommands::StepTraces(StepKey key, int times) {
  bool stepped = false;
  for (int i = 0; i < times && StepElectrode(ws_.Traces, ws_.Matrix, key); ++i)
    stepped = true;
  if (!stepped) return dialogs_.Beep();
  displays_.UpdateDisplay();
}

void InputCommands::WheelWindow(DisplayId id, int notches, bool wholeWindow) {
  const int32_t win = ws_.Display.Of(id).WinTime;
  // At least 1, so that a window of 0 still moves by something.
  const int64_t step = wholeWindow ? std::max(win, 1) : WheelNotchTime(win);
  // Widened to 64 bits before multiplying, since many notches of a large window could pass the
  // int32 range. Two notches away from the user with whole windows of 1000 give -2000, which is
  // earlier.
  displays_.StepWindowBy(id, -int64_t{notches} * step);
}

void InputCommands::WheelZoom(DisplayId id, int notches) {
  // Direction 1 zooms in and 2 zooms out; the sign picks it and the size gives the count. Three
  // notches towards the user, -3, become three doublings.
  displays_.ZoomTimes(id, notches > 0 ? 1 : 2, std::abs(notches));
}

// Presses the title bar's wave button once per notch, so the wheel and the buttons share one way
// of changing the wave.
void InputCommands::WheelWave(DisplayId id, int notches) {
  const TitleControl button = notches > 0 ? TitleControl::DecWave : TitleControl::IncWave;
  for (int i = 0; i < std::abs(notches); ++i)
    displays_.TitleBarClick(id, button);
}

void InputCommands::PaintClick(DisplayId id) {
  DisplayState& d = ws_.Display;
  Display& shown = d.Of(id);
  shown.IBeam = false;
  FocusDisplay(ws_, id);
  const ElgLayout layout = LayoutOf(id);
  const Area& area = layout.EleArea;
  // A click taken as one on an electrode number ends here, before marking is armed or the I-beam
  // comes back.
  if (connections_.ClickOnElectrodeNumber(id, layout)) return;
  const int32_t x = shown.MouseX;
  const int32_t y = shown.MouseY;
  if (shown.Kind == DisplayKind::Electrograms && area.Left < x && x < area.Left + area.Width && 1 < y &&
      y < area.Top + area.Height) {
    // The order of the cases decides. A click in a free rectangle marks in it even when marking is
    // not yet armed; next comes the end of a drag, which must not arm marking either; only then do
    // arming, Shift and the plain mark follow.
    if (const std::optional<PixelRect> rect = FreeRectangleUnderMouse(d, id)) {
      ws_.History.Name("mark in rectangle");
      detector_.MarkRectangle(id, MarkingAt(id, layout), *rect);
    } else if (d.CtrlRect) {
      // The end of a drag of the selection rectangle with the button held places nothing.
    } else if (!d.ClickArmed) {
      d.ClickArmed = true;
    } else if (d.ShiftDown) {
      ws_.History.Name("automatic mark");
      detector_.AutoMarkAtCursor(id, MarkingAt(id, layout));
    } else {
      AddMarkAtCursor(ws_.Dsp, ws_.Marks, MarkingAt(id, layout));
      // The other display shows the new mark on its map at once.
      const DisplayId other = DisplayState::Other(id);
      if (d.TileOn && d.Of(other).Kind == DisplayKind::Map) displays_.UpdateDisplayOf(other);
    }
    shown.IBeam = true;
  } else if (shown.Kind == DisplayKind::Map) {
    // After a click on a map the next click among the traces only arms marking again. A wave map
    // does not reset this.
    d.ClickArmed = false;
    MapClick(id, false);
  } else if (shown.Kind == DisplayKind::WaveMap) {
    MapClick(id, true);
  }
}

void InputCommands::MapClick(DisplayId id, bool waveMap) {
  const Display& shown = ws_.Display.Of(id);
  // Without a valid cell under the cursor, the electrode, column and row chosen before all stay.
  if (shown.CursorCell < 1 || shown.CursorCell > MaxChannels) return;
  ws_.Traces.CurElectrode = shown.CursorCell;
  ws_.Traces.CurCol = shown.CursorCol;
  ws_.Traces.CurRow = shown.CursorRow;
  // In the free arrangement a click adds or removes the electrode, except on a wave map in display
  // B, where it only selects it.
  const bool changesFreeList = !(waveMap && id == DisplayId::B);
  if (ws_.Traces.EleArrangement == EleArrangement::Free && changesFreeList)
    ToggleFreeElectrode(ws_.Traces, shown.CursorCell);
  if (ws_.Display.TileOn) displays_.UpdateDisplay();
}

void InputCommands::PaintDblClick(DisplayId id) {
  const Display& shown = ws_.Display.Of(id);
  // Electrograms and wave maps have no double click; the cell is checked before the focus moves,
  // so an ignored one leaves the focus alone.
  if (shown.Kind != DisplayKind::Map) return;
  if (shown.CursorCell < 1 || shown.CursorCell > MaxChannels) return;
  FocusDisplay(ws_, id);
  CrossCell(ws_.Dsp, ws_.Geometry, ws_.Matrix, shown.CursorCell);
}

}  // namespace velmora
