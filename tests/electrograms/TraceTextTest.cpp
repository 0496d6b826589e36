#include "electrograms/TraceText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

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

// At 30 Hz a 29-s recording holds 870 rows: the whole window is those 870 lines, and a window
// from 10 s on starts at row 301.
TEST(TracesText, TheWindowIsTheRowsOfItsTimesAtTheRecordingsRate) {
  RecordingStore& store = testing::SharedStore();
  store.SigLength = 29000;
  store.SamplingF = 30;
  store.SamplingFNot1000 = true;
  for (int r = 1; r <= 880; ++r)
    store.Elg(r, 17) = r;
  TraceSelection traces;
  traces.NrTraces = 1;
  traces.EleArrangement = EleArrangement::Sequential;
  traces.CurElectrode = 17;
  const ElectrodeMatrix matrix;
  const auto lines = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
  const std::string whole = TracesText(store, traces, matrix, 0, 29000);
  EXPECT_EQ(lines(whole), 870);
  EXPECT_TRUE(whole.starts_with("1\t"));
  EXPECT_NE(whole.find("\r\n870\t"), std::string::npos);
  const std::string part = TracesText(store, traces, matrix, 10000, 8000);
  EXPECT_EQ(lines(part), 240);
  EXPECT_TRUE(part.starts_with("301\t"));
  store.SamplingF = 1000;
  store.SamplingFNot1000 = false;
}

}  // namespace
}  // namespace velmora
