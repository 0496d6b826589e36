#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "EdfWriter.h"
#include "electrograms/MarkOps.h"
#include "recording/Files.h"
#include "recording/RecentFiles.h"
#include "support/FileSizeLimit.h"
#include "support/OpenedGridRecording.h"

namespace velmora {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// The grid chosen and the recording written, but not opened yet.
struct OpenRecording : testing::OpenedGridRecording {
  OpenRecording() : OpenedGridRecording({.Channels = 64}) {}
  void SetUp() override { StartWithGrid(); }
};

TEST_F(OpenRecording, OpenFileLoadsTheRecordingAndShowsItInTheStatusBar) {
  OpenE00(recording);
  // Errors[0] is evaluated only when the assertion fails, and then the list has at least one
  // entry.
  ASSERT_TRUE(dialogs.Errors.empty()) << dialogs.Errors[0];
  EXPECT_TRUE(ws->Store.FileLoaded);
  EXPECT_EQ(ws->Store.SigLength, 3000);
  EXPECT_EQ(ws->Store.MarkFileName, home.File("gut12.M00"));
  EXPECT_EQ(ws->Store.MatrixFileName, matrix);
  EXPECT_EQ(ws->Status.FileNameLabel, "gut12.E00");
  EXPECT_EQ(ws->Status.MatrixLabel, "grid.txt");
  EXPECT_EQ(ws->Status.RefTime1, " Reference: 0 ms");
  EXPECT_EQ(ws->Status.SigLengthLabel, " Signal: 3000 ms");
  EXPECT_EQ(ws->Status.AmplitudeLabel, " Amplf: 0.01");
  EXPECT_EQ(ws->Display.A().WinTime, 3000);
  EXPECT_EQ(ws->Display.WinTimeAll, 3000);
  EXPECT_TRUE(ws->Display.TrackMouseA);
  EXPECT_EQ(ws->Traces.NrTraces, 8);
  EXPECT_THAT(ws->Texts.Memo1, ElementsAre("NrOfFramesinFile=3000", "writing..grid.txt"));
  EXPECT_EQ(ReadWholeFile(home.File("gut12.M00")).size(), 4096u);  // a new mark file, header only
  EXPECT_EQ(dialogs.Beeps, 1);                                     // every E00 open ends with a beep
  // The loading panel stepped once per channel and is gone.
  EXPECT_FALSE(ws->Message.Visible);
  EXPECT_EQ(ws->Message.ProgressPosition, 256);
  EXPECT_EQ(ws->Message.Caption, "Smoothing electrogram nr = 256");
  // A lower bound, so further event runs during the opening do not fail the test.
  EXPECT_GE(host.EventRuns, 256);
  EXPECT_EQ(ws->Message.InputFileName1, "gut12.E00");
  EXPECT_EQ(ws->Message.InputMatrixName1, "grid.txt");
}

TEST_F(OpenRecording, EveryOpenPutsTheRecordingFirstInTheRecentList) {
  OpenE00(recording);
  OpenE00(recording);
  EXPECT_EQ(ws->Recent.RecentName[1], recording);
  // Opening the same file again adds a second entry instead of moving the first.
  EXPECT_EQ(ws->Recent.RecentName[2], recording);
  EXPECT_EQ(ws->Menu.Item(MenuId::Recent2).Caption, recording);
  const std::vector<uint8_t> bytes = ReadWholeFile(RecentListPath());
  const std::string text(bytes.begin(), bytes.end());
  // Each entry takes the name plus 5 bytes: the kind "1", its line end of two, and the two after
  // the name. Only the start of the file is compared, so what follows the two entries is left
  // open.
  EXPECT_EQ(text.substr(0, 2 * (recording.size() + 5)),
            "1\r\n" + recording + "\r\n1\r\n" + recording + "\r\n");
}

TEST_F(OpenRecording, ChangingTheNewMatrixKeepsTheRecentList) {
  OpenE00(recording);
  dialogs.Files = {matrix};
  main.MenuClick(MenuId::ChangeNewMatrix);
  // Read into a fresh object from disk, so the check covers the saved list and not the one in
  // memory.
  RecentFiles reread;
  ReadFileList(RecentListPath(), reread);
  EXPECT_EQ(reread.RecentName[1], recording);
}

// The tests run as root, for whom a folder's permissions stop nothing, so what keeps the mark file
// from being made is what stands in its way: a link to a place inside a regular file, a folder of
// its name, or the limit on the size of the files written.
TEST_F(OpenRecording, AMarkFileThatCannotBeMadeLeavesTheRecordingOpenAndItsMarksToBeSavedLater) {
  namespace fs = std::filesystem;
  struct Case {
    const char* Folder;  // the recording's folder in home; its mark file is gut12.M00 beside it
    const char* Reason;  // what the message says after the mark file's name
    rlim_t SizeLimit;    // while the open and the first save run; 0: none
    std::function<void(const fs::path&)> Block, Unblock;  // given the mark file's path
  };
  // The link names "plain/gut12.M00" in the recording's folder, and "plain" is a regular file.
  const auto linkIntoAFile = [](const fs::path& mark) {
    std::ofstream(mark.parent_path() / "plain") << "a file";
    fs::create_symlink("plain/gut12.M00", mark);
  };
  const auto folderForTheLink = [](const fs::path& mark) {
    fs::remove(mark.parent_path() / "plain");
    fs::create_directory(mark.parent_path() / "plain");
  };
  const auto noBlock = [](const fs::path&) {};
  const Case cases[] = {
      {"linked", ": cannot be saved (Not a directory)", 0, linkIntoAFile, folderForTheLink},
      {"full", ": cannot be written (File too large); no file was made", 1000, noBlock, noBlock},
      {"taken", ": is a folder, not a file; it is not replaced", 0,
       [](const fs::path& mark) { fs::create_directory(mark); },
       [](const fs::path& mark) { fs::remove(mark); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Folder);
    ASSERT_TRUE(fs::create_directory(home.File(c.Folder)));
    const std::string path = home.File(std::string(c.Folder) + "/gut12.E00");
    fs::copy_file(recording, path);
    const std::string mark = home.File(std::string(c.Folder) + "/gut12.M00");
    c.Block(mark);
    ClearMessages();
    {
      std::optional<testing::FileSizeLimit> limit;
      if (c.SizeLimit > 0) limit.emplace(c.SizeLimit);
      OpenE00(path);
      ASSERT_EQ(dialogs.Errors.size(), 1u);
      // There was no mark file before, so nothing speaks of one being kept.
      EXPECT_THAT(dialogs.Errors[0], StartsWith(mark + c.Reason + "\n"));
      EXPECT_THAT(dialogs.Errors[0], Not(HasSubstr("previous")));
      EXPECT_THAT(dialogs.Errors[0],
                  HasSubstr("\nThe recording is open, but its marks have no file: the marks set now must be "
                            "saved later, with \"Save Marks+Connections\" once " +
                            mark +
                            " can be written, or to another place with File > Export > \"Marks to EDF+ "
                            "annotations\"."));
      EXPECT_TRUE(ws->Store.FileLoaded);
      EXPECT_EQ(ws->Store.ElgFileName, path);
      EXPECT_EQ(ws->Store.SigLength, 3000);
      EXPECT_EQ(ws->Store.MarkFileName, mark);
      EXPECT_EQ(ws->Recent.RecentName[1], path);
      EXPECT_EQ(ws->Marks.NrMarks, 0);

      // While the way is still blocked a save says so and keeps the marks changed.
      AddMarkRecord(ws->Marks, 17, 150, 1);
      main.MenuClick(MenuId::SaveMarks);
      ASSERT_EQ(dialogs.Errors.size(), 2u);
      EXPECT_THAT(dialogs.Errors[1], StartsWith(mark + ":"));
      EXPECT_TRUE(ws->Marks.MarksChanged);
    }
    // Once the file can be made, the same command saves the marks to it.
    c.Unblock(mark);
    main.MenuClick(MenuId::SaveMarks);
    EXPECT_EQ(dialogs.Errors.size(), 2u);
    EXPECT_FALSE(ws->Marks.MarksChanged);
    EXPECT_EQ(ReadWholeFile(mark).size(), 4096u + 16);
  }
}

// The recent-files list is written at every open; when it cannot be, the recording still opens, the
// File menu lists it for this run and the next open writes the list again.
TEST_F(OpenRecording, ARecentListThatCannotBeWrittenLeavesTheRecordingOpenAndListedForThisRun) {
  OpenE00(recording);  // the list and the mark file exist from here on
  const std::vector<uint8_t> written = ReadWholeFile(RecentListPath());
  const std::string folder = ws->Folders.NewMatrixFolder;
  struct Case {
    const char* Name;
    std::string ListFolder;
    rlim_t SizeLimit;  // 0: none
    std::string Reason;
  };
  const std::string notAFolder = testing::WriteTextFile(home, "plain", "a file");
  const Case cases[] = {
      {"its folder is a file", notAFolder, 0,
       notAFolder + "/FileList.Txt: its folder " + notAFolder + " cannot be made ("},
      // Here the list was written before, and the old one is kept whole.
      {"it is too large", folder, 40,
       RecentListPath() + ": cannot be written (File too large); the previous file is unchanged\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ws->Folders.NewMatrixFolder = c.ListFolder;
    ClearMessages();
    {
      std::optional<testing::FileSizeLimit> limit;
      if (c.SizeLimit > 0) limit.emplace(c.SizeLimit);
      OpenE00(recording);
    }
    ASSERT_EQ(dialogs.Errors.size(), 1u);
    EXPECT_THAT(dialogs.Errors[0], StartsWith(c.Reason));
    EXPECT_THAT(dialogs.Errors[0],
                HasSubstr("\nThe recording is open, but the recent-files list could not be written: the File "
                          "menu lists the recording until the program ends, and the list is written again "
                          "when the next recording is opened."));
    EXPECT_TRUE(ws->Store.FileLoaded);
    EXPECT_EQ(ws->Store.ElgFileName, recording);
    EXPECT_EQ(ws->Menu.Item(MenuId::Recent1).Caption, recording);
    EXPECT_EQ(ReadWholeFile(RecentListPath()), written);
  }
  ws->Folders.NewMatrixFolder = folder;
  ClearMessages();
  OpenE00(recording);
  ASSERT_TRUE(dialogs.Errors.empty()) << dialogs.Errors[0];
  RecentFiles reread;
  ReadFileList(RecentListPath(), reread);
  for (int i = 1; i <= 4; ++i)
    EXPECT_EQ(reread.RecentName[i], recording) << i;
}

TEST_F(OpenRecording, RecentEntryReopensTheRecordingAsElectrograms) {
  OpenE00(recording);
  ws->Display.A().Kind = DisplayKind::Map;
  main.MenuClick(MenuId::Recent1);
  ASSERT_TRUE(dialogs.Errors.empty()) << dialogs.Errors[0];
  EXPECT_EQ(ws->Display.A().Kind, DisplayKind::Electrograms);
  EXPECT_EQ(ws->Traces.CurElectrode, 65);
  EXPECT_EQ(ws->Traces.EleArrangement, EleArrangement::Horizontal);
  EXPECT_EQ(ws->Texts.Memo1[2], recording);
  EXPECT_EQ(ws->Texts.Memo1[4], "reading.1." + matrix);
  EXPECT_EQ(ws->Recent.RecentName[2], recording);
}

TEST_F(OpenRecording, ARecentEntryWithoutKindOpensNothing) {
  ws->Recent.RecentKind[3] = "";
  ws->Recent.RecentName[3] = recording;
  main.MenuClick(MenuId::Recent3);
  // The kind is kept as text and read as a number, so one that cannot be read ends in a single
  // error before a file is loaded.
  ASSERT_EQ(dialogs.Errors.size(), 1u);
  EXPECT_THAT(dialogs.Errors[0], HasSubstr("not a valid integer"));
  EXPECT_FALSE(ws->Store.FileLoaded);
}

TEST_F(OpenRecording, AMissingMatrixIsAskedForAndTheOpenGoesOn) {
  ws->Store.LastMatrixName = home.File("gone.txt");
  // The order matters: the first path answers the open dialog, the second the request for a
  // matrix.
  dialogs.Files = {recording, matrix};
  dialogs.FileTypes = {0};
  main.MenuClick(MenuId::OpenFile);
  ASSERT_EQ(dialogs.Informations.size(), 1u);
  EXPECT_EQ(dialogs.Informations[0], home.File("gone.txt") + " is not found! (newE00)");
  EXPECT_EQ(dialogs.FileRequests.back().Title, "Open New Matrix File");
  EXPECT_EQ(dialogs.FileRequests.back().Folder, ws->Folders.NewMatrixFolder);
  EXPECT_EQ(ws->Store.MatrixFileName, matrix);
  EXPECT_TRUE(ws->Store.FileLoaded);
}

TEST_F(OpenRecording, WithNoMatrixChosenTheMessageSaysWhereOneIsChosen) {
  ws->Store.LastMatrixName.clear();
  dialogs.Files = {recording};
  dialogs.FileTypes = {0};
  main.MenuClick(MenuId::OpenFile);
  ASSERT_EQ(dialogs.Informations.size(), 1u);
  // The matrix name goes before the text and none is set here, so the message begins with a blank;
  // it then adds where to choose one.
  EXPECT_EQ(dialogs.Informations[0],
            " is not found! (newE00)\nA matrix file is chosen with General > \"Change New matrix file\".");
  EXPECT_TRUE(ws->Store.FileLoaded);
}

// The Open dialog's type only filters the listing: a file whose extension names its kind is read
// by that kind's reader whichever type was shown; any other file by the type's reader.
TEST_F(OpenRecording, TheExtensionPicksTheReaderWhereItNamesOne) {
  enum class Reader { E00, NI, ImportWindow, Beep };
  struct Case {
    const char* File;
    int Type;  // 0-based: E00, M00, NI-txt, Nashville, Auckland, Manchester, EDF / BDF
    Reader Expected;
    InputKind Import;  // the import window's kind for Reader::ImportWindow
  };
  const Case cases[] = {
      {"a.E00", 0, Reader::E00, InputKind::None},
      {"b.E00", 2, Reader::E00, InputKind::None},
      {"c.E00", 5, Reader::E00, InputKind::None},
      {"d.e01", 3, Reader::E00, InputKind::None},
      {"e.E00", 6, Reader::E00, InputKind::None},
      {"f.txt", 3, Reader::ImportWindow, InputKind::Nashville},
      {"g.E00.txt", 5, Reader::ImportWindow, InputKind::Manchester},
      {"h.txt", 2, Reader::NI, InputKind::None},
      {"i.edf", 3, Reader::ImportWindow, InputKind::Edf},
      {"j.EDF", 0, Reader::ImportWindow, InputKind::Edf},
      {"k.bdf", 4, Reader::ImportWindow, InputKind::Edf},
      {"l.edf", 6, Reader::ImportWindow, InputKind::Edf},
      {"m.M00", 3, Reader::Beep, InputKind::None},
      {"n.dat", 5, Reader::ImportWindow, InputKind::Manchester},
      {"o", 3, Reader::ImportWindow, InputKind::Nashville},
  };
  tools::EdfFileContent edf;
  edf.Signals.push_back({.Label = "E1", .Value = [](int64_t) { return 0.0; }});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.File) + " as type " + std::to_string(c.Type));
    const std::string name = c.File;
    std::string path = home.File(name);
    if (name.ends_with(".edf") || name.ends_with(".EDF")) {
      tools::WriteEdfFile(path, edf);
    } else if (name.ends_with(".bdf")) {
      edf.Bdf = true;
      tools::WriteEdfFile(path, edf);
    } else if (name.ends_with(".M00")) {
      path = testing::WriteTextFile(home, name, std::string(4096, '\0'));
    } else {
      path = testing::WriteE00File(home, name, testing::MakeRecording(64, 100));
    }
    const std::string before = ws->Store.ElgFileName;
    const int beeps = dialogs.Beeps;
    const std::size_t prompts = dialogs.PromptTitles.size();
    ws->Import.Visible = false;
    ws->Import.ImportType = 0;
    dialogs.Files = {path};
    dialogs.FileTypes = {c.Type};
    main.MenuClick(MenuId::OpenFile);
    ASSERT_TRUE(dialogs.Errors.empty()) << dialogs.Errors[0];
    EXPECT_EQ(ws->Store.ElgFileName, c.Expected == Reader::E00 ? path : before);
    EXPECT_EQ(ws->Import.Visible, c.Expected == Reader::ImportWindow);
    if (c.Expected == Reader::ImportWindow) {
      EXPECT_EQ(ws->Import.ImportType, static_cast<int32_t>(c.Import));
    }
    // Every E00 open ends with a beep, and a mark file is answered with one.
    const bool beeped = c.Expected == Reader::E00 || c.Expected == Reader::Beep;
    EXPECT_EQ(dialogs.Beeps, beeps + (beeped ? 1 : 0));
    // The NI reader starts with its prompt for the number of samples (cancelled here).
    EXPECT_EQ(dialogs.PromptTitles.size(), prompts + (c.Expected == Reader::NI ? 1 : 0));
  }
}

