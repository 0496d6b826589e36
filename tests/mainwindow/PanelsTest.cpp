/*
 * Checks where the panels, title-bar buttons and electrogram area land in a 1000 x 650 window, and
 * what the title-bar controls change. Tiling, tile type, matrix shape and display kind are set
 * through menu or title-bar events, and the results are read from ws->Panels and ws->Display.
 * After a new matrix the tests call SetClientSize before they read the panels again.
 */
#include <gtest/gtest.h>

#include "mainwindow/Panels.h"
#include "support/MainFixture.h"

namespace velmora {
namespace {

using Panels = testing::MainFixture;

TEST_F(Panels, StackedForAWideMatrixSideBySideOtherwise) {
  Start();
  main.MenuClick(MenuId::TileOnOff);
  // "rectangle": stacked, each of full width.
  EXPECT_EQ(ws->Panels.PanelA, (Rect{0, 0, 1000, 325}));
  EXPECT_EQ(ws->Panels.PanelB, (Rect{0, 325, 1000, 325}));
  main.MenuClick(MenuId::TileSquare);
  EXPECT_EQ(ws->Panels.PanelA, (Rect{0, 0, 500, 650}));
  EXPECT_EQ(ws->Panels.PanelB, (Rect{500, 0, 500, 650}));
  EXPECT_TRUE(ws->Menu.Item(MenuId::TileSquare).Checked);
  EXPECT_FALSE(ws->Menu.Item(MenuId::TileRectangle).Checked);
  // Choosing another tile type rearranges the panels but leaves tiling on.
  EXPECT_TRUE(ws->Display.TileOn);
}

TEST_F(Panels, TheMatrixShapeChoosesTheTileLayout) {
  Start();
  const std::string wide = WriteMatrix("wide.txt", 16, 4);
  const std::string square = WriteMatrix("square.txt", 8, 8);
  main.MenuClick(MenuId::TileOnOff);
  dialogs.Files = {wide};
  main.MenuClick(MenuId::ChangeNewMatrix);
  // The same size again, given to have the panels laid out for the new matrix: 16 x 4 is stacked,
  // and 8 x 8 below stands side by side.
  main.SetClientSize(1000, 650);
  EXPECT_EQ(ws->Panels.PanelB.Top, 325);
  dialogs.Files = {square};
  main.MenuClick(MenuId::ChangeNewMatrix);
  main.SetClientSize(1000, 650);
  EXPECT_EQ(ws->Panels.PanelB.Left, 500);
  EXPECT_EQ(ws->Traces.NrTraces, 8);
}

TEST_F(Panels, TilingTwiceReturnsToOneDisplay) {
  Start();
  // The title-bar control and the menu item below work the same toggle, so the second undoes the
  // first.
  main.TitleBarClick(DisplayId::A, TitleControl::Tile);
  EXPECT_TRUE(ws->Panels.BVisible);
  EXPECT_TRUE(ws->Menu.Item(MenuId::DisplayB).Enabled);
  EXPECT_EQ(ws->Menu.Item(MenuId::TileOnOff).Caption, "Tile off");
  EXPECT_EQ(ws->Status.FileNameLabel, "");
  EXPECT_EQ(ws->Display.A().Bar.TileHint, "Tile one display");
  main.MenuClick(MenuId::TileOnOff);
  EXPECT_FALSE(ws->Panels.BVisible);
  EXPECT_FALSE(ws->Panels.BEnabled);
  EXPECT_FALSE(ws->Menu.Item(MenuId::DisplayB).Enabled);
  EXPECT_EQ(ws->Menu.Item(MenuId::TileOnOff).Caption, "Tile on");
  EXPECT_EQ(ws->Panels.PanelA, (Rect{0, 0, 1000, 650}));
}

TEST_F(Panels, TitleBarButtonsAreAlignedRightAndFollowTheDisplayKind) {
  Start();
  // A reference, so the checks after each click see the updated bar.
  const TitleBar& bar = ws->Display.A().Bar;
  EXPECT_EQ(bar.WaveDec.Left, 1000 - 31);
  EXPECT_EQ(bar.WaveInc.Left, 1000 - 62);
  EXPECT_EQ(bar.Win.Left, 1000 - 62 - 6 - 31);
  EXPECT_EQ(bar.Beg.Left, bar.Win.Left - 30);
  EXPECT_EQ(bar.IncAmplf.Left, bar.Beg.Left - 5 - 19);
  EXPECT_EQ(bar.DecAmplf.Left, bar.IncAmplf.Left - 19);
  // Next at 972 and WaveDec at 969 share the right edge, so they must not show together; the wave
  // map below hides Next while its wave buttons are visible.
  EXPECT_EQ(bar.Next.Left, 1000 - 23 - 5);
  EXPECT_EQ(bar.Prev.Left, bar.Next.Left - 23);
  EXPECT_TRUE(bar.ComboVisible);
  EXPECT_TRUE(bar.IncAmplf.Visible);
  EXPECT_FALSE(bar.WaveInc.Visible);
  EXPECT_TRUE(bar.Next.Visible);

  main.TitleBarClick(DisplayId::A, TitleControl::Wav);
  EXPECT_FALSE(bar.ComboVisible);
  EXPECT_FALSE(bar.IncAmplf.Visible);
  EXPECT_FALSE(bar.DecAmplf.Visible);
  EXPECT_TRUE(bar.WaveInc.Visible);
  EXPECT_TRUE(bar.WaveDec.Visible);
  EXPECT_FALSE(bar.Next.Visible);
  EXPECT_FALSE(bar.Prev.Visible);
  EXPECT_EQ(bar.PressedKind, DisplayKind::WaveMap);

  main.TitleBarClick(DisplayId::A, TitleControl::Map);
  EXPECT_FALSE(bar.ComboVisible);
  EXPECT_TRUE(bar.Next.Visible);
}

// The electrogram area is 30, 10, W - 70, H - 50 of display A's whole panel, its title bar
// included; the drawing, the mouse read-out and the clearing rectangle all use that size.
TEST_F(Panels, ElectrogramAreaFollowsTheSizeOfDisplayAPanel) {
  Start();
  // Set by hand, so the area can be laid out without opening a file.
  ws->Store.FileLoaded = true;
  ws->Store.SigLength = 10000;
  ws->Display.TrackMouseA = true;  // as after a recording opened
  struct Case {
    const char* Layout;
    MenuId Command;  // after which the panels are laid out
    Area EleArea;
    int32_t TraceSpacing;
  };
  // The order counts, since tiling carries over: the first command only picks the type, the second
  // turns tiling on, the third changes the type. Stacked, A is 1000 x 325, which gives an area of
  // 930 x 275, and 275 / 24 traces rounds down to 11.
  const Case cases[] = {
      {"alone", MenuId::TileRectangle, {30, 10, 930, 600}, 25},
      {"stacked", MenuId::TileOnOff, {30, 10, 930, 275}, 11},
      {"side by side", MenuId::TileSquare, {30, 10, 430, 600}, 25},
  };
  for (const Case& c : cases) {
    main.MenuClick(c.Command);
    canvasA.Drawn.clear();
    main.UpdateDisplayA();
    const ElgLayout& layout = ws->Display.A().Elg;
    EXPECT_EQ(layout.EleArea.Left, c.EleArea.Left) << c.Layout;
    EXPECT_EQ(layout.EleArea.Top, c.EleArea.Top) << c.Layout;
    EXPECT_EQ(layout.EleArea.Width, c.EleArea.Width) << c.Layout;
    EXPECT_EQ(layout.EleArea.Height, c.EleArea.Height) << c.Layout;
    EXPECT_EQ(layout.TraceSpacing, c.TraceSpacing) << c.Layout;
    ASSERT_FALSE(canvasA.Drawn.empty());
    // The clearing rectangle has to be drawn first, or it would cover the traces.
    const auto& clear = canvasA.Drawn.front();
    EXPECT_EQ(clear.What, testing::RecordingCanvas::Kind::Rectangle) << c.Layout;
    EXPECT_EQ(clear.X2, ws->Panels.PanelA.Width) << c.Layout;
    EXPECT_EQ(clear.Y2, ws->Panels.PanelA.Height) << c.Layout;
    // The mouse on the last trace's base line reads that trace.
    main.PaintMouseMove(DisplayId::A, 100, TraceBaseLine(layout, 24), 1000, 1000);
    EXPECT_EQ(ws->Display.A().CursorTrace, 24) << c.Layout;
  }
}

TEST_F(Panels, ArrangementBoxesSetTheArrangement) {
  Start();
  struct Case {
    int Display, Index, Arrangement;
    bool Bipolar;
  };
  // Entries 1 and 4 of the first box give the same arrangement, 2, and differ only in Bipolar.
  const Case cases[] = {{1, 1, 2, false}, {1, 4, 2, true},  {1, 2, 0, false}, {1, 5, 6, false},
                        {1, 3, 3, false}, {2, 0, 1, false}, {2, 2, 0, false}};
  for (const Case& c : cases) {
    // Set to 5 before each change so that a reset shows: arrangement 3 brings it to 0, the others
    // tried here leave it at 5.
    ws->Traces.NrFree = 5;
    main.ComboBoxChange(static_cast<DisplayId>(c.Display), c.Index);
    EXPECT_EQ(static_cast<int>(ws->Traces.EleArrangement), c.Arrangement) << c.Display << "/" << c.Index;
    if (c.Display == 1) {
      EXPECT_EQ(ws->Traces.Bipolar, c.Bipolar) << c.Index;
    }
    EXPECT_EQ(ws->Traces.NrFree, c.Arrangement == 3 ? 0 : 5);
  }
}

TEST_F(Panels, GainButtonsDoubleAndHalveTheAmplification) {
  Start();
  main.TitleBarClick(DisplayId::A, TitleControl::IncAmplf);
  EXPECT_EQ(ws->Status.AmplitudeLabel, " Amplf: 0.02");
  for (int i = 0; i < 11; ++i)
    main.TitleBarClick(DisplayId::A, TitleControl::DecAmplf);
  // 0.02 halved 11 times is about 0.00001: still above 0, though the label with its two decimals
  // shows 0.00.
  EXPECT_GT(ws->Store.Amplification, 0);
  EXPECT_EQ(ws->Status.AmplitudeLabel, " Amplf: 0.00");
}

}  // namespace
}  // namespace velmora
