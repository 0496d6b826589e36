/*
 * Checks the state that Start() leaves behind: default settings, one visible display, the menu and
 * the list of recent files. Start() may be given the text of that list; without it, the first
 * start reports one error and leaves the entries empty. The results are read from the workspace
 * and from the collected dialog messages.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/MainFixture.h"

namespace velmora {
namespace {

using ::testing::HasSubstr;
using Startup = testing::MainFixture;

TEST_F(Startup, FirstStartWithoutRecentListShowsOneMessageAndEmptyEntries) {
  Start();
  ASSERT_EQ(dialogs.Errors.size(), 1u);
  EXPECT_THAT(dialogs.Errors[0], HasSubstr("FileList.Txt"));
  for (int i = 1; i <= 10; ++i)
    EXPECT_EQ(ws->Menu.Item(RecentEntry(i)).Caption, "");
  EXPECT_FALSE(ws->Store.FileLoaded);
  EXPECT_EQ(ws->Menu.Item(MenuId::SamplingFrequency).Caption, "Sampling Frequency (1000 Hz)");
}

TEST_F(Startup, EveryStartBeginsWithTheDefaults) {
  // Values other than the defaults are set first, so the checks fail if Start() leaves any of
  // these three as it was.
  ws->Traces.NrTraces = 3;
  ws->Maps.IsochroneWidth = 77;
  ws->Store.Amplification = 5;
  Start();
  EXPECT_EQ(ws->Traces.NrTraces, 24);
  EXPECT_EQ(ws->Maps.IsochroneWidth, 500);
  EXPECT_DOUBLE_EQ(ws->Store.Amplification, 0.01);
  EXPECT_EQ(ws->Store.SamplingF, 1000);
  EXPECT_TRUE(ws->Store.SmoothElectrograms);
  EXPECT_EQ(ws->Traces.CurElectrode, 17);
  EXPECT_EQ(ws->Display.A().WinTime, 4000);
  EXPECT_EQ(ws->Detector.MinDiffVal[2], -200);
  EXPECT_EQ(ws->Waves.WaveDiff[2], 150);
  EXPECT_EQ(ws->Animation.EndSim, NoValue);
}

TEST_F(Startup, OneDisplayShowingElectrogramsWithDisplayBDisabled) {
  Start();
  EXPECT_FALSE(ws->Display.TileOn);
  EXPECT_FALSE(ws->Panels.BVisible);
  EXPECT_FALSE(ws->Menu.Item(MenuId::DisplayB).Enabled);
  EXPECT_EQ(ws->Menu.Item(MenuId::TileOnOff).Caption, "Tile on");
  EXPECT_TRUE(ws->Menu.Item(MenuId::TileRectangle).Checked);
  EXPECT_FALSE(ws->Menu.Item(MenuId::TileSquare).Checked);
  EXPECT_EQ(ws->Display.A().Bar.ComboIndex, 0);
  EXPECT_EQ(ws->Panels.PanelA, (Rect{0, 0, 1000, 650}));
  EXPECT_EQ(ws->Display.A().Bar.Caption, "");
}

TEST_F(Startup, RecentListFillsTheFileMenu) {
  // Each path follows a line holding "1". The text mixes all three line ends, \r\n, \n and \r, and
  // the reader must split at each to find the two paths.
  const std::string list = "1\r\n/data/a.E00\n1\r/data/b.E00\r\n";
  Start(&list);
  EXPECT_TRUE(dialogs.Errors.empty());
  EXPECT_EQ(ws->Menu.Item(MenuId::Recent1).Caption, "/data/a.E00");
  EXPECT_EQ(ws->Menu.Item(MenuId::Recent2).Caption, "/data/b.E00");
  EXPECT_EQ(ws->Menu.Item(MenuId::Recent3).Caption, "");
  EXPECT_EQ(ws->Menu.Item(MenuId::Recent1).Shortcut, "F1");
  // The function keys do not reach this far: the sixth entry has none.
  EXPECT_EQ(ws->Menu.Item(MenuId::Recent6).Shortcut, "");
}

TEST_F(Startup, ItemsOfLaterCommandsArePresentButDisabled) {
  Start();
  EXPECT_EQ(ws->Menu.Bar().size(), 10u);
  EXPECT_FALSE(ws->Menu.Item(MenuId::CompositeWaveMap).Enabled);
  EXPECT_EQ(ws->Menu.Item(MenuId::CompositeWaveMap).Caption, "composite wave map");
  EXPECT_TRUE(ws->Menu.Item(MenuId::OpenFile).Enabled);
  EXPECT_FALSE(ws->Menu.Item(MenuId::UndoDeletedMarks).Enabled);
  // F1 reaches the first recent file, not the mark-type item that lists it.
  EXPECT_EQ(ws->Menu.ItemForShortcut("F1")->Id, MenuId::Recent1);
  // ShortcutText is only shown in the menu. Lookup goes by Shortcut, so two items can show F1
  // while only one reacts to it.
  EXPECT_EQ(ws->Menu.Item(MenuId::GeneralSlowWave).ShortcutText, "F1");
}

}  // namespace
}  // namespace velmora
