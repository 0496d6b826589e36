#include <algorithm>
#include <limits>

#include "mainwindow/DisplayCommands.h"
#include "mainwindow/Panels.h"
#include "mainwindow/TimeBar.h"
#include "mainwindow/ValuePrompt.h"

namespace velmora {

void DisplayCommands::StepWindow(DisplayId id, int direction) {
  Display& shown = ws_.Display.Of(id);
  int32_t& beg = shown.BegTime;
  const int32_t win = shown.WinTime;
  const int32_t before = beg;
  const int32_t length = ws_.Store.SigLength;
  if (direction > 0) {
    // 64 bits: begin and window may each be near the int32 limit.
    const int64_t next = int64_t{beg} + win;
    beg = std::max(next < length ? static_cast<int32_t>(next) : length - win, 0);
  } else {
    beg = std::max(0, beg - win);
  }
  if (beg == before) dialogs_.Beep();
  UpdateDisplay();
}

void DisplayCommands::StepAllWindows(int direction) {
  DisplayState& d = ws_.Display;
  const int32_t before = d.BegTimeAll;
  const int32_t length = ws_.Store.SigLength;
  if (direction > 0) {
    const int64_t next = int64_t{d.BegTimeAll} + d.StepIncrement;
    d.BegTimeAll = std::max(next < length ? static_cast<int32_t>(next) : length - d.StepIncrement, 0);
  } else {
    d.BegTimeAll = std::max(0, d.BegTimeAll - d.StepIncrement);
  }
  for (Display& one : d.Displays)
    one.BegTime = d.BegTimeAll;
  if (d.BegTimeAll == before) dialogs_.Beep();
  UpdateDisplay();
}

void DisplayCommands::BeginTimePromptAll() {
  DisplayState& d = ws_.Display;
  if (const auto value =
          PromptInteger(dialogs_, {"Begin Time All Displays", "Give new begin time:"}, d.BegTimeAll, 0)) {
    d.BegTimeAll = *value;
    for (Display& one : d.Displays)
      one.BegTime = *value;
  }
  UpdateDisplay();
}

// From the menu only that display is redrawn; from its "B" button, both.
void DisplayCommands::BeginTimePrompt(DisplayId id, bool fromButton) {
  Display& shown = ws_.Display.Of(id);
  const std::string title = id == DisplayId::A ? "Begin Time Display A" : "Begin Time Display B";
  if (const auto value = PromptInteger(dialogs_, {title, "Give new begin time:"}, shown.BegTime, 0))
    shown.BegTime = *value;
  if (fromButton) return UpdateDisplay();
  UpdateDisplayOf(id);
}

void DisplayCommands::WindowTimePromptAll() {
  DisplayState& d = ws_.Display;
  if (const auto value = PromptInteger(dialogs_, {"Window Time ALL Displays", "Give new window time:"},
                                       d.WinTimeAll, 10, ws_.Store.SigLength)) {
    d.WinTimeAll = *value;
    for (Display& one : d.Displays)
      one.WinTime = *value;
  }
  UpdateDisplay();
}

// From the menu the window stays within the recording and display A's also becomes the window of
// all displays; the "W" button takes any window from 1 ms and redraws both displays.
void DisplayCommands::WindowTimePrompt(DisplayId id, bool fromButton) {
  Display& shown = ws_.Display.Of(id);
  const std::string title = id == DisplayId::A ? "Window Time Display A" : "Window Time Display B";
  const int32_t min = fromButton ? 1 : 10;
  const int32_t max = fromButton ? std::numeric_limits<int32_t>::max() : ws_.Store.SigLength;
  if (const auto value = PromptInteger(dialogs_, {title, "Give new window time:"}, shown.WinTime, min, max)) {
    shown.WinTime = *value;
    if (id == DisplayId::A && !fromButton) ws_.Display.WinTimeAll = *value;
  }
  if (fromButton) return UpdateDisplay();
  UpdateDisplayOf(id);
}

void DisplayCommands::StepIncrementPrompt() {
  DisplayState& d = ws_.Display;
  if (const auto v =
          PromptInteger(dialogs_, {"Change step increment", "Give new value:"}, d.StepIncrement, 0))
    d.StepIncrement = *v;
  UpdateDisplay();
}

void DisplayCommands::SetBothMarkTypes(MarkType type) {
  for (Display& one : ws_.Display.Displays)
    one.MarkType = type;
  UpdateDisplay();
}

void DisplayCommands::ShowElectrograms(DisplayId id) {
  Display& shown = ws_.Display.Of(id);
  shown.Kind = DisplayKind::Electrograms;
  if (id == DisplayId::A) {
    shown.EleView = 0;
    shown.Bar.PressedKind = DisplayKind::Electrograms;
  }
  UpdateDisplay();
}

void DisplayCommands::ZoomUnderMouse(int direction) {
  CalcNewZoom(ws_.Display.UnderMouse, direction);
  UpdateDisplay();
}

void DisplayCommands::StepWindowBy(DisplayId id, int64_t by) {
  Display& shown = ws_.Display.Of(id);
  const int32_t before = shown.BegTime;
  shown.BegTime = SteppedBegTime(before, shown.WinTime, ws_.Store.SigLength, by);
  if (shown.BegTime == before) dialogs_.Beep();
  UpdateDisplay();
}

void DisplayCommands::ZoomTimes(DisplayId id, int direction, int times) {
  for (int i = 0; i < times; ++i)
    CalcNewZoom(id, direction);
  UpdateDisplay();
}

// The bar reaches no further than the window's place at the end of the recording, or where the
// window already is; what it gives is kept within the recording all the same.
void DisplayCommands::ScrollTimeTo(DisplayId id, int32_t begTime) {
  Display& shown = ws_.Display.Of(id);
  const int32_t beg = std::clamp(begTime, 0, LastBegTime(shown.WinTime, ws_.Store.SigLength));
  if (beg == shown.BegTime) return;
  shown.BegTime = beg;
  UpdateDisplay();
}

void DisplayCommands::SetMarkType(DisplayId id, MarkType type) {
  ws_.Display.Of(id).MarkType = type;
  if (id == DisplayId::A) return UpdateDisplayA();
  if (ws_.Display.TileOn) UpdateDisplayB();
}

void DisplayCommands::ShowTimeMapA() {
  Display& a = ws_.Display.A();
  a.Map = MapKind::Time;
  a.Kind = DisplayKind::Map;
  a.Bar.PressedKind = DisplayKind::Map;
  UpdateDisplay();
}

// The display keeps its kind: a map kind chosen while it shows electrograms is drawn once it
// shows a map.
void DisplayCommands::SetMapKind(DisplayId id, MapKind kind) {
  ws_.Display.Of(id).Map = kind;
  UpdateDisplay();
}

void DisplayCommands::CalcNewZoom(DisplayId id, int direction) {
  Display& shown = ws_.Display.Of(id);
  dialogs_.Beep();
  int32_t& win = shown.WinTime;
  // 64 bits: a window set with the "W" button may be near the int32 limit, and doubled past it.
  if (direction == 1) {
    win = std::max(win / 2, 10);
  } else {
    win = static_cast<int32_t>(std::min(int64_t{win} * 2, int64_t{ws_.Store.SigLength}));
  }
  shown.BegTime = static_cast<int32_t>(std::clamp(int64_t{shown.CursorTime} - win / 2, int64_t{0},
                                                  int64_t{std::numeric_limits<int32_t>::max()}));
}

}  // namespace velmora
