#include <algorithm>
#include <cctype>
#include <limits>

#include "electrograms/MarkOps.h"
#include "electrograms/MarkingCommands.h"
#include "electrograms/TraceNavigation.h"
#include "mainwindow/Captions.h"
#include "mainwindow/InputCommands.h"
#include "mainwindow/Panels.h"
#include "mainwindow/SelectionRectangle.h"
#include "maps/MapCellPainter.h"
#include "maps/MapExpansion.h"

namespace velmora {
namespace {

std::optional<StepKey> StepKeyOf(KeyCode key) {
  switch (key) {
    case KeyCode::Up:
      return StepKey::Up;
    case KeyCode::Down:
      return StepKey::Down;
    case KeyCode::Left:
      return StepKey::Left;
    case KeyCode::Right:
      return StepKey::Right;
    case KeyCode::PageUp:
      return StepKey::PageUp;
    case KeyCode::PageDown:
      return StepKey::PageDown;
    default:
      return std::nullopt;
  }
}

}  // namespace

ElgLayout InputCommands::LayoutOf(DisplayId id) const {
  const Display& shown = ws_.Display.Of(id);
  return CalcElgLayout(
      PanelWidth(ws_.Panels), PanelHeight(ws_.Panels),
      {shown.BegTime, shown.WinTime, ws_.Store.SigLength, ws_.Store.SamplingF, ws_.Store.SamplingFNot1000},
      ws_.Traces.NrTraces);
}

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
void InputCommands::PaintMouseMove(DisplayId id, int x, int y, int areaWidth, int areaHeight) {
  DisplayState& d = ws_.Display;
  if (id == DisplayId::A && !d.TrackMouseA) return;
  if (x <= 0 || x >= areaWidth || y <= 0 || y >= areaHeight) return;
  Display& under = d.Of(id);
  under.MouseX = x;
  under.MouseY = y;
  d.UnderMouse = id;
  DragRectangle(d, id, under.Kind);
  if (ws_.Store.FileLoaded) DisplayCaption(ws_, id);
}

void InputCommands::FormKeyDown(KeyCode key, KeyModifiers modifiers) {
  DisplayState& d = ws_.Display;
  if (const std::optional<StepKey> step = StepKeyOf(key)) {
    if (!StepElectrode(ws_.Traces, ws_.Matrix, *step)) return dialogs_.Beep();
    return displays_.UpdateDisplay();
  }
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

void InputCommands::FormKeyUp() {
  ws_.Display.ShiftDown = false;
  RectangleKeyUp(ws_.Display);
}

// Letters act at the mouse's last position, in the display it was over, whatever that display
// shows: the electrogram area is that display's, the map area the one of the map drawn last.
void InputCommands::FormKeyPress(char key) {
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
  const DisplayId id = ws_.Display.UnderMouse;
  const Display& under = ws_.Display.Of(id);
  if (LayoutOf(id).EleArea.Inside(under.MouseX, under.MouseY)) ElectrogramKey(id, upper);
  if (ws_.Geometry.MapArea.Inside(under.MouseX, under.MouseY)) MapKey(id, upper);
}

void InputCommands::ElectrogramKey(DisplayId id, char key) {
  // Previews go to the display under the mouse, whichever display was drawn last.
  FocusDisplay(ws_, id);
  const ElgLayout layout = LayoutOf(id);
  const MarkingContext at = MarkingAt(id, layout);
  switch (key) {
    case 'D':
      if (const std::optional<PixelRect> rect = FreeRectangleUnderMouse(ws_.Display, id)) {
        ws_.History.Name("delete marks in rectangle");
        detector_.DeleteMarksInRectangle(at, *rect);
        break;
      }
      ws_.Menu.Item(MenuId::UndoDeletedMarks).Enabled = true;
      if (DeleteMark(ws_.Dsp, ws_.Marks, at)) dialogs_.Beep();
      break;
    case 'W':
      detector_.SpreadMarks(id);
      break;
    case 'R':
      InsertReferenceMark(ws_.Dsp, ws_.Marks, at);
      break;
    case 'S':
      if (SwitchMark(ws_.Marks, at)) dialogs_.Beep();
      displays_.UpdateDisplay();
      break;
    case 'K':
      KillMarks(ws_.Marks, at);
      displays_.UpdateDisplay();
      break;
    default:
      // Z, Y, F, 1 and 2 edit connections.
      connections_.Key(id, key, layout);
      break;
  }
}

void InputCommands::MapKey(DisplayId id, char key) {
  const Display& under = ws_.Display.Of(id);
  if (key == 'H') {
    dialogs_.Beep();
    const int32_t value = MapBuf::Holds(under.CursorCol, under.CursorRow)
                              ? ws_.Map.Cell(under.CursorCol, under.CursorRow).Value
                              : NoValue;
    if (value != NoValue) HideMarks(ws_.Marks, under.CursorCell, value, ws_.Marks.RefTime);
    ws_.Menu.Item(MenuId::UnhideMarks).Enabled = true;
    displays_.UpdateDisplay();
  } else if (key == 'U') {
    dialogs_.Beep();
    ShowElectrodeMarks(ws_.Marks, under.CursorCell);
    displays_.UpdateDisplay();
  } else if (key == 'E') {
    dialogs_.Beep();
    EstimateCell(ws_.Map, ws_.Matrix, ws_.Maps.NrNeighbours, under.CursorCell, ws_.Texts.Memo1);
    displays_.UpdateDisplay();
  }
}

void InputCommands::PaintClick(DisplayId id) {
  DisplayState& d = ws_.Display;
  Display& shown = d.Of(id);
  shown.IBeam = false;
  FocusDisplay(ws_, id);
  const ElgLayout layout = LayoutOf(id);
  const Area& area = layout.EleArea;
  if (connections_.ClickOnElectrodeNumber(id, layout)) return;
  const int32_t x = shown.MouseX;
  const int32_t y = shown.MouseY;
  if (shown.Kind == DisplayKind::Electrograms && area.Left < x && x < area.Left + area.Width && 1 < y &&
      y < area.Top + area.Height) {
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
    d.ClickArmed = false;
    MapClick(id, false);
  } else if (shown.Kind == DisplayKind::WaveMap) {
    MapClick(id, true);
  }
}

void InputCommands::MapClick(DisplayId id, bool waveMap) {
  const Display& shown = ws_.Display.Of(id);
  if (shown.CursorCell < 1 || shown.CursorCell > MaxChannels) return;
  ws_.Traces.CurElectrode = shown.CursorCell;
  ws_.Traces.CurCol = shown.CursorCol;
  ws_.Traces.CurRow = shown.CursorRow;
  const bool changesFreeList = !(waveMap && id == DisplayId::B);
  if (ws_.Traces.EleArrangement == EleArrangement::Free && changesFreeList)
    ToggleFreeElectrode(ws_.Traces, shown.CursorCell);
  if (ws_.Display.TileOn) displays_.UpdateDisplay();
}

void InputCommands::PaintDblClick(DisplayId id) {
  const Display& shown = ws_.Display.Of(id);
  if (shown.Kind != DisplayKind::Map) return;
  if (shown.CursorCell < 1 || shown.CursorCell > MaxChannels) return;
  FocusDisplay(ws_, id);
  CrossCell(ws_.Dsp, ws_.Geometry, ws_.Matrix, shown.CursorCell);
}

}  // namespace velmora
