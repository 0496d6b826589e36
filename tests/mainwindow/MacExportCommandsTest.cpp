/*
 * Runs the commands that write the recording's map, traces and marks as text for other programs,
 * and checks the figures in the files. The tests put a path in dialogs.SaveFiles, confirm the
 * window with an item number and read the file back. Most start from a grid with known marks and
 * an open window, so expected counts can be worked out by hand; the last fixture starts with no
 * recording at all. Each OK needs its answer laid ready first, because an empty list stands for a
 * cancelled dialog.
 */
#include <gtest/gtest.h>

#include "electrograms/MarkOps.h"
#include "recording/Files.h"
#include "support/FileSizeLimit.h"
#include "support/OpenedGridRecording.h"

namespace velmora {
namespace {

std::string ReadText(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadWholeFile(path);
  return {bytes.begin(), bytes.end()};
}

// Without a line end, find returns npos and the whole text comes back, so an empty file gives an
// empty line.
std::string FirstLine(const std::string& text) {
  return text.substr(0, text.find("\r\n"));
}

// The 8 x 2 grid of electrodes 17..32 over 3000 ms, marked on 18 and 19.
struct MacExport : testing::OpenedGridRecording {
  std::string out;
  void SetUp() override {
    OpenedGridRecording::SetUp();
    AddMarkRecord(ws->Marks, 18, 1000, 1);
    AddMarkRecord(ws->Marks, 19, 1100, 1);
    // Lies outside the grid 17..32, so the map and trace counts below leave it out; RealBasic does
    // write it.
    AddMarkRecord(ws->Marks, 66, 700, 1);
    out = home.File("out.TXT");
    // Each test therefore starts with the window open and no save dialog on record.
    main.MenuClick(MenuId::ExportMac);
    dialogs.SaveRequests.clear();
  }
};

TEST_F(MacExport, TheWindowShowsAndOkProposesTheRecordingsTextName) {
  EXPECT_TRUE(ws->CopyToMac.Visible);
  dialogs.SaveFiles = {out};
  main.CopyToMacOk(1);
  EXPECT_FALSE(ws->CopyToMac.Visible);
  ASSERT_EQ(dialogs.SaveRequests.size(), 1u);
  EXPECT_EQ(dialogs.SaveRequests[0].ProposedName, home.File("gut12.TXT"));
  EXPECT_EQ(ws->CopyToMac.MacFileName, out);
  // Eight traces, two of them with a mark.
  EXPECT_EQ(FirstLine(ReadText(out)), "10");
}

TEST_F(MacExport, CopyMapTakesDisplayAsMapWhateverDisplayBShows) {
  main.MenuClick(MenuId::TileOnOff);
  main.MenuClick(MenuId::BCountMap);
  // Display B is made to show a count map; the times 1000 and 1100 expected below can then only
  // come from the time map of display A.
  main.TitleBarClick(DisplayId::B, TitleControl::Map);
  dialogs.SaveFiles = {out};
  main.CopyToMacOk(0);
  const std::string text = ReadText(out);
  EXPECT_EQ(FirstLine(text), "2");
  // The digit object of the time map: the two marked cells with their times.
  const std::string digits = text.substr(text.find("\r\n1 "));
  // The seven characters are a line end, "1 2" and another line end, where 2 is the number of
  // marked cells.
  EXPECT_EQ(digits.substr(0, 7), "\r\n1 2\r\n");
  EXPECT_NE(digits.find(" 1000\r\n"), std::string::npos);
  EXPECT_NE(digits.find(" 1100\r\n"), std::string::npos);
}

TEST_F(MacExport, CopyEleMapWritesAWaveformPerElectrodeAndItsWindowToTheMemo) {
  ws->Texts.Memo1.clear();
  dialogs.SaveFiles = {out};
  main.CopyToMacOk(2);
  EXPECT_EQ(FirstLine(ReadText(out)), "16");
  EXPECT_EQ(ws->Texts.Memo1, (std::vector<std::string>{" beginsig = 0", " windowsig = 3000"}));
}

TEST_F(MacExport, NothingIsWrittenWithoutAnItemOrAfterACancelledDialog) {
  dialogs.SaveFiles = {out};
  main.CopyToMacOk(-1);
  EXPECT_FALSE(ws->CopyToMac.Visible);
  main.MenuClick(MenuId::ExportMac);
  // No new answer is laid ready for this OK.
  main.CopyToMacOk(0);  // the dialog is cancelled
  EXPECT_FALSE(ws->CopyToMac.Visible);
  EXPECT_FALSE(FileExists(out));
  EXPECT_TRUE(dialogs.Errors.empty());
}

TEST_F(MacExport, CancelHidesTheWindow) {
  main.CopyToMacCancel();
  EXPECT_FALSE(ws->CopyToMac.Visible);
  EXPECT_TRUE(dialogs.SaveRequests.empty());
}

TEST_F(MacExport, AFailedSaveSaysSoKeepsTheOldFileAndTheWindow) {
  WriteFileAtomic(out, std::string("old"));
  dialogs.SaveFiles = {out};
  {
    // The limit covers the save alone: "old" fits within 100 bytes, the new traces do not.
    const testing::FileSizeLimit limit(100);
    main.CopyToMacOk(1);
  }
  EXPECT_EQ(dialogs.Errors.size(), 1u);
  EXPECT_TRUE(ws->CopyToMac.Visible);
  EXPECT_EQ(ReadText(out), "old");
}

TEST_F(MacExport, AFigureTheFileCannotHoldIsNamedAndNothingIsWritten) {
  WriteFileAtomic(out, std::string("old"));
  ws->Store.Elg(1, 17) = 2147483647;
  ws->Store.Amplification = 1e9;
  for (const int item : {1, 2}) {
    dialogs.Errors.clear();
    main.MenuClick(MenuId::ExportMac);
    dialogs.SaveFiles = {out};
    main.CopyToMacOk(item);
    ASSERT_EQ(dialogs.Errors.size(), 1u) << item;
    // rfind with position 0 tries only the start of the text, so this checks a prefix and leaves
    // the remaining digits open.
    EXPECT_EQ(dialogs.Errors[0].rfind("Copy to Mac: electrode 17 gives the figure -4.29", 0), 0u)
        << dialogs.Errors[0];
    EXPECT_EQ(ReadText(out), "old");
  }
}

TEST_F(MacExport, RealBasicWritesTheMarksOfTheActiveDisplaysType) {
  dialogs.SaveFiles = {out};
  main.MenuClick(MenuId::ExportRealBasic);
  EXPECT_EQ(dialogs.SaveRequests.back().ProposedName, home.File("gut12.TXT"));
  const std::string text = ReadText(out);
  // The only mark at 700 is the one on electrode 66, and it appears in row 2; rows without a mark
  // keep their number.
  EXPECT_EQ(text.substr(0, 15), "1  \r\n2 700  \r\n3");
  dialogs.SaveFiles = {out};
  main.MenuClick(MenuId::ASpike);
  main.MenuClick(MenuId::ExportRealBasic);
  // There are no spikes, so row 2 loses its time once display A shows that type.
  EXPECT_EQ(ReadText(out).substr(0, 10), "1  \r\n2  \r\n");
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

struct MacExportBeforeAnything : testing::MainFixture {};

// Before a recording and a matrix there is no map, no trace and no mark: the files are written
// all the same, with nothing but their frame and counts.
TEST_F(MacExportBeforeAnything, EveryItemWritesItsEmptyFile) {
  Start();
  dialogs.Errors.clear();
  const std::string out = home.File("empty.TXT");
  // Indexed by item. The map file starts with 2 even when empty, as it does with a map; the other
  // two count traces and waveforms and so start with 0.
  const char* const expected[] = {"2", "0", "0"};
  for (int item = 0; item <= 2; ++item) {
    main.MenuClick(MenuId::ExportMac);
    dialogs.SaveFiles = {out};
    main.CopyToMacOk(item);
    EXPECT_EQ(FirstLine(ReadText(out)), expected[item]) << item;
  }
  dialogs.SaveFiles = {out};
  main.MenuClick(MenuId::ExportRealBasic);
  EXPECT_EQ(ReadText(out).substr(0, 5), "1  \r\n");
  EXPECT_TRUE(dialogs.Errors.empty());
}

}  // namespace
}  // namespace velmora
