/*
 * Runs the main window's menu commands against scripted dialogs and checks what is asked, what is
 * stored and what is left alone. A test queues typed answers in dialogs.Prompts, MenuClick takes
 * them in order, and the assertions compare the recorded titles, labels, texts and beeps, and the
 * settings behind ws, with what is expected. Those records pile up from click to click, so a test
 * that counts prompts empties them first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/OpenedGridRecording.h"

namespace velmora {
namespace {

// A 3,000 ms recording, tiled so that display B's items act too.
struct MenuPrompts : testing::OpenedGridRecording {
  // The base opens the recording before the toggle turns tiling on, and ClearMessages comes last
  // so that the tests count only what their own commands report.
  void SetUp() override {
    OpenedGridRecording::SetUp();
    main.MenuClick(MenuId::TileOnOff);
    ClearMessages();
  }
};

// Each prompt of the menu: its title and text, the values it refuses (each answered with a beep and
// the prompt again, pre-filled with what was typed) and the smallest or largest it takes.
TEST_F(MenuPrompts, EachPromptAsksWithItsTextsAndKeepsItsRange) {
  struct Case {
    MenuId Id;
    const char* Title;
    const char* Label;
    std::vector<std::string> Refused;
    // Held as text because it is queued as typed; std::stoi later turns it into the expected
    // number, so it has to be an integer.
    std::string Accepted;
    // Reads the setting back as one number. A case can fold a second condition into it: the one
    // for display A's window gives -1 unless WinTimeAll has become 20 too.
    std::function<int32_t(const Workspace&)> Value;
  };
  // The cases share one workspace and run in this order, so a value accepted by one is still set
  // when the next begins.
  const Case cases[] = {
      {MenuId::BeginTimeAll,
       "Begin Time All Displays",
       "Give new begin time:",
       {"-1"},
       "0",
       [](const Workspace& w) {
         // As negative times are refused, this sum is 0 only if the common time and both displays'
         // times are 0.
         return w.Display.BegTimeAll + w.Display.A().BegTime + w.Display.B().BegTime;
       }},
      {MenuId::BeginTimeAll,
       "Begin Time All Displays",
       "Give new begin time:",
       {"-1"},
       "5000",
       [](const Workspace& w) { return w.Display.B().BegTime; }},
      {MenuId::ABeginTime,
       "Begin Time Display A",
       "Give new begin time:",
       {"-1"},
       "700",
       [](const Workspace& w) { return w.Display.A().BegTime; }},
      {MenuId::BBeginTime,
       "Begin Time Display B",
       "Give new begin time:",
       {"-5"},
       "800",
       [](const Workspace& w) { return w.Display.B().BegTime; }},
      {MenuId::WindowAll,
       "Window Time ALL Displays",
       "Give new window time:",
       {"4000", "9"},
       "3000",
       [](const Workspace& w) { return w.Display.B().WinTime; }},
      {MenuId::WindowAll,
       "Window Time ALL Displays",
       "Give new window time:",
       {"3001"},
       "10",
       [](const Workspace& w) { return w.Display.WinTimeAll; }},
      {MenuId::AWindow,
       "Window Time Display A",
       "Give new window time:",
       {"9", "3001"},
       "20",
       [](const Workspace& w) { return w.Display.WinTimeAll == 20 ? w.Display.A().WinTime : -1; }},
      {MenuId::BWindow,
       "Window Time Display B",
       "Give new window time:",
       {"4000"},
       "30",
       [](const Workspace& w) { return w.Display.B().WinTime; }},
      {MenuId::GotoChannel,
       "Go To Signal Nr",
       "Give new channel number:",
       {"0", "257"},
       "256",
       [](const Workspace& w) { return w.Traces.CurElectrode; }},
      {MenuId::NumberChannels,
       "Number of Traces to display",
       "Give new number of traces:",
       {"0"},
       "1",
       [](const Workspace& w) { return w.Traces.NrTraces; }},
      {MenuId::ChangeIsochrones,
       "Change isochones",
       "Give new isochrone value:",
       {"0"},
       "1",
       [](const Workspace& w) { return w.Maps.IsochroneWidth; }},
      {MenuId::ReferenceTime,
       "Change RefTime",
       "Give new RefTime:",
       {"-1"},
       "0",
       [](const Workspace& w) { return w.Marks.RefTime; }},
      {MenuId::StepIncrement,
       "Change step increment",
       "Give new value:",
       {"-1"},
       "0",
       [](const Workspace& w) { return w.Display.StepIncrement; }},
  };
  for (const Case& c : cases) {
    ClearMessages();
    dialogs.PromptTitles.clear();
    dialogs.PromptLabels.clear();
    dialogs.PromptTexts.clear();
    // Refused values go in ahead of the accepted one; the first window case queues 4000, 9 and
    // 3000, which makes three prompts and two beeps.
    for (const std::string& refused : c.Refused)
      dialogs.Prompts.push_back(refused);
    dialogs.Prompts.push_back(c.Accepted);
    main.MenuClick(c.Id);
    const std::size_t asked = c.Refused.size() + 1;
    EXPECT_EQ(dialogs.PromptTitles, std::vector<std::string>(asked, c.Title)) << c.Title;
    EXPECT_EQ(dialogs.PromptLabels, std::vector<std::string>(asked, c.Label)) << c.Title;
    EXPECT_EQ(dialogs.Beeps, static_cast<int>(c.Refused.size())) << c.Title;
    // The first pre-filled text depends on the cases before, so it is skipped. The rest must be
    // the refused answers: 4000 and 9 in the first window case.
    EXPECT_EQ(std::vector<std::string>(dialogs.PromptTexts.begin() + 1, dialogs.PromptTexts.end()), c.Refused)
        << c.Title;
    EXPECT_EQ(c.Value(*ws), std::stoi(c.Accepted)) << c.Title;
  }
}

TEST_F(MenuPrompts, CancelKeepsTheValueShown) {
  main.MenuClick(MenuId::ABeginTime);
  dialogs.Prompts = {"400"};
  // Takes the queued 400 and empties the queue, which makes the next click a cancelled prompt.
  main.MenuClick(MenuId::ABeginTime);
  EXPECT_EQ(ws->Display.A().BegTime, 400);
  main.MenuClick(MenuId::ABeginTime);  // Cancel
  EXPECT_EQ(dialogs.PromptTexts.back(), "400");
  EXPECT_EQ(ws->Display.A().BegTime, 400);
  EXPECT_EQ(dialogs.Beeps, 0);
}

TEST_F(MenuPrompts, TheHelpPanelListsTheFrequentCommands) {
  main.MenuClick(MenuId::FrequentCommands);
  EXPECT_TRUE(ws->Texts.HelpVisible);
  const std::vector<std::string>& lines = MainF::HelpLines();
  // Stops the test here on a shorter list, since the lines below index up to 28.
  ASSERT_EQ(lines.size(), 29u);
  EXPECT_EQ(lines[1], "*** Frequent Commands ***");
  EXPECT_EQ(lines[20], "*** Cursor commands in Electrogram display ***");
  EXPECT_EQ(lines[23], "");
  EXPECT_EQ(lines[24], "");
  EXPECT_EQ(lines[28], "Menu -> Isochrone   : change isochrone width");
  main.CloseHelpPanel();
  EXPECT_FALSE(ws->Texts.HelpVisible);
}

TEST_F(MenuPrompts, TheMarkTypeItemsOfGeneralSetBothDisplaysAndInterpolateDoesNothing) {
  main.MenuClick(MenuId::GeneralSpike);
  EXPECT_EQ(ws->Display.A().MarkType, MarkType::Spike);
  EXPECT_EQ(ws->Display.B().MarkType, MarkType::Spike);
  main.MenuClick(MenuId::BMarkType3);
  EXPECT_EQ(ws->Display.A().MarkType, MarkType::Spike);
  EXPECT_EQ(ws->Display.B().MarkType, MarkType::Type3);
  const int marks = ws->Marks.NrMarks;
  main.MenuClick(MenuId::Interpolate);
  main.MenuClick(MenuId::ConnectionsBlank);
  EXPECT_EQ(ws->Marks.NrMarks, marks);
  EXPECT_TRUE(dialogs.Errors.empty());
}

}  // namespace
}  // namespace velmora
