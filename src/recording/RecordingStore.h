#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "recording/Constants.h"
#include "recording/PageArray.h"

namespace velmora {

// The kind of the input chosen last: the file type of the Open File dialog. Reading an E00 header
// sets M00, which is how an E00 open ends with the beep of that type.
enum class InputKind : int32_t {
  None = 0,
  E00 = 1,
  M00 = 2,
  NIText = 3,
  Nashville = 4,
  Auckland = 5,
  Manchester = 6,
  Edf = 7  // EDF, EDF+, BDF and BDF+
};

// ElgData's rows are summed in blocks of this many, for the means over a window of rows.
inline constexpr int32_t ElgBlockRows = 256;
inline constexpr int32_t ElgBlocks = MaxElgRows / ElgBlockRows + 1;

// The one recording in memory. The big arrays are allocated once, at their full size, and reused
// by every load; their pages become resident as loads use them. Defaults are assigned by
// SetDefaults; members, the big arrays included, start at zero.
struct RecordingStore {
  RecordingStore();
  // A store that reads a recording aside from the one in use: it holds the given signal buffer
  // (SignalBufValues values) and no ElgData, so nothing that reads or fills ElgData may be given it.
  explicit RecordingStore(PageArray<int16_t> signalBuf);

  // Raw frames exactly as stored in the file: channel c of frame k at k * NrChanInFrame + c - 1.
  PageArray<int16_t> SignalBuf;
  // Row r (1..65535) holds sample r - 1 of every channel; column c (1..256) is channel c. Stored
  // row by row with 256 values per row; use Elg() to address it.
  PageArray<int32_t> ElgData;
  // The buffer the next recording is read into, so that the samples in use stay whole until the
  // new recording has been read completely; the two buffers then change places. Its values mean
  // nothing until a read has filled it.
  PageArray<int16_t> SpareSignalBuf;

  // ElgBlockSums[b * 256 + c - 1] is the sum of channel c over rows 1 .. b * ElgBlockRows, for
  // the b the load filled (the first ElgSummedRows rows); block 0 is all zero. Only a load writes
  // ElgData, and it writes these with it; each such load takes the next ElgGeneration, so what is
  // derived from ElgData can tell it is still current. Generation 0: nothing is summed.
  std::unique_ptr<int64_t[]> ElgBlockSums;
  int32_t ElgSummedRows = 0;
  uint64_t ElgGeneration = 0;

  int32_t SigLength = 0;
  // What the last load put into ElgData: rows 1..LoadedRows hold the recording's samples, on the
  // channels FirstLoadedChannel..LastLoadedChannel. The rows and channels beyond hold zeros, values
  // that take in more than the file held, or what an earlier recording left there.
  int32_t LoadedRows = 0;
  int32_t FirstLoadedChannel = 0;
  int32_t LastLoadedChannel = 0;
  int32_t NrOfFramesinFile = 0;
  int32_t NrChanInFrame = 0;
  int32_t SampleBytes = 0;
  int32_t FrameBytes = 0;
  int32_t HeaderFrames = 0;
  int16_t HeaderWord90 = 0;
  int16_t HeaderWord104 = 0;
  std::array<uint8_t, 4096> E00Header{};

  int32_t SamplingF = 0;
  bool SamplingFNot1000 = false;
  double Amplification = 0;
  bool SmoothElectrograms = false;
  bool FileLoaded = false;
  velmora::InputKind InputKind = velmora::InputKind::None;

  std::string ElgFileName;
  std::string ElgFileExt;
  std::string MarkFileName;
  std::string MatrixFileName;
  std::string LastMatrixName;
  std::string NIFileName;
  // The moment of row 1 on the clock of the file the recording came from (ClockTime.h): an EDF
  // file's start plus the start of the time range imported. E00 and text recordings do not say
  // when they were made.
  std::optional<int64_t> StartClock;

  // Settings of the text imports.
  int32_t MaxNrSamples = 0;
  int32_t NINrChannels = 0;
  int32_t NINrSamples = 0;

  // ElgData[row][channel], row 1..65535, channel 1..256.
  int32_t& Elg(int row, int channel) {
    return ElgData[static_cast<std::size_t>(row - 1) * 256 + (channel - 1)];
  }
  int32_t Elg(int row, int channel) const {
    return ElgData[static_cast<std::size_t>(row - 1) * 256 + (channel - 1)];
  }
  // Sample t (from 0) of channel c: the value every consumer reads.
  int32_t Value(int channel, int t) const { return Elg(t + 1, channel); }
};

// The file the recording came from, as the status bar and the printed page name it: the NI text
// file when that was read last, the recording file otherwise.
inline const std::string& RecordingFileName(const RecordingStore& store) {
  return store.InputKind == InputKind::NIText ? store.NIFileName : store.ElgFileName;
}

// The block sums of a load. A load fills ElgData chunk by chunk, possibly on several threads;
// each chunk's whole blocks are summed while they are still in the cache, and the totals are turned
// into the running sums once every chunk is done.
// Starts the store's next generation with nothing summed.
void BeginBlockSums(RecordingStore& store);
// Stores the totals of the whole blocks among rows rowBegin + 1 .. rowEnd of ElgData, already
// filled; rowBegin is a multiple of ElgBlockRows. Chunks that do not overlap may do this at once.
void SumChunkBlocks(RecordingStore& store, int rowBegin, int rowEnd);
// Once rows 1 .. rows are filled and their chunks summed: the totals become the running sums.
void EndBlockSums(RecordingStore& store, int rows);

// Starts the next generation and sums rows 1 .. rows of ElgData whatever their values, in 64 bits:
// for the loads whose values go beyond 16 bits (the text recordings) and for changes of ElgData
// in place.
void SumAllBlocks(RecordingStore& store, int rows);

// Sum of channel c over rows first + 1 .. last of ElgData (0 when last <= first): from the block
// sums where they reach, from the rows themselves elsewhere, the same exact integer either way.
int64_t SumOfRows(const RecordingStore& store, int channel, int32_t first, int32_t last);

// Sets every value of SignalBuf to 0.
void ClearSignalBuf(RecordingStore& store);

// The store's spare signal buffer, for a store that reads aside (a new one when it is out).
PageArray<int16_t> TakeSpareSignalBuf(RecordingStore& store);

// Takes over the recording `read` holds: its header, frame layout, counts, samples and the file
// names its open chose (recording, extension, mark file, matrix). The store's previous samples go to
// `read` in exchange; the settings and ElgData stay.
void AdoptRecording(RecordingStore& store, RecordingStore& read);

}  // namespace velmora
