#include "recording/RecordingStore.h"

#include <algorithm>
#include <utility>

namespace velmora {

RecordingStore::RecordingStore()
    : SignalBuf(MakePageArray<int16_t>(SignalBufValues)),
      ElgData(MakePageArray<int32_t>(static_cast<std::size_t>(MaxElgRows) * MaxChannels)),
      SpareSignalBuf(MakePageArray<int16_t>(SignalBufValues)) {}

RecordingStore::RecordingStore(PageArray<int16_t> signalBuf) : SignalBuf(std::move(signalBuf)) {}

void ClearSignalBuf(RecordingStore& store) {
  std::fill_n(store.SignalBuf.get(), SignalBufValues, int16_t{0});
}

PageArray<int16_t> TakeSpareSignalBuf(RecordingStore& store) {
  // The spare is out only while another open is reading into it (a command started from the events
  // processed during a load). It need not be cleared: the reader writes every value of its buffer.
  if (!store.SpareSignalBuf) return MakePageArray<int16_t>(SignalBufValues);
  return std::move(store.SpareSignalBuf);
}

void AdoptRecording(RecordingStore& store, RecordingStore& read) {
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
  store.MatrixFileName = read.MatrixFileName;
  store.LastMatrixName = read.LastMatrixName;
}

}  // namespace velmora
