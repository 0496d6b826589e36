/*
 * Feeds the readers of outside files with input they must refuse, and checks what a save leaves on
 * disk when it succeeds, is refused or fails halfway. Tables of cases drive most tests, and each
 * case is judged by the exact message, the content, the permission bits or the names left in the
 * folder. Saves normally put a new file in place of the old one, but a file with several hard
 * links is rewritten in place, which the inode numbers tell apart. Limits, faults, the umask and
 * the working folder act on the whole process, so they are confined to a scope or put back.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "recording/E00Reader.h"
#include "recording/ElectrodeMatrix.h"
#include "recording/Errors.h"
#include "recording/Files.h"
#include "recording/MatrixFile.h"
#include "recording/RecentFiles.h"
#include "recording/TextLines.h"
#include "support/E00Fixture.h"
#include "support/FileSizeLimit.h"
#include "support/NonRegularFiles.h"
#include "support/WriteFaults.h"

namespace velmora {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using testing::TempDir;

// Every reader of an outside file, by the path it is given.
struct Reader {
  const char* Name;
  std::function<void(const std::string&)> Read;
};

// The order matters: the test of oversized files picks its readers by index, 1 for the new matrix,
// 2 for the old one and 3 for the recent-files list. A reader added anywhere but at the end shifts
// them.
std::vector<Reader> Readers() {
  return {
      {"E00 header",
       [](const std::string& path) {
         // ReadHeader takes its path from the store, not as an argument. The store is shared, so
         // the path set here stays in it after the call.
         RecordingStore& store = testing::SharedStore();
         store.ElgFileName = path;
         ReadHeader(store);
       }},
      {"new matrix",
       [](const std::string& path) {
         ElectrodeMatrix matrix;
         LoadNewMatrix(path, matrix);
       }},
      {"old matrix",
       [](const std::string& path) {
         ElectrodeMatrix matrix;
         LoadMatrix(path, matrix);
       }},
      {"recent-files list",
       [](const std::string& path) {
         RecentFiles recent;
         ReadFileList(path, recent);
       }},
  };
}

TEST(HostileFiles, PipesFoldersAndDevicesAreRefusedWithoutWaiting) {
  const TempDir dir;
  const std::vector<testing::NonRegularFile> nonRegular = testing::MakeNonRegularFiles(dir, ".E00");
  for (const Reader& reader : Readers()) {
    for (const testing::NonRegularFile& odd : nonRegular) {
      const std::string message = testing::RefusalOf(nonRegular[0].Path, [&] { reader.Read(odd.Path); });
      EXPECT_EQ(message, odd.Path + ": is a " + odd.Kind + ", not a file")
          << reader.Name << " of a " << odd.Kind;
    }
  }
}

// A file of exactly `size` bytes that starts with `start`; the rest reads as separators.
std::string FileOfSize(const TempDir& dir, const std::string& name, const std::string& start, off_t size) {
  // truncate also lengthens a file, and the added part reads back as zero bytes, so a file of 2
  // GiB is made without writing its content.
  const std::string path = testing::WriteTextFile(dir, name, start);
  EXPECT_EQ(::truncate(path.c_str(), size), 0);
  return path;
}

TEST(HostileFiles, TextFilesLargerThanTheirKindAreRefusedByTheirSize) {
  struct Case {
    const char* Name;
    std::function<void(const std::string&)> Read;
    std::string Start;  // a valid file, padded to the size
    std::size_t Bound;
    std::string Kind;
  };
  const Case cases[] = {
      {"new matrix", Readers()[1].Read, "-2\n1 1 1 1\nt\n17 ", MaxMatrixFileBytes, "a matrix file"},
      {"old matrix", Readers()[2].Read, "1 1 1 1\n0 0 ", MaxMatrixFileBytes, "a matrix file"},
      {"recent-files list", Readers()[3].Read, "1\n/a.E00\n", MaxFileListBytes, "the recent-files list"},
  };
  const TempDir dir;
  for (const Case& c : cases) {
    // The bound itself is still allowed: a file of exactly Bound bytes must be read, and one byte
    // more must be refused.
    const std::string largest = FileOfSize(dir, "largest", c.Start, static_cast<off_t>(c.Bound));
    EXPECT_NO_THROW(c.Read(largest)) << c.Name;
    // The second size, 2147483648, is one more than the largest int32_t, so a size kept in 32
    // signed bits would turn negative and slip under the bound. The shift is done in off_t because
    // an int cannot hold the result.
    for (const off_t size : {static_cast<off_t>(c.Bound) + 1, off_t{1} << 31}) {
      const std::string path = FileOfSize(dir, "larger", c.Start, size);
      try {
        c.Read(path);
        ADD_FAILURE() << c.Name << " of " << size << " bytes was read";
      } catch (const FormatError& e) {
        EXPECT_EQ(std::string(e.what()), path + ": the file has " + std::to_string(size) + " bytes; " +
                                             c.Kind + " has at most " + std::to_string(c.Bound))
            << c.Name;
      }
    }
  }
}

// The trailing x makes the token invalid only at its last character, after a million digits. The
// message must still be short: the first 40 digits, then three dots.
TEST(HostileFiles, AHugeTokenIsCutInTheMessage) {
  const std::string token = std::string(1'000'000, '7') + "x";
  const std::string text = "-2\n" + token + " 1 1 1\n";
  NumberReader reader(text, "big.txt");
  reader.ReadInteger("the format marker -2");
  reader.SkipLine();
  try {
    reader.ReadInteger("the number of electrodes");
    ADD_FAILURE() << "the token was read as a number";
  } catch (const ConversionError& e) {
    EXPECT_EQ(std::string(e.what()), "big.txt, line 2: \"" + std::string(40, '7') +
                                         "...\" is not a valid number (expected the number of electrodes)");
  }
}

// The limit counts bytes, not characters: 40 bytes are kept whole and 41 are cut to 40 plus dots.
// The text with umlauts has 39 + 2 + 2 = 43 bytes, and byte 40 is the first half of an ü, so the
// cut moves back to 39.
TEST(Quoted, KeepsShortTextsAndCutsLongOnesBetweenCharacters) {
  const std::string umlauts = std::string(39, 'a') + "\xC3\xBC\xC3\xBC";  // 39 letters, then two ü
  const std::pair<std::string, std::string> cases[] = {
      {"", "\"\""},
      {"1.5x", "\"1.5x\""},
      {std::string(40, 'a'), "\"" + std::string(40, 'a') + "\""},
      {std::string(41, 'a'), "\"" + std::string(40, 'a') + "...\""},
      {umlauts, "\"" + std::string(39, 'a') + "...\""},  // the first ü would be split at 40 bytes
  };
  for (const auto& [text, quoted] : cases)
    EXPECT_EQ(Quoted(text), quoted) << text;
}

std::string Content(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadWholeFile(path);
  return std::string(bytes.begin(), bytes.end());
}

mode_t ModeOf(const std::string& path) {
  // lstat looks at the link itself rather than at its target, which is how the tests notice a
  // symbolic link that was replaced by a regular file.
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info.st_mode;
}

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  // A directory iterator gives no fixed order, so the names are sorted before they are compared
  // with a literal list. Comparing the full list also reveals a temporary file left behind by a
  // save.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(WriteFileAtomic, ASaveThroughLinksReplacesTheFileTheyNameAndKeepsTheLinks) {
  const TempDir dir;
  ASSERT_TRUE(std::filesystem::create_directory(dir.File("real")));
  const std::string real = testing::WriteTextFile(dir, "real/gut12.M00", "old");
  std::filesystem::create_symlink("real/gut12.M00", dir.File("relative.M00"));  // relative to its folder
  std::filesystem::create_symlink(dir.File("relative.M00"), dir.File("chain.M00"));
  for (const std::string link : {"relative.M00", "chain.M00"}) {
    // Each save writes the link's own name as content, so the second one cannot pass on what the
    // first left in the file.
    WriteFileAtomic(dir.File(link), link);
    EXPECT_EQ(Content(real), link);
    EXPECT_TRUE(S_ISLNK(ModeOf(dir.File(link)))) << link;
  }
  EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"chain.M00", "real", "relative.M00"}));
  EXPECT_EQ(Names(dir.File("real")), std::vector<std::string>{"gut12.M00"});
}

TEST(WriteFileAtomic, KeepsThePermissionBitsOfTheFileItReplaces) {
  const TempDir dir;
  // With a umask of 022, a file created with mode 0664 ends up as 0644. Keeping the group's write
  // bit therefore takes more than passing the old mode when the new file is created. The previous
  // umask is put back at the end because it belongs to the whole process.
  const mode_t umask = ::umask(022);
  for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0664}, mode_t{0666}, mode_t{0200}}) {
    const std::string path = testing::WriteTextFile(dir, "gut12.M00", "old");
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    WriteFileAtomic(path, std::string("new"));
    // The mask 07777 drops the file type from st_mode and keeps the permission bits together with
    // the set-user, set-group and sticky bits.
    EXPECT_EQ(ModeOf(path) & 07777, mode) << std::oct << mode;
    EXPECT_EQ(Content(path), "new");
    ::unlink(path.c_str());
  }
  // With no file to copy the mode from, the umask decides: 0666 without 022 is 0644.
  WriteFileAtomic(dir.File("fresh.M00"), std::string("new"));
  EXPECT_EQ(ModeOf(dir.File("fresh.M00")) & 07777, mode_t{0644});
  ::umask(umask);
}

// A save that fails once its temporary file was made says what is left of the file it was to
// write: the old one as it was, or nothing when there was none.
TEST(WriteFileAtomic, AFailedSaveSaysWhetherThePreviousFileIsKeptOrNoFileWasMade) {
  const TempDir dir;
  const std::string old = testing::WriteTextFile(dir, "old.M00", "old");
  const std::string fresh = dir.File("fresh.M00");
  struct Case {
    std::string Path, Ending;
  };
  for (const Case& c : {Case{old, "cannot be written (File too large); the previous file is unchanged"},
                        Case{fresh, "cannot be written (File too large); no file was made"}}) {
    // Stays as it is if the save unexpectedly succeeds, so the comparison below fails with a
    // telling text.
    std::string message = "(nothing thrown)";
    {
      // The content of 100 bytes runs into this limit of 10. The inner block ends the limit before
      // the checks, so that it covers the save alone.
      const testing::FileSizeLimit limit(10);
      try {
        WriteFileAtomic(c.Path, std::string(100, 'x'));
      } catch (const InputOutputError& e) {
        message = e.what();
      }
    }
    EXPECT_EQ(message, c.Path + ": " + c.Ending);
  }
  EXPECT_EQ(Content(old), "old");
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"old.M00"});
}

TEST(WriteFileAtomic, DoesNotReplaceAPipeOrAFolder) {
  const TempDir dir;
  const std::vector<testing::NonRegularFile> nonRegular = testing::MakeNonRegularFiles(dir, ".M00");
  // The first two entries are the pipe and the folder made inside dir, as the list of names at the
  // end shows; the save is tried on these alone.
  for (std::size_t i = 0; i < 2; ++i) {
    const testing::NonRegularFile& odd = nonRegular[i];
    const std::string message =
        testing::RefusalOf(nonRegular[0].Path, [&] { WriteFileAtomic(odd.Path, std::string("x")); });
    EXPECT_THAT(message, EndsWith(std::string(odd.Kind) + ", not a file; it is not replaced"));
    EXPECT_FALSE(S_ISREG(ModeOf(odd.Path))) << odd.Kind;
  }
  EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"folder.M00", "pipe.M00"}));
}

// What a save of content as path says when it fails; empty when it succeeds.
std::string SaveMessage(const std::string& path, const std::string& content) {
  // Catches InputOutputError alone; an exception of another type leaves the helper and fails the
  // calling test.
  try {
    WriteFileAtomic(path, content);
  } catch (const InputOutputError& e) {
    return e.what();
  }
  return "";
}

std::string Octal(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode));
  return text;
}

// The identity of a file on its disk, which a rename gives to another file.
ino_t InodeOf(const std::string& path) {
  // stat follows symbolic links, unlike the lstat in ModeOf, so a link yields the inode of the
  // file it leads to.
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_ino;
}

// Renaming a file over another needs write permission on the folder, not on the file replaced, and
// the superuser passes ordinary permission checks anyway. A save must therefore look at the mode
// bits itself to respect a read-only file.
TEST(WriteFileAtomic, AFileWhosePermissionBitsForbidWritingIsNotReplaced) {
  // The owner's bit decides for the owner, here the superuser or the user the tests run as; a file
  // of someone else decides by any write bit for the superuser.
  constexpr uid_t Someone = 4321;
  const bool superuser = ::geteuid() == 0;
  struct Case {
    mode_t Mode;
    bool OfSomeoneElse;
    bool Refused;
  };
  // For the tests' own file 0466 is refused, since the owner's digit 4 lacks the write bit
  // although group and others have it. For someone else's file 0464 is accepted, because the
  // group's write bit is enough.
  const Case cases[] = {
      {0444, false, true}, {0400, false, true}, {0555, false, true},  {0044, false, true},
      {0466, false, true}, {0000, false, true}, {0200, false, false}, {0644, false, false},
      {0444, true, true},  {0464, true, false}, {0446, true, false},
  };
  for (const Case& c : cases) {
    if (c.OfSomeoneElse && !superuser) continue;  // only the superuser can give a file away
    SCOPED_TRACE(Octal(c.Mode) + (c.OfSomeoneElse ? " of someone else" : ""));
    const TempDir dir;
    const std::string path = testing::WriteTextFile(dir, "gut12.M00", "old");
    ASSERT_EQ(::chmod(path.c_str(), c.Mode), 0);
    if (c.OfSomeoneElse) {
      ASSERT_EQ(::chown(path.c_str(), Someone, Someone), 0);
    }
    EXPECT_EQ(SaveMessage(path, "new"), c.Refused ? path + ": is read-only; it is not replaced" : "");
    EXPECT_EQ(ModeOf(path) & 07777, c.Mode);
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"gut12.M00"});
    ::chmod(path.c_str(), 0600);  // so that it can be read back by anyone running the tests
    EXPECT_EQ(Content(path), c.Refused ? "old" : "new");
  }
}

// The message names the path the caller gave, not the file behind it, and the refusal leaves both
// the link and the target's content as they were.
TEST(WriteFileAtomic, AReadOnlyFileIsRefusedThroughALinkByTheLinksName) {
  const TempDir dir;
  const std::string real = testing::WriteTextFile(dir, "exported.txt", "old");
  ASSERT_EQ(::chmod(real.c_str(), 0444), 0);
  std::filesystem::create_symlink(real, dir.File("link.txt"));
  EXPECT_EQ(SaveMessage(dir.File("link.txt"), "new"),
            dir.File("link.txt") + ": is read-only; it is not replaced");
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.txt")));
  ::chmod(real.c_str(), 0600);
  EXPECT_EQ(Content(real), "old");
}

// A rename would give one name a new inode and leave backup.M00 with the old content. Writing in
// place must also shorten the file: "fewer" over the 35 bytes saved before it would otherwise keep
// 30 old bytes at its end.
TEST(WriteFileAtomic, AFileWithOtherNamesIsWrittenInPlaceSoEveryNameSeesTheNewContent) {
  const TempDir dir;
  const std::string first = testing::WriteTextFile(dir, "gut12.M00", "the marks saved first");
  ASSERT_EQ(::chmod(first.c_str(), 0640), 0);
  std::filesystem::create_hard_link(first, dir.File("backup.M00"));
  std::filesystem::create_symlink(first, dir.File("link.M00"));
  const ino_t inode = InodeOf(first);
  // Longer and shorter than what the file holds, and through a symbolic link to one of the names.
  for (const auto& [name, content] :
       std::vector<std::pair<std::string, std::string>>{{"gut12.M00", "marks saved later, and more of them"},
                                                        {"backup.M00", "fewer"},
                                                        {"link.M00", ""},
                                                        {"gut12.M00", std::string(100000, 'm')}}) {
    SCOPED_TRACE(name + " with " + std::to_string(content.size()) + " bytes");
    WriteFileAtomic(dir.File(name), content);
    EXPECT_EQ(Content(first), content);
    EXPECT_EQ(Content(dir.File("backup.M00")), content);
    EXPECT_EQ(InodeOf(first), inode);
    EXPECT_EQ(std::filesystem::hard_link_count(first), 2u);
    EXPECT_EQ(ModeOf(first) & 07777, mode_t{0640});
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"backup.M00", "gut12.M00", "link.M00"}));
  }
  // With one name left the file is replaced whole again.
  std::filesystem::remove(dir.File("backup.M00"));
  WriteFileAtomic(first, std::string("alone"));
  EXPECT_EQ(Content(first), "alone");
  // The symbolic link still exists but does not count as a name, so the hard link count is 1 and
  // the save replaces the file. A changed inode shows that a new file took its place.
  EXPECT_NE(InodeOf(first), inode);
}

TEST(WriteFileAtomic, AFailedSaveOfAFileWithOtherNamesLeavesEveryNameItsOldContent) {
  const std::string old = "the marks saved first";
  const std::string longer = "marks saved later, and many more of them";
  // The temporary file takes the first write and flush of a save; the file itself the second,
  // and the old content written back the third.
  struct Case {
    const char* Fault;
    // Runs the save it is given while the fault is in force and hands back the save's message.
    std::function<std::string(const std::function<std::string()>&)> Under;
    std::string Told;  // after the path
    bool OldKept;
  };
  // The numbers give the first and last write or flush that fails. The inner function captures
  // them by copy, as it is called after this one has returned, and the fault object lives just for
  // the one run, so the checks afterwards read undisturbed.
  auto injected = [](testing::WriteFault fault, int first, int last) {
    return [=](const std::function<std::string()>& run) {
      const testing::InjectedWriteFault injected(fault, first, last);
      return run();
    };
  };
  using testing::WriteFault;
  // A fault at 2 to 2 spares the third write, so the old content can be put back and is kept. From
  // 2 to INT_MAX that write fails too, and the message must admit that the file may be incomplete.
  const std::vector<Case> cases = {
      {"a file-size limit of 10 bytes",
       [](const std::function<std::string()>& run) {
         const testing::FileSizeLimit limit(10);
         return run();
       },
       ": cannot be written (File too large); the previous file is unchanged", true},
      {"a full disk at the temporary file", injected(WriteFault::DiskFull, 1, 1),
       ": cannot be written (No space left on device); the previous file is unchanged", true},
      {"a full disk at the file itself", injected(WriteFault::DiskFull, 2, 2),
       ": cannot be written (No space left on device); the previous file is unchanged", true},
      {"a failing flush at the file itself", injected(WriteFault::FlushFails, 2, 2),
       ": cannot be written (Input/output error); the previous file is unchanged", true},
      {"a failing medium from the file itself on", injected(WriteFault::WriteFails, 2, INT_MAX),
       ": cannot be written (Input/output error), nor can its previous content be written back "
       "(Input/output error); the file may be incomplete",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Fault);
    const TempDir dir;
    const std::string path = testing::WriteTextFile(dir, "gut12.M00", old);
    std::filesystem::create_hard_link(path, dir.File("backup.M00"));
    EXPECT_EQ(c.Under([&] { return SaveMessage(path, longer); }), path + c.Told);
    // After a failed write-back the content is not predictable, so only the link count and the
    // names are checked.
    if (c.OldKept) {
      EXPECT_EQ(Content(path), old);
      EXPECT_EQ(Content(dir.File("backup.M00")), old);
    }
    EXPECT_EQ(std::filesystem::hard_link_count(path), 2u);
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"backup.M00", "gut12.M00"}));
  }
}

// Moves into a folder while it lives.
class WorkingFolder {
 public:
  // previous_ is initialised before the body runs, so it holds the folder that was current before
  // the move.
  explicit WorkingFolder(const std::string& folder) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  // A copy would go back to the previous folder a second time, at a moment of its own.
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;
  ~WorkingFolder() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

TEST(RecentFiles, AnEntryHoldsTheFullPathOfARelativeName) {
  const TempDir dir;
  // The system reports the working folder with symbolic links resolved, so the expected paths must
  // start from the resolved form too, in case the temporary folder is reached through a link.
  const std::string here = std::filesystem::canonical(dir.Path()).string();
  // Declared after dir and so destroyed before it: the process has left the folder by the time dir
  // goes.
  const WorkingFolder working(here);
  // Single dots are dropped but ".." is kept, since the folder before it may be a symbolic link,
  // and cancelling the two could then name another file. An empty name stays empty instead of
  // becoming the working folder.
  const std::pair<std::string, std::string> cases[] = {
      {"gut12.E00", here + "/gut12.E00"},
      {"rec/gut12.E00", here + "/rec/gut12.E00"},
      {"./rec/./gut12.E00", here + "/rec/gut12.E00"},
      {"../gut12.E00", here + "/../gut12.E00"},
      {"/data/gut12.E00", "/data/gut12.E00"},
      {"", ""},
  };
  for (const auto& [name, entry] : cases) {
    RecentFiles recent;
    AddRecentFile(recent, "1", name);
    EXPECT_EQ(recent.RecentName[1], entry) << name;
  }
}

}  // namespace
}  // namespace velmora
