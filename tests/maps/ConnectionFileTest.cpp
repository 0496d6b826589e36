/*
 * Checks the text file that stores the connection table: its exact layout, its name beside the
 * recording, reading it back, and refusing bad input. Saving drops duplicates, writes the entries
 * in use and clears the changed flag; reading yields a separate ConnectionRead, which
 * AdoptConnections then puts into a table. Tests work in a temporary folder, or hand text straight
 * to ParseConnections when no file is needed. Format errors name the file, and a failed save must
 * leave both the old file and the table as they were.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "maps/ConnectionFile.h"
#include "recording/E00Reader.h"
#include "recording/Errors.h"
#include "recording/Files.h"
#include "recording/TextLines.h"
#include "support/E00Fixture.h"
#include "support/FileSizeLimit.h"
#include "support/NonRegularFiles.h"

namespace velmora {
namespace {

using ::testing::HasSubstr;
using testing::TempDir;

// Entries land in the order given and are numbered from 1, so the first is Entry(1).
std::unique_ptr<ConnectionState> TableOf(const std::vector<ConnEntry>& entries) {
  auto state = std::make_unique<ConnectionState>();
  for (const ConnEntry& c : entries)
    state->Append(c);
  return state;
}

// Returns the bytes unchanged, so that a comparison also sees the CR LF line ends.
std::string FileText(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadWholeFile(path);
  return std::string(bytes.begin(), bytes.end());
}

TEST(ConnectionFile, EveryLineFollowsTheFormatWithCrLfEnds) {
  TempDir dir;
  const std::string recording = dir.File("gut12.E00");
  auto state = TableOf({{17, 1200, 18, 1450, 1}, {19, -5, 256, 70000, -1}, {17, 1, 18, 2, 1}});
  // Setting EleA to NoValue deletes the entry but keeps its slot. The count written below is
  // therefore 3 although two entry lines follow.
  state->Entry(3).EleA = NoValue;
  SaveConnections(*state, recording, 60000);
  const std::string path = dir.File("gut12.C00");
  EXPECT_EQ(state->ConnFileName, path);
  EXPECT_FALSE(state->ConnectionsChanged);
  const std::string expected = path + "\r\n" +
                               "60000\r\n"
                               "3\r\n"
                               " 0.00000000000000E+0000\r\n"
                               " 0.00000000000000E+0000\r\n"
                               "0\r\n"
                               "0\r\n"
                               "0\r\n"
                               "\r\n"
                               "17\t1200\t18\t1450\t1\r\n"
                               "19\t-5\t256\t70000\t-1\r\n";
  EXPECT_EQ(FileText(path), expected);
  // Guards the expected text itself: space, digit, point, 14 decimals, E, sign and 4 exponent
  // digits make 23 characters.
  EXPECT_EQ(std::string(" 0.00000000000000E+0000").size(), 23u);
}

TEST(ConnectionFile, AFileWrittenByTheProgramReadsBackToTheSameTable) {
  TempDir dir;
  // The first and third entries are equal. Saving deletes the first, so the file announces 3 slots
  // and holds 2 lines, with the entry for electrode 200 now first.
  auto state = TableOf({{17, 1200, 18, 1450, 1}, {200, 0, 199, 65535, -1}, {17, 1200, 18, 1450, 1}});
  SaveConnections(*state, dir.File("gut12.E00"), 1234);
  // The duplicate is written once, and the table keeps the entry that stays.
  EXPECT_EQ(state->Entry(1).EleA, NoValue);
  const ConnectionRead read = ReadConnectionsFile(dir.File("gut12.C00"));
  EXPECT_EQ(read.ConnFileName, dir.File("gut12.C00"));
  EXPECT_EQ(read.SigLength, 1234);
  EXPECT_EQ(read.Announced, 3);
  EXPECT_EQ(read.Entries, (std::vector<ConnEntry>{{200, 0, 199, 65535, -1}, {17, 1200, 18, 1450, 1}}));
  auto back = std::make_unique<ConnectionState>();
  // Set beforehand to show that adopting a file leaves the flag as it was.
  back->ConnectionsChanged = true;
  AdoptConnections(*back, read);
  EXPECT_TRUE(back->ConnectionsChanged);
  std::vector<ConnEntry> saved;
  // The saved table still has its deleted slot 1, while the table read back is compact: its
  // entries 1 and 2 match slots 2 and 3 here.
  for (int k = 1; k <= state->NrConnections; ++k) {
    if (!IsDeleted(state->Entry(k))) saved.push_back(state->Entry(k));
  }
  ASSERT_EQ(back->NrConnections, 2);
  EXPECT_EQ((std::vector<ConnEntry>{back->Entry(1), back->Entry(2)}), saved);
}

TEST(ConnectionFile, TheFileSitsBesideTheRecordingWhateverTheFolderNames) {
  struct Case {
    const char* Recording;
    const char* Connections;
  };
  // Just the extension of the file name changes: its first letter is replaced in the same case and
  // the digits stay. Dots in folder names are not extensions, and a name without one gets .C00.
  const Case cases[] = {
      {"/data/gut12.E00", "/data/gut12.C00"},
      {"/home/u/my.data/gut12.E00", "/home/u/my.data/gut12.C00"},
      {"/home/u/my.Exp/gut12.E03", "/home/u/my.Exp/gut12.C03"},
      {"/data/gut12.e00", "/data/gut12.c00"},
      {"/data/recording", "/data/recording.C00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DeriveCompanionFileName(c.Recording, 'C'), c.Connections) << c.Recording;
}

TEST(ConnectionFile, AFileAnnouncingMoreEntriesThanItHoldsReadsTheLinesThereAre) {
  // Nine header lines come before the entries. The second entry has EleA 0, which marks it as
  // deleted, so three lines give two entries.
  const std::string text =
      "x.C00\r\n100\r\n5\r\n 0.00000000000000E+0000\r\n 0.00000000000000E+0000\r\n0\r\n0\r\n0\r\n\r\n"
      "17\t1\t18\t2\t1\r\n0\t5\t18\t6\t1\r\n18\t3\t17\t4\t-1\r\n";
  const ConnectionRead read = ParseConnections(text, "x.C00");
  EXPECT_EQ(read.Announced, 5);
  EXPECT_EQ(read.Entries, (std::vector<ConnEntry>{{17, 1, 18, 2, 1}, {18, 3, 17, 4, -1}}));
  // Lines past the announced count are not entries; LF and CR ends read the same.
  const ConnectionRead one = ParseConnections("x\n100\n1\n\n\n\n\n\n\n17 1 18 2 1\r19 1 20 2 1\n", "x");
  EXPECT_EQ(one.Entries, (std::vector<ConnEntry>{{17, 1, 18, 2, 1}}));
}

TEST(ConnectionFile, EntriesBeyondTheTableAreCountedNotTaken) {
  // Five more than the table can hold. Times count from 0, so the last of the 3000 entries taken
  // has time 2999 and 3005 - 3000 = 5 are left over.
  std::string text = "x\n0\n3005\n\n\n\n\n\n\n";
  for (int k = 0; k < 3005; ++k)
    text += "17\t" + std::to_string(k) + "\t18\t0\t1\n";
  const ConnectionRead read = ParseConnections(text, "x");
  EXPECT_EQ(read.Entries.size(), static_cast<std::size_t>(MaxConnections));
  EXPECT_EQ(read.NotTaken, 5);
  EXPECT_EQ(read.Entries.back().TimeA, 2999);
}

TEST(ConnectionFile, MalformedFilesAreRefusedWithTheLineNamed) {
  const std::string head = "x.C00\n100\n1\n\n\n\n\n\n\n";
  struct Case {
    std::string Text;
    const char* Message;
  };
  // Most rows break one rule each. 2147483648 is one more than int32_t can hold, and the 80 nines
  // show that an overlong word is shortened with dots in the message.
  const Case cases[] = {
      {"x.C00\n100\n", "ends after 2 line(s)"},
      {"x.C00\n100\n-1\n", "line 3: the number of entries -1 is negative"},
      {"x.C00\n100\nthree\n", "line 3: \"three\" is not a whole number"},
      {"x.C00\n\n1\n", "line 2: expected a whole number (the signal length)"},
      {"x.C00\n100 200\n1\n", "line 2: expected a whole number (the signal length)"},
      {"x.C00\n100\n2147483648\n", "line 3: \"2147483648\" is not a whole number"},
      {head + "17\t1\t18\t2\n", "line 10: expected five whole numbers"},
      {head + "17\t1\t18\t2\t1\t6\n", "line 10: expected five whole numbers"},
      {head + "17\t1.5\t18\t2\t1\n", "line 10: \"1.5\" is not a time in ms"},
      {head + "257\t1\t18\t2\t1\n", "line 10: EleA 257 is not an electrode of 1 to 256"},
      {head + "17\t1\t0\t2\t1\n", "line 10: EleB 0 is not an electrode of 1 to 256"},
      {head + "17\t1\t257\t2\t1\n", "line 10: EleB 257 is not an electrode of 1 to 256"},
      {head + "17\t1\t18\t2\t0\n", "line 10: the direction 0 is neither 1 nor -1"},
      {head + "17\t1\t18\t2\t2\n", "line 10: the direction 2 is neither 1 nor -1"},
      {head + "x17\t1\t18\t2\t1\n", "line 10: \"x17\" is not an electrode number"},
      {head + "17\t1\t18\t" + std::string(80, '9') + "\t1\n", "...\" is not a time in ms"},
  };
  for (const Case& c : cases) {
    try {
      ParseConnections(c.Text, "x.C00");
      // Reached when nothing was thrown: a refused text must not return a result.
      ADD_FAILURE() << c.Text;
    } catch (const FormatError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.Message)) << c.Text;
      EXPECT_THAT(e.what(), HasSubstr("x.C00")) << c.Text;
    }
  }
  // The largest accepted values beside the smallest refused ones above.
  const ConnectionRead edge = ParseConnections(head + "256\t-2147483648\t1\t2147483647\t-1\n", "x");
  EXPECT_EQ(edge.Entries, (std::vector<ConnEntry>{{256, INT32_MIN, 1, INT32_MAX, -1}}));
  // A deleted entry is skipped whatever its electrodes; a count of 0 reads no entry.
  EXPECT_TRUE(ParseConnections(head + "-12345\t1\t999\t2\t7\n", "x").Entries.empty());
  // With no entries announced, the three lines up to the count are enough.
  EXPECT_TRUE(ParseConnections("x\n1\n0\n", "x").Entries.empty());
}

TEST(ConnectionFile, PipesFoldersDevicesAndOversizedFilesAreRefusedBeforeReading) {
  TempDir dir;
  for (const testing::NonRegularFile& odd : testing::MakeNonRegularFiles(dir, ".C00")) {
    const std::string message =
        testing::RefusalOf(dir.File("pipe.C00"), [&] { ReadConnectionsFile(odd.Path); });
    // The whole message is compared, so it must name both the path and the kind of thing found
    // there.
    EXPECT_EQ(message, odd.Path + ": is a " + odd.Kind + ", not a file");
  }
  EXPECT_THROW(ReadConnectionsFile(dir.File("missing.C00")), InputOutputError);
  const std::string big = testing::WriteTextFile(dir, "big.C00", "x");
  // One byte past the limit, then exactly at it. resize_file fills the added part with zero bytes,
  // so the second file passes the size check and fails as text.
  std::filesystem::resize_file(big, MaxConnectionFileBytes + 1);
  EXPECT_THROW(ReadConnectionsFile(big), FormatError);
  std::filesystem::resize_file(big, MaxConnectionFileBytes);
  EXPECT_THROW(ReadConnectionsFile(big), FormatError);  // read, and refused for its content
}

TEST(ConnectionFile, AFailedSaveLeavesTheOldFileAndTheChangedTable) {
  TempDir dir;
  auto state = TableOf({{17, 1, 18, 2, 1}});
  SaveConnections(*state, dir.File("gut12.E00"), 100);
  const std::string path = dir.File("gut12.C00");
  const std::string before = FileText(path);
  // Makes the next save far larger than the file on disk, so that it cannot fit under the limit
  // set below.
  for (int k = 0; k < 200; ++k)
    state->Append({17, k, 18, k, 1});
  // Equals entry 1. A save that succeeds would delete entry 1, which makes that entry show whether
  // a failed save has altered the table.
  state->Append({17, 1, 18, 2, 1});
  {
    // The limit is the size of the old file and ends with this block, before the results are read.
    testing::FileSizeLimit limit(before.size());
    try {
      SaveConnections(*state, dir.File("gut12.E00"), 100);
      ADD_FAILURE() << "the save succeeded";
    } catch (const InputOutputError& e) {
      EXPECT_THAT(e.what(), HasSubstr(path));
    }
  }
  EXPECT_EQ(FileText(path), before);
  EXPECT_TRUE(state->ConnectionsChanged);
  EXPECT_EQ(state->Entry(1).EleA, 17);  // the duplicate of the last entry is still there
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    names.push_back(entry.path().filename().string());
  // No partly written file may remain beside the old one.
  EXPECT_EQ(names, std::vector<std::string>{"gut12.C00"});
}

}  // namespace
}  // namespace velmora
