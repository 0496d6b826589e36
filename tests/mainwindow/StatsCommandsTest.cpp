/*
 * Sets slow-wave marks on an opened grid recording, fires the statistics commands of the main
 * window and checks the memo, the saved text, the data pad and the map they fill. Most expected
 * figures follow from three marks: 1000 and 2000 on electrode 17 and 1500 on electrode 18.
 * Commands and results meet in the shared workspace ws, and a dialog answer has to be queued
 * before the command that asks for it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "electrograms/ElgStatistics.h"
#include "electrograms/MarkOps.h"
#include "recording/Files.h"
#include "support/OpenedGridRecording.h"

namespace velmora {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct Statistics : testing::OpenedGridRecording {
  void AddSlowWaves() {
    // Two marks give electrode 17 one interval of 1000; the single mark of electrode 18 gives
    // none.
    AddMarkRecord(ws->Marks, 17, 1000, 1);
    AddMarkRecord(ws->Marks, 17, 2000, 1);
    AddMarkRecord(ws->Marks, 18, 1500, 1);
  }
  const std::vector<std::string>& Memo() const { return ws->Stats.Statistics.StatsMemo; }
};

TEST_F(Statistics, SpikeStatsListsEveryTraceAndShowsTheWindow) {
  AddSlowWaves();
  main.MenuClick(MenuId::SpikeStats);
  EXPECT_TRUE(ws->Stats.Statistics.Visible);
  ASSERT_EQ(Memo().size(), 1u + static_cast<std::size_t>(ws->Traces.NrTraces));
  EXPECT_EQ(Memo()[0], IntervalStatsHeader);
  EXPECT_EQ(Memo()[1], "17      1    1,000.0    0.0    1,000.0    1,000.0    0");
  EXPECT_EQ(ws->Stats.Statistics.EleStats[17].Nr, 1);

  const std::string file = home.File("stats.txt");
  dialogs.SaveFiles.push_back(file);
  main.StatisticsSaveAsText();
  const std::vector<uint8_t> bytes = ReadWholeFile(file);
  // The saved text has tabs instead of padding, the recording's path on top and a row for
  // electrode 17 alone, the one with an interval.
  EXPECT_EQ(
      std::string(bytes.begin(), bytes.end()),
      recording + "\r\nEleNr\tNr\tAvg\tStDev\tMin\tMax\tRange\r\n17\t1\t1,000.0\t0.0\t1000\t1000\t0\r\n");

  main.StatisticsOk();
  EXPECT_FALSE(ws->Stats.Statistics.Visible);
}

TEST_F(Statistics, CalcAmplitudesFillsTheTableTheDataPadAndTheAmplitudeMap) {
  AddSlowWaves();
  AddMarkRecord(ws->Marks, 16, 1000, 1);  // below the working electrodes
  main.MenuClick(MenuId::ATimeMap);
  main.MenuClick(MenuId::AAmplitude);
  main.MenuClick(MenuId::CalcAmplitudes);
  EXPECT_EQ(ws->Stats.Statistics.NrAmplMarks, 3);
  EXPECT_EQ(dialogs.Beeps, 1);
  EXPECT_TRUE(ws->Stats.Statistics.Visible);
  const AmplSlopeRecord& a = ws->Marks.AmplSlope->at(1);
  ASSERT_EQ(a.EleNr, 17);
  // The map drawn after the command shows the amplitude of the last slow wave of electrode 17.
  const double amplitude =
      (static_cast<double>(ws->Marks.AmplSlope->at(2).MaxVal) - ws->Marks.AmplSlope->at(2).MinVal) / 747;
  EXPECT_DOUBLE_EQ(ws->Map.Cell(1, 1).Amplitude, amplitude);
  DataGrid& grid = ws->Stats.DataPad.Grid;
  // The first grid index runs over the marks, with the headings at 0, so 3 is the mark on
  // electrode 18 and 4 is past the last.
  EXPECT_EQ(grid.At(0, 1), "signalnr");
  EXPECT_EQ(grid.At(3, 1), "18");
  EXPECT_EQ(grid.At(4, 1), "");

  main.MenuClick(MenuId::ShowDatapad);
  EXPECT_TRUE(ws->Stats.DataPad.Visible);
  EXPECT_EQ(grid.At(0, 0), recording);
  EXPECT_EQ(grid.At(3, 1), "18");
  main.DataPadOk();
  EXPECT_FALSE(ws->Stats.DataPad.Visible);
}

TEST_F(Statistics, AnotherRecordingOpenedShowsNoAmplitudesOfTheOneBefore) {
  AddSlowWaves();
  main.MenuClick(MenuId::CalcAmplitudes);
  // Opening a recording over changed marks would first ask about saving them.
  ws->Marks.MarksChanged = false;
  const std::string second = testing::WriteE00File(home, "second.E00", testing::MakeRecording(32, 3000));
  OpenE00(second);
  ASSERT_TRUE(dialogs.Errors.empty()) << dialogs.Errors[0];
  EXPECT_EQ(ws->Marks.AmplSlope->at(1).EleNr, NoValue);
}

TEST_F(Statistics, MapStatisticsFollowEveryMapOnceSwitchedOn) {
  AddSlowWaves();
  main.MenuClick(MenuId::ATimeMap);
  EXPECT_TRUE(Memo().empty());  // not switched on yet
  main.MenuClick(MenuId::ShowMapStatistics);
  EXPECT_TRUE(ws->Stats.Statistics.Visible);
  // The deviation divides by N: 1000 and 1500 lie 250 from their average, while N - 1 would give
  // 353.55.
  EXPECT_THAT(Memo(), ElementsAre(" ", "Times", " ", "N = 2", "Avg = 1,250.00", "SD = 250.00",
                                  "Max= 1,500.00", "Min= 1,000.00"));
  main.MenuClick(MenuId::ACountMap);
  // All 16 electrodes count, 14 of them with 0: the average is 3 / 16 = 0.1875, the deviation
  // sqrt(5 / 16 - 0.1875 * 0.1875) = 0.527.
  EXPECT_THAT(Memo(), ElementsAre(" ", "Count Map", " ", "N = 16", "Avg = 0.19", "SD = 0.53", "Max= 2.00",
                                  "Min= 0.00"));
  main.MenuClick(MenuId::PlotArrows);
  ASSERT_GE(Memo().size(), 3u);
  EXPECT_EQ(Memo()[2], "Velocities");
}

}  // namespace
}  // namespace velmora
