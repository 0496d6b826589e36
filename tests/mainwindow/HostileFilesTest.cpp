/*
 * Opens recordings, mark files and lists of unusual kinds or contents: pipes, marks on impossible
 * electrodes, links and relative names. The fixture only chooses the grid and writes the
 * recording, so that a test can place a file beside it before opening. Refusals must arrive as
 * messages and leave the open data alone, and saved files are compared byte by byte or by size and
 * permissions.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "electrograms/MarkOps.h"
#include "recording/Files.h"
#include "support/NonRegularFiles.h"
#include "support/OpenedGridRecording.h"

namespace velmora {
namespace {

// The command line naming only a recording.
CommandLine RecordingArgument(const std::string& path) {
  CommandLine args;
  args.Recording = path;
  return args;
}

using ::testing::HasSubstr;

struct Record {
  int EleNr, Type, Time, Attribute;
};

// A mark file as a save writes it: the 4096-byte header, then one 16-byte record per mark.
std::string MarkFileText(const std::vector<Record>& records) {
  std::string bytes(4096, '\0');
  bytes[0] = bytes[1] = '\xFF';
  bytes[3] = 0x10;  // header length 4096
  // Appends the low byte first. The cast to unsigned gives negative values their two's complement
  // bytes, so -300 in two bytes becomes D4 FE.
  auto put = [&bytes](int value, int width) {
    for (int i = 0; i < width; ++i)
      bytes.push_back(static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF));
  };
  for (const Record& r : records) {
    // The widths 2, 2, 4, 4, 2 and 2 add up to the 16 bytes of a record.
    put(r.EleNr, 2);
    put(r.Type, 2);
    put(r.Time, 4);
    put(0, 4);
    put(r.Attribute, 2);
    put(0, 2);
  }
  return bytes;
}

std::string Content(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadWholeFile(path);
  return std::string(bytes.begin(), bytes.end());
}

// The grid chosen and the recording written, but not opened yet.
struct HostileFiles : testing::OpenedGridRecording {
  void SetUp() override { StartWithGrid(); }
};

TEST_F(HostileFiles, APipeGivenAsTheRecordingIsRefusedAndTheOpenRecordingStays) {
  OpenE00(recording);
  AddMarkRecord(ws->Marks, 17, 100, 1);
  const std::vector<testing::NonRegularFile> nonRegular = testing::MakeNonRegularFiles(home, ".E00");
  const std::string& fifo = nonRegular[0].Path;
  testing::RefusalOf(fifo, [&] {
    // One answer for each of the two openings below, as both find the mark added above unsaved.
    dialogs.Warnings = {Answer::No, Answer::No};  // the changed mark is not saved first
    OpenE00(fifo);
    main.OpenFromCommandLine(RecordingArgument(fifo));
    // The program reports refusals in a dialog and does not throw, so this line is reached only
    // once both openings have returned.
    throw std::runtime_error("done");
  });
  ASSERT_EQ(dialogs.Errors.size(), 2u);
  for (const std::string& error : dialogs.Errors)
    EXPECT_EQ(error, fifo + ": is a named pipe, not a file");
  EXPECT_EQ(ws->Store.ElgFileName, recording);
  EXPECT_EQ(ws->Marks.NrMarks, 1);
}

TEST_F(HostileFiles, APipeAsTheRecentFilesListIsToldAtStartAndTheProgramRuns) {
  const std::string list = RecentListPath();
  // The pipe must be in place before the second program starts, since the list is read in
  // FormCreate.
  ASSERT_EQ(::mkfifo((list).c_str(), 0644), 0);
  testing::ScriptedDialogs dialogs2;
  testing::FakeHost host2;
  auto again = std::make_unique<Workspace>();
  again->Folders = ws->Folders;
  MainF main2(*again, dialogs2, host2);
  testing::RefusalOf(list, [&] {
    main2.FormCreate();
    throw std::runtime_error("done");
  });
  EXPECT_EQ(dialogs2.Errors, std::vector<std::string>{list + ": is a named pipe, not a file"});
  EXPECT_EQ(again->Recent.RecentName[1], "");
}

TEST_F(HostileFiles, MarksOnElectrodesOutside1To256AreKeptThroughDrawingMappingAndSaving) {
  const std::vector<Record> records = {{17, 1, 100, 1}, {0, 1, 110, 1},  {257, 1, 120, 2},
                                       {-1, 1, 130, 1}, {18, 1, 140, 2}, {-300, 2, 150, 1}};
  const std::string markFile = testing::WriteTextFile(home, "gut12.M00", MarkFileText(records));
  OpenE00(recording);
  ASSERT_TRUE(dialogs.Errors.empty()) << dialogs.Errors[0];
  EXPECT_TRUE(dialogs.Informations.empty()) << dialogs.Informations[0];
  ASSERT_EQ(ws->Marks.NrMarks, 6);
  // Every map kind and the electrograms read the table by electrode.
  for (const MenuId kind :
       {MenuId::ATimeMap, MenuId::AIntervalMap, MenuId::AElectrodeMap, MenuId::ACountMap}) {
    main.MenuClick(kind);
    ASSERT_TRUE(dialogs.Errors.empty()) << dialogs.Errors[0];
  }
  main.TitleBarClick(DisplayId::A, TitleControl::Ele);
  ASSERT_TRUE(dialogs.Errors.empty()) << dialogs.Errors[0];

  // A seventh, valid mark gives the save something to write; the six read from the file must come
  // out unchanged before it.
  AddMarkRecord(ws->Marks, 19, 160, 1);
  main.MenuClick(MenuId::SaveMarks);
  std::vector<Record> saved = records;
  saved.push_back({19, 1, 160, ws->Marks[7].Attribute});
  std::string expected = MarkFileText(saved);
  // One length byte and then the 8 characters of the name. Apart from these, the header must equal
  // the one that was read.
  expected[106] = 8;  // the matrix name, refreshed by the save
  expected.replace(107, 8, "grid.txt");
  EXPECT_EQ(Content(markFile), expected);
}

TEST_F(HostileFiles, SavingMarksThroughALinkWritesTheFileItNamesWithItsPermissions) {
  ASSERT_TRUE(std::filesystem::create_directory(home.File("store")));
  const std::string real = testing::WriteTextFile(home, "store/gut12.M00", MarkFileText({{17, 1, 100, 1}}));
  // Narrower than the usual permissions of a new file, so a save that lost them would be noticed
  // at the end.
  ASSERT_EQ(::chmod(real.c_str(), 0600), 0);
  std::filesystem::create_symlink(real, home.File("gut12.M00"));
  OpenE00(recording);
  ASSERT_EQ(ws->Marks.NrMarks, 1);
  AddMarkRecord(ws->Marks, 18, 200, 1);
  main.MenuClick(MenuId::SaveMarks);
  EXPECT_EQ(dialogs.Informations, std::vector<std::string>{"Marks have been saved "});
  // A save that put a new file in the place of the link would fail here, even if its contents were
  // right.
  EXPECT_TRUE(std::filesystem::is_symlink(home.File("gut12.M00")));
  // The header and two records: 4096 + 32 = 4128 bytes.
  EXPECT_EQ(Content(real).size(), 4096u + 2 * 16);
  struct stat info {};
  ASSERT_EQ(::stat(real.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// Moves into a folder while it lives.
class WorkingFolder {
 public:
  // Remembers the old folder before changing it. The destructor goes back even when a failed
  // assertion leaves the test early, and copying is disabled so that the way back is taken once.
  explicit WorkingFolder(const std::string& folder) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;
  ~WorkingFolder() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

TEST_F(HostileFiles, ARecordingNamedRelativelyReopensFromTheListInAnotherFolder) {
  {
    // Lives only for this block, so the name "gut12.E00" is resolved in the recording's folder and
    // the process then returns to its old one.
    const WorkingFolder working(home.Path());
    main.OpenFromCommandLine(RecordingArgument("gut12.E00"));
  }
  ASSERT_TRUE(dialogs.Errors.empty()) << dialogs.Errors[0];
  EXPECT_EQ(ws->Recent.RecentName[1], std::filesystem::absolute(recording).string());
  // In this folder the bare name would not lead to the recording, so the reopening works only
  // because the list holds the absolute path.
  const WorkingFolder elsewhere(home.File("MyMatrix"));
  main.MenuClick(MenuId::Recent1);
  ASSERT_TRUE(dialogs.Errors.empty()) << dialogs.Errors[0];
  EXPECT_EQ(ws->Store.ElgFileName, ws->Recent.RecentName[1]);
  EXPECT_EQ(ws->Store.SigLength, 3000);
}

}  // namespace
}  // namespace velmora
