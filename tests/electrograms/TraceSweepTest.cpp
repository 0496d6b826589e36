#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "electrograms/TraceSweep.h"
#include "recording/Constants.h"

namespace velmora {
namespace {

struct SweepCase {
  const char* Name;
  RowRange Rows;
  bool Bipolar;
  int32_t NrTraces;  // electrodes from 256 down, so the last bipolar one has no pair
};

void PrintTo(const SweepCase& c, std::ostream* os) {
  *os << c.Name;
}

// Sample of channel c in row r, different everywhere.
int32_t ValueAt(int32_t r, int32_t c) {
  return r * 263 - c * 1000003;
}

class SweepRows : public ::testing::TestWithParam<SweepCase> {
 protected:
  static void SetUpTestSuite() {
    store_ = std::make_unique<RecordingStore>();
    for (int32_t r = 1; r <= MaxElgRows; ++r)
      for (int32_t c = 1; c <= MaxChannels; ++c)
        store_->Elg(r, c) = ValueAt(r, c);
  }
  static void TearDownTestSuite() { store_.reset(); }
  static std::unique_ptr<RecordingStore> store_;
};

std::unique_ptr<RecordingStore> SweepRows::store_;

// Long sweeps of many traces, read by several threads, and short ones of a few: every sample is
// the one of its row, and a sweep read again into the buffers of a larger one holds only its own.
TEST_P(SweepRows, HoldEverySampleOfItsRows) {
  const SweepCase& c = GetParam();
  std::vector<int32_t> electrodes;
  for (int32_t k = 0; k < c.NrTraces; ++k)
    electrodes.push_back(MaxChannels - k * 7 % MaxChannels);
  TraceSweep sweep(*store_, RowRange{0, MaxElgRows}, true, false, std::vector<int32_t>(256, 3));
  sweep.Read(*store_, c.Rows, c.Bipolar, false, electrodes);
  ASSERT_EQ(sweep.Step(), DecimationStep(c.Rows));
  const std::size_t n = 1 + static_cast<std::size_t>((c.Rows.Last - c.Rows.First) / sweep.Step());
  for (std::size_t t = 0; t < electrodes.size(); ++t) {
    const int32_t e = electrodes[t];
    const std::span<const int32_t> samples = sweep.Samples(t);
    ASSERT_EQ(samples.size(), n);
    for (std::size_t j = 0; j < n; ++j) {
      const int32_t row = c.Rows.First + (j == 0 ? 1 : static_cast<int32_t>(j) * sweep.Step());
      const int32_t expected =
          c.Bipolar && e < MaxChannels ? ValueAt(row, e) - ValueAt(row, e + 1) : ValueAt(row, e);
      ASSERT_EQ(samples[j], expected) << "trace " << t << " sample " << j;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sweeps, SweepRows,
                         ::testing::Values(SweepCase{"WholeRecording256Traces", {0, MaxElgRows}, false, 256},
                                           SweepCase{"TenSeconds24Traces", {20000, 30000}, false, 24},
                                           SweepCase{"Bipolar24Traces", {100, 40100}, true, 24},
                                           SweepCase{"OddRowsOneTrace", {7, 70000 / 7}, true, 1},
                                           SweepCase{"ThreeRows", {10, 13}, false, 5}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace velmora
