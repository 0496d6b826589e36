/*
 * Exercises the MiniMap, a picture of the electrode grid, through the menu, the mouse and the
 * keyboard. It paints into its own recording canvas, so its drawing can be told apart from display
 * A's. MiniMapMouseMove turns a position into an electrode, and MiniMapClick, which takes no
 * coordinates, acts on the position moved to last; the tests therefore move before they click.
 */
#include <gtest/gtest.h>

#include "electrograms/ElgLayout.h"
#include "support/OpenedGridRecording.h"

namespace velmora {
namespace {

using Kind = testing::RecordingCanvas::Kind;

// The 8 x 2 grid of electrodes 17..32 with the MiniMap's paint box.
struct MiniMap : testing::OpenedGridRecording {
  testing::RecordingCanvas box{600, 600};
  void SetUp() override {
    OpenedGridRecording::SetUp();
    ws->MiniMap.PaintBox = &box;
  }
  // Counts the unfilled rectangles on the box; the tests expect one for each trace shown.
  std::size_t Frames() const {
    std::size_t n = 0;
    for (const auto& p : box.Drawn)
      if (p.What == Kind::Rectangle && p.Fill == BrushStyle::Clear) ++n;
    return n;
  }
};

TEST_F(MiniMap, SwitchingOnShowsAndPaintsItWithoutAnUpdate) {
  // Emptied so that the last check can prove the click left display A's drawing alone.
  canvasA.Drawn.clear();
  main.MenuClick(MenuId::ShowMiniMap);
  EXPECT_TRUE(ws->Display.ShowMiniMap);
  EXPECT_TRUE(ws->Menu.Item(MenuId::ShowMiniMap).Checked);
  EXPECT_EQ(ws->Menu.Item(MenuId::ShowMiniMap).Caption, "hide MiniMap");
  EXPECT_TRUE(ws->MiniMap.Visible);
  EXPECT_EQ(ws->MiniMap.PaintWidth, 8 * 10 + 10 + 1);
  EXPECT_EQ(Frames(), 8u);  // the first row, one trace per column
  EXPECT_TRUE(canvasA.Drawn.empty());
}

TEST_F(MiniMap, ItFollowsDisplayAWhileItShowsElectrogramsAndIsSwitchedOn) {
  main.MenuClick(MenuId::ShowMiniMap);
  box.Drawn.clear();
  // Set in the workspace directly, so the frames follow at the next update: 3 traces give 3
  // frames.
  ws->Traces.NrTraces = 3;
  main.MenuClick(MenuId::UpdateDisplays);
  EXPECT_EQ(Frames(), 3u);

  box.Drawn.clear();
  main.MenuClick(MenuId::ATimeMap);
  EXPECT_TRUE(box.Drawn.empty());

  main.MenuClick(MenuId::AElectrograms);
  main.MenuClick(MenuId::ShowMiniMap);
  EXPECT_EQ(ws->Menu.Item(MenuId::ShowMiniMap).Caption, "show MiniMap");
  EXPECT_FALSE(ws->Menu.Item(MenuId::ShowMiniMap).Checked);
  EXPECT_TRUE(ws->MiniMap.Visible);  // switching off does not hide it
  box.Drawn.clear();
  main.MenuClick(MenuId::UpdateDisplays);
  EXPECT_TRUE(box.Drawn.empty());
}

TEST_F(MiniMap, AClickMakesTheElectrodeUnderTheMouseTheFirstTrace) {
  main.MenuClick(MenuId::ShowMiniMap);
  main.MiniMapMouseMove(35, 25);  // column 3, row 2
  // Electrodes are numbered along the rows from 17, so column 3 of row 2 is 16 + 8 + 3 = 27.
  EXPECT_EQ(ws->MiniMap.Caption, "  X = 3     Y = 2   Ele = 27");
  canvasA.Drawn.clear();
  main.MiniMapClick();
  EXPECT_EQ(ws->Traces.CurElectrode, 27);
  EXPECT_EQ(dialogs.Beeps, 1);
  // In the arrangement along the grid rows too, the first trace shows it.
  ASSERT_EQ(ws->Traces.EleArrangement, EleArrangement::Horizontal);
  EXPECT_EQ(TraceElectrode(ws->Traces, ws->Matrix, 1), 27);
  EXPECT_FALSE(canvasA.Drawn.empty());
}

TEST_F(MiniMap, ClicksBelowOrRightOfTheGridChangeNothing) {
  const int32_t before = ws->Traces.CurElectrode;
  // With steps of 10 pixels, y = 36 falls below the second row and x = 96 to the right of the
  // eighth column.
  for (const auto& [x, y] : {std::pair{15, 36}, {96, 15}}) {
    main.MiniMapMouseMove(x, y);
    EXPECT_TRUE(ws->MiniMap.Caption.ends_with("   Ele = -1")) << ws->MiniMap.Caption;
    main.MiniMapClick();
  }
  EXPECT_EQ(ws->Traces.CurElectrode, before);
  EXPECT_EQ(dialogs.Beeps, 0);
}

TEST_F(MiniMap, AClickOnAnEmptyPositionLeavesNoCurrentElectrode) {
  // Electrode 19 sits at column 3, row 1. Its own position and the grid's entry are cleared
  // together, so that the two lookups agree.
  ws->Matrix.MatrixCol[19] = -1;
  ws->Matrix.MatrixRow[19] = -1;
  ws->Matrix.Grid(3, 1) = -1;
  main.MiniMapMouseMove(35, 15);
  main.MiniMapClick();
  EXPECT_EQ(ws->Traces.CurElectrode, NoValue);
  EXPECT_TRUE(dialogs.Errors.empty());
}

TEST_F(MiniMap, ArrowKeysStepTheTracesOverTheGridAndOtherKeysDoNothing) {
  ws->Traces.EleArrangement = EleArrangement::Horizontal;
  ws->Traces.CurCol = 1;
  ws->Traces.CurRow = 1;
  main.MiniMapKeyDown(KeyCode::Down);
  EXPECT_EQ(ws->Traces.CurRow, 2);
  main.MiniMapKeyDown(KeyCode::Down);  // off the grid
  EXPECT_EQ(ws->Traces.CurRow, 2);
  EXPECT_EQ(dialogs.Beeps, 1);
  // Neither key moves the traces or beeps, unlike an arrow that would leave the two-row grid.
  main.MiniMapKeyDown(KeyCode::PageDown);
  main.MiniMapKeyDown(KeyCode::Other);
  EXPECT_EQ(ws->Traces.CurRow, 2);
  EXPECT_EQ(dialogs.Beeps, 1);
}

TEST_F(MiniMap, ShowMiniWindowStaysDisabled) {
  EXPECT_FALSE(ws->Menu.Item(MenuId::ShowMiniWindow).Enabled);
}

}  // namespace
}  // namespace velmora
