#include "recording/RecordingStore.h"

#include <algorithm>

namespace velmora {

RecordingStore::RecordingStore()
    : SignalBuf(std::make_unique<int16_t[]>(SignalBufValues)),
      ElgData(std::make_unique<int32_t[]>(static_cast<std::size_t>(MaxElgRows) * MaxChannels)) {}

void ClearSignalBuf(RecordingStore& store) {
  std::fill_n(store.SignalBuf.get(), SignalBufValues, int16_t{0});
}

}  // namespace velmora