TEST_F(OpenRecording, AMalformedRecordingIsRefusedWithItsReason) {
  tools::E00Recording bad = testing::MakeRecording(64, 10);
  bad.NrChannels = 300;
  const std::string path = testing::WriteE00File(home, "bad.E00", bad);
  OpenE00(path);
  ASSERT_EQ(dialogs.Errors.size(), 1u);
  EXPECT_THAT(dialogs.Errors[0], HasSubstr("bad.E00"));
  EXPECT_THAT(dialogs.Errors[0], HasSubstr("300"));
  EXPECT_FALSE(ws->Store.FileLoaded);
}

TEST_F(OpenRecording, CancelledOpenChangesNothing) {
  main.MenuClick(MenuId::OpenFile);
  EXPECT_EQ(dialogs.FileRequests.back().Title, "Open electrogram file");
  EXPECT_EQ(dialogs.FileRequests.back().FilterIndex, 3);  // "Nashville text files" at first
  EXPECT_FALSE(ws->Store.FileLoaded);
  EXPECT_EQ(dialogs.Beeps, 0);
  OpenE00(recording);
  main.MenuClick(MenuId::OpenFile);
  EXPECT_EQ(dialogs.FileRequests.back().FilterIndex, 0);  // the type chosen last
}

TEST_F(OpenRecording, SamplingFrequencyRescalesTheLengthFromItsCurrentValue) {
  OpenE00(recording);
  dialogs.Prompts = {"0", "2000"};
  main.MenuClick(MenuId::SamplingFrequency);
  EXPECT_EQ(dialogs.Beeps, 2);  // the open's beep and the refused 0 Hz
  EXPECT_EQ(dialogs.PromptTexts, (std::vector<std::string>{"1000", "0"}));
  EXPECT_EQ(ws->Store.SigLength, 1500);
  EXPECT_TRUE(ws->Store.SamplingFNot1000);
  EXPECT_EQ(ws->Display.A().WinTime, 1500);
  EXPECT_EQ(ws->Menu.Item(MenuId::SamplingFrequency).Caption, "Sampling Frequency (2000 Hz)");
  dialogs.Prompts = {"1000"};
  main.MenuClick(MenuId::SamplingFrequency);
  // Both results fit the current length times 1000 / new frequency: 3000 * 1000 / 2000 gave 1500,
  // and 1500 * 1000 / 1000 leaves it at 1500. Going back to 1000 Hz therefore does not restore
  // 3000.
  EXPECT_EQ(ws->Store.SigLength, 1500);
  EXPECT_FALSE(ws->Store.SamplingFNot1000);
  dialogs.Prompts = {"fast"};
  main.MenuClick(MenuId::SamplingFrequency);
  ASSERT_EQ(dialogs.Errors.size(), 1u);
  EXPECT_THAT(dialogs.Errors[0], HasSubstr("\"fast\" is not a valid integer"));
  // Text that is no number ends in an error, not in another prompt, and keeps the frequency.
  EXPECT_EQ(ws->Store.SamplingF, 1000);
}

