#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "maps/MapTestSupport.h"
#include "output/PrintEleMapPanel.h"
#include "output/PrintTestSupport.h"
#include "recording/Numeric.h"
#include "support/RecordingCanvas.h"

namespace velmora {
namespace {

using testing::GridMatrix;
using testing::OfKind;
using testing::RecordingCanvas;
using Kind = RecordingCanvas::Kind;

constexpr PrintPanelArea kPanel = testing::PrintTestPanel;

TEST(PrintEleMapPanel, CellsFillThePanelAndWaveformsFillTheirCells) {
  const ElectrodeMatrix matrix = GridMatrix(8, 8);
  const PrintEleMapSize size = CalcEleMap(kPanel, matrix, 1000);
  EXPECT_EQ(size.EleCellW, 250);
  EXPECT_EQ(size.EleCellH, 150);
  EXPECT_DOUBLE_EQ(size.Scale, 0.25);
  RecordingCanvas grid(3000, 4000);
  PrintEleMapGrid2(grid, kPanel, size, true);
  EXPECT_EQ(OfKind(grid, Kind::Polyline)[0].Points.back(), (Point{200, 500}));
  EXPECT_EQ(OfKind(grid, Kind::Polyline)[0].Points[2], (Point{2200, 1700}));
  EXPECT_EQ(OfKind(grid, Kind::Line).size(), 9u + 9u);  // full lines at every boundary
  RecordingCanvas ticks(3000, 4000);
  PrintEleMapGrid2(ticks, kPanel, size, false);
  EXPECT_EQ(OfKind(ticks, Kind::Line).size(), 2u * 18);
  EXPECT_EQ(OfKind(ticks, Kind::Line)[0].Y2, 500 + 50);  // a tick a fifth of the cell width
}

TEST(PrintEleMapPanel, AlignedWaveformsStartHalfASignalBeforeTheirActivation) {
  auto store = std::make_unique<RecordingStore>();
  store->SigLength = 3000;
  store->Amplification = 1;
  const ElectrodeMatrix matrix = GridMatrix(2, 1);
  WaveformSettings waveform;
  waveform.WaveMarkAlign = true;
  waveform.WavePlotElgNr = true;
  MapBuf map = testing::MapOf({{200, 2900}});
  struct Case {
    int32_t Beg, Win;
    std::vector<int32_t> FirstSamples;  // of the two cells; -1 when the cell stays empty
  };
  const Case cases[] = {
      {0, 1000, {1, -1}},             // raised to 1; 2900 lies outside the window
      {100, 2850, {1, 3000 - 2850}},  // lowered so that the window ends with the signal
      {200, 1000, {-1, -1}},          // the activation at the window's start is outside it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Win);
    const PrintEleMapInput in{*store, matrix, waveform, map, false, c.Beg, c.Win, false};
    RecordingCanvas canvas(3000, 4000);
    const PrintEleMapSize size = CalcEleMap(kPanel, matrix, c.Win);
    PrintEleMap(canvas, kPanel, size, in);
    const auto lines = OfKind(canvas, Kind::Polyline);
    std::size_t line = 0;
    for (std::size_t cell = 0; cell < 2; ++cell) {
      if (c.FirstSamples[cell] < 0) continue;
      ASSERT_LT(line, lines.size());
      const int32_t xC = 200 + static_cast<int32_t>(cell) * size.EleCellW;
      // The first sample drawn is f itself, two samples in.
      EXPECT_EQ(lines[line].Points[0].X, xC + Round(2 * size.Scale));
      EXPECT_EQ(static_cast<int32_t>(lines[line].Points.size()),
                std::min(c.FirstSamples[cell] + c.Win, store->SigLength) - c.FirstSamples[cell]);
      ++line;
    }
    EXPECT_EQ(line, lines.size());
  }
}

// Samples at the ends of the stored range, amplified far off the cell: the lowest stay far below
// it, the highest far above, none wraps around to the other side.
TEST(PrintEleMapPanel, WaveformsAtTheLimitsStayOnTheirSide) {
  auto store = std::make_unique<RecordingStore>();
  store->SigLength = 1000;
  store->Amplification = 1;
  const ElectrodeMatrix matrix = GridMatrix(2, 1);
  WaveformSettings waveform;
  const MapBuf map = testing::MapOf({{200, 300}});
  for (const int32_t value : {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
    SCOPED_TRACE(value);
    for (int r = 1; r <= 1001; ++r)
      for (int e = 1; e <= MaxChannels; ++e)
        store->Elg(r, e) = value;
    const PrintEleMapInput in{*store, matrix, waveform, map, false, 0, 1000, false};
    RecordingCanvas canvas(3000, 4000);
    PrintEleMap(canvas, kPanel, CalcEleMap(kPanel, matrix, 1000), in);
    const auto lines = OfKind(canvas, Kind::Polyline);
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines) {
      for (const Point& p : line.Points) {
        if (value < 0) {
          ASSERT_EQ(p.Y, std::numeric_limits<int32_t>::max());
        } else {
          ASSERT_LT(p.Y, -2147480000);
        }
      }
    }
  }
}

}  // namespace
}  // namespace velmora
