/*
 * Checks the list of recently used files and the matrix history file. The list is text with two
 * lines per entry, first the kind and then the path, and its entries count from 1. Numbered builds
 * a full list, Lines writes the expected text independently of the code under test, and FileText
 * fetches the bytes actually written. Together they cover parsing, adding an entry, and the round
 * trip through a file.
 */
#include "recording/RecentFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "recording/Errors.h"
#include "recording/Files.h"
#include "support/E00Fixture.h"

namespace velmora {
namespace {

using ::testing::HasSubstr;
using testing::TempDir;

RecentFiles Numbered() {
  RecentFiles recent;
  for (int i = 1; i <= NrRecentFiles; ++i) {
    // Kinds run 2, 3, 1, 2 and so on, so neighbouring entries differ and a shift by one place is
    // noticed.
    recent.RecentKind[i] = std::to_string(i % 3 + 1);
    recent.RecentName[i] = "/data/rec" + std::to_string(i) + ".E00";
  }
  return recent;
}

std::string Lines(const RecentFiles& recent, const std::string& eol) {
  std::string text;
  for (int i = 1; i <= NrRecentFiles; ++i)
    text += recent.RecentKind[i] + eol + recent.RecentName[i] + eol;
  return text;
}

std::string FileText(const std::string& path) {
  // Works on the file's bytes, so CR characters stay visible in the comparison.
  const auto bytes = ReadWholeFile(path);
  return std::string(bytes.begin(), bytes.end());
}

TEST(RecentFiles, ParsesTwentyLinesWithAnyLineEnd) {
  const RecentFiles expected = Numbered();
  for (const std::string eol : {"\n", "\r\n", "\r"}) {
    RecentFiles recent;
    ParseFileList(Lines(expected, eol), recent);
    EXPECT_EQ(recent.RecentKind, expected.RecentKind) << "line end " << ::testing::PrintToString(eol);
    EXPECT_EQ(recent.RecentName, expected.RecentName) << "line end " << ::testing::PrintToString(eol);
  }
}

TEST(RecentFiles, LinesMissingAtTheEndGiveEmptyEntries) {
  // Starts from a full list to show that parsing a short text also clears old entries.
  RecentFiles recent = Numbered();
  // The last line has no line end but still counts: it becomes the kind of entry 2, whose path is
  // then missing.
  ParseFileList("1\r\n/a.E00\r\n4", recent);
  EXPECT_EQ(recent.RecentKind[1], "1");
  EXPECT_EQ(recent.RecentName[1], "/a.E00");
  EXPECT_EQ(recent.RecentKind[2], "4");
  EXPECT_EQ(recent.RecentName[2], "");
  for (int i = 3; i <= NrRecentFiles; ++i) {
    EXPECT_EQ(recent.RecentKind[i], "") << i;
    EXPECT_EQ(recent.RecentName[i], "") << i;
  }
}

TEST(RecentFiles, NewEntryComesFirstAndTheOldestDropsOut) {
  // AddRecentFile changes the list in place, so a copy is needed to check that entry i now holds
  // what entry i - 1 held.
  const RecentFiles before = Numbered();
  RecentFiles recent = before;
  AddRecentFile(recent, "5", "/new.txt");
  EXPECT_EQ(recent.RecentKind[1], "5");
  EXPECT_EQ(recent.RecentName[1], "/new.txt");
  for (int i = 2; i <= NrRecentFiles; ++i) {
    EXPECT_EQ(recent.RecentKind[i], before.RecentKind[i - 1]) << i;
    EXPECT_EQ(recent.RecentName[i], before.RecentName[i - 1]) << i;
  }
  AddRecentFile(recent, "5", "/new.txt");
  EXPECT_EQ(recent.RecentName[1], "/new.txt");
  EXPECT_EQ(recent.RecentName[2], "/new.txt") << "the same recording twice is listed twice";
  // Two additions have moved the former first entry to place 3.
  EXPECT_EQ(recent.RecentName[3], before.RecentName[1]);
}

TEST(RecentFiles, WritesAllLinesWithCrLfIntoANewFolderAndReadsThemBack) {
  const TempDir dir;
  // Neither folder level exists yet in the fresh directory, so writing has to create both.
  const std::string path = dir.File("MyNewMatrix/sub/recent.txt");
  RecentFiles written = Numbered();
  // An empty entry must still take up its two lines, or later entries would move when read back.
  written.RecentKind[10] = "";
  written.RecentName[10] = "";
  WriteFileList(path, written);
  EXPECT_EQ(FileText(path), Lines(written, "\r\n"));
  RecentFiles read;
  ReadFileList(path, read);
  EXPECT_EQ(read.RecentKind, written.RecentKind);
  EXPECT_EQ(read.RecentName, written.RecentName);
}

TEST(RecentFiles, MissingListFileIsAnInputOutputErrorNamingIt) {
  const TempDir dir;
  const std::string path = dir.File("absent.txt");
  RecentFiles recent;
  try {
    ReadFileList(path, recent);
    ADD_FAILURE() << "no error";
  } catch (const InputOutputError& error) {
    EXPECT_THAT(error.what(), HasSubstr(path));
  }
}

TEST(MatrixHistory, IsTenEmptyLinesAndTheMatrix) {
  const TempDir dir;
  const std::string path = dir.File("MyMatrix/history.txt");
  WriteMatrixHistory(path, "/home/u/MyMatrix/gut8x8.txt");
  std::string expected;
  for (int i = 0; i < 10; ++i)
    expected += "\r\n";
  EXPECT_EQ(FileText(path), expected + "/home/u/MyMatrix/gut8x8.txt\r\n");
}

}  // namespace
}  // namespace velmora
