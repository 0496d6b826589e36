/*
 * Turns keys, clicks and double clicks into changes of the traces, the marks and the map. The
 * handlers take no coordinates: they work at the mouse position and the cursor cell, trace and
 * time last stored in the display state. Commands that draw first point DrawToA and DrawToB at the
 * display meant, then build a layout and a marking context for it. A click among the traces has to
 * be armed by an earlier one before it places a mark.
 */
#include <algorithm>
#include <cctype>
#include <limits>

#include "electrograms/MarkOps.h"
#include "electrograms/MarkingCommands.h"
#include "electrograms/TraceNavigation.h"
#include "mainwindow/MainF.h"
#include "mainwindow/Panels.h"
#include "maps/MapCellPainter.h"

namespace velmora {
namespace {

// No value means that the key does not step the traces, and FormKeyDown then goes on to the
// modifiers.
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

// The layout is worked out anew at each call from the panel sizes and the display's own begin time
// and window. A display number other than 1 counts as display B.
ElgLayout MainF::LayoutOf(int display) const {
  const DisplayState& d = ws_.Display;
  const bool a = display == 1;
  return CalcElgLayout(PanelWidth(ws_.Panels), PanelHeight(ws_.Panels),
                       {a ? d.BegTimeA : d.BegTimeB, a ? d.WinTimeA : d.WinTimeB, ws_.Store.SigLength,
                        ws_.Store.SamplingF, ws_.Store.SamplingFNot1000},
                       ws_.Traces.NrTraces);
}

// The context refers to the layout it is given, so the caller must keep that layout alive for as
// long as it uses the context.
MarkingContext MainF::MarkingAt(int display, const ElgLayout& layout) const {
  const DisplayState& d = ws_.Display;
  return {layout,
          display == 1 ? d.BegTimeA : d.BegTimeB,
          d.MouseX,
          d.CursorTrace,
          d.CursorEle,
          ws_.Store.SamplingF,
          d.DspMarkType[static_cast<std::size_t>(display)],
          ws_.Elg.ShowElgTimes,
          ws_.Store.SigLength};
}

// A stepping key returns before the modifiers are looked at. Shift and Ctrl are recorded only when
// held alone: with Ctrl+Shift neither flag is set here.
void MainF::FormKeyDown(KeyCode key, KeyModifiers modifiers) {
  Guard([&] {
    DisplayState& d = ws_.Display;
    if (const std::optional<StepKey> step = StepKeyOf(key)) {
      if (!StepElectrode(ws_.Traces, ws_.Matrix, *step)) return dialogs_.Beep();
      return UpdateDisplay();
    }
    if (modifiers.Shift && !modifiers.Ctrl && !modifiers.Alt) d.ShiftDown = true;
    if (modifiers.Ctrl && !modifiers.Shift && !modifiers.Alt) d.CtrlDown = true;
  });
}

// No key is passed in, so the release of any key ends the Shift state and the rectangle drag.
void MainF::FormKeyUp() {
  ws_.Display.ShiftDown = false;
  ws_.Display.RectDragging = false;
}

void MainF::FormKeyPress(char key) {
  Guard([&] {
    // toupper is defined only for values of unsigned char and EOF; a char above 127 may be
    // negative and has to be converted first.
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
    const DisplayState& d = ws_.Display;
    // The two areas are tested separately, each against the same stored mouse position.
    if (ws_.Display.Elg.EleArea.Inside(d.MouseX, d.MouseY)) ElectrogramKey(upper);
    if (ws_.Geometry.MapArea.Inside(d.MouseX, d.MouseY)) MapKey(upper);
  });
}

void MainF::ElectrogramKey(char key) {
  DisplayState& d = ws_.Display;
  const int display = d.ActiveDisplay == 2 ? 2 : 1;
  // Previews go to the display under the mouse, whichever display was drawn last.
  ws_.Dsp.DrawToA = display == 1;
  ws_.Dsp.DrawToB = display == 2;
  const ElgLayout layout = LayoutOf(display);
  const MarkingContext at = MarkingAt(display, layout);
  switch (key) {
    case 'D':
      // The item is enabled before the deletion and whatever its outcome; UndoDeletedMarks
      // switches it off again when it finds nothing to bring back.
      ws_.Menu.Item(MenuId::UndoDeletedMarks).Enabled = true;
      if (DeleteMark(ws_.Dsp, ws_.Marks, at)) dialogs_.Beep();
      break;
    case 'R':
      InsertReferenceMark(ws_.Dsp, ws_.Marks, at);
      break;
    case 'S':
      if (SwitchMark(ws_.Marks, at)) dialogs_.Beep();
      UpdateDisplay();
      break;
    case 'K':
      KillMarks(ws_.Marks, at);
      UpdateDisplay();
      break;
    default:
      // W spreads marks with the detector; Z, Y, F, 1 and 2 edit connections: both come with
      // their own commands.
      break;
  }
}

void MainF::MapKey(char key) {
  const DisplayState& d = ws_.Display;
  if (key == 'H') {
    dialogs_.Beep();
    // The position is checked before the cell is read. Off the map the value becomes NoValue, and
    // then no marks are hidden.
    const int32_t value =
        MapBuf::Holds(d.CursorCol, d.CursorRow) ? ws_.Map.Cell(d.CursorCol, d.CursorRow).Value : NoValue;
    if (value != NoValue) HideMarks(ws_.Marks, d.CursorCell, value, ws_.Marks.RefTime);
    ws_.Menu.Item(MenuId::UnhideMarks).Enabled = true;
    UpdateDisplay();
  } else if (key == 'U') {
    dialogs_.Beep();
    ShowElectrodeMarks(ws_.Marks, d.CursorCell);
    UpdateDisplay();
  }
  // E estimates an empty cell from its neighbours and comes with map expansion.
}

void MainF::PaintAClick() {
  Guard([&] { PaintClick(1); });
}

void MainF::PaintBClick() {
  Guard([&] { PaintClick(2); });
}

void MainF::PaintClick(int display) {
  DisplayState& d = ws_.Display;
  const bool a = display == 1;
  bool& ibeam = a ? d.IBeamA : d.IBeamB;
  // The I-beam flag is cleared first and set again only for a click among the traces.
  ibeam = false;
  ws_.Dsp.DrawToA = a;
  ws_.Dsp.DrawToB = !a;
  const int32_t kind = a ? d.DisplayKindA : d.DisplayKindB;
  const ElgLayout layout = LayoutOf(display);
  const Area& area = layout.EleArea;
  // The bounds are strict, so a click on the edge itself does not count. The upper bound is pixel
  // 1, not the top of the area.
  if (kind == KindElectrograms && area.Left < d.MouseX && d.MouseX < area.Left + area.Width && 1 < d.MouseY &&
      d.MouseY < area.Top + area.Height) {
    // The first click among the traces only arms marking. A click on a map disarms it, so two
    // clicks are then needed for the next mark; a click on a wave map leaves it as it is.
    if (!d.ClickArmed) {
      d.ClickArmed = true;
    } else if (!d.ShiftDown) {
      // A Shift-click lets the detector find the downstroke; it comes with the detector.
      AddMarkAtCursor(ws_.Dsp, ws_.Marks, MarkingAt(display, layout));
      // The other display shows the new mark on its map at once.
      if (d.TileOn && (a ? d.DisplayKindB : d.DisplayKindA) == KindMap)
        a ? UpdateDisplayB() : UpdateDisplayA();
    }
    ibeam = true;
  } else if (kind == KindMap) {
    d.ClickArmed = false;
    MapClick(display, false);
  } else if (kind == KindWaveMap) {
    MapClick(display, true);
  }
}

void MainF::MapClick(int display, bool waveMap) {
  DisplayState& d = ws_.Display;
  // Cells are numbered from 1 to MaxChannels; a cursor outside them leaves the selection
  // untouched.
  if (d.CursorCell < 1 || d.CursorCell > MaxChannels) return;
  ws_.Traces.CurElectrode = d.CursorCell;
  ws_.Traces.CurCol = d.CursorCol;
  ws_.Traces.CurRow = d.CursorRow;
  // False in one case only, a wave map on display B: such a click selects the electrode but does
  // not toggle it in the free arrangement.
  const bool changesFreeList = !(waveMap && display == 2);
  if (ws_.Traces.EleArrangement == 3 && changesFreeList) ToggleFreeElectrode(ws_.Traces, d.CursorCell);
  if (d.TileOn) UpdateDisplay();
}

void MainF::PaintADblClick() {
  Guard([&] { MapDoubleClick(1); });
}

void MainF::PaintBDblClick() {
  Guard([&] { MapDoubleClick(2); });
}

void MainF::MapDoubleClick(int display) {
  const DisplayState& d = ws_.Display;
  if ((display == 1 ? d.DisplayKindA : d.DisplayKindB) != KindMap) return;
  if (d.CursorCell < 1 || d.CursorCell > MaxChannels) return;
  ws_.Dsp.DrawToA = display == 1;
  ws_.Dsp.DrawToB = display == 2;
  CrossCell(ws_.Dsp, ws_.Geometry, ws_.Matrix, d.CursorCell);
}

// Zooms around the time under the cursor: direction 1 halves the window, any other value doubles
// it. With a window of 1000 and the cursor at 5000, zooming in gives a window of 500 that begins
// at 5000 - 250 = 4750.
void MainF::CalcNewZoom(int display, int direction) {
  DisplayState& d = ws_.Display;
  dialogs_.Beep();
  int32_t& win = display == 2 ? d.WinTimeB : d.WinTimeA;
  int32_t& beg = display == 2 ? d.BegTimeB : d.BegTimeA;
  // 64 bits: a window set with the "W" button may be near the int32 limit, and doubled past it.
  if (direction == 1) {
    // The window does not shrink below 10: 15 / 2 gives 7, which is raised to 10.
    win = std::max(win / 2, 10);
  } else {
    // Doubling stops at the signal length: 800 in a signal of 1000 becomes 1000, not 1600.
    win = static_cast<int32_t>(std::min(int64_t{win} * 2, int64_t{ws_.Store.SigLength}));
  }
  // Uses the window just changed, so it must come after it. Near the start the result would be
  // negative and is held at 0: cursor time 100 with a window of 500 gives -150, hence 0.
  beg = static_cast<int32_t>(
      std::clamp(int64_t{d.CursorTime} - win / 2, int64_t{0}, int64_t{std::numeric_limits<int32_t>::max()}));
}

// The item goes off at the first call that restores nothing, not at the one that restores the last
// mark; that call redraws nothing either.
void MainF::UndoDeletedMarks() {
  if (!UndoDeletedMark(ws_.Marks)) {
    ws_.Menu.Item(MenuId::UndoDeletedMarks).Enabled = false;
    return;
  }
  UpdateDisplay();
}

void MainF::UnhideMarks() {
  UnhideAllMarks(ws_.Marks);
  ws_.Menu.Item(MenuId::UnhideMarks).Enabled = false;
  UpdateDisplay();
}

}  // namespace velmora
