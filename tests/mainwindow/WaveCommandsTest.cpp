#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "electrograms/MarkOps.h"
#include "support/OpenedGridRecording.h"

namespace velmora {
namespace {

using Kind = testing::RecordingCanvas::Kind;

// A 20 s recording on an 8 x 2 grid with three slow waves running along the rows from column 1,
// one every 5 s, 200 ms from column to column.
struct WaveCommands : testing::OpenedGridRecording {
  WaveCommands() : OpenedGridRecording({.Frames = 20000}) {}
  void SetUp() override {
    OpenedGridRecording::SetUp();
    for (int wave = 0; wave < 3; ++wave) {
      for (int e = 17; e <= 32; ++e)
        AddMarkRecord(ws->Marks, e, 1000 + wave * 5000 + ((e - 17) % 8) * 200, 1);
    }
    host.OnEventRun = [this] {
      if (ws->WavePanel.Visible) counters.push_back(ws->WavePanel.Caption + " " + ws->WavePanel.LabelWaveNr);
    };
  }
  int32_t CellValue(int col, int row) const { return ws->Map.Cell(col, row).Value; }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& p : canvasA.Drawn) {
      if (p.What == Kind::Text && !p.Clipped) texts.push_back(p.Text);
    }
    return texts;
  }
  std::vector<std::string> counters;
};

TEST_F(WaveCommands, WavButtonCalculatesTheWavesOnceAndShowsTheFirst) {
  const int beeps = dialogs.Beeps;
  main.TitleBarClick(DisplayId::A, TitleControl::Wav);
  EXPECT_EQ(ws->Waves.NrWaves, 3);
  EXPECT_EQ(counters,
            (std::vector<std::string>{"Calculating Wave maps ..... 1", "Calculating Wave maps ..... 2",
                                      "Calculating Wave maps ..... 3", "Calculating Wave maps ..... 4"}));
  EXPECT_FALSE(ws->WavePanel.Visible);
  EXPECT_EQ(dialogs.Beeps, beeps + 1);
  EXPECT_FALSE(ws->Marks.WavesOutdated);
  EXPECT_EQ(CellValue(1, 1), 1000);
  EXPECT_EQ(CellValue(8, 2), 2400);
  EXPECT_EQ(ws->Display.A().Bar.Caption, "Wave Map nr: 1 of 3    (Slow Wave)");
  EXPECT_TRUE(ws->Display.A().Bar.WaveInc.Visible);
  EXPECT_FALSE(ws->Display.A().Bar.Next.Visible);
  // The next update shows the same waves without calculating them again.
  counters.clear();
  main.UpdateDisplay();
  EXPECT_TRUE(counters.empty());
  main.MenuClick(MenuId::CalculateWaves);
  EXPECT_EQ(counters.size(), 4u);
}

TEST_F(WaveCommands, WavesAreSteppedWithinTheWavesFound) {
  main.TitleBarClick(DisplayId::A, TitleControl::Wav);
  struct Step {
    MenuId Item;
    int32_t WaveNr;
  };
  const Step steps[] = {{MenuId::PreviousWave, 1},
                        {MenuId::NextWave, 2},
                        {MenuId::NextWave, 3},
                        {MenuId::NextWave, 3},
                        {MenuId::PreviousWave, 2}};
  for (const Step& s : steps) {
    main.MenuClick(s.Item);
    EXPECT_EQ(ws->Display.A().WaveNr, s.WaveNr);
    EXPECT_EQ(CellValue(1, 1), 1000 + (s.WaveNr - 1) * 5000);
  }
  main.TitleBarClick(DisplayId::A, TitleControl::IncWave);
  main.TitleBarClick(DisplayId::A, TitleControl::IncWave);
  EXPECT_EQ(ws->Display.A().WaveNr, 3);
  for (int i = 0; i < 3; ++i)
    main.TitleBarClick(DisplayId::A, TitleControl::DecWave);
  EXPECT_EQ(ws->Display.A().WaveNr, 1);
  // A number past the last wave is accepted and shows an empty map; below 1 asks again.
  dialogs.Prompts = {"0", "250"};
  main.MenuClick(MenuId::GotoWave);
  EXPECT_EQ(dialogs.PromptTitles, (std::vector<std::string>{"Go to wave nr", "Go to wave nr"}));
  EXPECT_EQ(ws->Display.A().WaveNr, 250);
  EXPECT_EQ(CellValue(1, 1), NoValue);
  EXPECT_EQ(ws->Display.A().Bar.Caption, "Wave Map nr: 250 of 3    (Slow Wave)");
}

