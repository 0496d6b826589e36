/*
 * Works the map commands of the menu, the keyboard and the mouse, and checks captions, flags, mark
 * visibility and the free trace list. The grid has four columns beginning at electrode 17, so the
 * cell in column 2 of row 1 is electrode 18. Moving the pointer to a cell sets the cursor cell
 * that the h key, the click and the caption then work with.
 */
#include <gtest/gtest.h>

#include "electrograms/MarkOps.h"
#include "support/OpenedGridRecording.h"

namespace velmora {
namespace {

struct MapCommands : testing::OpenedGridRecording {
  // Column and row count from 1, so column 1 begins at the map's left edge.
  MapCommands() : OpenedGridRecording({.Cols = 4, .Frames = 5000}) {}
  // The centre of the map cell at (col, row) in display A.
  void MoveToCell(int col, int row) {
    const MapGeometry& g = ws->Geometry;
    main.PaintMouseMove(DisplayId::A, g.MapX0 + (col - 1) * g.CellWidth + g.CellWidth / 2,
                        g.MapY0 + (row - 1) * g.CellHeight + g.CellHeight / 2, 4000, 4000);
  }
};

TEST_F(MapCommands, TogglesNameTheirNextAction) {
  struct Case {
    MenuId Id;
    const char* First;
    const char* Second;
  };
  const Case cases[] = {
      {MenuId::PlotArrows, "hide Arrows", "plot Arrows"},
      {MenuId::PlotIsochrones, "hide Isochrones", "show Isochrones"},
      {MenuId::HideGrid, "show Grid", "hide Grid"},
      {MenuId::HideColors, "show map colors", "hide map colors"},
      {MenuId::HideDigits, "show map digits", "hide map digits"},
  };
  // Two clicks bring each switch back to its starting state, so the cases do not affect one
  // another. The arrows start hidden and the grid shown, which the last two checks confirm.
  for (const Case& c : cases) {
    main.MenuClick(c.Id);
    EXPECT_EQ(ws->Menu.Item(c.Id).Caption, c.First);
    main.MenuClick(c.Id);
    EXPECT_EQ(ws->Menu.Item(c.Id).Caption, c.Second);
  }
  EXPECT_FALSE(ws->Maps.PlotArrows);
  EXPECT_TRUE(ws->Maps.ShowMapGrid);
}

TEST_F(MapCommands, TimeMapShowsTheEarliestMarkInTheCaption) {
  AddMarkRecord(ws->Marks, 18, 1200, 1);
  AddMarkRecord(ws->Marks, 18, 900, 1);
  main.MenuClick(MenuId::ATimeMap);
  EXPECT_EQ(ws->Display.A().Kind, DisplayKind::Map);
  EXPECT_EQ(ws->Display.A().Bar.PressedKind, DisplayKind::Map);
  EXPECT_TRUE(ws->Menu.Item(MenuId::ATimeMap).Checked);
  MoveToCell(2, 1);
  EXPECT_EQ(ws->Display.A().CursorCell, 18);
  // The later record holds the earlier time, so 900 shows that the smallest time counts and not
  // the order of adding. A cell without a mark leaves the time blank.
  EXPECT_EQ(ws->Display.A().Bar.Caption, "Slow Wave (0-5000) 2x1 (Cell = 18) ( t = 900)");
  MoveToCell(3, 1);
  EXPECT_EQ(ws->Display.A().Bar.Caption, "Slow Wave (0-5000) 3x1 (Cell = 19) ( t =  )");
}

TEST_F(MapCommands, DisplayBMapKindWaitsUntilDisplayBShowsAMap) {
  main.MenuClick(MenuId::TileOnOff);
  main.MenuClick(MenuId::BCountMap);
  EXPECT_EQ(ws->Display.B().Map, MapKind::Count);
  EXPECT_EQ(ws->Display.B().Kind, DisplayKind::Electrograms);
  EXPECT_TRUE(ws->Menu.Item(MenuId::BCountMap).Checked);
}

TEST_F(MapCommands, PromptsKeepIsochronesAndReferenceInRange) {
  // 0 is refused with a beep and asked again, and so is the negative reference time below.
  dialogs.Prompts = {"0", "250"};
  main.MenuClick(MenuId::ChangeIsochrones);
  EXPECT_EQ(ws->Maps.IsochroneWidth, 250);
  EXPECT_EQ(dialogs.Beeps, 1);
  dialogs.Prompts = {"-5", "700"};
  main.MenuClick(MenuId::ReferenceTime);
  EXPECT_EQ(ws->Marks.RefTime, 700);
  EXPECT_EQ(ws->Status.RefTime1, " Reference: 700 ms");
}

TEST_F(MapCommands, HHidesTheMarkOfTheCellAndUnhideBringsItBack) {
  AddMarkRecord(ws->Marks, 18, 900, 1);
  AddMarkRecord(ws->Marks, 18, 1900, 1);
  main.MenuClick(MenuId::ATimeMap);
  MoveToCell(2, 1);
  main.FormKeyPress('h');
  // The mark at 900 is hidden because it is the one the cell shows. The record stays in the list,
  // and the caption moves on to 1900 without a mouse move.
  EXPECT_EQ(ws->Marks[1].Shown, 0);
  EXPECT_EQ(ws->Marks[2].Shown, 1);
  EXPECT_TRUE(ws->Menu.Item(MenuId::UnhideMarks).Enabled);
  EXPECT_EQ(ws->Display.A().Bar.Caption, "Slow Wave (0-5000) 2x1 (Cell = 18) ( t = 1900)");
  main.FormKeyPress('U');
  EXPECT_EQ(ws->Marks[1].Shown, 1);
  // Hidden once more so that the menu item is tried as well as the key.
  main.FormKeyPress('h');
  main.MenuClick(MenuId::UnhideMarks);
  EXPECT_EQ(ws->Marks[1].Shown, 1);
  EXPECT_FALSE(ws->Menu.Item(MenuId::UnhideMarks).Enabled);
}

TEST_F(MapCommands, ClickingCellsFillsTheFreeArrangementWithTheLastOnes) {
  main.ComboBoxChange(DisplayId::A, 3);  // "Free"
  // Caps the free list at three entries, so the fourth click pushes out the oldest, electrode 17,
  // and 18, 19 and 20 remain.
  ws->Traces.NrTraces = 3;
  main.MenuClick(MenuId::ATimeMap);
  for (const auto& [col, row] : {std::pair{1, 1}, {2, 1}, {3, 1}, {4, 1}}) {
    MoveToCell(col, row);
    main.PaintClick(DisplayId::A);
  }
  EXPECT_EQ(ws->Traces.NrFree, 3);
  EXPECT_EQ(ws->Traces.FreeList[1], 18);
  EXPECT_EQ(ws->Traces.FreeList[3], 20);
  EXPECT_EQ(ws->Traces.CurElectrode, 20);
  // This cell is electrode 19, the middle entry of the list.
  MoveToCell(3, 1);
  main.PaintClick(DisplayId::A);  // in the list already: taken out
  EXPECT_EQ(ws->Traces.NrFree, 2);
}

}  // namespace
}  // namespace velmora
