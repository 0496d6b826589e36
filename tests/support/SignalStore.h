#pragma once

#include <algorithm>
#include <cstdint>

#include "recording/Constants.h"
#include "recording/RecordingStore.h"
#include "support/E00Fixture.h"

namespace velmora::testing {

// The shared store holding a recording of `rows` rows at 1000 Hz on `channels` channels, every
// sample 0, for a test to write its signals into with Elg(). Nothing is summed in blocks, so the
// means read the rows as written.
inline RecordingStore& ZeroSignalStore(int32_t rows, int32_t channels = MaxChannels) {
  RecordingStore& store = SharedStore();
  std::fill_n(store.ElgData.get(), static_cast<std::size_t>(MaxElgRows) * MaxChannels, 0);
  std::fill_n(store.ElgBlockSums.get(), MaxChannels, int64_t{0});
  store.ElgSummedRows = 0;
  store.SigLength = rows;
  store.SamplingF = 1000;
  store.SamplingFNot1000 = false;
  store.Amplification = 0.05;
  store.InputKind = InputKind::M00;
  store.NrChanInFrame = channels;
  return store;
}

}  // namespace velmora::testing
