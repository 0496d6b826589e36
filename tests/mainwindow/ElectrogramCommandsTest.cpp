/*
 * Clicks menu items of a started program and checks the captions, prompts and settings they leave.
 * Prompt answers are queued before the click and used up in order.
 */
#include <gtest/gtest.h>

#include "support/MainFixture.h"

namespace velmora {
namespace {

using ElectrogramCommands = testing::MainFixture;

TEST_F(ElectrogramCommands, TogglesNameTheirNextAction) {
  Start();
  struct Case {
    MenuId Id;
    const char* First;
    const char* Second;
  };
  // First is the caption after one click and Second the one after two, so each row also checks
  // that the second click switches back.
  const Case cases[] = {
      {MenuId::HideMarks, "show marks", "hide marks"},
      {MenuId::HideTimes, "show mark times", "hide mark times"},
      {MenuId::ShowSWIntervals, "hide SW intervals", "show SW intervals"},
      {MenuId::ShowSpikeIntervals, "hide Spike intervals", "show Spike intervals"},
      {MenuId::HideBackgroundColor, "show background color", "hide background color"},
      {MenuId::AverageOffset, "Average Offset On", "Average Offset Off"},
  };
  for (const Case& c : cases) {
    main.MenuClick(c.Id);
    EXPECT_EQ(ws->Menu.Item(c.Id).Caption, c.First);
    main.MenuClick(c.Id);
    EXPECT_EQ(ws->Menu.Item(c.Id).Caption, c.Second);
  }
  main.MenuClick(MenuId::PlotOnlyDots);
  EXPECT_TRUE(ws->Elg.PlotOnlyDots);
  EXPECT_TRUE(ws->Menu.Item(MenuId::PlotOnlyDots).Checked);
}

TEST_F(ElectrogramCommands, ChannelPromptsAcceptTheElectrodesThereAre) {
  Start();
  // 257 is refused with a beep and asked again; 256, the highest electrode, is taken.
  dialogs.Prompts = {"257", "256"};
  main.MenuClick(MenuId::GotoChannel);
  EXPECT_EQ(ws->Traces.CurElectrode, 256);
  EXPECT_EQ(dialogs.Beeps, 1);
  dialogs.Prompts = {"0", "12"};
  main.MenuClick(MenuId::NumberChannels);
  EXPECT_EQ(ws->Traces.NrTraces, 12);
  // Neither 0 nor a negative factor is accepted. The last prompt shows the refused "-1" as its
  // text, and 0.04 then ends the asking.
  dialogs.Prompts = {"0", "-1", "0.04"};
  main.MenuClick(MenuId::Amplification);
  EXPECT_EQ(dialogs.PromptTexts.back(), "-1");
  EXPECT_DOUBLE_EQ(ws->Store.Amplification, 0.04);
  EXPECT_EQ(ws->Status.AmplitudeLabel, " Amplf: 0.04");
}

}  // namespace
}  // namespace velmora
