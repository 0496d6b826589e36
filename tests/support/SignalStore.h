#pragma once

#include <algorithm>
#include <cstdint>

#include "electrograms/ElgSettings.h"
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
  store.LoadedRows = rows;
  store.LastLoadedChannel = channels;
  return store;
}

// The detector with the start-up settings, except that slow waves are searched at distance 1
// (DiffDist 2) below `minDiffVal`, so that a test's few rows make its downstrokes.
inline DetectorSettings NearDetector(int32_t minDiffVal) {
  DetectorSettings settings;
  settings.MinDiffVal = {0, minDiffVal, -200, -1};
  settings.SearchWidth = {0, 300, 100, 300};
  settings.DiffDist = {0, 2, 10, 50};
  settings.SearchFirstBelow = true;
  settings.DoubleMarks = true;
  settings.DoubleWidth = 5;
  return settings;
}

}  // namespace velmora::testing
