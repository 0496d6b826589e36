/*
 * Reads E00 recordings into the shared RecordingStore, from a file and from bytes in memory, and
 * compares SignalBuf with the samples that were written. ReadHeader has to come first, because the
 * data step works from the frame layout and the frame count that it leaves in the store. Since the
 * store is shared, tests fill SignalBuf or set SigLength beforehand to tell what a read wrote from
 * what was there. The error tests cover files that shrink between the two steps, a missing file
 * and a store without a header.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "E00Writer.h"
#include "recording/E00Reader.h"
#include "recording/Errors.h"
#include "support/E00Fixture.h"

namespace velmora {
namespace {

using ::testing::HasSubstr;
using testing::SampleOf;
using testing::SharedStore;
using testing::TempDir;

// Copies the whole buffer, not just the part with samples, so that a comparison also covers the
// cleared rest and the copy survives the next read into the same store.
std::vector<int16_t> Signal(const RecordingStore& store) {
  return std::vector<int16_t>(store.SignalBuf.get(), store.SignalBuf.get() + SignalBufValues);
}

// 64 channels, 1000 data frames: data frame 1 is skipped, data frame k + 2 becomes SignalBuf frame k,
// and everything after frame 998 is zero, whatever SignalBuf held before.
TEST(ReadDataBlock, SkipsTheFirstDataFrameAndClearsTheRest) {
  const tools::E00Recording recording = testing::MakeRecording(64, 1000);
  const std::vector<uint8_t> bytes = tools::E00Bytes(recording);
  const TempDir dir;
  RecordingStore& store = SharedStore();
  store.ElgFileName = testing::WriteE00File(dir, "gut12.E00", recording);
  std::vector<int16_t> fromMemory;
  // The file is read first and its result kept in fromMemory; the second pass, from the bytes, is
  // compared with it.
  for (const bool fromFile : {true, false}) {
    SCOPED_TRACE(fromFile ? "from the file" : "from memory");
    // A value other than zero in every place makes sure that the zeros checked below were written
    // by the read.
    std::fill_n(store.SignalBuf.get(), SignalBufValues, int16_t{0x1234});
    store.SigLength = 0;
    if (fromFile) {
      ReadHeader(store);
      ReadDataBlockFromElectrogramFile(store);
    } else {
      ReadHeader(bytes, "gut12.E00", store);
      ReadDataBlockFromElectrogramFile(bytes, "gut12.E00", store);
    }
    EXPECT_EQ(store.SigLength, 1000);
    const int16_t* signal = store.SignalBuf.get();
    // 1000 frames less the skipped one leave 999, at k = 0 to 998. SigLength still says 1000, so
    // the last frame of the signal, k = 999, is zero.
    for (int k = 0; k <= 998; ++k) {
      for (int c = 1; c <= 64; ++c)
        ASSERT_EQ(signal[k * 64 + c - 1], SampleOf(k + 2, c)) << k << " " << c;
    }
    EXPECT_TRUE(std::all_of(signal + 999 * 64, signal + SignalBufValues, [](int16_t v) { return v == 0; }));
    if (fromFile) {
      fromMemory = Signal(store);
    } else {
      EXPECT_TRUE(Signal(store) == fromMemory) << "the file and the bytes in memory read the same";
    }
  }
}

// Frames are counted from byte 0 of the file, so with 3 channels (6-byte frames) the header takes
// 682 whole frames and reading starts at file frame 683, byte 4098: the second sample after the header.
TEST(ReadDataBlock, CountsFramesFromTheStartOfTheFile) {
  const tools::E00Recording recording = testing::RandomRecording(3, 50, 7);
  const std::vector<uint8_t> bytes = tools::E00Bytes(recording);
  RecordingStore& store = SharedStore();
  ReadHeader(bytes, "three.E00", store);
  // 4096 / 6 is 682.67, rounded down to 682. One more frame is skipped, so reading starts at 683 *
  // 6 = 4098, two bytes or one sample into the data.
  EXPECT_EQ(store.HeaderFrames, 682);
  EXPECT_EQ(store.NrOfFramesinFile, 50);
  ReadDataBlockFromElectrogramFile(bytes, "three.E00", store);
  // The shift of one sample moves the channels too: SignalBuf[0] is the second channel of the
  // first frame. 49 frames of 3 samples are read, and the place after them stays zero.
  for (int i = 0; i < 49 * 3; ++i)
    ASSERT_EQ(store.SignalBuf[i], recording.Samples[i + 1]) << i;
  EXPECT_EQ(store.SignalBuf[49 * 3], 0);
}

TEST(ReadDataBlock, StopsWithAClearErrorWhenTheFileShrankAfterItsHeaderWasRead) {
  const TempDir dir;
  RecordingStore& store = SharedStore();
  store.ElgFileName = testing::WriteE00File(dir, "gut12.E00", testing::MakeRecording(8, 400));
  ReadHeader(store);
  const tools::E00Recording shorter = testing::MakeRecording(8, 100);
  // The header is not read again, so the store still expects 400 frames while the file and the
  // bytes now hold 100.
  tools::WriteE00(store.ElgFileName, shorter);
  const std::vector<uint8_t> shorterBytes = tools::E00Bytes(shorter);
  for (const bool fromFile : {true, false}) {
    // A value that no read would set shows that SigLength stays untouched when the read fails.
    store.SigLength = -1;
    try {
      if (fromFile) {
        ReadDataBlockFromElectrogramFile(store);
      } else {
        ReadDataBlockFromElectrogramFile(shorterBytes, store.ElgFileName, store);
      }
      ADD_FAILURE() << "no error";
    } catch (const InputOutputError& error) {
      EXPECT_THAT(error.what(), HasSubstr(store.ElgFileName + ": the file ended after "));
      EXPECT_THAT(error.what(), HasSubstr("shorter than when its header was read"));
    }
    EXPECT_EQ(store.SigLength, -1);
    EXPECT_EQ(store.SignalBuf[0], SampleOf(2, 1)) << "what could be read is kept";
    // Of the 100 frames the first is skipped, so the last one that can be read, frame 100, lands
    // at index 98.
    EXPECT_EQ(store.SignalBuf[98 * 8 + 7], SampleOf(100, 8));
    EXPECT_EQ(store.SignalBuf[99 * 8], 0) << "the rest is cleared";
  }
}

// The largest recording, 256 channels of 65,535 frames, is read from the file in several parts at
// once: the frames come out as the bytes in memory give them, and a file that lost its end after
// the header was read stops at the last byte there, however the parts fall, with the rest cleared.
TEST(ReadDataBlock, TheLargestRecordingReadsFromTheFileAsFromMemoryAndAShrunkOneStopsWhereItEnds) {
  const tools::E00Recording recording = testing::RandomRecording(256, 65535, 28);
  const std::vector<uint8_t> bytes = tools::E00Bytes(recording);
  const TempDir dir;
  RecordingStore& store = SharedStore();
  store.ElgFileName = testing::WriteE00File(dir, "large.E00", recording);
  // The read from memory comes first and serves as the reference for the reads from the file
  // below.
  ReadHeader(bytes, "large.E00", store);
  ReadDataBlockFromElectrogramFile(bytes, "large.E00", store);
  const std::vector<int16_t> fromMemory = Signal(store);
  std::fill_n(store.SignalBuf.get(), SignalBufValues, int16_t{0x1234});
  ReadHeader(store);
  ReadDataBlockFromElectrogramFile(store);
  EXPECT_EQ(store.SigLength, 65535);
  EXPECT_TRUE(Signal(store) == fromMemory);

  // The data read starts one 512-byte frame after the 4096-byte header.
  const std::size_t dataStart = 4096 + 512;
  // One of the 65,535 frames is skipped, which leaves 65534 frames of 256 * 2 = 512 bytes.
  const std::size_t dataBytes = std::size_t{65534} * 512;
  // The lengths cover a file without any data, one that ends inside its second frame, two that end
  // further in, and one that lacks a single byte. The two odd lengths also split a sample.
  for (const std::size_t kept : {std::size_t{0}, std::size_t{1000}, std::size_t{3} << 20,
                                 (std::size_t{13} << 20) + 7, dataBytes - 1}) {
    SCOPED_TRACE(kept);
    // The file has to be whole again before its header is read, since the previous turn cut it;
    // the cut then comes between the header and the data.
    tools::WriteE00(store.ElgFileName, recording);
    ReadHeader(store);
    ASSERT_EQ(::truncate(store.ElgFileName.c_str(), static_cast<off_t>(dataStart + kept)), 0);
    std::fill_n(store.SignalBuf.get(), SignalBufValues, int16_t{0x1234});
    try {
      ReadDataBlockFromElectrogramFile(store);
      ADD_FAILURE() << "no error";
    } catch (const InputOutputError& error) {
      EXPECT_THAT(error.what(), HasSubstr(": the file ended after " + std::to_string(kept) + " of " +
                                          std::to_string(dataBytes) + " bytes"));
    }
    const std::vector<int16_t> signal = Signal(store);
    // With an odd number of bytes the last one is half a sample. It is rounded away here, so the
    // test demands zero in that place and not a value made of one byte.
    const std::size_t whole = kept / 2;
    EXPECT_TRUE(
        std::equal(signal.begin(), signal.begin() + static_cast<std::ptrdiff_t>(whole), fromMemory.begin()));
    EXPECT_TRUE(std::all_of(signal.begin() + static_cast<std::ptrdiff_t>(whole), signal.end(),
                            [](int16_t v) { return v == 0; }));
  }
}

TEST(ReadHeader, MissingFileIsAnInputOutputErrorNamingIt) {
  const TempDir dir;
  RecordingStore& store = SharedStore();
  store.ElgFileName = dir.File("absent.E00");
  try {
    ReadHeader(store);
    ADD_FAILURE() << "no error";
  } catch (const InputOutputError& error) {
    EXPECT_THAT(error.what(), HasSubstr(store.ElgFileName + ": cannot be opened"));
  }
}

TEST(ReadDataBlock, RefusesAStoreWhoseHeaderWasNeverRead) {
  RecordingStore& store = SharedStore();
  store.ElgFileName = "none.E00";
  // An earlier test may have left a valid layout in the shared store, so the fields are set back
  // to zero by hand.
  store.NrChanInFrame = 0;
  store.FrameBytes = 0;
  const std::vector<uint8_t> bytes(8192, 0);
  EXPECT_THROW(ReadDataBlockFromElectrogramFile(bytes, "none.E00", store), FormatError);
  // Nothing here creates none.E00, yet a FormatError is expected and not an InputOutputError: the
  // store has to be checked before the file is opened.
  EXPECT_THROW(ReadDataBlockFromElectrogramFile(store), FormatError);
}

}  // namespace
}  // namespace velmora
