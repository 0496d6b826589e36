/*
 * Pins down the main menu: its full outline at the start, the table of rows it is built from, and
 * the way checks, enabling and captions follow the program's state. The outline test flattens the
 * menu tree into lines of text and compares them with one list, so a moved, renamed or added item
 * shows up as a differing line. Recent file entries are kept out of that list and checked by
 * themselves. The other tests change settings, directly or by a click, and read the items back
 * through ws->Menu.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "mainwindow/MenuCommands.h"
#include "support/MainFixture.h"

namespace velmora {
namespace {

using MenuTable = testing::MainFixture;

// One line per item: its place, then "|" and the key it is triggered by or, after "~", the key
// only listed beside it; "[x]" marks items that show a check mark; "(off)" items that stay
// disabled because they have nothing to do yet.
void Outline(const MenuItem& item, const std::string& path, std::vector<std::string>& lines) {
  // An item's line is added before those of its children, so the list runs in the order a user
  // reads the menu. Each child gets the captions above it as its path: "Open File" under "File"
  // with the key Ctrl+O becomes "File > Open File |Ctrl+O".
  std::string line = path + item.Caption;
  if (!item.Shortcut.empty()) line += " |" + item.Shortcut;
  if (!item.ShortcutText.empty()) line += " |~" + item.ShortcutText;
  if (item.Checkable) line += " [x]";
  if (!item.Enabled) line += " (off)";
  // RecentIndex is 0 for an ordinary item. The recent file entries are skipped here and checked
  // one by one after the comparison.
  if (RecentIndex(item.Id) == 0) lines.push_back(line);
  for (const MenuItem& child : item.Items)
    Outline(child, path + item.Caption + " > ", lines);
}

TEST_F(MenuTable, TheMenuBarHoldsEveryItemInItsPlaceWithItsKeys) {
  Start();
  std::vector<std::string> lines;
  for (const MenuItem& top : ws->Menu.Bar())
    Outline(top, "", lines);
  // Spaces and order count. The Z of "+ zoom" stands without a bar because it is part of the
  // caption and not a key of the item; "Connections > " is an item with an empty caption. "(off)"
  // belongs to the item itself and is not handed down: Display B is disabled at the start while
  // its children are not. Captions that change with a setting are listed as they read at the
  // start.
  const std::vector<std::string> expected = {
      "About",
      "File",
      "File > Open File |Ctrl+O",
      "File > Save Marks+Connections |Ctrl+S",
      "File > Import",
      "File > Import > Connections",
      "File > Import > Electrogram file",
      "File > Import > Marks from .txt",
      "File > Export",
      "File > Export > to Mac",
      "File > Export > to RealBasic",
      "File > Export > Electrogram to .txt",
      "File > Export > Marks to .txt",
      "File > Export > Marks to Animation",
      "File > Export > Single Electrogram Marks",
      "File > Export > Data in Matrix Text File",
      "File > Export > All Marks in One Electrogram",
      "File > Export > Tavrel File",
      "File > Export > Marks to EDF+ annotations",
      "File > Export > Display A as image ...",
      "File > Export > Display B as image ...",
      "File > Print |Ctrl+P",
      "File > Print dialog ...",
      "File > Quit |Ctrl+Q",
      "General",
      "General > Update Displays |Ctrl+U",
      "General > Unhide Marks |Ctrl+Y",
      "General > Tile on |Ctrl+T",
      "General > Tile type",
      "General > Tile type > rectangle [x]",
      "General > Tile type > square [x]",
      "General > Begin Time |Ctrl+B",
      "General > Window |Ctrl+W",
      "General > Reference Table |Ctrl+R",
      "General > Next |Ctrl+N",
      "General > Previous |Ctrl+M",
      "General > Step Increment |Ctrl+E",
      "General > File Info",
      "General > Preferences ...",
      "General > Sampling Frequency (1000 Hz)",
      "General > Change Matrix file",
      "General > Change New matrix file",
      "General > show Mini Window (off)",
      "General > Show Memo Window",
      "General > smoothing (only NI files!)",
      "General > Slow Wave |~F1",
      "General > Spike |~F2",
      "General > Type Mark 3 |~F3",
      "General > show mark statistics",
      "General > show Datapad",
      "General > Calc Amplitudes + Slopes",
      "General > Elg Wave settings",
      "Display A",
      "Display A > Time Map [x]",
      "Display A > Interval Map [x]",
      "Display A > Electrode Map [x]",
      "Display A > Count Map [x]",
      "Display A > Amplitude [x]",
      "Display A > Slope [x]",
      "Display A > Velocities",
      "Display A > Electrograms",
      "Display A > Analyse [x]",
      "Display A > Elg Waveforms",
      "Display A > Begin Time",
      "Display A > Window",
      "Display A > Slow Wave [x]",
      "Display A > Spike [x]",
      "Display A > Mark Type 3 [x]",
      "Display B (off)",
      "Display B > Time Map [x]",
      "Display B > Interval Map [x]",
      "Display B > Electrode Map [x]",
      "Display B > Count Map [x]",
      "Display B > Amplitude [x]",
      "Display B > Slope [x]",
      "Display B > Electrograms",
      "Display B > Begin Time",
      "Display B > Window",
      "Display B > Slow wave [x]",
      "Display B > Spike [x]",
      "Display B > Mark Type 3 [x]",
      "Map",
      "Map > hide Grid",
      "Map > hide colors",
      "Map > hide digits",
      "Map > change Isochrones |Ctrl+I",
      "Map > plot Isochrones",
      "Map > plot Arrows",
      "Map > Reference Time",
      "Map > Show Map Statistics",
      "Map > Show MiniMap [x]",
      "Map > Expand Map [x]",
      "Map > remove Expand",
      "Map > show SW's + spikes [x]",
      "Electrograms",
      "Electrograms > Undo Deleted Marks  |Ctrl+V (off)",
      "Electrograms > Undo |Ctrl+Alt+Z (off)",
      "Electrograms > Redo |Ctrl+Alt+Y (off)",
      "Electrograms > amplification |Ctrl+A",
      "Electrograms > number Channels |Ctrl+C",
      "Electrograms > goto Channel |Ctrl+G",
      "Electrograms > hide marks",
      "Electrograms > hide times",
      "Electrograms > show  SW intervals",
      "Electrograms > show Spike intervals",
      "Electrograms > hide background color",
      "Electrograms > Average Offset Off",
      "Electrograms > + zoom             Z",
      "Electrograms > - zoom         |Ctrl+Z",
      "Electrograms > show amplitude + slope [x]",
      "Electrograms > Analyse Elg",
      "Electrograms > Interpolate",
      "Electrograms > Spike Stats |F10",
      "Electrograms > Automatic SW marking",
      "Electrograms > plot only dots [x]",
      "Connections",
      "Connections > hide connections",
      "Connections > Make Connections",
      "Connections > ",
      "Connections > select shown traces",
      "Connections > clear selection",
      "Waves",
      "Waves > goto wave nr ...",
      "Waves > goto next wave |Ctrl+F12",
      "Waves > goto previous wave |Ctrl+F11",
      "Waves > show statistics [x]",
      "Waves > change Wave Difference |Ctrl+D",
      "Waves > Wave Difference: automatic [x]",
      "Waves > Calculate Waves",
      "Waves > composite wave map (off)",
      "Waves > Plot local times [x]",
      "Waves > automatic positioning [x]",
      "Help",
      "Help > frequent commands |Ctrl+H",
      "Help > Keyboard and mouse",
  };
  EXPECT_EQ(lines, expected);
  for (int i = 1; i <= 10; ++i) {
    const MenuItem& entry = ws->Menu.Item(RecentEntry(i));
    // Entries 1 to 5 are triggered by F1 to F5, and 6 to 10 have no key. That is why Slow Wave,
    // Spike and Type Mark 3 have F1 to F3 only listed beside them: as triggers, those keys belong
    // to the first three recent files.
    EXPECT_EQ(entry.Shortcut, i <= 5 ? "F" + std::to_string(i) : "") << i;
    EXPECT_TRUE(entry.Enabled) << i;
  }
}

TEST(MenuCommandRows, EveryItemHasExactlyOneRowAndParentsComeFirst) {
  // Holds the ids met so far, which serves both checks in the loop: a repeated id and a parent
  // that comes too late.
  std::set<MenuId> seen;
  for (const MenuCommand& row : MenuCommands()) {
    // insert reports false in second when the id was there already, so a second row for the same
    // item fails here.
    EXPECT_TRUE(seen.insert(row.Id).second) << static_cast<int>(row.Id);
    // MenuId::Count as a parent stands for no parent, which marks an entry of the menu bar itself.
    if (row.Parent != MenuId::Count) {
      EXPECT_TRUE(seen.count(row.Parent)) << static_cast<int>(row.Id);
    }
  }
  // Closes the gap the loop leaves: repeated ids are ruled out above, so a total equal to the
  // number of ids means that no item lacks a row. Adding an id without a row fails here.
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(MenuId::Count));
}

// The rules follow the state at each update, whichever command changed it.
TEST_F(MenuTable, ChecksAndEnablingFollowTheStateAtEachUpdate) {
  Start();
  // The settings are changed directly and not through menu commands, so only UpdateDisplay can
  // bring the items into line with them.
  ws->Display.B().Map = MapKind::Interval;
  ws->Display.A().MarkType = MarkType::Spike;
  // Display B is disabled at the start; turning tiling on is what should enable it.
  ws->Display.TileOn = true;
  main.UpdateDisplay();
  // The kinds of map exclude each other, so the old choice must lose its check when the new one
  // gains it. The same holds for the types of mark below.
  EXPECT_TRUE(ws->Menu.Item(MenuId::BIntervalMap).Checked);
  EXPECT_FALSE(ws->Menu.Item(MenuId::BTimeMap).Checked);
  EXPECT_TRUE(ws->Menu.Item(MenuId::ASpike).Checked);
  EXPECT_FALSE(ws->Menu.Item(MenuId::ASlowWave).Checked);
  EXPECT_TRUE(ws->Menu.Item(MenuId::DisplayB).Enabled);
}

TEST_F(MenuTable, AToggleSwitchesItsSettingRenamesItsItemAndRedraws) {
  Start();
  // Only growth of this count is asked for, not a fixed number, so the test does not depend on how
  // many steps a redraw takes.
  const std::size_t drawn = canvasA.Drawn.size();
  main.MenuClick(MenuId::PlotArrows);
  EXPECT_TRUE(ws->Maps.PlotArrows);
  // The caption names what the next click will do, not the present state: it reads "hide Arrows"
  // while arrows are shown and goes back to "plot Arrows" after the second click.
  EXPECT_EQ(ws->Menu.Item(MenuId::PlotArrows).Caption, "hide Arrows");
  EXPECT_GT(canvasA.Drawn.size(), drawn);
  main.MenuClick(MenuId::PlotArrows);
  EXPECT_FALSE(ws->Maps.PlotArrows);
  EXPECT_EQ(ws->Menu.Item(MenuId::PlotArrows).Caption, "plot Arrows");
}

}  // namespace
}  // namespace velmora
