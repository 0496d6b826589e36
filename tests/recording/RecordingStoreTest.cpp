#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "recording/RecordingStore.h"

namespace velmora {
namespace {

// Pages of [data, data + bytes) that are in memory.
std::size_t ResidentPages(const void* data, std::size_t bytes) {
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  std::vector<unsigned char> resident((bytes + page - 1) / page);
  EXPECT_EQ(::mincore(const_cast<void*>(data), bytes, resident.data()), 0);
  return static_cast<std::size_t>(std::count_if(resident.begin(), resident.end(), [](unsigned char r) { return r & 1; }));
}

// A program that starts without a recording keeps none of the big tables in memory; they still
// read as zeros.
TEST(RecordingStore, BigTablesTakeNoMemoryUntilUsedAndStartAtZero) {
  const RecordingStore store;
  const std::size_t elgBytes = std::size_t{MaxElgRows} * MaxChannels * sizeof(int32_t);
  const std::size_t signalBytes = std::size_t{SignalBufValues} * sizeof(int16_t);
  EXPECT_EQ(ResidentPages(store.ElgData.get(), elgBytes), 0u);
  EXPECT_EQ(ResidentPages(store.SignalBuf.get(), signalBytes), 0u);
  EXPECT_EQ(ResidentPages(store.SpareSignalBuf.get(), signalBytes), 0u);
  EXPECT_TRUE(std::all_of(store.ElgData.get(), store.ElgData.get() + elgBytes / sizeof(int32_t),
                          [](int32_t v) { return v == 0; }));
  EXPECT_TRUE(std::all_of(store.SignalBuf.get(), store.SignalBuf.get() + SignalBufValues,
                          [](int16_t v) { return v == 0; }));
}

}  // namespace
}  // namespace velmora
