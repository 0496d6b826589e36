#include "electrograms/AnalyseView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "electrograms/AutoMarkSW.h"
#include "support/RecordingCanvas.h"
#include "support/SignalStore.h"

namespace velmora {
namespace {

using testing::RecordingCanvas;

// Electrode 1 dips far below its mean on single rows. An event blocks the next 1000 rows: the dip
// 1000 rows after the first is no event, the one a row later is. Each event draws a line one
// spacing high through the trace centre at its row and writes its row to the memo after the line
// of the standard deviation.
TEST(AnalyseView, FlagsAnEventOnlyMoreThanAThousandRowsAfterTheLastOne) {
  RecordingStore& store = testing::ZeroSignalStore(6000);
  for (const int32_t r : {1000, 2000, 2001, 2500})
    store.Elg(r, 1) = -1000;
  ElectrodeMatrix matrix;
  TraceSelection traces;
  traces.NrTraces = AnalyseTraces;
  traces.CurElectrode = 1;
  traces.EleSelected.fill(NoValue);
  ElgDisplaySettings settings;
  MarkTable marks;
  RecordingCanvas a{800, 555};
  DrawingLayer dsp;
  dsp.SetCanvases(&a, nullptr);
  dsp.DrawToA = true;
  ElgPaintInput in{store, matrix, traces, settings};
  in.WinTime = 4000;
  in.Width = 800;
  in.Height = 555;

  const AnalyseViewResult result = DrawAnalyseView(dsp, in, testing::NearDetector(-100), marks);

  const double sd = CalcEleSD(store, 1, 4000);
  EXPECT_DOUBLE_EQ(result.ElgSD, sd);
  EXPECT_EQ(result.MemoLines, (std::vector<std::string>{EleSDLine(1, sd, in.Format), "1000", "2001"}));
  const ElgLayout& layout = result.Layout;
  const int32_t y0 = TraceBaseLine(layout, 1);
  const int32_t half = layout.TraceSpacing / 2;
  std::vector<int32_t> eventXs;
  for (const auto& p : a.Drawn) {
    if (p.What == RecordingCanvas::Kind::Line && p.X1 == p.X2 && p.Y1 == y0 - half && p.Y2 == y0 + half)
      eventXs.push_back(p.X1);
  }
  const auto x = [&](int32_t r) {
    return layout.EleArea.Left + Round((r - layout.First + 1) * layout.PixPerSample);
  };
  EXPECT_EQ(eventXs, (std::vector<int32_t>{x(1000), x(2001)}));
}

}  // namespace
}  // namespace velmora
