/*
 * Draws the printed electrogram panel on a canvas that logs each stroke, curve and text, then
 * compares the log with positions worked out by hand. A test first changes the fixture's
 * selection, settings, marks or connections; Input then takes them as they stand, and Print sizes
 * the panel, draws the grid and after it the electrograms, so the frame is the first polyline.
 * With traces shown, their rows share y 500 to 1500 and the time labels sit at y 1550. A window of
 * 1000 ms gives 2 pixels per sample from x 200 on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "maps/MapTestSupport.h"
#include "output/PrintElgPanel.h"
#include "output/PrintTestSupport.h"
#include "support/RecordingCanvas.h"

namespace velmora {
namespace {

using testing::AddMark;
using testing::GridMatrix;
using testing::OfKind;
using testing::RecordingCanvas;
using Kind = RecordingCanvas::Kind;

constexpr PrintPanelArea kPanel = testing::PrintTestPanel;

// A recording of 32 channels and 3000 ms at 1000 Hz whose channel c holds c at every sample but
// sample 100, which holds c + 10; electrodes from 17 sequential, marks shown.
class PrintElgPanelTest : public ::testing::Test {
 protected:
  // Rows of the store count from 1 and row r holds sample r - 1, so the peak of sample 100 goes
  // into row 101.
  PrintElgPanelTest() {
    store->SigLength = 3000;
    store->SamplingF = 1000;
    store->Amplification = 1;
    for (int c = 1; c <= 32; ++c) {
      for (int row = 1; row <= 3000; ++row)
        store->Elg(row, c) = c;
      store->Elg(101, c) = c + 10;
    }
    traces.NrTraces = 2;
    traces.EleArrangement = EleArrangement::Sequential;
    traces.CurElectrode = 17;
    settings.ShowElgMarks = true;
  }

  PrintElgInput Input(int32_t beg = 0, int32_t win = 1000) const {
    return {*store, matrix, traces, settings, marks, connections, beg, win, onlyMarks};
  }
  RecordingCanvas Print(const PrintElgInput& in) const {
    RecordingCanvas canvas(3000, 4000);
    const PrintElgSize size = CalcPrintElgSize(kPanel, in);
    PrintElgGrid(canvas, kPanel, size, in);
    PrintElectrograms(canvas, kPanel, size, in);
    return canvas;
  }

  std::unique_ptr<RecordingStore> store = std::make_unique<RecordingStore>();
  ElectrodeMatrix matrix = GridMatrix(8, 2);
  TraceSelection traces;
  ElgDisplaySettings settings;
  MarkTable marks;
  std::vector<PrintedConnection> connections;
  bool onlyMarks = false;
};

TEST_F(PrintElgPanelTest, TheTimeStepFollowsTheWindow) {
  // Each limit is tried again with a window one ms longer: 100 ms still steps by 10, 101 ms by 50.
  // Up to 10000 ms an axis thus has at most ten steps.
  const std::pair<int32_t, int32_t> cases[] = {{1, 10},      {100, 10},     {101, 50},    {500, 50},
                                               {501, 100},   {1000, 100},   {1001, 200},  {2000, 200},
                                               {2001, 1000}, {10000, 1000}, {10001, 2000}};
  for (const auto& [win, step] : cases)
    EXPECT_EQ(PrintTimeStep(win), step) << win;
}

TEST_F(PrintElgPanelTest, TicksAndLabelsOfTheTimeAxis) {
  struct Case {
    int32_t WinTime;
    std::vector<int> TickX;
    std::vector<std::string> Labels;
  };
  // 1000 ms on 2000 pixels put steps of 100 ms 200 pixels apart; 10001 ms steps by 2000 ms, 399.96
  // pixels, seen as 400 after rounding.
  const Case cases[] = {
      {1000,
       {200, 400, 600, 800, 1000, 1200, 1400, 1600, 1800, 2000, 2200},
       {"0", "100", "200", "300", "400", "500", "600", "700", "800", "900", "1000"}},
      {10001, {200, 600, 1000, 1400, 1800, 2200}, {"0", "2000", "4000", "6000", "8000", "10000"}},
      // A window so long that a step is less than half a pixel: one tick, and no endless axis.
      {20000000, {200}, {"0"}},
  };
  store->SigLength = 20000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.WinTime);
    // Without traces the axis moves to the panel's top, with ticks from y 500 to 520 and labels at
    // 550, and no electrode label mixes with the times.
    traces.NrTraces = 0;
    const RecordingCanvas canvas = Print(Input(0, c.WinTime));
    std::vector<int> ticks;
    for (const auto& line : OfKind(canvas, Kind::Line)) {
      if (line.Y1 == 500 && line.Y2 == 520) ticks.push_back(line.X1);
    }
    EXPECT_EQ(ticks, c.TickX);
    std::vector<std::string> labels;
    for (const auto& text : OfKind(canvas, Kind::Text)) {
      EXPECT_EQ(text.Y1, 550);
      labels.push_back(text.Text);
    }
    EXPECT_EQ(labels, c.Labels);
  }
}

// The printed axis steps by ms too: at any rate it labels the times it labels at 1000 Hz, each
// tick where that time lies between the rows, as its marks are drawn: within half a row (and a
// pixel of rounding) of the tick at 1000 Hz, where the window's begin falls between two rows.
TEST_F(PrintElgPanelTest, TheTimeAxisLabelsTheSameMillisecondsAtEveryRate) {
  struct Tick {
    int X;
    std::string Label;
  };
  auto axis = [&](int32_t rate, int32_t beg, int32_t win) {
    store->SamplingF = rate;
    // The rate and its flag are separate fields and must change together, also on the way back to
    // 1000 Hz for the next window.
    store->SamplingFNot1000 = rate != 1000;
    const RecordingCanvas canvas = Print(Input(beg, win));
    std::vector<Tick> ticks;
    std::string label;
    for (const auto& p : canvas.Drawn) {
      // Holds the last axis label seen, so a tick pairs with the text drawn just before it; this
      // relies on a label being drawn ahead of its tick.
      if (p.What == Kind::Text && p.Y1 == 550) label = p.Text;
      if (p.What == Kind::Line && p.Y1 == 500 && p.Y2 == 520) ticks.push_back({p.X1, label});
    }
    return ticks;
  };
  traces.NrTraces = 0;
  store->SigLength = 3000;
  const std::pair<int32_t, int32_t> windows[] = {{0, 100}, {0, 1000}, {250, 1000}, {1234, 1500}, {0, 3000}};
  for (const auto& [beg, win] : windows) {
    const std::vector<Tick> want = axis(1000, beg, win);
    for (const int32_t rate : {250, 512, 2000}) {
      SCOPED_TRACE(std::to_string(rate) + " Hz, " + std::to_string(beg) + " + " + std::to_string(win) +
                   " ms");
      const std::vector<Tick> got = axis(rate, beg, win);
      // A row lasts 1000 / rate ms and a ms takes PageWidth / win pixels: at 250 Hz and 100 ms,
      // half a row is 2000 * 500 / 25000 = 40 pixels.
      const double halfRow = kPanel.PageWidth * 500.0 / (static_cast<double>(win) * rate);
      ASSERT_EQ(got.size(), want.size());
      for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].Label, want[i].Label) << i;
        EXPECT_NEAR(got[i].X, want[i].X, 1 + halfRow) << i;
      }
    }
  }
}

TEST_F(PrintElgPanelTest, ElectrodeLabelsCloserThan51PixelsAreThinned) {
  traces.NrTraces = 25;  // rows 40 pixels apart
  const RecordingCanvas canvas = Print(Input());
  std::vector<std::pair<std::string, int>> labels;
  for (const auto& text : OfKind(canvas, Kind::Text)) {
    if (text.Y1 != 1550) labels.emplace_back(text.Text, text.Y1);  // not the time axis
  }
  ASSERT_GE(labels.size(), 3u);
  // Row centres lie at 520, 560, 600 and so on. The label at 560 would be 40 pixels below the last
  // one and is left out, the one at 600 is 80 below and stays, so 13 of the 25 rows are labelled.
  EXPECT_EQ(labels[0], std::make_pair(std::string("17"), 520));
  EXPECT_EQ(labels[1], std::make_pair(std::string("19"), 600));
  EXPECT_EQ(labels[2], std::make_pair(std::string("21"), 680));
  EXPECT_EQ(labels.size(), 13u);
}

TEST_F(PrintElgPanelTest, ATraceWithoutElectrodeIsSkippedAndItsRowStaysEmpty) {
  traces.NrTraces = 3;
  for (const int32_t first : {255, -1}) {
    SCOPED_TRACE(first);
    traces.CurElectrode = first;  // 255, 256, 257 or -1, 0, 1
    const RecordingCanvas canvas = Print(Input());
    const auto traceLines = OfKind(canvas, Kind::Polyline);
    // The frame, and the traces with electrodes.
    EXPECT_EQ(traceLines.size(), first == 255 ? 3u : 2u);
    std::vector<std::string> labels;
    for (const auto& text : OfKind(canvas, Kind::Text)) {
      if (text.Y1 != 1550) labels.push_back(text.Text);
    }
    EXPECT_EQ(labels,
              first == 255 ? std::vector<std::string>({"255", "256"}) : std::vector<std::string>({"1"}));
  }
}

TEST_F(PrintElgPanelTest, TracesAreDrawnAroundTheirMeanInTheirRows) {
  const RecordingCanvas canvas = Print(Input());
  const auto lines = OfKind(canvas, Kind::Polyline);
  ASSERT_EQ(lines.size(), 3u);  // frame and two traces
  const auto& first = lines[1].Points;
  // One point per sample of the window; point i lies at 200 + 2 * (i + 2), so the curve starts two
  // samples right of the panel's edge.
  ASSERT_EQ(first.size(), 1000u);
  // TraceH 500: row centre 750. The mean of channel 17 over 1000 samples is 17.01.
  EXPECT_EQ(first[0], (Point{204, 750}));
  // Sample 100 holds 27, 9.99 above the mean, and rises 50 pixels, about 5 per unit; a higher
  // value has a smaller y.
  EXPECT_EQ(first[100], (Point{404, 750 - 50}));
  EXPECT_EQ(lines[2].Points[0].Y, 1250);
}

TEST_F(PrintElgPanelTest, MarksLie2PixelsPerSampleLeftOfTheirTracePointWithTheirPens) {
  settings.ShowElgTimes = true;
  settings.ShowElgIntervals = true;
  // Printed mark times count from RefTime: 100 prints as 60 and 300 as 260.
  marks.RefTime = 40;
  const int manual = AddMark(marks, 17, 1, 100);
  (*marks.AmplSlope)[static_cast<std::size_t>(manual)].Interval = 350;
  const int automatic = AddMark(marks, 17, -1, 300);
  marks[automatic].Attribute = 2;
  AddMark(marks, 18, 2, 2500);  // outside the window
  AddMark(marks, 17, 1, 700);
  // Marks are indexed from 1, so this is the fourth one added. A deleted mark stays in the table
  // with both fields at NoValue, and printing has to skip it.
  marks[4].Type = NoValue;  // deleted
  marks[4].Time = NoValue;
  const RecordingCanvas canvas = Print(Input());
  std::vector<RecordingCanvas::Primitive> strokes;
  for (const auto& line : OfKind(canvas, Kind::Line)) {
    // Marks of the first row run from 50 pixels below its top to 50 above its bottom, 550 to 950;
    // this start tells them from the vertical ticks of the time axis.
    if (line.X1 == line.X2 && line.Y1 == 550) strokes.push_back(line);
  }
  ASSERT_EQ(strokes.size(), 2u);
  // Sample 100's trace point lies at x 404; its mark 2 x PrintPPS to the left.
  EXPECT_EQ(strokes[0].X1, 400);
  EXPECT_EQ(strokes[0].Y2, 950);
  EXPECT_EQ(strokes[0].PenWidth, 9);
  EXPECT_EQ(strokes[0].Pen, clRed);
  EXPECT_EQ(strokes[1].X1, 800);
  EXPECT_EQ(strokes[1].PenWidth, 2);
  const auto ellipses = OfKind(canvas, Kind::Ellipse);
  ASSERT_EQ(ellipses.size(), 1u);
  EXPECT_EQ(ellipses[0].X1, 796);
  EXPECT_EQ(ellipses[0].Y1, 554);
  EXPECT_EQ(ellipses[0].X2, 804);
  EXPECT_EQ(ellipses[0].Y2, 562);
  std::vector<std::tuple<std::string, int, int>> texts;
  for (const auto& text : OfKind(canvas, Kind::Text)) {
    if (text.Y1 != 1550 && text.X1 > 200) texts.emplace_back(text.Text, text.X1, text.Y1);
  }
  // A time stands 15 pixels right of its mark. The interval ends 50 pixels left of it, so its x
  // also takes off the text's width, 3 characters of 7 pixels, and its y the text's height of 16.
  const std::vector<std::tuple<std::string, int, int>> expected = {
      {"60", 415, 550}, {"350", 400 - 50 - 21, 950 - 20 - 16}, {"260", 815, 550}};
  EXPECT_EQ(texts, expected);
}

TEST_F(PrintElgPanelTest, WithoutElectrogramsMarksAndConnectionsStayInPlace) {
  settings.ShowConnections = true;
  AddMark(marks, 18, 1, 100);
  connections.push_back({17, 100, 18, 150});
  connections.push_back({20, 100, 21, 150});  // not on a printed trace
  for (const bool only : {false, true}) {
    SCOPED_TRACE(only);
    onlyMarks = only;
    const RecordingCanvas canvas = Print(Input());
    // With onlyMarks the frame is the sole polyline left, yet mark and connection must keep the
    // rows and x positions they have beside the traces.
    EXPECT_EQ(OfKind(canvas, Kind::Polyline).size(), only ? 1u : 3u);
    bool mark = false;
    bool connection = false;
    for (const auto& line : OfKind(canvas, Kind::Line)) {
      mark = mark || (line.X1 == 400 && line.X2 == 400 && line.Y1 == 1050 && line.Y2 == 1450);
      // Sample 100 of electrode 17 lies at (400, 750) and sample 150 of electrode 18 at (500,
      // 1250), where the circle of radius 10 marks the connection's second end.
      connection = connection || (line.X1 == 400 && line.Y1 == 750 && line.X2 == 500 && line.Y2 == 1250);
    }
    EXPECT_TRUE(mark);
    EXPECT_TRUE(connection);
    const auto circles = OfKind(canvas, Kind::Ellipse);
    // A single circle also shows that the connection from 20 to 21, which have no row here, was
    // left out.
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].X1, 490);
    EXPECT_EQ(circles[0].Y1, 1240);
  }
}

}  // namespace
}  // namespace velmora
