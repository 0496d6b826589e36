#include "electrograms/TraceText.h"

#include <gtest/gtest.h>

#include "support/E00Fixture.h"

namespace velmora {
namespace {

TEST(TracesText, TwelveColumnsOfTheWindowRowsInTheRecordingWithEmptyColumnsForMissingElectrodes) {
  RecordingStore& store = testing::SharedStore();
  store.SigLength = 4;
  for (int r = 1; r <= 6; ++r) {
    for (int e = 250; e <= 256; ++e)
      store.Elg(r, e) = (e - 249) * 10 + r;
  }
  store.Elg(3, 251) = -7;
  TraceSelection traces;
  traces.NrTraces = 2;  // the dump has twelve columns whatever is shown
  traces.EleArrangement = EleArrangement::Sequential;
  traces.CurElectrode = 250;
  const ElectrodeMatrix matrix;
  // Rows 2..11 of the window; the recording ends at row 4. Traces 8..12 have no electrode.
  const std::string expected =
      "12\t22\t32\t42\t52\t62\t72\t\t\t\t\t\t\r\n"
      "13\t-7\t33\t43\t53\t63\t73\t\t\t\t\t\t\r\n"
      "14\t24\t34\t44\t54\t64\t74\t\t\t\t\t\t\r\n";
  EXPECT_EQ(TracesText(store, traces, matrix, 1, 10), expected);
  EXPECT_EQ(TracesText(store, traces, matrix, 4, 10), "");
}

}  // namespace
}  // namespace velmora
