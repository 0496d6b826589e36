#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "recording/E00Reader.h"
#include "recording/RecordingStore.h"
#include "support/E00Fixture.h"

namespace velmora {
namespace {

// Pages holding bytes of [data, data + bytes) that are in memory.
std::size_t ResidentPages(const void* data, std::size_t bytes) {
  const auto page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  const uintptr_t start = reinterpret_cast<uintptr_t>(data) / page * page;
  const std::size_t length = bytes + (reinterpret_cast<uintptr_t>(data) - start);
  std::vector<unsigned char> resident((length + page - 1) / page);
  EXPECT_EQ(::mincore(reinterpret_cast<void*>(start), length, resident.data()), 0);
  return static_cast<std::size_t>(
      std::count_if(resident.begin(), resident.end(), [](unsigned char r) { return r & 1; }));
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

// A short recording read into a buffer that held a long one: the rest reads as zeros and no longer
// takes memory.
TEST(RecordingStore, ShortRecordingReleasesTheRestOfTheSignalBuffer) {
  RecordingStore store;
  std::fill_n(store.SignalBuf.get(), SignalBufValues, int16_t{7});
  const std::vector<uint8_t> bytes = tools::E00Bytes(testing::MakeRecording(8, 40));
  ReadHeader(bytes, "gut.E00", store);
  ReadDataBlockFromElectrogramFile(bytes, "gut.E00", store);
  const int16_t* samples = store.SignalBuf.get();
  EXPECT_EQ(samples[0], testing::SampleOf(2, 1));
  const std::size_t read = std::size_t{39} * 8;
  const std::size_t restBytes = (SignalBufValues - read) * sizeof(int16_t);
  EXPECT_LE(ResidentPages(samples + read, restBytes), 1u);
  EXPECT_TRUE(std::all_of(samples + read, samples + SignalBufValues, [](int16_t v) { return v == 0; }));
}

}  // namespace
}  // namespace velmora
