/*
 * Keeps running totals per channel at block boundaries, so that the sum over a long stretch of
 * rows costs two lookups and a few leftover rows, and hands sample buffers from store to store.
 * BeginBlockSums, SumChunkBlocks for the chunks and EndBlockSums go in that order; SumAllBlocks
 * does the same work in one call. SumOfRows then reads the totals.
 */
#include "recording/RecordingStore.h"

#include <algorithm>
#include <utility>

namespace velmora {

RecordingStore::RecordingStore()
    : SignalBuf(MakePageArray<int16_t>(SignalBufValues)),
      ElgData(MakePageArray<int32_t>(static_cast<std::size_t>(MaxElgRows) * MaxChannels)),
      SpareSignalBuf(MakePageArray<int16_t>(SignalBufValues)),
      ElgBlockSums(std::make_unique<int64_t[]>(static_cast<std::size_t>(ElgBlocks) * MaxChannels)) {}

RecordingStore::RecordingStore(PageArray<int16_t> signalBuf) : SignalBuf(std::move(signalBuf)) {}

// With ElgSummedRows at 0, SumUpTo uses slot 0 and adds the rows singly, so half-made totals are
// not read.
void BeginBlockSums(RecordingStore& store) {
  store.ElgSummedRows = 0;
  ++store.ElgGeneration;
}

// The 256 values of a row are 16-bit samples or means of them, so a block of 256 rows stays within
// 32 bits, which the compiler adds four at a time.
void SumChunkBlocks(RecordingStore& store, int rowBegin, int rowEnd) {
  // rowBegin must be a multiple of ElgBlockRows for the slots to fit: with 256-row blocks, rows
  // 512 to 1100 fill slots 3 and 4 and leave out 1025 to 1100.
  for (int blockEnd = rowBegin + ElgBlockRows; blockEnd <= rowEnd; blockEnd += ElgBlockRows) {
    std::array<int32_t, MaxChannels> total{};
    for (int row = blockEnd - ElgBlockRows + 1; row <= blockEnd; ++row) {
      const int32_t* values = &store.Elg(row, 1);
      for (std::size_t c = 0; c < MaxChannels; ++c)
        total[c] += values[c];
    }
    std::copy(total.begin(), total.end(),
              store.ElgBlockSums.get() + static_cast<std::size_t>(blockEnd / ElgBlockRows) * MaxChannels);
  }
}

void EndBlockSums(RecordingStore& store, int rows) {
  int64_t* sums = store.ElgBlockSums.get();
  std::fill_n(sums, MaxChannels, int64_t{0});
  // Goes upwards because each slot adds the finished total before it; a second run without new
  // block sums would count rows twice.
  for (int block = 1; block <= rows / ElgBlockRows; ++block) {
    int64_t* start = sums + static_cast<std::size_t>(block) * MaxChannels;
    const int64_t* previous = start - MaxChannels;
    for (std::size_t c = 0; c < MaxChannels; ++c)
      start[c] += previous[c];
  }
  store.ElgSummedRows = rows;
}

void SumAllBlocks(RecordingStore& store, int rows) {
  BeginBlockSums(store);
  for (int blockEnd = ElgBlockRows; blockEnd <= rows; blockEnd += ElgBlockRows) {
    int64_t* total =
        store.ElgBlockSums.get() + static_cast<std::size_t>(blockEnd / ElgBlockRows) * MaxChannels;
    // Added directly in 64 bits, so this path needs no bound on the values.
    std::fill_n(total, MaxChannels, int64_t{0});
    for (int row = blockEnd - ElgBlockRows + 1; row <= blockEnd; ++row) {
      const int32_t* values = &store.Elg(row, 1);
      for (std::size_t c = 0; c < MaxChannels; ++c)
        total[c] += values[c];
    }
  }
  EndBlockSums(store, rows);
}

namespace {

// Sum of channel c over rows 1 .. r.
int64_t SumUpTo(const RecordingStore& store, int channel, int32_t r) {
  // With 256-row blocks and r = 600, all summed, slot 2 gives rows 1 to 512 and the loop adds 513
  // to 600.
  const int32_t block = std::min(r, store.ElgSummedRows) / ElgBlockRows;
  int64_t sum = store.ElgBlockSums[static_cast<std::size_t>(block) * MaxChannels + (channel - 1)];
  for (int32_t row = block * ElgBlockRows + 1; row <= r; ++row)
    sum += store.Elg(row, channel);
  return sum;
}

}  // namespace

// Row first is left out: first 10 and last 12 give rows 11 and 12.
int64_t SumOfRows(const RecordingStore& store, int channel, int32_t first, int32_t last) {
  if (last <= first) return 0;
  return SumUpTo(store, channel, last) - SumUpTo(store, channel, first);
}

void ClearSignalBuf(RecordingStore& store) {
  std::fill_n(store.SignalBuf.get(), SignalBufValues, int16_t{0});
}

PageArray<int16_t> TakeSpareSignalBuf(RecordingStore& store) {
  // The spare is out only while another open is reading into it (a command started from the events
  // processed during a load). It need not be cleared: the reader writes every value of its buffer.
  if (!store.SpareSignalBuf) return MakePageArray<int16_t>(SignalBufValues);
  // The move leaves the member null, which the test above relies on.
  return std::move(store.SpareSignalBuf);
}

void AdoptRecording(RecordingStore& store, RecordingStore& read) {
  // Swapping avoids copying the samples and leaves the old buffer with read. The block totals are
  // not touched here.
  std::swap(store.SignalBuf, read.SignalBuf);
  store.E00Header = read.E00Header;
  store.NrChanInFrame = read.NrChanInFrame;
  store.SampleBytes = read.SampleBytes;
  store.FrameBytes = read.FrameBytes;
  store.HeaderFrames = read.HeaderFrames;
  store.HeaderWord90 = read.HeaderWord90;
  store.HeaderWord104 = read.HeaderWord104;
  store.NrOfFramesinFile = read.NrOfFramesinFile;
  store.SigLength = read.SigLength;
  store.InputKind = read.InputKind;
  store.FileLoaded = read.FileLoaded;
  store.ElgFileName = read.ElgFileName;
  store.ElgFileExt = read.ElgFileExt;
  store.MarkFileName = read.MarkFileName;
  store.StartClock = read.StartClock;
  store.MatrixFileName = read.MatrixFileName;
  store.LastMatrixName = read.LastMatrixName;
}

}  // namespace velmora