TEST_F(WaveCommands, TheWaveDifferenceOfTheMarkTypeUnderTheMouseIsAskedFor) {
  main.TitleBarClick(DisplayId::A, TitleControl::Wav);
  main.MenuClick(MenuId::ASpike);
  dialogs.Prompts = {"0", "80"};
  main.MenuClick(MenuId::ChangeWaveDifference);
  EXPECT_EQ(dialogs.PromptTitles.back(), "Minimum differente in time for type 2 wave separation");
  EXPECT_EQ(dialogs.PromptTexts.front(), "150");
  EXPECT_EQ(ws->Waves.WaveDiff[2], 80);
  EXPECT_EQ(ws->Waves.WaveDiff[1], 500);
  // Recalculated for spikes, of which there are none.
  EXPECT_EQ(ws->Waves.NrWaves, 0);
  EXPECT_EQ(CellValue(1, 1), NoValue);
  // With a slow-wave difference not above the 200 ms between columns, each column of each slow
  // wave is a wave of its own.
  main.MenuClick(MenuId::ASlowWave);
  dialogs.Prompts = {"200"};
  main.MenuClick(MenuId::ChangeWaveDifference);
  EXPECT_EQ(ws->Waves.NrWaves, 24);
}

TEST_F(WaveCommands, TheAutomaticDifferenceFollowsTheRhythmAndAStrayMarkMakesNoWave) {
  // A stray mark between the first two waves, far from the marks around it.
  AddMarkRecord(ws->Marks, 20, 3500, 1);
  main.TitleBarClick(DisplayId::A, TitleControl::Wav);
  EXPECT_EQ(ws->Waves.NrWaves, 4);
  EXPECT_FALSE(ws->Menu.Item(MenuId::AutomaticWaveDifference).Checked);
  main.MenuClick(MenuId::AutomaticWaveDifference);
  EXPECT_TRUE(ws->Waves.AutoWaveDiff[1]);
  EXPECT_FALSE(ws->Waves.AutoWaveDiff[2]);
  EXPECT_TRUE(ws->Menu.Item(MenuId::AutomaticWaveDifference).Checked);
  // One wave every 5 s: half of it is the difference, and the stray mark is in no wave.
  EXPECT_EQ(ws->Waves.NrWaves, 3);
  EXPECT_EQ(ws->Waves.UsedWaveDiff, 2500);
  EXPECT_EQ(ws->Display.A().Bar.Caption, "Wave Map nr: 1 of 3 (automatic: 2500 ms)    (Slow Wave)");
  for (int wave = 1; wave <= 3; ++wave) {
    ws->Display.A().WaveNr = wave;
    main.UpdateDisplay();
    for (int col = 1; col <= 8; ++col) {
      for (int row = 1; row <= 2; ++row)
        EXPECT_EQ(CellValue(col, row), 1000 + (wave - 1) * 5000 + (col - 1) * 200) << wave << ": " << col;
    }
  }
  // The choice is per mark type, like the typed difference.
  main.MenuClick(MenuId::ASpike);
  EXPECT_FALSE(ws->Menu.Item(MenuId::AutomaticWaveDifference).Checked);
  main.MenuClick(MenuId::ASlowWave);
  EXPECT_TRUE(ws->Menu.Item(MenuId::AutomaticWaveDifference).Checked);
  // Typing a difference groups with it again.
  ws->Display.A().WaveNr = 1;
  dialogs.Prompts = {"500"};
  main.MenuClick(MenuId::ChangeWaveDifference);
  EXPECT_FALSE(ws->Waves.AutoWaveDiff[1]);
  EXPECT_FALSE(ws->Menu.Item(MenuId::AutomaticWaveDifference).Checked);
  EXPECT_EQ(ws->Waves.NrWaves, 4);
  EXPECT_EQ(ws->Display.A().Bar.Caption, "Wave Map nr: 1 of 4    (Slow Wave)");
}

