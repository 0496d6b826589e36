/*
 * Checks the E00 format from both ends: the writer's bytes are compared with a header built by
 * hand, and recordings made by that writer are then fed to the reading functions. The store comes
 * by reference from SharedStore, so a test sets the fields it is about to check instead of
 * counting on fresh values. A table of boundary cases drives the malformed-file test, which runs
 * each row once from bytes in memory and once from the file. Accepted rows go on through the data
 * block to LoadAllElectrograms; refused rows must leave the store as it was.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "E00Writer.h"
#include "recording/E00Reader.h"
#include "recording/Errors.h"
#include "support/E00Fixture.h"

namespace velmora {
namespace {

using ::testing::HasSubstr;
using testing::SharedStore;
using testing::TempDir;

// LoadAllElectrograms takes a Progress, and nothing here checks what is reported, so both calls
// are dropped.
class SilentProgress : public Progress {
 public:
  void Begin(const std::string&, int) override {}
  void Step(const std::string&) override {}
};

TEST(E00Writer, PutsTheHeaderFieldsLittleEndianAndTheSamplesAfter4096Bytes) {
  tools::E00Recording recording;
  recording.NrChannels = 2;
  recording.HeaderLength = 100;
  recording.Word90 = -2;
  recording.Word104 = 0x1234;
  recording.Samples = {1, -1, 0x0102, -32768};
  const std::vector<uint8_t> bytes = tools::E00Bytes(recording);
  // Four samples of two bytes follow the header. They start at 4096 although the header length
  // field says 100: the field does not move them.
  ASSERT_EQ(bytes.size(), 4096u + 8u);
  std::vector<uint8_t> header(4096, 0);
  header[2] = 100;
  header[86] = 2;
  // Bytes 86 and 88 both hold 2: one is the channel count, the other a field that the recording
  // above leaves at its default.
  header[88] = 2;
  // -2 is 0xfffe as a 16-bit two's complement number, so the low byte 0xfe comes first.
  header[90] = 0xfe;
  header[91] = 0xff;
  header[104] = 0x34;
  header[105] = 0x12;
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4096), header);
  // 0x0102 becomes 2, 1 and -32768, which is 0x8000, becomes 0, 0x80.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 4096, bytes.end()),
            (std::vector<uint8_t>{1, 0, 0xff, 0xff, 2, 1, 0, 0x80}));
}

TEST(ReadHeader, DerivesTheFrameLayoutOfA64ChannelRecording) {
  tools::E00Recording recording = testing::MakeRecording(64, 1000);
  recording.Word90 = 1000;
  recording.Word104 = -7;
  const std::vector<uint8_t> bytes = tools::E00Bytes(recording);
  const TempDir dir;
  RecordingStore& store = SharedStore();
  store.ElgFileName = testing::WriteE00File(dir, "gut12.E00", recording);
  ReadHeader(store);
  EXPECT_EQ(store.NrChanInFrame, 64);
  EXPECT_EQ(store.SampleBytes, 2);
  // 64 channels of 2 bytes make a frame of 128 bytes, and the 4096-byte header takes the room of
  // 4096 / 128 = 32 such frames.
  EXPECT_EQ(store.FrameBytes, 128);
  EXPECT_EQ(store.HeaderFrames, 32);
  EXPECT_EQ(store.NrOfFramesinFile, 1000);
  EXPECT_EQ(store.HeaderWord90, 1000);
  EXPECT_EQ(store.HeaderWord104, -7);
  EXPECT_EQ(store.InputKind, InputKind::M00);
  // The raw header is kept as well as the values derived from it, byte for byte as in the file.
  EXPECT_TRUE(std::equal(store.E00Header.begin(), store.E00Header.end(), bytes.begin()));
}

TEST(SetHeaderMatrixName, WritesALengthPrefixedNameOfAtMost16Characters) {
  struct Case {
    std::string name;
    std::string stored;
  };
  const Case cases[] = {{"gut8x8", "gut8x8"},
                        {"", ""},
                        {"sixteen_chars_ok", "sixteen_chars_ok"},
                        {"a_much_longer_matrix_name", "a_much_longer_ma"}};
  RecordingStore& store = SharedStore();
  for (const Case& c : cases) {
    // The filler shows any write outside the name. It is renewed for each case, so that nothing of
    // the previous name can pass for a kept byte.
    store.E00Header.fill(0xAA);
    SetHeaderMatrixName(store, c.name);
    // Byte 106 holds the length after cutting: the 25 characters of the last case are stored as
    // 16.
    EXPECT_EQ(store.E00Header[106], c.stored.size()) << c.name;
    EXPECT_EQ(std::string(store.E00Header.begin() + 107, store.E00Header.begin() + 107 + c.stored.size()),
              c.stored);
    EXPECT_EQ(store.E00Header[105], 0xAA) << "the byte before the field is kept";
    // The rest of the field is not cleared: after the 6 characters of "gut8x8", byte 113 still
    // holds the filler.
    EXPECT_EQ(store.E00Header[107 + c.stored.size()], 0xAA) << "bytes after the name are kept";
  }
}

// A header field set to a boundary value: the largest accepted and the smallest refused.
struct HeaderCase {
  // Also becomes the test's name, so two labels must still differ once their punctuation and
  // blanks are replaced by underscores.
  const char* label;
  int16_t channels;
  int16_t sampleBytes;
  int16_t headerLength;
  // Counted in single values, not frames: 256 * 3 values at 256 channels are three frames.
  std::size_t values;                // int16 samples after the 4096-byte header
  // A size of 0 is a real case, the empty file, so "not cut" needs a state of its own.
  std::optional<std::size_t> cutTo;  // file size when the file is cut short
  const char* problem;               // nullptr when the file is accepted
};

// Pairs sit on either side of a limit. With 100 values the file has 4096 + 2 * 100 = 4296 bytes,
// so a header length of 4296 still fits and 4297 is one too many.
const HeaderCase kHeaderCases[] = {
    {"256 channels", 256, 2, 4096, 256 * 3, {}, nullptr},
    {"257 channels", 257, 2, 4096, 257 * 3, {}, "257 channels per frame; at most 256 are supported"},
    {"0 channels", 0, 2, 4096, 30, {}, "0 channels per frame, which makes frames of 0 bytes"},
    {"-3 channels", -3, 2, 4096, 30, {}, "-3 channels per frame, which makes frames of -6 bytes"},
    {"65535 frames", 1, 2, 4096, 65535, {}, nullptr},
    {"65536 frames", 1, 2, 4096, 65536, {}, "holds 65536 data frames; at most 65535 are supported"},
    {"header length 4096", 2, 2, 4096, 10, {}, nullptr},
    {"header length 0", 2, 2, 0, 10, {}, "the header is 0 bytes long; the length must be positive"},
    {"header length -1", 2, 2, -1, 10, {}, "the header is -1 bytes long; the length must be positive"},
    {"header length = file size", 1, 2, 4296, 100, {}, nullptr},
    {"header longer than file",
     1,
     2,
     4297,
     100,
     {},
     "4297 bytes long, but the whole file has only 4296 bytes"},
    {"1-byte samples",
     2,
     1,
     4096,
     10,
     {},
     "says 1 bytes per sample; only 2-byte (16-bit) samples are supported"},
    {"4-byte samples",
     2,
     4,
     4096,
     10,
     {},
     "says 4 bytes per sample; only 2-byte (16-bit) samples are supported"},
    {"header only", 4, 2, 4096, 0, {}, nullptr},
    {"4095 bytes", 4, 2, 4096, 0, 4095, "only 4095 bytes, fewer than the 4096-byte header"},
    {"empty file", 4, 2, 4096, 0, 0, "the file is empty"},
};

class MalformedE00 : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(MalformedE00, IsRefusedWithItsReasonBeforeAnythingIsStoredOrLoadsCompletely) {
  const HeaderCase& c = GetParam();
  tools::E00Recording recording;
  recording.NrChannels = c.channels;
  recording.SampleBytes = c.sampleBytes;
  recording.HeaderLength = c.headerLength;
  recording.Samples.assign(c.values, 3);
  std::vector<uint8_t> bytes = tools::E00Bytes(recording);
  // Tests whether a size is given, not whether it is nonzero; the empty file depends on that.
  if (c.cutTo) bytes.resize(*c.cutTo);
  const TempDir dir;
  const std::string path = dir.File("gut12.E00");
  testing::WriteTextFile(dir, "gut12.E00", std::string(bytes.begin(), bytes.end()));

  RecordingStore& store = SharedStore();
  SilentProgress progress;
  for (const bool fromFile : {false, true}) {
    SCOPED_TRACE(fromFile ? "from the file" : "from memory");
    store.ElgFileName = path;
    // No row has 77 channels or 77 frames, and the samples are all 3, so a refused read that
    // stored something would show. The marks are set again in each pass because an accepted read
    // overwrites them.
    store.NrChanInFrame = 77;
    store.NrOfFramesinFile = 77;
    store.SignalBuf[0] = 1234;
    // The header is read first, so its refusal skips the data block. A refusal by either call ends
    // up in the same catch below.
    auto read = [&] {
      if (fromFile) {
        ReadHeader(store);
        ReadDataBlockFromElectrogramFile(store);
      } else {
        ReadHeader(bytes, path, store);
        ReadDataBlockFromElectrogramFile(bytes, path, store);
      }
    };
    if (c.problem == nullptr) {
      ASSERT_NO_THROW(read());
      EXPECT_EQ(store.NrChanInFrame, c.channels);
      EXPECT_EQ(store.SigLength, store.NrOfFramesinFile);
      // Loading must work with and without smoothing at the limits too, down to the header-only
      // file, which has no frames.
      for (const bool smooth : {false, true}) {
        store.SmoothElectrograms = smooth;
        EXPECT_NO_THROW(LoadAllElectrograms(store, progress));
      }
      continue;
    }
    try {
      read();
      // Records the failure without leaving the test, so the checks of the store below still run.
      ADD_FAILURE() << "accepted";
    } catch (const FormatError& error) {
      // The path must be named even when the bytes came from memory, which is why it is passed
      // along with them.
      EXPECT_THAT(error.what(), HasSubstr(path + ": "));
      EXPECT_THAT(error.what(), HasSubstr(c.problem));
    }
    EXPECT_EQ(store.NrChanInFrame, 77) << "a refused header stores nothing";
    EXPECT_EQ(store.NrOfFramesinFile, 77);
    EXPECT_EQ(store.SignalBuf[0], 1234) << "a refused header leaves SignalBuf alone";
  }
}

INSTANTIATE_TEST_SUITE_P(Boundaries, MalformedE00, ::testing::ValuesIn(kHeaderCases), [](const auto& info) {
  std::string name;
  for (const char ch : std::string(info.param.label)) {
    // GoogleTest allows only letters, digits and underscores here: "-3 channels" becomes
    // "_3_channels". The cast is needed because isalnum is undefined for negative char values.
    name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  }
  return name;
});

}  // namespace
}  // namespace velmora
