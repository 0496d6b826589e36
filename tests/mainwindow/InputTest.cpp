/*
 * Drives the main window with synthetic mouse, key, title bar and menu events and checks the
 * marks, display times, beeps and drawing that result. A mouse move leaves the electrode and time
 * under the pointer in display A, and later letters act on what it left, so the tests move first
 * and press afterwards. Mark records are numbered from 1 and keep their slot when deleted, so a
 * test can go on naming them by number. The second fixture adds display B to show that commands
 * stay with the display under the mouse.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "electrograms/MarkOps.h"
#include "support/OpenedGridRecording.h"

namespace velmora {
namespace {

// A loaded 10 s recording on an 8 x 2 grid, display A showing 1000 ms from 2000 ms on, so one
// pixel is a little more than one ms.
struct Input : testing::OpenedGridRecording {
  Input() : OpenedGridRecording({.Frames = 10000}) {}
  void SetUp() override {
    OpenedGridRecording::SetUp();
    ws->Display.A().BegTime = 2000;
    ws->Display.A().WinTime = 1000;
    main.UpdateDisplay();
  }
  const ElgLayout& Layout() const { return ws->Display.A().Elg; }
  // Holds just for a display that begins at 2000 ms. Rounding to whole pixels is why the tests
  // allow 1 ms of difference in mark times.
  int XOf(int time) const { return Layout().EleArea.Left + Round((time - 2000) * Layout().PixPerSample); }
  void MoveTo(int time, int trace) {
    main.PaintMouseMove(DisplayId::A, XOf(time), TraceBaseLine(Layout(), trace), 4000, 4000);
  }
  // Takes electrode and time from the cursor after the move, not from the arguments, so the stored
  // time can be a ms off. The pointer stays at the new mark; a test that needs it elsewhere has to
  // move again.
  void MarkAt(int time, int trace, int type) {
    MoveTo(time, trace);
    AddMarkRecord(ws->Marks, ws->Display.A().CursorEle, ws->Display.A().CursorTime,
                  static_cast<int16_t>(type));
  }
  const MarkRecord& Mark(int k) const { return ws->Marks[k]; }
};

TEST_F(Input, FirstClickArmsTheSecondMarksByHand) {
  MoveTo(2500, 2);
  main.PaintClick(DisplayId::A);
  EXPECT_EQ(ws->Marks.NrMarks, 0);
  EXPECT_TRUE(ws->Display.A().IBeam);
  main.PaintClick(DisplayId::A);
  ASSERT_EQ(ws->Marks.NrMarks, 1);
  // The grid begins at electrode 17, so trace 2 is electrode 18.
  EXPECT_EQ(Mark(1).EleNr, 18);
  EXPECT_NEAR(Mark(1).Time, 2500, 1);
  EXPECT_EQ(Mark(1).Type, 1);
  EXPECT_EQ(Mark(1).Attribute, 1);
  EXPECT_TRUE(ws->Marks.MarksChanged);
  // The preview: a red line two pixels wide across the band of trace 2.
  const auto& line = canvasA.Drawn.back().What == testing::RecordingCanvas::Kind::Text
                         ? canvasA.Drawn[canvasA.Drawn.size() - 2]
                         : canvasA.Drawn.back();
  EXPECT_EQ(line.Pen, clRed);
  EXPECT_EQ(line.PenWidth, 2);
}

// Three clicks and still no mark: the first arms, the one on the map drops that, and the last arms
// afresh instead of completing a pair.
TEST_F(Input, ClickOnAMapDisarms) {
  MoveTo(2500, 2);
  main.PaintClick(DisplayId::A);
  main.TitleBarClick(DisplayId::A, TitleControl::Map);
  main.PaintClick(DisplayId::A);
  main.TitleBarClick(DisplayId::A, TitleControl::Ele);
  main.PaintClick(DisplayId::A);
  EXPECT_EQ(ws->Marks.NrMarks, 0);
  EXPECT_TRUE(ws->Display.ClickArmed);
}

TEST_F(Input, DeleteTakesEveryMarkNearTheCursorAndUndoBringsBackTheLast) {
  MarkAt(2500, 2, 1);
  MarkAt(2520, 2, 1);
  MarkAt(2700, 2, 1);
  // 2510 is about 10 ms from the marks at 2500 and 2520 but 190 ms from the one at 2700, so one
  // key press takes two and leaves the third.
  MoveTo(2510, 2);
  main.FormKeyPress('d');
  EXPECT_EQ(Mark(1).Type, NoValue);
  EXPECT_EQ(Mark(2).Time, NoValue);
  EXPECT_EQ(Mark(3).Type, 1);
  // A deleted record stays in the list with NoValue in its type and time, so the count does not
  // drop and later marks keep their numbers.
  EXPECT_EQ(ws->Marks.NrMarks, 3);
  EXPECT_EQ(dialogs.Beeps, 1);
  EXPECT_TRUE(ws->Menu.Item(MenuId::UndoDeletedMarks).Enabled);
  main.MenuClick(MenuId::UndoDeletedMarks);
  // Undo appends a new record 4 instead of refilling slot 2. The mark at 2500 is not restored, and
  // the menu item goes grey after this single step.
  ASSERT_EQ(ws->Marks.NrMarks, 4);
  EXPECT_NEAR(Mark(4).Time, 2520, 1);
  EXPECT_FALSE(ws->Menu.Item(MenuId::UndoDeletedMarks).Enabled);
  MoveTo(2600, 2);
  main.FormKeyPress('D');  // nothing there: no sound
  EXPECT_EQ(dialogs.Beeps, 1);
}

TEST_F(Input, LettersActOnTheTraceUnderTheMouse) {
  // Slots follow the order of adding, not of time: 1 is the reference, 2 the spike, 3 the type 3
  // mark and 4 the slow wave.
  MarkAt(2500, 3, -1);
  MarkAt(2800, 3, 2);
  MarkAt(3100, 3, 3);
  MarkAt(2600, 3, 1);
  ws->Display.A().MarkType = MarkType::Spike;
  MoveTo(2500, 3);
  main.FormKeyPress('d');  // a reference mark goes whatever type is asked, and comes back as a spike
  EXPECT_EQ(Mark(1).Type, NoValue);
  main.MenuClick(MenuId::UndoDeletedMarks);
  EXPECT_EQ(Mark(5).Type, 2);

  MoveTo(3100, 3);
  dialogs.Beeps = 0;
  main.FormKeyPress('s');  // type 3 is not switched
  EXPECT_EQ(Mark(3).Type, 3);
  EXPECT_EQ(dialogs.Beeps, 0);
  MoveTo(2800, 3);
  main.FormKeyPress('S');
  EXPECT_EQ(Mark(2).Type, 1);
  EXPECT_EQ(dialogs.Beeps, 1);

  // Slot 2 has just become type 1. Slot 4 lies 200 ms from the pointer and goes as well, so this
  // key works along the trace and not just near the cursor.
  main.FormKeyPress('k');  // slow waves, references and untyped marks go; spikes and type 3 stay
  EXPECT_EQ(Mark(2).Type, NoValue);
  EXPECT_EQ(Mark(4).Type, NoValue);
  EXPECT_EQ(Mark(3).Type, 3);
  EXPECT_EQ(Mark(5).Type, 2);

  MoveTo(2300, 4);
  main.FormKeyPress('r');
  // The new mark gets slot 6 because the emptied slots 1, 2 and 4 are not reused.
  EXPECT_EQ(Mark(6).Type, -1);
  EXPECT_EQ(Mark(6).EleNr, 20);
}

TEST_F(Input, KeysOutsideThePlotDoNothing) {
  main.PaintMouseMove(DisplayId::A, 5, 5, 4000, 4000);
  main.FormKeyPress('r');
  EXPECT_EQ(ws->Marks.NrMarks, 0);
}

TEST_F(Input, ArrowAndPageKeysWalkTheGrid) {
  // The walk begins in column 1, so Left has nowhere to go and beeps. Seven steps right lead from
  // electrode 17 to 24, and one more beeps at the edge.
  main.FormKeyDown(KeyCode::Left, {});
  EXPECT_EQ(dialogs.Beeps, 1);
  for (int i = 0; i < 7; ++i)
    main.FormKeyDown(KeyCode::Right, {});
  EXPECT_EQ(ws->Traces.CurCol, 8);
  EXPECT_EQ(ws->Traces.CurElectrode, 24);
  main.FormKeyDown(KeyCode::Right, {});
  EXPECT_EQ(dialogs.Beeps, 2);
  main.FormKeyDown(KeyCode::Down, {});
  EXPECT_EQ(ws->Traces.CurElectrode, 32);
  ws->Traces.NrTraces = 24;
  // A page is one less than the number of traces: 24 traces move the electrode by 23, here to 55,
  // beyond the grid's last electrode 32.
  main.FormKeyDown(KeyCode::PageDown, {});
  EXPECT_EQ(ws->Traces.CurElectrode, 32 + 23);
}

TEST_F(Input, ShiftIsHeldFromKeyDownToKeyUp) {
  main.FormKeyDown(KeyCode::Shift, {true, false, false});
  EXPECT_TRUE(ws->Display.ShiftDown);
  main.FormKeyDown(KeyCode::Shift, {true, true, false});
  // Key up carries no key code. It clears the shift state, while the control state set below
  // outlives it.
  main.FormKeyUp();
  EXPECT_FALSE(ws->Display.ShiftDown);
  main.FormKeyDown(KeyCode::Control, {false, true, false});
  main.FormKeyUp();
  EXPECT_TRUE(ws->Display.CtrlDown);
}

TEST_F(Input, ZoomHalvesOrDoublesTheWindowAroundTheCursor) {
  struct Case {
    int Win, Cursor, Direction, NewWin, NewBeg;
  };
  const Case cases[] = {
      {15, 500, 1, 10, 495},  // 7 raised to the minimum of 10
      {1000, 3, 1, 500, 0},   // begin not below 0
      {4000, 5000, 2, 8000, 1000},
      {8000, 5000, 2, 10000, 0},  // not longer than the recording
      // Windows of the "W" button near the int32 limit.
      {2000000000, 5000, 2, 10000, 0},
      {INT_MAX, INT_MAX, 2, 10000, INT_MAX - 5000},
      {INT_MAX, INT_MAX, 1, INT_MAX / 2, INT_MAX - INT_MAX / 4},
  };
  // The new begin is the cursor time less half the new window: 4000 doubles to 8000, and 5000 -
  // 4000 gives 1000. Doubling 2,000,000,000 does not fit in an int, so the limit to the
  // recording's length must hold there too.
  for (const Case& c : cases) {
    ws->Display.A().WinTime = c.Win;
    ws->Display.A().CursorTime = c.Cursor;
    // The menu zooms the display under the mouse. Window and cursor are set directly here, with no
    // mouse move, so this has to be set as well.
    ws->Display.UnderMouse = DisplayId::A;
    const int beeps = dialogs.Beeps;
    main.MenuClick(c.Direction == 1 ? MenuId::ZoomIn : MenuId::ZoomOut);
    EXPECT_EQ(ws->Display.A().WinTime, c.NewWin) << c.Win;
    EXPECT_EQ(ws->Display.A().BegTime, c.NewBeg) << c.Win;
    EXPECT_EQ(dialogs.Beeps, beeps + 1);
  }
}

TEST_F(Input, WindowSteppingStopsAtTheEnds) {
  struct Case {
    TitleControl Button;
    int Beg, Win, NewBeg;
    bool Beeps;
  };
  const Case cases[] = {
      {TitleControl::Next, 8000, 4000, 6000, false},  // 10,000 - 4,000
      {TitleControl::Next, 6000, 4000, 6000, true},
      {TitleControl::Next, 0, 12000, 0, true},  // a window longer than the recording
      {TitleControl::Prev, 3000, 4000, 0, false},
      {TitleControl::Prev, 0, 4000, 0, true},
      // Begin and window near the int32 limit: their sum lies past the recording.
      {TitleControl::Next, INT_MAX - 10, 100, 9900, false},
      {TitleControl::Next, 2000000000, 2000000000, 0, false},
      {TitleControl::Prev, INT_MAX, INT_MAX, 0, false},
  };
  // The beep means that the begin did not change. From 8000 the step is cut short at 6000 yet
  // still moves, so it is silent.
  for (const Case& c : cases) {
    ws->Display.A().BegTime = c.Beg;
    ws->Display.A().WinTime = c.Win;
    const int beeps = dialogs.Beeps;
    main.TitleBarClick(DisplayId::A, c.Button);
    EXPECT_EQ(ws->Display.A().BegTime, c.NewBeg) << c.Beg << "/" << c.Win;
    EXPECT_EQ(dialogs.Beeps - beeps, c.Beeps ? 1 : 0) << c.Beg << "/" << c.Win;
  }
  // Here the increment also serves as the window length: 9950 + 100 passes the end, so the begin
  // is held at 10,000 - 100 = 9900 for both displays.
  ws->Display.StepIncrement = 100;
  ws->Display.BegTimeAll = 9950;
  main.MenuClick(MenuId::Next);
  EXPECT_EQ(ws->Display.BegTimeAll, 9900);
  EXPECT_EQ(ws->Display.B().BegTime, 9900);
  main.MenuClick(MenuId::Previous);
  EXPECT_EQ(ws->Display.A().BegTime, 9800);
  ws->Display.StepIncrement = 100;
  ws->Display.BegTimeAll = INT_MAX - 10;
  main.MenuClick(MenuId::Next);
  EXPECT_EQ(ws->Display.BegTimeAll, 9900);
}

TEST_F(Input, ZoomAtTheEndOfAWindowReachingPastTheInt32Limit) {
  ws->Display.A().BegTime = 2000000000;
  ws->Display.A().WinTime = 2000000000;
  main.UpdateDisplay();
  // The time under the right edge, 4,000,000,000 ms, is held at the limit.
  main.PaintMouseMove(DisplayId::A, Layout().EleArea.Left + Layout().EleArea.Width,
                      TraceBaseLine(Layout(), 1), 4000, 4000);
  EXPECT_EQ(ws->Display.A().CursorTime, INT_MAX);
  EXPECT_TRUE(ws->Display.A().Bar.Caption.starts_with("(2000000000-4000000000) 2147483647 msec"))
      << ws->Display.A().Bar.Caption;
  // Half the window is 1,000,000,000, and half of that again is taken from the held cursor time,
  // not from the 4,000,000,000 shown in the caption.
  main.MenuClick(MenuId::ZoomIn);
  EXPECT_EQ(ws->Display.A().WinTime, 1000000000);
  EXPECT_EQ(ws->Display.A().BegTime, INT_MAX - 500000000);
}

TEST_F(Input, PromptsAskAgainOutOfRangeKeepTheValueOnCancelAndStopOnText) {
  // 9 is below the minimum of 10 and 10001 above the recording's 10000 ms. Each refusal beeps and
  // offers the refused text again, after a first prompt with the current value.
  dialogs.Prompts = {"9", "10001", "3000"};
  main.MenuClick(MenuId::WindowAll);
  EXPECT_EQ(dialogs.PromptTitles.back(), "Window Time ALL Displays");
  EXPECT_EQ(dialogs.PromptTexts, (std::vector<std::string>{"10000", "9", "10001"}));
  EXPECT_EQ(dialogs.Beeps, 2);
  EXPECT_EQ(ws->Display.A().WinTime, 3000);
  EXPECT_EQ(ws->Display.B().WinTime, 3000);
  main.MenuClick(MenuId::WindowAll);  // Cancel
  EXPECT_EQ(ws->Display.WinTimeAll, 3000);
  // Text that is no number ends the command with an error instead of another prompt.
  dialogs.Prompts = {"12x"};
  main.MenuClick(MenuId::WindowAll);
  ASSERT_EQ(dialogs.Errors.size(), 1u);
  EXPECT_EQ(dialogs.Errors[0], "\"12x\" is not a valid integer value");
  EXPECT_EQ(ws->Display.WinTimeAll, 3000);
}

// Tiling on, display A at 2000..3000 ms and display B at 6000..7000 ms, each with a mark on
// trace 2 in the middle of its window: a command over A acts on A's mark only, whichever display
// was drawn last.
struct UnderTheMouse : Input {
  void SetUp() override {
    Input::SetUp();
    main.MenuClick(MenuId::TileOnOff);
    ws->Display.B().BegTime = 6000;
    ws->Display.B().WinTime = 1000;
    PlaceMarks();
  }
  void PlaceMarks() {
    // Emptying the list makes A's mark number 1 and B's number 2 in each case, whatever the case
    // before added.
    ws->Marks.NrMarks = 0;
    MarkAt(2500, 2, 1);
    AddMarkRecord(ws->Marks, 18, 6500, 1);
    main.UpdateDisplay();
    MoveTo(2500, 2);
  }
};

TEST_F(UnderTheMouse, DeleteTakesTheMarkUnderTheMouseWhateverWasDoneBefore) {
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"after Ctrl+U", [&] { main.MenuClick(MenuId::UpdateDisplays); }},
      {"after a hand mark",
       [&] {
         MoveTo(2800, 5);
         main.PaintClick(DisplayId::A);
         main.PaintClick(DisplayId::A);
         MoveTo(2500, 2);
       }},
      {"after S on another trace",
       [&] {
         // The extra mark becomes number 3 and is switched to a spike before the pointer returns
         // to trace 2.
         MarkAt(2800, 5, 1);
         main.FormKeyPress('s');
         MoveTo(2500, 2);
       }},
  };
  for (const auto& [name, before] : cases) {
    PlaceMarks();
    before();
    main.FormKeyPress('d');
    EXPECT_EQ(Mark(1).Type, NoValue) << name;
    EXPECT_EQ(Mark(2).Time, 6500) << name;  // display B's mark stays
    EXPECT_EQ(Mark(2).Type, 1) << name;
    for (int k = 3; k <= ws->Marks.NrMarks; ++k)
      EXPECT_NE(Mark(k).Type, NoValue) << name << " " << k;
  }
}

// The first zoom redraws both displays; the second must still find A, giving 1000, 2000, 4000 ms.
TEST_F(UnderTheMouse, TwoZoomsOverAZoomA) {
  main.MenuClick(MenuId::ZoomOut);
  main.MenuClick(MenuId::ZoomOut);
  EXPECT_EQ(ws->Display.A().WinTime, 4000);
  EXPECT_EQ(ws->Display.B().WinTime, 1000);
  EXPECT_EQ(ws->Display.B().BegTime, 6000);
}

}  // namespace
}  // namespace velmora
