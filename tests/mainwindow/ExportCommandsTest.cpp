/*
 * Runs the export commands and the import of marks from text against an opened 3000 ms recording,
 * and checks both the files written and what the user was told. A test queues the user's answers
 * in the scripted dialogs first, then clicks the menu item, then reads the recorded errors,
 * messages and requests. A save dialog without a queued name counts as cancelled. The exact texts
 * compared here, line ends included, fix the file formats, and the export of marks and their
 * import are checked against each other.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "electrograms/MarkOps.h"
#include "recording/Files.h"
#include "support/FileSizeLimit.h"
#include "support/OpenedGridRecording.h"

namespace velmora {
namespace {

using ::testing::HasSubstr;

// The bytes go into the string as they are, so expected texts can spell out each \r\n and a
// missing last line end shows up.
std::string Text(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadWholeFile(path);
  return std::string(bytes.begin(), bytes.end());
}

struct Exports : testing::OpenedGridRecording {
  // Taken before and after a command, the two sets differ if it left any new file in the folder, a
  // temporary one included.
  std::set<std::string> Files() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(home.Path()))
      names.insert(entry.path().filename().string());
    return names;
  }
  // Electrode 17 gets its later time first and another electrode's mark in between, so a test can
  // tell table order from time order. The attribute is 1 because imported marks get 1; with
  // another value, marks written and read back would not compare equal.
  void AddSlowWaves() {
    ws->Marks.MarkAttribute = 1;
    AddMarkRecord(ws->Marks, 17, 1520, 1);
    AddMarkRecord(ws->Marks, 18, 900, 1);
    AddMarkRecord(ws->Marks, 17, 600, 1);
    AddMarkRecord(ws->Marks, 32, 2999, 1);
  }
  // Electrode, type, time and attribute of every mark, in any order.
  std::multiset<std::array<int, 4>> Marks() const {
    // A multiset, so that a mark entered twice does not compare equal to one entered once.
    std::multiset<std::array<int, 4>> marks;
    for (int k = 1; k <= ws->Marks.NrMarks; ++k) {
      const MarkRecord& m = ws->Marks[k];
      marks.insert({m.EleNr, m.Type, m.Time, m.Attribute});
    }
    return marks;
  }
  // Answer::Yes adds the marks and Answer::No replaces the table's, except when there is only room
  // to replace. The answer is queued before the command; if no question comes up it stays in
  // dialogs.Warnings, which is how tests see that nothing was asked.
  void Import(const std::string& path, Answer answer) {
    dialogs.Files.push_back(path);
    dialogs.Warnings.push_back(answer);
    main.MenuClick(MenuId::ImportMarksTxt);
  }
};

TEST_F(Exports, ACancelledDialogWritesNothing) {
  AddSlowWaves();
  const std::set<std::string> before = Files();
  for (const MenuId id : {MenuId::ExportMarksTxt, MenuId::ExportAnimation, MenuId::ExportSingleElgMarks,
                          MenuId::ExportMatrixText}) {
    main.MenuClick(id);
  }
  // This command only opens the panel; the save dialog comes with the panel's Ok.
  main.MenuClick(MenuId::ExportAllMarksOneElg);
  main.ElectrodePanelOk("17");
  main.StatisticsSaveAsText();
  // Four menu commands, the electrode panel and the statistics make six requests, so each command
  // did get as far as its dialog.
  EXPECT_EQ(dialogs.SaveRequests.size(), 6u);
  EXPECT_EQ(Files(), before);
  EXPECT_TRUE(dialogs.Errors.empty());
  for (const auto& request : dialogs.SaveRequests)
    EXPECT_EQ(request.Folder, home.Path()) << request.Title;
}

TEST_F(Exports, MarksToTextReadBackWithMarksFromTextGiveTheSameMarks) {
  AddSlowWaves();
  const auto written = Marks();
  const std::string file = home.File("marks.txt");
  dialogs.SaveFiles.push_back(file);
  main.MenuClick(MenuId::ExportMarksTxt);
  // Marks are grouped into one line per electrode, but within a line they keep table order: 1520
  // stands before 600. The last line has no line end.
  EXPECT_EQ(Text(file), recording + "\r\n3000\r\n\r\n17\t1520\t600\r\n18\t900\r\n32\t2999");
  // The table gets one unrelated mark, which must be gone afterwards; otherwise adding would pass
  // for replacing.
  ws->Marks.NrMarks = 0;
  AddMarkRecord(ws->Marks, 20, 50, 2);
  Import(file, Answer::No);  // replaces
  ASSERT_TRUE(dialogs.Errors.empty()) << dialogs.Errors[0];
  EXPECT_EQ(Marks(), written);
  EXPECT_TRUE(ws->Marks.MarksChanged);
}

TEST_F(Exports, ImportedMarksAreHandMarksOfTheActiveDisplaysTypeAddedOrInPlaceOfTheTable) {
  const std::string file = testing::WriteTextFile(home, "in.txt", "p\r\n3000\r\n\r\n17\t100\t200\r\n");
  ws->Marks.MarkAttribute = 2;
  AddMarkRecord(ws->Marks, 18, 50, 1);
  // The import takes the type from here: the marks read below have type 2, while the mark already
  // in the table keeps type 1.
  ws->Display.A().MarkType = MarkType::Spike;
  Import(file, Answer::Yes);  // adds
  using Marks_ = std::multiset<std::array<int, 4>>;
  EXPECT_EQ(Marks(), (Marks_{{18, 1, 50, 2}, {17, 2, 100, 1}, {17, 2, 200, 1}}));
  // The imported marks carry attribute 1, yet the attribute set for new marks must still be 2
  // after the import.
  EXPECT_EQ(ws->Marks.MarkAttribute, 2);
  Import(file, Answer::Cancel);  // reads nothing
  EXPECT_EQ(ws->Marks.NrMarks, 3);
  EXPECT_THAT(dialogs.Informations.back(), HasSubstr("2 marks were read from " + file));
}

TEST_F(Exports, AMalformedMarkFileOrOneTooLargeForTheTableLeavesTheTableUnchanged) {
  AddSlowWaves();
  ws->Marks.MarksChanged = false;
  const auto before = Marks();
  Import(testing::WriteTextFile(home, "bad.txt", "p\r\n3000\r\n\r\n17\t100\r\n257\t5\r\n"), Answer::No);
  ASSERT_EQ(dialogs.Errors.size(), 1u);
  EXPECT_THAT(dialogs.Errors[0], HasSubstr("bad.txt, line 5: the electrode \"257\" is outside 1..256"));
  EXPECT_EQ(dialogs.Warnings.size(), 1u);  // refused before the question
  // The unused answer is removed so that the count after the next import is again that import's
  // own.
  dialogs.Warnings.clear();
  std::string full = "p\r\n3000\r\n\r\n17";
  // The loop includes k = MaxMarks and so writes 32767 + 1 = 32768 times, one too many even for an
  // emptied table. The remainder keeps each time inside the 3000 ms recording.
  for (int k = 0; k <= MaxMarks; ++k)
    full += "\t" + std::to_string(k % 3000);
  Import(testing::WriteTextFile(home, "full.txt", full), Answer::No);
  ASSERT_EQ(dialogs.Errors.size(), 2u);
  EXPECT_THAT(dialogs.Errors[1],
              HasSubstr("holds 32768 marks, but the mark table holds 32767; no mark was read"));
  EXPECT_EQ(dialogs.Warnings.size(), 1u);  // refused before the question
  EXPECT_EQ(Marks(), before);
  EXPECT_FALSE(ws->Marks.MarksChanged);
}

// What a file of marks holds decides what is asked before anything changes: a file without marks
// changes nothing and asks nothing, marks after the end of the 3000 ms recording are named with
// their times before the question, and marks that fit only in place of the table's are offered
// only that way.
TEST_F(Exports, MarksFromTextSayWhatTheFileHoldsBeforeAskingWhatCanBeDone) {
  struct Case {
    const char* Name;
    const char* Text;
    int32_t MarksBefore;
    Answer Reply;
    bool Asked;
    const char* Told;  // in the question, or in the message when nothing was asked
    int32_t MarksAfter;
  };
  // In "beyond" the end that counts is the recording's 3000 ms, not the 9000 in the file. A mark
  // at exactly 3000 is not counted as beyond, so 3020, 9980 and 5000 make 3 of the 5, and 4 + 5
  // gives 9 marks. With MaxMarks - 1 marks there is room for one but the file has two, so here Yes
  // means replace and No leaves the table alone.
  const Case cases[] = {
      {"none", "p\r\n3000\r\n\r\n17\r\n18\r\n", 4, Answer::Yes, false,
       "holds no marks; the marks of the recording are unchanged", 4},
      {"no lines", "p\r\n3000\r\n", 0, Answer::No, false, "holds no marks", 0},
      {"beyond", "p\r\n9000\r\n\r\n17\t100\t3020\t9980\r\n18\t3000\t5000\r\n", 4, Answer::Yes, true,
       "/beyond.txt.\n3 of them lie after the end of the recording (3000 ms), from 3020 to 9980 ms; they are "
       "read "
       "all the same.\nAdd them",
       9},
      {"one beyond", "p\r\n3000\r\n\r\n17\t3001\r\n", 4, Answer::No, true,
       "/one beyond.txt.\n1 of them lies after the end of the recording (3000 ms), at 3001 ms; it is read "
       "all the same.\nAdd them",
       1},
      {"only room to replace", "p\r\n3000\r\n\r\n17\t100\t200\r\n", MaxMarks - 1, Answer::Yes, true,
       "The mark table has room for 1 more, so they can only replace the marks of the recording.", 2},
      {"only room to replace, refused", "p\r\n3000\r\n\r\n17\t100\t200\r\n", MaxMarks - 1, Answer::No, true,
       "Yes: replace them. No or Cancel: leave the marks as they are.", MaxMarks - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ws->Marks.NrMarks = 0;
    for (int k = 0; k < c.MarksBefore; ++k)
      AddMarkRecord(ws->Marks, 20, k % 3000, 1);
    ws->Marks.MarksChanged = false;
    dialogs.Informations.clear();
    dialogs.Warnings.clear();
    Import(testing::WriteTextFile(home, std::string(c.Name) + ".txt", c.Text), c.Reply);
    ASSERT_TRUE(dialogs.Errors.empty()) << dialogs.Errors[0];
    // A question uses up the queued answer, so an empty queue means that it was asked.
    EXPECT_EQ(dialogs.Warnings.empty(), c.Asked);
    // The text of a question is recorded here as well, so a single entry also shows that no
    // further message followed it.
    ASSERT_EQ(dialogs.Informations.size(), 1u);
    EXPECT_THAT(dialogs.Informations[0], HasSubstr(c.Told));
    EXPECT_EQ(ws->Marks.NrMarks, c.MarksAfter);
    // The count can stand for a change because no case replaces marks by equally many others.
    EXPECT_EQ(ws->Marks.MarksChanged, c.MarksAfter != c.MarksBefore);
  }
}

TEST_F(Exports, ReplacingTheMarksDropsTheirAmplitudes) {
  AddSlowWaves();
  main.MenuClick(MenuId::CalcAmplitudes);
  // Without amplitudes at this point the last check would pass even if the import dropped nothing.
  ASSERT_NE(ws->Marks.AmplSlope->at(1).EleNr, NoValue);
  Import(testing::WriteTextFile(home, "in.txt", "p\r\n3000\r\n\r\n17\t100\r\n"), Answer::No);
  EXPECT_EQ(ws->Marks.AmplSlope->at(1).EleNr, NoValue);
}

TEST_F(Exports, DataInMatrixTextNeverWritesOverARecording) {
  const std::string original = Text(recording);
  const std::string otherE00 = testing::WriteTextFile(home, "other.E00", "not to be replaced");
  // The link's name ends in .txt, so the extension does not give it away; the export has to notice
  // that it leads to the recording.
  std::filesystem::create_symlink(recording, home.File("link.txt"));
  for (const std::string& answer : {recording, otherE00, home.File("link.txt")}) {
    dialogs.SaveFiles.push_back(answer);
    main.MenuClick(MenuId::ExportMatrixText);
  }
  EXPECT_EQ(dialogs.SaveRequests[0].ProposedName, "gut12.E00");
  ASSERT_EQ(dialogs.Errors.size(), 3u);
  EXPECT_THAT(dialogs.Errors[0],
              HasSubstr("is the recording in use; an export is never written over a recording"));
  EXPECT_EQ(Text(recording), original);
  EXPECT_EQ(Text(otherE00), "not to be replaced");
}

TEST_F(Exports, TheFilesOfFixedNameGoBesideTheRecordingAndTheUserIsToldWhere) {
  const std::filesystem::path cwd = std::filesystem::current_path();
  // A file written relative to the working directory would now miss the recording's folder.
  std::filesystem::current_path("/");
  main.MenuClick(MenuId::ExportElgTxt);
  main.MenuClick(MenuId::ExportTavrel);
  // The directory belongs to the whole process, so it is put back before the first ASSERT, which
  // could leave the test early.
  std::filesystem::current_path(cwd);
  ASSERT_TRUE(dialogs.Errors.empty()) << dialogs.Errors[0];
  EXPECT_EQ(dialogs.Informations,
            (std::vector<std::string>{"The electrograms were written to " + home.File("Ele12Col.txt"),
                                      "The Tavrel file was written to " + home.File("Tavrel1.txt")}));
  // The window is the whole recording: 3000 rows.
  const std::string traces = Text(home.File("Ele12Col.txt"));
  EXPECT_EQ(std::count(traces.begin(), traces.end(), '\n'), 3000);
  const std::string tavrel = Text(home.File("Tavrel1.txt"));
  EXPECT_EQ(std::count(tavrel.begin(), tavrel.end(), '\n'), 40010);
}

TEST_F(Exports, AFailedExportLeavesTheOldFileAndNoTemporaryFile) {
  AddSlowWaves();
  const std::string marks = testing::WriteTextFile(home, "marks.txt", "old marks");
  const std::string tavrel = testing::WriteTextFile(home, "Tavrel1.txt", "old signals");
  const std::set<std::string> before = Files();
  {
    // The limit applies to this block only: the old files are written before it, and the checks
    // run after it is lifted. Only the marks need a queued name, since the Tavrel file has a fixed
    // one.
    const testing::FileSizeLimit limit(20);
    dialogs.SaveFiles.push_back(marks);
    main.MenuClick(MenuId::ExportMarksTxt);
    main.MenuClick(MenuId::ExportTavrel);
  }
  ASSERT_EQ(dialogs.Errors.size(), 2u);
  EXPECT_THAT(dialogs.Errors[0],
              HasSubstr(marks + ": cannot be written (File too large); the previous file is unchanged"));
  EXPECT_THAT(dialogs.Errors[1], HasSubstr(tavrel + ": cannot be written"));
  EXPECT_EQ(Text(marks), "old marks");
  EXPECT_EQ(Text(tavrel), "old signals");
  EXPECT_EQ(Files(), before);
  EXPECT_TRUE(dialogs.Informations.empty());
}

TEST_F(Exports, TheElectrodePanelExportsOnlyElectrodes17To255) {
  AddSlowWaves();
  main.MenuClick(MenuId::ExportAllMarksOneElg);
  EXPECT_TRUE(ws->Stats.ElectrodePanel.Visible);
  // 16 and 256 lie just outside the range. Such numbers leave the panel open without an error,
  // whereas a text that is no number, as below, is reported.
  for (const char* typed : {"16", "256", " 300 "}) {
    main.ElectrodePanelOk(typed);
    EXPECT_TRUE(ws->Stats.ElectrodePanel.Visible) << typed;
  }
  EXPECT_TRUE(dialogs.SaveRequests.empty());
  main.ElectrodePanelOk("seventeen");
  ASSERT_EQ(dialogs.Errors.size(), 1u);
  const std::string file = home.File("ele17.txt");
  dialogs.SaveFiles.push_back(file);
  main.ElectrodePanelOk("17");
  // The panel stays up for the next electrode after an export.
  EXPECT_TRUE(ws->Stats.ElectrodePanel.Visible);
  // The times are sorted here, unlike in the marks file. The second line adds the interval, 1520 -
  // 600 = 920 ms, and the rate per minute, 60000 / 920 = 65.22; a single interval gives a
  // deviation of 0.
  EXPECT_EQ(Text(file),
            recording + "\r\nEle: 17\r\n\r\n600\r\n1520\t920\t65.22\r\n\r\nAvg:\tStDev\r\n65.22\t0.00\r\n");
  const std::string next = home.File("ele18.txt");
  dialogs.SaveFiles.push_back(next);
  main.ElectrodePanelOk("18");
  EXPECT_TRUE(ws->Stats.ElectrodePanel.Visible);
  EXPECT_EQ(dialogs.SaveRequests.size(), 2u);
  EXPECT_NE(Text(next).find("Ele: 18\r\n"), std::string::npos);
  main.ElectrodePanelCancel();
  EXPECT_FALSE(ws->Stats.ElectrodePanel.Visible);
}

TEST_F(Exports, WithoutARecordingTheExportsOnlyBeep) {
  // The fixture's workspace already has a recording open, so this test builds a second program
  // around an empty one. The workspace, dialogs and host are declared before main2 and so outlive
  // it.
  auto fresh = std::make_unique<Workspace>();
  fresh->Folders = ws->Folders;
  testing::ScriptedDialogs dialogs2;
  testing::FakeHost host2;
  MainF main2(*fresh, dialogs2, host2);
  main2.FormCreate();
  // Errors from starting up are dropped, so that the last check concerns the four commands alone.
  dialogs2.Errors.clear();
  for (const MenuId id :
       {MenuId::ExportElgTxt, MenuId::ExportMarksTxt, MenuId::ExportTavrel, MenuId::ImportMarksTxt})
    main2.MenuClick(id);
  EXPECT_EQ(dialogs2.Beeps, 4);
  EXPECT_TRUE(dialogs2.SaveRequests.empty());
  EXPECT_TRUE(dialogs2.FileRequests.empty());
  EXPECT_TRUE(dialogs2.Errors.empty());
}

}  // namespace
}  // namespace velmora
