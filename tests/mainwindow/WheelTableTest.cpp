/*
 * Checks how wheel steps and the time bar move a display's begin time, and that the table of
 * inputs agrees with the help panel built from it. Stepping and scrolling both keep the window
 * inside the recording, but they treat a begin time already past the end differently. The table
 * tests walk the real rows, so a new row, title bar control or menu shortcut is checked without a
 * test of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "mainwindow/InputTable.h"
#include "mainwindow/MenuCommands.h"
#include "mainwindow/TimeBar.h"
#include "support/OpenedGridRecording.h"

namespace velmora {
namespace {

TEST(WheelStep, KeepsTheWindowInsideTheRecordingAndNeverBacksOffWhenSteppingOn) {
  struct Case {
    int32_t Beg, Win, Length;
    int64_t By;
    int32_t Expected;
  };
  // The latest begin is Length - Win, here 10000 - 4000 = 6000. A step on from 8000 is not pulled
  // back to it, while a step back gives 8000 - 400 = 7600, still past 6000. In the last row
  // 2147482000 + 2000 does not fit in 32 bits, so the sum has to be formed in 64.
  const Case cases[] = {
      {2000, 4000, 10000, 400, 2400},   // a tenth later
      {2000, 4000, 10000, -400, 1600},  // a tenth earlier
      {200, 4000, 10000, -400, 0},      // clamped at the start
      {0, 4000, 10000, -400, 0},
      {5800, 4000, 10000, 400, 6000},  // clamped where the window ends with the recording
      {6000, 4000, 10000, 400, 6000},
      {8000, 4000, 10000, 400, 8000},                    // already past the end: a step on keeps it there
      {8000, 4000, 10000, -400, 7600},                   // and a step back moves it back
      {0, 12000, 10000, 400, 0},                         // a window longer than the recording stays at 0
      {2147482000, 1000, 2147483647, 2000, 2147482647},  // past the int32 limit on the way
  };
  for (const Case& c : cases)
    EXPECT_EQ(SteppedBegTime(c.Beg, c.Win, c.Length, c.By), c.Expected) << c.Beg << " " << c.By;
  EXPECT_EQ(WheelNotchTime(4000), 400);
  // 15 / 10 is cut to 1. 5 / 10 would give 0 and a wheel that does nothing, so the step is at
  // least 1.
  EXPECT_EQ(WheelNotchTime(15), 1);
  EXPECT_EQ(WheelNotchTime(5), 1);
}

struct TimeBar : testing::OpenedGridRecording {
  // These frames make 10000 ms, so a window of 4000 ms begins at 6000 at the latest.
  TimeBar() : OpenedGridRecording({.Frames = 10000}) {}
};

TEST_F(TimeBar, ShowsTheRecordingAsRangeAndTheWindowAsPage) {
  Display& a = ws->Display.A();
  a.BegTime = 2000;
  a.WinTime = 4000;
  // In order: enabled, last position 10000 - 4000, page, step of a tenth of the page, current
  // begin.
  EXPECT_EQ(TimeBarOf(*ws, DisplayId::A), (TimeBarRange{true, 6000, 4000, 400, 2000}));
  a.BegTime = 8000;  // past the end, as a zoom may leave it: the bar reaches it
  EXPECT_EQ(TimeBarOf(*ws, DisplayId::A), (TimeBarRange{true, 8000, 4000, 400, 8000}));
  a.Kind = DisplayKind::Map;
  EXPECT_TRUE(TimeBarOf(*ws, DisplayId::A).Enabled);
  a.Kind = DisplayKind::WaveMap;
  EXPECT_FALSE(TimeBarOf(*ws, DisplayId::A).Enabled);
}

TEST_F(TimeBar, ScrollingMovesTheBeginTimeWithinTheRecordingAndRedrawsOnlyOnAChange) {
  Display& a = ws->Display.A();
  a.WinTime = 4000;
  main.TimeBarMoved(DisplayId::A, 3000);
  EXPECT_EQ(a.BegTime, 3000);
  EXPECT_EQ(ws->Display.BegTime, 3000);  // the update drew the new window
  main.TimeBarMoved(DisplayId::A, 9000);
  // 9000 is cut to 10000 - 4000 = 6000, and -5 below to 0.
  EXPECT_EQ(a.BegTime, 6000);
  main.TimeBarMoved(DisplayId::A, -5);
  EXPECT_EQ(a.BegTime, 0);
  EXPECT_EQ(dialogs.Beeps, 0);
}

TEST(InputTable, ListsEveryTitleBarControlOnceAndRunsEachInputInOnePlaceOnly) {
  std::set<int> buttons;
  std::set<std::pair<std::string, int>> runnable;
  for (const DisplayInput& row : DisplayInputs()) {
    if (row.Button) {
      EXPECT_TRUE(buttons.insert(static_cast<int>(*row.Button)).second) << row.Input;
    }
    if (row.Run) {
      // The place is part of the key: an input may run in several places, but not twice in the
      // same one.
      EXPECT_TRUE(runnable.insert({std::string(row.Input), static_cast<int>(row.Place)}).second) << row.Input;
    }
  }
  // This count holds while DecWave is the last TitleControl and the values run from 0 without
  // gaps. A control added after it needs a new end here.
  EXPECT_EQ(buttons.size(), static_cast<std::size_t>(TitleControl::DecWave) + 1);
  for (const char* input : {"wheel", "Shift+wheel", "Ctrl+wheel"})
    EXPECT_NE(FindInput(input, InputPlace::Electrograms), nullptr) << input;
  EXPECT_NE(FindInput("Alt+wheel", InputPlace::AnyDisplay), nullptr);
  EXPECT_EQ(FindInput("Ctrl+wheel", InputPlace::Map), nullptr);
  EXPECT_EQ(FindInput("click", InputPlace::ElectrogramArea), nullptr);  // the click handler runs it
}

TEST(InputTable, TheKeysPanelListsEveryInputAndEveryMenuKeyThatDoesSomething) {
  const std::vector<std::string> lines = KeyboardAndMouseLines();
  auto listed = [&](const std::string& start, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      // rfind at position 0 is a prefix test. Callers end the prefix with a space so that F1 does
      // not match a line for F10.
      return line.rfind(start, 0) == 0 && line.find(part) != std::string::npos;
    });
  };
  for (const DisplayInput& row : DisplayInputs())
    EXPECT_TRUE(listed(std::string(row.Input) + " ", std::string(row.Action))) << row.Input;
  for (const MenuCommand& row : MenuCommands()) {
    if (row.Shortcut.empty()) continue;
    const bool does = row.Run != nullptr || row.Toggle.Setting != nullptr;
    // Compared both ways: a shortcut whose command neither runs nor toggles anything must be
    // absent from the panel.
    EXPECT_EQ(listed(std::string(row.Shortcut) + " ", "("), does) << row.Shortcut;
  }
  EXPECT_TRUE(listed("Ctrl+N ", "Next (General)"));
  EXPECT_TRUE(listed("Ctrl+Z ", "- zoom (Electrograms)"));
  EXPECT_TRUE(listed("F1 ", "recent file 1 (File)"));
}

}  // namespace
}  // namespace velmora