TEST_F(OpenRecording, OldFormatMatrixIsReadAndRecordedInTheHistory) {
  const std::string old = testing::WriteTextFile(home, "old.txt", "2 2 1 3.5\n0 0\n1 0\n");
  dialogs.Files = {old};
  main.MenuClick(MenuId::ChangeMatrix);
  EXPECT_EQ(dialogs.FileRequests.back().Title, "Open Matrix File");
  EXPECT_EQ(dialogs.FileRequests.back().Folder, ws->Folders.MatrixFolder);
  // The second position line, "1 0", becomes column 2 of electrode 2: the file counts columns from
  // 0, MatrixCol from 1.
  EXPECT_EQ(ws->Matrix.MatrixCol[2], 2);
  EXPECT_EQ(ws->Store.LastMatrixName, old);
  const std::vector<uint8_t> bytes = ReadWholeFile(home.File("MyMatrix/FileList.Txt"));
  std::string history;
  // Ten empty lines stand before the new entry, so the newest path is the last line of the history
  // file.
  for (int i = 0; i < 10; ++i)
    history += "\r\n";
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), history + old + "\r\n");

  dialogs.Files = {home.File("missing.txt")};
  main.MenuClick(MenuId::ChangeMatrix);
  EXPECT_EQ(dialogs.Informations.back(), home.File("missing.txt") + " is not found!");
  // A path that cannot be found still becomes the current matrix name, but LastMatrixName keeps
  // the last one that was read.
  EXPECT_EQ(ws->Store.MatrixFileName, home.File("missing.txt"));
  EXPECT_EQ(ws->Store.LastMatrixName, old);
}

TEST_F(OpenRecording, MenuTogglesChangeTheirCaption) {
  // The caption starts with a capital S; once the toggles have rewritten it, it reads "show" in
  // lower case.
  EXPECT_EQ(ws->Menu.Item(MenuId::ShowMemoWindow).Caption, "Show Memo Window");
  main.MenuClick(MenuId::ShowMemoWindow);
  EXPECT_TRUE(ws->Display.ShowMemo);
  EXPECT_EQ(ws->Menu.Item(MenuId::ShowMemoWindow).Caption, "hide Memo Window");
  main.MenuClick(MenuId::ShowMemoWindow);
  EXPECT_EQ(ws->Menu.Item(MenuId::ShowMemoWindow).Caption, "show Memo Window");
}

}  // namespace
}  // namespace velmora