TEST_F(WaveCommands, TheCommandLineSetsTheGroupingOfEveryMarkType) {
  CommandLine args;
  args.WaveDifference = CommandLine::WaveDifferenceChoice{.Automatic = true};
  main.OpenFromCommandLine(args);
  for (int t = 1; t <= 3; ++t)
    EXPECT_TRUE(ws->Waves.AutoWaveDiff[t]) << t;
  main.TitleBarClick(DisplayId::A, TitleControl::Wav);
  EXPECT_EQ(ws->Waves.NrWaves, 3);
  EXPECT_EQ(ws->Waves.UsedWaveDiff, 2500);
  args.WaveDifference = CommandLine::WaveDifferenceChoice{.Ms = 150};
  main.OpenFromCommandLine(args);
  for (int t = 1; t <= 3; ++t) {
    EXPECT_FALSE(ws->Waves.AutoWaveDiff[t]) << t;
    EXPECT_EQ(ws->Waves.WaveDiff[t], 150) << t;
  }
  // Below the 200 ms between columns each column of each wave is a wave of its own.
  main.UpdateDisplay();
  EXPECT_EQ(ws->Waves.NrWaves, 24);
  EXPECT_EQ(ws->Waves.UsedWaveDiff, 150);
}

TEST_F(WaveCommands, SwitchesWithoutAnUpdateShowTheirCheckMarkAtOnce) {
  main.TitleBarClick(DisplayId::A, TitleControl::Wav);
  const std::size_t drawn = canvasA.Drawn.size();
  for (const MenuId id : {MenuId::ShowWaveStatistics, MenuId::PlotLocalTimes, MenuId::AutomaticPositioning}) {
    main.MenuClick(id);
    EXPECT_TRUE(ws->Menu.Item(id).Checked);
  }
  EXPECT_EQ(canvasA.Drawn.size(), drawn);
  EXPECT_TRUE(ws->Waves.WaveStatsShown);
  EXPECT_TRUE(ws->Waves.LocalTimes);
  EXPECT_TRUE(ws->Waves.AutoPosition);
  EXPECT_FALSE(ws->Menu.Item(MenuId::CompositeWaveMap).Enabled);
}

TEST_F(WaveCommands, StatisticsAndLocalTimesShowOnTheNextWaveMap) {
  main.MenuClick(MenuId::ShowWaveStatistics);
  main.MenuClick(MenuId::PlotLocalTimes);
  canvasA.Drawn.clear();
  main.TitleBarClick(DisplayId::A, TitleControl::Wav);
  EXPECT_EQ(CellValue(1, 2), 0);
  EXPECT_EQ(CellValue(8, 1), 1400);
  EXPECT_EQ(ws->Geometry.MapY0, 20);
  const std::vector<std::string> texts = Texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], "Area = 16 (100.0 mm2)");
  EXPECT_EQ(texts[1], "X-size = 8 (20.0 mm)");
  EXPECT_EQ(texts[2], "Y-size = 2 (5.0 mm)");
  // Later maps keep the offset of the wave map.
  main.TitleBarClick(DisplayId::A, TitleControl::Map);
  EXPECT_EQ(ws->Geometry.MapY0, 20);
}

TEST_F(WaveCommands, AutomaticPositioningMovesTheTracesOfTheOtherDisplayToANewWave) {
  main.MenuClick(MenuId::TileOnOff);
  ws->Traces.NrTraces = 4;
  main.MenuClick(MenuId::AutomaticPositioning);
  ws->Traces.CurCol = 7;
  main.TitleBarClick(DisplayId::A, TitleControl::Wav);
  // The centre of the wave is column 4, row 1: the four traces start two columns before it.
  EXPECT_EQ(ws->Traces.CurCol, 2);
  EXPECT_EQ(ws->Traces.CurRow, 1);
  ws->Traces.CurCol = 7;
  main.UpdateDisplay();
  EXPECT_EQ(ws->Traces.CurCol, 7);  // the same wave again: nothing moves
}

}  // namespace
}  // namespace velmora
