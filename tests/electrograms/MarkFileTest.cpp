/*
 * Checks how marks travel between a MarkTable in memory and the bytes of a mark file. Small
 * helpers build and decode files byte by byte, so the layout is tested against hand-placed offsets
 * as well as against the reader itself. A MarkFileState carries the header bytes, the file info
 * and the bound path from CreateMarkFile, BindNewMarkFile or ReadMarkFile on to WriteMarkFile,
 * which puts the table's records behind that header. Other tests damage the input or make the save
 * fail, and demand that the table, the state and the file on disk stay as they were.
 */
#include "electrograms/MarkFile.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "electrograms/MarkOps.h"
#include "recording/Constants.h"
#include "recording/Errors.h"
#include "recording/Files.h"
#include "support/E00Fixture.h"
#include "support/FileSizeLimit.h"
#include "support/NonRegularFiles.h"

namespace velmora {
namespace {

using testing::FileSizeLimit;
using ::testing::HasSubstr;
using testing::SharedStore;
using testing::TempDir;

// Joins two bytes, low byte first, and lets the cast restore the sign: FD FF is 0xFFFD and gives
// -3. Both bytes must lie inside the vector, since the index is not checked.
int Int16At(const std::vector<uint8_t>& bytes, std::size_t offset) {
  return static_cast<int16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

// The low half comes back from Int16At sign-extended, so it is masked before the halves are
// joined. For -70000 = 0xFFFEEE90 the low half reads as -4464; without the mask its sign bits
// would fill the upper half and the result would be -4464.
int32_t Int32At(const std::vector<uint8_t>& bytes, std::size_t offset) {
  return static_cast<int32_t>(static_cast<uint32_t>(Int16At(bytes, offset) & 0xFFFF) |
                              (static_cast<uint32_t>(Int16At(bytes, offset + 2)) << 16));
}

// Keeps just the low 16 bits of the value, low byte first, so -3 is stored as FD FF and Int16At
// gives -3 back.
void Put16(std::vector<uint8_t>& bytes, std::size_t offset, int value) {
  bytes[offset] = static_cast<uint8_t>(value & 0xFF);
  bytes[offset + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

// The upper half is shifted as unsigned, so a negative time yields its plain upper 16 bits; the
// low half goes first, as Int32At expects.
void Put32(std::vector<uint8_t>& bytes, std::size_t offset, int32_t value) {
  Put16(bytes, offset, value & 0xFFFF);
  Put16(bytes, offset + 2, static_cast<int>(static_cast<uint32_t>(value) >> 16));
}

// The byte at the offset is the length and the characters follow it, which limits such a text to
// 255 characters.
std::string LengthPrefixedAt(const std::vector<uint8_t>& bytes, std::size_t offset) {
  return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(offset + 1),
                     bytes.begin() + static_cast<std::ptrdiff_t>(offset + 1 + bytes[offset]));
}

// A mark file as another program might have written it: the header length at offset 2 and
// `records` 16-byte records from byte headerLength div 16 * 16 on, then `extra` bytes.
std::vector<uint8_t> MarkFileOf(int headerLength, const std::vector<MarkRecord>& records,
                                std::size_t extra = 0) {
  // Rounds down to a whole 16-byte record: 4100 gives 4096 and 32767 gives 32752. A negative
  // length counts as 0 here, so that files with a bad header length can be built too.
  const std::size_t first = static_cast<std::size_t>(std::max(headerLength, 0)) / 16 * 16;
  // At least 4096 bytes, zero-filled, whatever the header length. With a length of 2048 the space
  // behind the given records therefore reads as further, all-zero records.
  std::vector<uint8_t> bytes(std::max<std::size_t>(4096, first + records.size() * 16 + extra));
  bytes[0] = bytes[1] = 255;
  // The length goes in as given, not rounded, so the code under test has to do the rounding
  // itself.
  Put16(bytes, 2, headerLength);
  for (std::size_t r = 0; r < records.size(); ++r) {
    const MarkRecord& m = records[r];
    // A record is the electrode, the type, the 4-byte time, two spares, the attribute and a third
    // spare, 16 bytes in all. SeqNr, Connected and Shown have no place in it.
    const std::size_t at = first + r * 16;
    Put16(bytes, at, m.EleNr);
    Put16(bytes, at + 2, m.Type);
    Put32(bytes, at + 4, m.Time);
    Put16(bytes, at + 8, m.Spare1);
    Put16(bytes, at + 10, m.Spare2);
    Put16(bytes, at + 12, m.Attribute);
    Put16(bytes, at + 14, m.Spare3);
  }
  return bytes;
}

// Passes pointer and size together, because the bytes contain zeros that would end a C string
// early.
std::string WriteBytes(const TempDir& dir, const std::string& name, const std::vector<uint8_t>& bytes) {
  return testing::WriteTextFile(dir, name, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

// The store of a recording whose mark file is `markFile`.
const RecordingStore& RecordingWithMarks(const std::string& markFile, const std::string& matrixFile) {
  // Each call overwrites the fields of the one shared store, so a reference kept from an earlier
  // call shows the names of the latest. The values also test the encoding: -3 needs its sign, and
  // 123456 does not fit into 16 bits.
  RecordingStore& store = SharedStore();
  store.NrChanInFrame = 64;
  store.SampleBytes = 2;
  store.HeaderWord90 = -3;
  store.HeaderWord104 = 777;
  store.SigLength = 123456;
  store.MarkFileName = markFile;
  store.MatrixFileName = matrixFile;
  return store;
}

// Compares the slots in order, but just the fields a record stores, plus Shown, which must be 1
// after reading even for a deleted slot. A differing count ends this function and not the calling
// test.
void ExpectSameStoredMarks(const MarkTable& actual, const MarkTable& expected) {
  ASSERT_EQ(actual.NrMarks, expected.NrMarks);
  for (int k = 1; k <= expected.NrMarks; ++k) {
    const MarkRecord& a = actual[k];
    const MarkRecord& e = expected[k];
    EXPECT_EQ(a.EleNr, e.EleNr) << "slot " << k;
    EXPECT_EQ(a.Type, e.Type) << "slot " << k;
    EXPECT_EQ(a.Time, e.Time) << "slot " << k;
    EXPECT_EQ(a.Spare1, e.Spare1) << "slot " << k;
    EXPECT_EQ(a.Spare2, e.Spare2) << "slot " << k;
    EXPECT_EQ(a.Attribute, e.Attribute) << "slot " << k;
    EXPECT_EQ(a.Spare3, e.Spare3) << "slot " << k;
    EXPECT_EQ(a.Shown, 1) << "slot " << k;
  }
}

TEST(CreateMarkFile, WritesAFreshHeaderOnly) {
  TempDir dir;
  // An older, longer file stands in the way. Anything left of it would show in the size or as 0x5A
  // among the bytes that must be zero.
  const std::string path = WriteBytes(dir, "gut12.M00", std::vector<uint8_t>(9000, 0x5A));
  const RecordingStore& store = RecordingWithMarks(path, "/home/u/MyMatrix/antrum_8x8_left_side.mat");
  MarkFileState state;
  // Longer than a length byte can express; the header must hold the first 255 characters.
  state.FileInfo = std::string(300, 'i');
  MarkTable marks;
  AddMarkRecord(marks, 20, 100, 1);
  std::vector<std::string> memo;
  CreateMarkFile(state, store, memo);

  const std::vector<uint8_t> file = ReadWholeFile(path);
  ASSERT_EQ(file.size(), 4096u);
  struct Field {
    std::size_t Offset;
    int Value;
  };
  const Field fields[] = {{2, 4096}, {86, 64}, {88, 2}, {90, -3}, {104, 777}};
  for (const Field& f : fields)
    EXPECT_EQ(Int16At(file, f.Offset), f.Value) << "offset " << f.Offset;
  EXPECT_EQ(file[0], 255);
  EXPECT_EQ(file[1], 255);
  EXPECT_EQ(Int32At(file, 2164), 123456);
  // The header takes the matrix file's name without its folder, cut to 16 characters, while the
  // memo line below shows the name uncut.
  EXPECT_EQ(LengthPrefixedAt(file, 106), "antrum_8x8_left_");
  EXPECT_EQ(LengthPrefixedAt(file, 1898), std::string(255, 'i'));

  std::vector<uint8_t> rest = file;  // every other byte is zero
  for (const std::size_t offset : {0, 1, 2, 3, 86, 87, 88, 89, 90, 91, 104, 105, 2164, 2165, 2166, 2167})
    rest[offset] = 0;
  // Clears each text with its length byte: 1 + 16 for the matrix name, 1 + 255 for the file info.
  std::fill_n(rest.begin() + 106, 17, 0);
  std::fill_n(rest.begin() + 1898, 256, 0);
  EXPECT_EQ(std::count(rest.begin(), rest.end(), 0), 4096);

  EXPECT_EQ(memo, std::vector<std::string>{"writing..antrum_8x8_left_side.mat"});
  EXPECT_EQ(state.MarkFile, path);
  // The header's size counted in 16-byte records: 4096 / 16.
  EXPECT_EQ(state.HeaderRecords16, 256);
  EXPECT_EQ(marks.NrMarks, 1);
}

// The mark file of an imported recording is only bound at open: the first save writes the header
// a created file would have had, followed by the marks.
TEST(BindNewMarkFile, WritesNothingAndTheFirstSaveWritesTheFreshHeader) {
  TempDir dir;
  MarkFileState created;
  std::vector<std::string> memo;
  CreateMarkFile(created, RecordingWithMarks(dir.File("other.Mxt"), "/home/u/MyMatrix/m.mat"), memo);

  MarkFileState bound;
  BindNewMarkFile(bound, RecordingWithMarks(dir.File("gut.Mxt"), "/home/u/MyMatrix/m.mat"));
  EXPECT_FALSE(FileExists(dir.File("gut.Mxt")));
  EXPECT_EQ(bound.MarkFile, dir.File("gut.Mxt"));
  EXPECT_EQ(bound.HeaderRecords16, 256);
  // The two states differ in the path of their mark file, yet the headers are equal, so the header
  // does not depend on that path.
  EXPECT_EQ(bound.MarkHeader, created.MarkHeader);

  MarkTable marks;
  AddMarkRecord(marks, 20, 100, 1);
  WriteMarkFile(bound, marks, "/home/u/MyMatrix/m.mat", memo);
  const std::vector<uint8_t> file = ReadWholeFile(dir.File("gut.Mxt"));
  ASSERT_EQ(file.size(), 4096u + 16u);
  EXPECT_TRUE(std::equal(created.MarkHeader.begin(), created.MarkHeader.end(), file.begin()));
  // The first record follows the header directly: its electrode at 4096, its type at 4098, its
  // time at 4100.
  EXPECT_EQ(Int16At(file, 4096), 20);
  EXPECT_EQ(Int32At(file, 4100), 100);
}

TEST(MarkFile, MarksSavedAndReadBackAreTheSameIncludingDeletedSlots) {
  TempDir dir;
  const std::string path = dir.File("gut12.M00");
  MarkFileState state;
  std::vector<std::string> memo;
  CreateMarkFile(state, RecordingWithMarks(path, "m.mat"), memo);

  MarkTable marks;
  // New marks take the table's current MarkAttribute: slots 1 and 2 get 1, and slots 3 and 4 get 2
  // after the change below.
  marks.MarkAttribute = 1;
  AddMarkRecord(marks, 17, 1500, 1);
  AddMarkRecord(marks, 18, -70000, -1);
  marks.MarkAttribute = 2;
  AddMarkRecord(marks, 256, 2000000, 2);
  AddMarkRecord(marks, 18, 1600, 3);
  marks[2].Spare1 = -2;
  marks[2].Spare2 = 300;
  marks[2].Spare3 = 32767;
  // Removing a mark returns its time and sets type and time to NoValue, but the slot stays. The
  // table still counts four marks and the file gets four records, so later marks keep their slot
  // numbers.
  ASSERT_EQ(RemoveTime(marks, 17, 1, 1500, 1500), 1500);
  // A wrong number on purpose: saving renumbers SeqNr by slot, so it must be 3 afterwards.
  marks[3].SeqNr = 99;
  memo.clear();
  state.FileInfo = "pig 3, antrum";
  WriteMarkFile(state, marks, "/mats/m.mat", memo);

  const std::vector<uint8_t> file = ReadWholeFile(path);
  ASSERT_EQ(file.size(), 4096u + 4 * 16);
  EXPECT_EQ(Int16At(file, 4096), 17);  // slot 1, deleted
  EXPECT_EQ(Int16At(file, 4098), NoValue);
  EXPECT_EQ(Int32At(file, 4100), NoValue);
  const std::vector<int> slot2 = {Int16At(file, 4112), Int16At(file, 4114), Int32At(file, 4116),
                                  Int16At(file, 4120), Int16At(file, 4122), Int16At(file, 4124),
                                  Int16At(file, 4126)};
  EXPECT_EQ(slot2, (std::vector<int>{18, -1, -70000, -2, 300, 1, 32767}));
  EXPECT_FALSE(marks.MarksChanged);
  EXPECT_EQ(marks[3].SeqNr, 3);
  EXPECT_EQ(memo,
            (std::vector<std::string>{"NumWritten..1", "printer=pig 3, antrum", "header=pig 3, antrum"}));

  // Reads into a fresh state and table, so whatever matches afterwards came from the file.
  MarkFileState readState;
  MarkTable read;
  const MarkReadResult result = ReadMarkFile(readState, read, path);
  EXPECT_EQ(result.NrMarks, 4);
  ExpectSameStoredMarks(read, marks);
  EXPECT_EQ(readState.FileInfo, "pig 3, antrum");
  EXPECT_EQ(readState.MarkFile, path);
  EXPECT_EQ(readState.HeaderRecords16, 256);

  // A smaller table saved over the file leaves none of the old records behind.
  MarkTable fewer;
  AddMarkRecord(fewer, 40, 10, 1);
  WriteMarkFile(state, fewer, "m.mat", memo);
  EXPECT_EQ(ReadWholeFile(path).size(), 4096u + 16);
}

// The header names the From the times count from; opening with another From moves every live
// mark by the difference, a header without the field keeps the times, and a mark that cannot be
// moved refuses the whole move.
TEST(MoveMarkTimesTo, MovesLiveMarksByTheDifferenceOfTheFromsTheHeaderNames) {
  // A time counts from the saved From, so the new time is old + savedFrom - fromMs: 800 + 0 - 2000
  // = -1200 and 5000 + 0 - 2000 = 3000. In the last case 800 - 13145 gives -12345, the value that
  // marks a deleted slot, so the move has to be refused.
  struct Case {
    std::optional<int64_t> savedFrom;
    int64_t fromMs;
    int32_t movableTime;         // a live mark's time; the other live mark is at 5000
    std::vector<int32_t> times;  // after the move, slot by slot: live, deleted, live
    bool moved;
    bool refused;
  };
  const std::vector<Case> cases = {
      {std::nullopt, 2000, 800, {800, NoValue, 5000}, false, false},  // written before the field
      {2000, 2000, 800, {800, NoValue, 5000}, false, false},
      {0, 2000, 800, {-1200, NoValue, 3000}, true, false},  // the first mark now lies before the range
      {2000, 0, 800, {2800, NoValue, 7000}, true, false},
      {int64_t{3000000000}, 0, 800, {}, false, true},  // beyond the int32 ms
      {0, 12345 + 800, 800, {}, false, true},          // would read as deleted
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.fromMs << " " << c.movableTime);
    MarkFileState state;
    if (c.savedFrom) SetMarkTimesFromMs(state, *c.savedFrom);
    MarkTable marks;
    AddMarkRecord(marks, 17, c.movableTime, 1);
    AddMarkRecord(marks, 18, 1500, 1);
    // The middle slot is deleted, and its NoValue time must not be shifted, or it would look like
    // a real time.
    ASSERT_EQ(RemoveTime(marks, 18, 1, 1500, 1500), 1500);
    AddMarkRecord(marks, 19, 5000, 2);
    const MarkFileState before = state;
    if (c.refused) {
      EXPECT_THROW(MoveMarkTimesTo(state, marks, c.fromMs, "gut.Mxt"), FormatError);
      // The refusal comes before anything is changed. In the last case the mark at 5000 could be
      // moved by itself, yet it stays where it is together with the other one and the header.
      EXPECT_EQ(marks[1].Time, c.movableTime);
      EXPECT_EQ(marks[3].Time, 5000);
      EXPECT_EQ(state.MarkHeader, before.MarkHeader);
      continue;
    }
    EXPECT_EQ(MoveMarkTimesTo(state, marks, c.fromMs, "gut.Mxt"), c.moved);
    EXPECT_EQ((std::vector<int32_t>{marks[1].Time, marks[2].Time, marks[3].Time}), c.times);
    EXPECT_EQ(marks[2].Type, NoValue);
    // Afterwards the header names the new From even where no mark moved, including the header that
    // had no such field; a later move then starts from a known value.
    EXPECT_EQ(MarkTimesFromMs(state), c.fromMs);
  }
}

TEST(ParseMarkFile, RecordsStartAtTheHeaderLengthAndEndAtTheLastWholeRecord) {
  const std::vector<MarkRecord> three = {{20, 1, 100, 0, 0, 1, 0}, {21, 2, 200, 0, 0, 2, 0}, {22, -1, 300}};
  struct Case {
    const char* Name;
    std::vector<uint8_t> Bytes;
    int NrMarks;
  };
  // The count is the bytes behind the rounded header length divided by 16, remainder dropped:
  // (4152 - 4096) / 16 gives 3 with 8 bytes over, and (4096 - 2048) / 16 gives 128.
  const Case cases[] = {
      {"header only", MarkFileOf(4096, {}), 0},
      {"three records and 8 bytes", MarkFileOf(4096, three, 8), 3},
      {"header length 4100 starts at 4096", MarkFileOf(4100, three), 3},
      {"header length equal to the file", MarkFileOf(4112, {}), 0},
      // The three records, then the rest of the 4096 bytes as 125 records on electrode 0.
      {"header length 2048", MarkFileOf(2048, three), 128},
  };
  for (const Case& c : cases) {
    MarkFileState state;
    MarkTable marks;
    const MarkReadResult result = ParseMarkFile(c.Bytes, "gut12.M00", state, marks);
    EXPECT_EQ(result.NrMarks, c.NrMarks) << c.Name;
    EXPECT_EQ(marks.NrMarks, c.NrMarks) << c.Name;
    if (c.NrMarks >= 3) {
      EXPECT_EQ(marks[2].Time, 200) << c.Name;
      EXPECT_EQ(marks[3].EleNr, 22) << c.Name;
    }
    // The kept header is a plain copy of the file's leading bytes, whatever header length they
    // declare.
    EXPECT_TRUE(std::equal(state.MarkHeader.begin(), state.MarkHeader.end(), c.Bytes.begin())) << c.Name;
  }
}

// Slot 1 is filled in beforehand although the table counts no marks yet. SeqNr and Connected are
// not in the file and survive the reading; Shown is not in the file either, but reading sets it to
// 1.
TEST(ParseMarkFile, OnlyTheStoredFieldsOfASlotAreReplaced) {
  MarkTable marks;
  marks[1].SeqNr = 7;
  marks[1].Connected = 3;
  marks[1].Shown = 0;
  MarkFileState state;
  ParseMarkFile(MarkFileOf(4096, {{30, 1, 500}}), "a.M00", state, marks);
  EXPECT_EQ(marks[1].SeqNr, 7);
  EXPECT_EQ(marks[1].Connected, 3);
  EXPECT_EQ(marks[1].Shown, 1);
}

TEST(ParseMarkFile, AHeaderLongerThanTheFileIsToldInBytes) {
  MarkTable marks;
  MarkFileState state;
  try {
    // The declared length is compared before rounding: 4097 would round down to a start at 4096,
    // which the file has, and is still refused.
    ParseMarkFile(MarkFileOf(4097, {}), "gut12.M00", state, marks);
    ADD_FAILURE() << "read";
  } catch (const FormatError& e) {
    EXPECT_THAT(e.what(), HasSubstr("4097 bytes long, but the whole file has only 4096 bytes"));
  }
}

TEST(ParseMarkFile, RefusesMalformedFilesAndKeepsUnknownElectrodes) {
  struct Case {
    const char* Name;
    std::vector<uint8_t> Bytes;
    bool Refused;
    int NrMarks = 0;
  };
  std::vector<uint8_t> short4095 = MarkFileOf(4096, {});
  // One byte less than the 4096 a mark file needs at least.
  short4095.pop_back();
  const Case cases[] = {
      {"empty", {}, true},
      {"4095 bytes", short4095, true},
      {"header length 4096", MarkFileOf(4096, {}), false},
      {"header length 0", MarkFileOf(0, {}), true},
      {"header length -1", MarkFileOf(-1, {}), true},
      {"header length beyond the file", MarkFileOf(4097, {}), true},
      {"32767 records", MarkFileOf(4096, std::vector<MarkRecord>(32767, {1, 1, 5})), false, 32767},
      {"32768 records", MarkFileOf(4096, std::vector<MarkRecord>(32768, {1, 1, 5})), true},
      {"electrodes 256, 257, 0, -5",
       MarkFileOf(4096, {{256, 1, 1}, {257, 1, 2}, {0, 1, 3}, {-5, 1, 4}, {1, 2, 5}}), false, 5},
  };
  for (const Case& c : cases) {
    MarkTable marks;
    // Table and state get recognisable contents first, so that a refused file which changed even a
    // part of them would be noticed.
    AddMarkRecord(marks, 99, 4321, 2);
    MarkFileState state;
    state.FileInfo = "before";
    state.HeaderRecords16 = 11;
    state.MarkHeader[500] = 1;
    if (c.Refused) {
      try {
        ParseMarkFile(c.Bytes, "gut12.M00", state, marks);
        ADD_FAILURE() << c.Name << " was read";
      } catch (const FormatError& e) {
        EXPECT_THAT(e.what(), HasSubstr("gut12.M00: ")) << c.Name;
      }
      // Parsing is all or nothing: a refused file leaves the table, the info, the header size and
      // the header bytes untouched.
      EXPECT_EQ(marks.NrMarks, 1) << c.Name;
      EXPECT_EQ(marks[1].Time, 4321) << c.Name;
      EXPECT_EQ(state.FileInfo, "before") << c.Name;
      EXPECT_EQ(state.HeaderRecords16, 11) << c.Name;
      EXPECT_EQ(state.MarkHeader[500], 1) << c.Name;
    } else {
      const MarkReadResult result = ParseMarkFile(c.Bytes, "gut12.M00", state, marks);
      EXPECT_EQ(result.NrMarks, c.NrMarks) << c.Name;
      EXPECT_EQ(marks.NrMarks, c.NrMarks) << c.Name;
    }
  }
}

TEST(MarkFile, ReadingAndSavingGivesBackEveryRecordWhateverItsElectrode) {
  TempDir dir;
  const std::vector<MarkRecord> records = {{256, 1, 1, 0, 0, 1, 0},
                                           {257, 1, 2, 3, 4, 2, 5},
                                           {0, 1, 3},
                                           {-5, 2, 4, -1, -1, 1, -1},
                                           {1, 2, 5},
                                           {-1, -1, -7},
                                           {17, NoValue, NoValue}};
  // Both lengths put the first record at 4096, so both files must be saved with the same bytes.
  for (const int headerLength : {4096, 4100}) {
    const std::vector<uint8_t> original = MarkFileOf(headerLength, records, 5);
    const std::string path = WriteBytes(dir, "gut12.M00", original);
    MarkFileState state;
    MarkTable marks;
    EXPECT_EQ(ReadMarkFile(state, marks, path).NrMarks, 7);
    std::vector<std::string> memo;
    WriteMarkFile(state, marks, "", memo);
    // The header and seven whole records; the 5 bytes behind them are not a record and disappear
    // on saving.
    std::vector<uint8_t> expected(original.begin(), original.begin() + 4096 + 7 * 16);  // no partial record
    // A saved header gives its length as 4096, also where 4100 was read.
    Put16(expected, 2, 4096);
    expected[106] = 0;  // the matrix name, refreshed: none
    EXPECT_EQ(ReadWholeFile(path), expected) << "header length " << headerLength;
  }
}

TEST(ReadMarkFile, ARefusedFileIsNamedAndKeepsTheBinding) {
  TempDir dir;
  const std::string path = WriteBytes(dir, "gut12.M00", std::vector<uint8_t>(4095));
  MarkFileState state;
  state.MarkFile = "old.M00";
  MarkTable marks;
  try {
    ReadMarkFile(state, marks, path);
    ADD_FAILURE() << "a 4095-byte file was read";
  } catch (const FormatError& e) {
    EXPECT_THAT(e.what(), HasSubstr(path + ": the file has only 4095 bytes"));
  }
  // The path is bound only by a successful read, so a later save still goes to the file that was
  // open before.
  EXPECT_EQ(state.MarkFile, "old.M00");
}

// An ordinary open of a pipe for reading blocks until something opens it for writing, so a refusal
// has to come without such a wait. The message names the path and the kind of thing found there.
TEST(ReadMarkFile, APipeAFolderOrADeviceIsRefusedWithoutWaiting) {
  TempDir dir;
  const std::vector<testing::NonRegularFile> nonRegular = testing::MakeNonRegularFiles(dir, ".M00");
  for (const testing::NonRegularFile& odd : nonRegular) {
    MarkFileState state;
    MarkTable marks;
    const std::string message =
        testing::RefusalOf(nonRegular[0].Path, [&] { ReadMarkFile(state, marks, odd.Path); });
    EXPECT_EQ(message, odd.Path + ": is a " + odd.Kind + ", not a file");
  }
}

TEST(ReadMarkFile, AFileLargerThanAnyMarkFileIsRefusedByItsSize) {
  // The largest: the longest header (length 32767) and a full table, then a partial record.
  ASSERT_EQ(MaxMarkFileBytes, 32752u + 32767u * 16 + 15);
  TempDir dir;
  const std::string path = WriteBytes(dir, "gut12.M00", MarkFileOf(32767, {}));
  struct Case {
    off_t Size;
    bool Refused;
  };
  // The limit itself, 32752 + 524272 + 15 = 557039, then one byte more, then 2147483648, which no
  // longer fits into a signed 32-bit size.
  for (const Case c : {Case{static_cast<off_t>(MaxMarkFileBytes), false},
                       Case{static_cast<off_t>(MaxMarkFileBytes) + 1, true}, Case{off_t{1} << 31, true}}) {
    // Lengthens the file with zero bytes and keeps its header. At the limit those zeros read as a
    // full table of 32767 records, and the last 15 bytes are left out.
    ASSERT_EQ(::truncate(path.c_str(), c.Size), 0);
    MarkFileState state;
    MarkTable marks;
    if (!c.Refused) {
      EXPECT_EQ(ReadMarkFile(state, marks, path).NrMarks, MaxMarks);
      continue;
    }
    try {
      ReadMarkFile(state, marks, path);
      ADD_FAILURE() << c.Size << " bytes were read";
    } catch (const FormatError& e) {
      EXPECT_EQ(std::string(e.what()),
                path + ": the file has " + std::to_string(c.Size) + " bytes; a mark file has at most 557039");
    }
    EXPECT_EQ(marks.NrMarks, 0);
  }
}

TEST(WriteMarkFile, KeepsTheHeaderItReadAndRefreshesTheNames) {
  TempDir dir;
  std::vector<uint8_t> original = MarkFileOf(4096, {{20, 1, 100}});
  for (std::size_t i = 200; i < 4096; i += 97)
    original[i] = static_cast<uint8_t>(i);  // reserved bytes another program may use
  const std::string oldName = "sixteen_chars_ab";
  original[106] = 16;
  std::copy(oldName.begin(), oldName.end(), original.begin() + 107);
  const std::string info = "recorded 1999";
  original[1898] = static_cast<uint8_t>(info.size());
  std::copy(info.begin(), info.end(), original.begin() + 1899);
  const std::string path = WriteBytes(dir, "gut12.M00", original);

  MarkFileState state;
  MarkTable marks;
  ReadMarkFile(state, marks, path);
  EXPECT_EQ(state.FileInfo, info);
  std::vector<std::string> memo;
  WriteMarkFile(state, marks, "/home/u/MyMatrix/new.mat", memo);

  std::vector<uint8_t> expected = original;
  // Only the length and the 7 new characters change. The bytes from 114 on keep the tail of the
  // old 16-character name, because the name field is not cleared first.
  expected[106] = 7;
  const std::string newName = "new.mat";
  std::copy(newName.begin(), newName.end(), expected.begin() + 107);
  EXPECT_EQ(ReadWholeFile(path), expected);
  EXPECT_EQ(memo[2], "header=" + info);
}

// Makes a folder read-only while it lives.
class ReadOnlyFolder {
 public:
  // Without write permission on a folder no entry can be created, renamed or removed in it, though
  // its files can still be read.
  explicit ReadOnlyFolder(std::string folder) : folder_(std::move(folder)) { ::chmod(folder_.c_str(), 0555); }
  // Not copyable: the destructor of a copy would make the folder writable again while the original
  // still counts on it.
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
  // Sets 0755 rather than the mode found before, so the folder's contents can be deleted again.
  ~ReadOnlyFolder() { ::chmod(folder_.c_str(), 0755); }

  // False when files can still be made in it, as for root.
  bool StopsWrites() const {
    // The mode bits do not bind root, so the effect is tried out. A probe that could be made is
    // removed again, and a failed open of whatever cause counts as stopped.
    const std::string probe = folder_ + "/probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) return true;
    ::close(fd);
    ::unlink(probe.c_str());
    return false;
  }

 private:
  std::string folder_;
};

TEST(WriteMarkFile, AFailedSaveLeavesThePreviousFileAndTheChangedMarks) {
  enum class Fault { ReadOnlyFolder, FileSizeLimit };
  for (const Fault fault : {Fault::ReadOnlyFolder, Fault::FileSizeLimit}) {
    TempDir dir;
    // A folder of its own inside the temporary one, so that the whole listing can be checked and
    // the outer folder stays writable.
    const std::string folder = dir.File("marks");
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    const std::string path = folder + "/gut12.M00";
    MarkFileState state;
    std::vector<std::string> memo;
    CreateMarkFile(state, RecordingWithMarks(path, "m.mat"), memo);
    MarkTable marks;
    for (int i = 1; i <= 3; ++i)
      AddMarkRecord(marks, 20, i * 100, 1);
    WriteMarkFile(state, marks, "m.mat", memo);
    const std::vector<uint8_t> before = ReadWholeFile(path);
    // Forty marks need 4096 + 640 = 4736 bytes, more than the 4144 of the file with three marks,
    // which is the limit set below.
    for (int i = 4; i <= 40; ++i)
      AddMarkRecord(marks, 20, i * 100, 1);
    const MarkFileState stateBefore = state;
    memo.clear();

    {
      // Both obstacles end with this block, also when an exception or the continue leaves it, so
      // the checks after it run in a normal folder without a limit.
      std::optional<ReadOnlyFolder> readOnly;
      std::optional<FileSizeLimit> limit;
      if (fault == Fault::ReadOnlyFolder) {
        readOnly.emplace(folder);
        if (!readOnly->StopsWrites()) continue;  // running as root: the size limit covers this
      } else {
        limit.emplace(before.size());
      }
      try {
        // Another matrix name than before, so a header refreshed in the state ahead of the failure
        // would differ from stateBefore.
        WriteMarkFile(state, marks, "other.mat", memo);
        ADD_FAILURE() << "the save succeeded";
      } catch (const InputOutputError& e) {
        EXPECT_THAT(e.what(), HasSubstr(path));
      }
    }
    EXPECT_EQ(ReadWholeFile(path), before);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    // The mark file must be alone in the folder: a failed save leaves no partial or temporary file
    // beside it.
    EXPECT_EQ(names, std::vector<std::string>{"gut12.M00"});
    // The marks still count as unsaved, the header is the earlier one and the memo reports
    // nothing, so the save can be repeated from the same state.
    EXPECT_TRUE(marks.MarksChanged);
    EXPECT_EQ(state.MarkHeader, stateBefore.MarkHeader);
    EXPECT_TRUE(memo.empty());
  }
}

}  // namespace
}  // namespace velmora
