/*
 * Follows changed marks through saving, quitting, closing and opening recordings, including saves
 * and opens that fail. The changed flag links these paths: adding a mark sets it, a successful
 * save clears it, and leaving the recording while it is set brings up a question. The tests script
 * the reply in advance, then compare the marks in memory with the mark file, whose size is 4096
 * bytes plus 16 for each record.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "electrograms/MarkOps.h"
#include "recording/Files.h"
#include "support/FileSizeLimit.h"
#include "support/OpenedGridRecording.h"

namespace velmora {
namespace {

using ::testing::HasSubstr;

// Compared word for word with the text the program shows, so the odd punctuation has to stay.
constexpr const char* kSaveQuestion =
    "Some of the marks have been changed? Do you want to update these marks ?";

struct MarkFlow : testing::OpenedGridRecording {
  // Leaves three records, the middle one deleted: the mark at 200 ms falls in the range 150 to
  // 250. Saving must keep that empty record, or the numbers of the later marks would shift.
  void AddMarks() {
    AddMarkRecord(ws->Marks, 17, 100, 1);
    AddMarkRecord(ws->Marks, 18, 200, 2);
    AddMarkRecord(ws->Marks, 19, 300, -1);
    RemoveTime(ws->Marks, 18, 2, 150, 250);
  }
};

TEST_F(MarkFlow, SavedMarksComeBackWhenTheRecordingIsOpenedAgainAfterARestart) {
  AddMarks();
  main.MenuClick(MenuId::SaveMarks);
  EXPECT_EQ(dialogs.Informations, (std::vector<std::string>{"Marks have been saved "}));
  EXPECT_FALSE(ws->Marks.MarksChanged);
  // The deleted record is written too: 4096 + 48 = 4144 bytes.
  EXPECT_EQ(ReadWholeFile(home.File("gut12.M00")).size(), 4096u + 3 * 16);

  // A new start of the program: its own state, the list written by this one.
  auto again = std::make_unique<Workspace>();
  // Sharing the folders lets the second program find the list of recent files that the first one
  // wrote.
  again->Folders = ws->Folders;
  testing::ScriptedDialogs dialogs2;
  testing::FakeHost host2;
  MainF main2(*again, dialogs2, host2);
  main2.FormCreate();
  main2.SetClientSize(1000, 650);
  // The matrix is set by hand so that the open finds one without asking.
  again->Store.LastMatrixName = matrix;
  main2.MenuClick(MenuId::Recent1);
  ASSERT_TRUE(dialogs2.Errors.empty()) << dialogs2.Errors[0];
  ASSERT_EQ(again->Marks.NrMarks, 3);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(again->Marks[k].EleNr, ws->Marks[k].EleNr) << k;
    EXPECT_EQ(again->Marks[k].Type, ws->Marks[k].Type) << k;
    EXPECT_EQ(again->Marks[k].Time, ws->Marks[k].Time) << k;
    EXPECT_EQ(again->Marks[k].Attribute, ws->Marks[k].Attribute) << k;
  }
  EXPECT_EQ(again->Marks[2].Time, NoValue);
  EXPECT_FALSE(again->Marks.MarksChanged);
}

TEST_F(MarkFlow, SavingWithNothingChangedOnlyBeeps) {
  const int beeps = dialogs.Beeps;
  main.MenuClick(MenuId::SaveMarks);
  EXPECT_EQ(dialogs.Beeps - beeps, 20);
  EXPECT_TRUE(dialogs.Informations.empty());
}

TEST_F(MarkFlow, AFailedSaveKeepsTheOldFileAndTheChangedMarks) {
  AddMarks();
  main.MenuClick(MenuId::SaveMarks);
  // The mark file as the successful save left it, for a byte by byte comparison after the failed
  // one.
  const std::vector<uint8_t> before = ReadWholeFile(home.File("gut12.M00"));
  AddMarkRecord(ws->Marks, 20, 400, 1);
  {
    const testing::FileSizeLimit limit(100);
    main.MenuClick(MenuId::SaveMarks);
  }
  ASSERT_EQ(dialogs.Errors.size(), 1u);
  EXPECT_THAT(dialogs.Errors[0], HasSubstr("gut12.M00"));
  // The flag has to survive the failure, or the next save would take the marks for unchanged and
  // just beep.
  EXPECT_TRUE(ws->Marks.MarksChanged);
  EXPECT_EQ(ReadWholeFile(home.File("gut12.M00")), before);
  EXPECT_EQ(dialogs.Informations.size(), 1u);  // only the first save said so
}

TEST_F(MarkFlow, QuitAsksAboutChangedMarks) {
  main.MenuClick(MenuId::Quit);
  EXPECT_TRUE(host.Closed);  // nothing changed: no question
  host.Closed = false;
  AddMarks();
  struct Case {
    Answer Reply;
    bool Closes, Saved;
  };
  // Yes comes last because it saves and clears the flag, after which there would be no question.
  // With Cancel and No the file stays at its bare 4096 bytes.
  for (const Case& c :
       {Case{Answer::Cancel, false, false}, Case{Answer::No, true, false}, Case{Answer::Yes, true, true}}) {
    host.Closed = false;
    dialogs.Warnings = {c.Reply};
    main.MenuClick(MenuId::Quit);
    EXPECT_EQ(dialogs.Informations.back(), kSaveQuestion);
    EXPECT_EQ(host.Closed, c.Closes);
    EXPECT_EQ(ReadWholeFile(home.File("gut12.M00")).size(), c.Saved ? 4096u + 3 * 16 : 4096u);
  }
}

TEST_F(MarkFlow, ClosingTheWindowAsksTooAndAFailedSaveKeepsItOpen) {
  AddMarks();
  dialogs.Warnings = {Answer::Yes};
  // In force until the test ends, so the save that the Yes asks for cannot succeed.
  const testing::FileSizeLimit limit(100);
  EXPECT_FALSE(main.FormCloseQuery());
  EXPECT_EQ(dialogs.Errors.size(), 1u);
  EXPECT_TRUE(ws->Marks.MarksChanged);
}

TEST_F(MarkFlow, OpeningAnotherRecordingOffersToSaveChangedMarksFirst) {
  AddMarks();
  dialogs.Warnings = {Answer::Cancel};
  OpenE00(recording);
  EXPECT_EQ(ws->Marks.NrMarks, 3);  // cancelled: nothing was opened, nothing lost
  dialogs.Warnings = {Answer::Yes};
  OpenE00(recording);
  EXPECT_EQ(ws->Marks.NrMarks, 3);  // saved, then read back from the mark file
  EXPECT_FALSE(ws->Marks.MarksChanged);
}

TEST_F(MarkFlow, MarkStatisticsCountTheMarksAndOkHidesThem) {
  AddMarks();
  // The live marks are now one reference and two of type 1 on electrode 17.
  AddMarkRecord(ws->Marks, 17, 500, 1);
  main.MenuClick(MenuId::ShowMarkStatistics);
  EXPECT_TRUE(ws->Texts.MarkStatisticsVisible);
  EXPECT_EQ(ws->MarkStatistics[1][1], "1");  // the reference
  EXPECT_EQ(ws->MarkStatistics[2][1], "2");
  EXPECT_EQ(ws->MarkStatistics[2][2], "2");
  main.MarkStatisticsOk();
  EXPECT_FALSE(ws->Texts.MarkStatisticsVisible);
  EXPECT_FALSE(ws->Display.ShowMarkStats);
}

TEST_F(MarkFlow, AMarkFileWithAMissingMatrixAsksForOne) {
  AddMarks();
  // Saved first so that the open below does not stop at the question about changed marks.
  main.MenuClick(MenuId::SaveMarks);
  ws->Store.LastMatrixName = matrix;
  ::unlink(matrix.c_str());
  dialogs.Informations.clear();
  main.MenuClick(MenuId::Recent1);
  // The open asks once for the recording's matrix and once for the mark file's; both cancelled.
  EXPECT_THAT(dialogs.Informations, ::testing::Contains(matrix + " is not found!"));
  EXPECT_EQ(ws->Marks.NrMarks, 3);
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

TEST_F(MarkFlow, ARefusedRecordingLeavesTheOpenOneWithItsMarks) {
  AddMarks();
  tools::E00Recording bad = testing::MakeRecording(32, 10);
  bad.HeaderLength = 0;
  // No gives up the changes, yet the refused file must not cost the user the marks: they stay in
  // memory and still count as changed.
  dialogs.Warnings = {Answer::No};
  OpenE00(testing::WriteE00File(home, "bad.E00", bad));
  ASSERT_EQ(dialogs.Errors.size(), 1u);
  EXPECT_EQ(ws->Marks.NrMarks, 3);
  EXPECT_TRUE(ws->Marks.MarksChanged);
  EXPECT_EQ(ws->Store.ElgFileName, recording);
  EXPECT_EQ(ws->Status.FileNameLabel, "gut12.E00");
}

TEST_F(MarkFlow, AfterARefusedOpenTheMarksAreStillSavedWithTheirOwnRecording) {
  AddMarks();
  main.MenuClick(MenuId::SaveMarks);
  // The text in the last row makes the matrix unreadable, so the open fails at the matrix and not
  // at the recording.
  ws->Store.LastMatrixName = testing::WriteTextFile(home, "broken.txt", "-2\n4 2 2 1.0\ntitle\n17 x\n");
  OpenE00(testing::WriteE00File(home, "other.E00", testing::MakeRecording(32, 100)));
  ASSERT_EQ(dialogs.Errors.size(), 1u);  // the broken matrix stopped the open
  AddMarkRecord(ws->Marks, 17, 50, 1);
  main.MenuClick(MenuId::SaveMarks);
  ASSERT_EQ(dialogs.Errors.size(), 1u);
  EXPECT_FALSE(ws->Marks.MarksChanged);
  // Four records give 4096 + 64 = 4160 bytes in the old recording's mark file. If the failed open
  // had already switched the file name, they would have landed in other.M00.
  EXPECT_EQ(ReadWholeFile(home.File("gut12.M00")).size(), 4096u + 4 * 16);
  EXPECT_FALSE(FileExists(home.File("other.M00")));
}

}  // namespace
}  // namespace velmora
