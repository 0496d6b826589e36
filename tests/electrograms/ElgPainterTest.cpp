#include "electrograms/ElgPainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "electrograms/ElgAxes.h"
#include "recording/Constants.h"
#include "support/E00Fixture.h"
#include "support/RecordingCanvas.h"

namespace velmora {
namespace {

using testing::RecordingCanvas;
using Kind = RecordingCanvas::Kind;
using Primitive = RecordingCanvas::Primitive;

// The pen of marks whose type has no colour of its own, such as 0 and 7.
constexpr Color Grey = 0x00808080;

// A 800 x 555 display A (24 traces 21 pixels apart, plot 30..760 x 10..515) over the shared store
// at 1000 Hz; each test fills the store columns it reads.
struct ElgView : ::testing::Test {
  RecordingStore& store = testing::SharedStore();
  ElectrodeMatrix matrix;
  TraceSelection traces;
  ElgDisplaySettings settings;
  MarkTable marks;
  RecordingCanvas a{800, 555};
  DrawingLayer dsp;
  int32_t begTime = 0;
  int32_t winTime = 1000;
  bool tileOn = false;
  int32_t refTime = 0;
  const LabelBackground* background = nullptr;

  // The store is shared between tests, so the fields they alter are set back here before each one;
  // its sample columns are not. NoValue throughout EleSelected leaves the traces black; a selected
  // one is drawn green.
  void SetUp() override {
    store.SigLength = 10000;
    store.SamplingF = 1000;
    store.SamplingFNot1000 = false;
    store.Amplification = 0.1;
    traces.NrTraces = 24;
    traces.CurElectrode = 1;
    traces.EleSelected.fill(NoValue);
    dsp.SetCanvases(&a, nullptr);
    dsp.DrawToA = true;
  }

  // Clearing first makes the recording hold one painting, with the rectangle that clears the panel
  // at index 0. The canvas itself keeps its current pen, font and brush from the painting before.
  ElgPaintResult Draw() {
    a.Drawn.clear();
    ElgPaintInput in{store, matrix, traces, settings};
    in.BegTime = begTime;
    in.WinTime = winTime;
    in.Width = 800;
    in.Height = 555;
    in.TileOn = tileOn;
    in.RefTime = refTime;
    in.Background = background;
    return DrawElectrograms(dsp, in, marks);
  }

  // Column e of rows 1..rows holds value(row).
  void Fill(int e, int rows, const std::function<int32_t(int)>& value) {
    for (int r = 1; r <= rows; ++r)
      store.Elg(r, e) = value(r);
  }

  // Marks count from slot 1, so the counter is raised before the slot is used. The default
  // attribute 2 gives the thin pen, 1 the thick one.
  void AddMark(int e, int32_t time, int16_t type, int16_t attribute = 2) {
    MarkRecord& m = marks[++marks.NrMarks];
    m.EleNr = static_cast<int16_t>(e);
    m.Time = time;
    m.Type = type;
    m.Attribute = attribute;
  }

  // Keeps the order of drawing, so index 0 is the first one drawn; without a condition it takes
  // all primitives of the kind.
  std::vector<Primitive> All(Kind what, const std::function<bool(const Primitive&)>& keep = nullptr) const {
    std::vector<Primitive> found;
    for (const Primitive& p : a.Drawn) {
      if (p.What == what && (!keep || keep(p))) found.push_back(p);
    }
    return found;
  }
  std::vector<Primitive> Polylines() const { return All(Kind::Polyline); }
  // Vertical lines of marks: all vertical lines but the scale bar's (at x 780) and the ticks of
  // the time axis (from y 15).
  std::vector<Primitive> MarkLines() const {
    return All(Kind::Line, [](const Primitive& p) { return p.X1 == p.X2 && p.X1 != 780 && p.Y1 != 15; });
  }
};

TEST_F(ElgView, BaseLinesAndElectrodeNumbersOfA555PixelPanel) {
  settings.ShowTraceLines = true;
  // Only column 1 is filled, so only the first trace has known values: 0 puts its first point on
  // the base line, at (30, 21). The other 23 traces are just counted.
  Fill(1, 1000, [](int) { return 0; });
  const ElgPaintResult result = Draw();
  EXPECT_EQ(result.Layout.TraceSpacing, 21);
  const auto clear = All(Kind::Rectangle);
  ASSERT_EQ(clear.size(), 1u);
  EXPECT_EQ(clear[0].X2, 800);
  EXPECT_EQ(clear[0].Y2, 555);
  EXPECT_EQ(clear[0].Brush, clWhite);
  const auto base = All(Kind::Line, [](const Primitive& p) { return p.Pen == clLime; });
  ASSERT_EQ(base.size(), 24u);
  for (int i = 1; i <= 24; ++i) {
    const Primitive& line = base[static_cast<std::size_t>(i - 1)];
    const int y0 = 21 + (i - 1) * 21;
    EXPECT_EQ(std::vector<int>({line.X1, line.Y1, line.X2, line.Y2}), std::vector<int>({30, y0, 760, y0}));
  }
  const auto numbers = All(Kind::Text, [](const Primitive& p) { return p.X1 == 4; });
  ASSERT_EQ(numbers.size(), 24u);
  EXPECT_EQ(numbers[0].Text, "1");
  EXPECT_EQ(numbers[0].Y1, 17);
  EXPECT_EQ(numbers[0].Font, clGreen);
  const auto lines = Polylines();
  ASSERT_EQ(lines.size(), 24u);
  EXPECT_EQ(lines[0].Points[0], (Point{30, 21}));
  EXPECT_EQ(lines[0].Pen, clBlack);
}

TEST_F(ElgView, LongWindowsAreDecimatedToAtMost16000PointsAfterTheFirst) {
  // With the value -row at amplification 1 every point lies `row` pixels below the base line, so
  // the points tell which rows were drawn.
  store.SigLength = MaxElgRows;
  store.Amplification = 1;
  Fill(1, MaxElgRows, [](int r) { return -r; });
  traces.NrTraces = 1;
  // Selects the trace, which is why its pen is green below instead of black.
  traces.EleSelected[1] = 1;
  struct Case {
    int32_t Samples, Step;
  };
  // The step is the samples divided by 16000, rounded up: 65535 samples give 5. Row 1 comes first
  // and then each row that is a multiple of the step, so 16001 samples give 1 + 8000 points, of
  // rows 1, 2, 4 and so on to 16000; at step 1, row 1 appears twice.
  for (const Case c : {Case{16000, 1}, Case{16001, 2}, Case{32001, 3}, Case{65535, 5}}) {
    winTime = c.Samples;
    Draw();
    const auto lines = Polylines();
    ASSERT_EQ(lines.size(), 1u);
    const std::vector<Point>& pts = lines[0].Points;
    const int y0 = TraceBaseLine(CalcElgLayout(800, 555, {0, winTime, MaxElgRows, 1000, false}, 1), 1);
    EXPECT_EQ(pts.size(), static_cast<std::size_t>(c.Samples / c.Step + 1)) << c.Samples;
    EXPECT_EQ(pts[0].Y - y0, 1) << c.Samples;
    EXPECT_EQ(pts[1].Y - y0, c.Step) << c.Samples;
    EXPECT_EQ(pts.back().Y - y0, c.Samples / c.Step * c.Step) << c.Samples;
    EXPECT_EQ(lines[0].Pen, clGreen);
  }
}

TEST_F(ElgView, OffsetAndBipolarTracesAroundTheBaseLine) {
  traces.NrTraces = 1;
  struct Case {
    bool Average, Bipolar;
    int Electrode;
    int32_t Value, NextValue;
    int DyFromBaseLine;
    double Offset;
  };
  // Each trace is flat, so its mean is its own value: with averaging the offset equals 300, or the
  // bipolar difference 200, and the points fall on the base line; without it the offset is 0.
  const Case cases[] = {
      {false, false, 5, 300, 100, -30, 0},   // 300 * 0.1 pixels above the base line
      {true, false, 5, 300, 100, 0, 300},    // the mean moves a flat trace onto its base line
      {false, true, 5, 300, 100, -20, 0},    // bipolar: 300 - 100
      {true, true, 5, 300, 100, 0, 200},     //
      {false, true, 256, 300, 100, -30, 0},  // electrode 256 has no next electrode: 300 - 0
      {true, true, 256, 300, 100, 0, 300},
  };
  for (const Case& c : cases) {
    settings.AverageOffset = c.Average;
    traces.Bipolar = c.Bipolar;
    traces.CurElectrode = c.Electrode;
    Fill(c.Electrode, 1001, [&](int) { return c.Value; });
    // Electrode 256 is the last one, so there is no column 257 to fill.
    if (c.Electrode < MaxChannels) Fill(c.Electrode + 1, 1001, [&](int) { return c.NextValue; });
    const ElgPaintResult result = Draw();
    const int y0 = TraceBaseLine(result.Layout, 1);
    EXPECT_DOUBLE_EQ(result.ElgOffset, c.Offset) << c.Electrode << c.Average << c.Bipolar;
    const auto lines = Polylines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Points.size(), 1001u);
    for (const Point& p : lines[0].Points) {
      ASSERT_EQ(p.Y, y0 + c.DyFromBaseLine) << c.Electrode << c.Average << c.Bipolar;
    }
  }
}

// Samples at the ends of the stored range, amplified far off the panel: each point stays on its
// own side of the base line (a lowest sample far below, a highest far above) instead of wrapping
// around to the other.
TEST_F(ElgView, SamplesAtTheLimitsStayOnTheirSideOfTheBaseLine) {
  constexpr int32_t Top = std::numeric_limits<int32_t>::max();
  constexpr int32_t Bottom = std::numeric_limits<int32_t>::min();
  traces.NrTraces = 1;
  for (const double amplification : {1.0, 1000.0}) {
    SCOPED_TRACE(amplification);
    store.Amplification = amplification;
    Fill(1, 1001, [](int r) { return r % 2 == 1 ? Top : Bottom; });
    const ElgPaintResult result = Draw();
    const int32_t y0 = TraceBaseLine(result.Layout, 1);
    const auto lines = Polylines();
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].Points.size(), 1001u);
    for (std::size_t j = 0; j < lines[0].Points.size(); ++j) {
      // Point j shows row j, point 0 row 1.
      const bool top = std::max<std::size_t>(j, 1) % 2 == 1;
      ASSERT_EQ(lines[0].Points[j].Y, top ? y0 - Top : Top) << j;
    }
  }
}

// A bipolar trace between neighbours at opposite ends of the stored range: the difference is
// beyond what a sample holds, and the trace still lies on the side of its sign.
TEST_F(ElgView, BipolarTracesBetweenSamplesAtTheLimitsKeepTheirSign) {
  constexpr int32_t Top = std::numeric_limits<int32_t>::max();
  constexpr int32_t Bottom = std::numeric_limits<int32_t>::min();
  traces.NrTraces = 1;
  traces.Bipolar = true;
  traces.CurElectrode = 5;
  store.Amplification = 1;
  struct Case {
    int32_t Value, NextValue;
    bool Above;
  };
  for (const Case& c :
       {Case{Top, Bottom, true}, Case{Bottom, Top, false}, Case{Top, -1, true}, Case{-2, Top, false}}) {
    SCOPED_TRACE(std::to_string(c.Value) + " - " + std::to_string(c.NextValue));
    Fill(5, 1001, [&](int) { return c.Value; });
    Fill(6, 1001, [&](int) { return c.NextValue; });
    const ElgPaintResult result = Draw();
    const int32_t y0 = TraceBaseLine(result.Layout, 1);
    const auto lines = Polylines();
    ASSERT_EQ(lines.size(), 1u);
    for (const Point& p : lines[0].Points)
      ASSERT_EQ(p.Y, c.Above ? y0 - Top : Top);
  }
}

TEST_F(ElgView, DotsReplaceThePolylineExceptForTheFirstPoint) {
  settings.PlotOnlyDots = true;
  traces.NrTraces = 1;
  winTime = 10;
  Fill(1, 11, [](int r) { return r * 100; });
  Draw();
  EXPECT_TRUE(Polylines().empty());
  // Ten samples across 730 pixels are 73 pixels each, far enough apart to tell the rows by x. A
  // dot is a line one pixel right and down; 11 points less the first leave 10 dots, of rows 1 to
  // 10.
  const auto dots = All(Kind::Line, [](const Primitive& p) { return p.X2 == p.X1 + 1 && p.Y2 == p.Y1 + 1; });
  ASSERT_EQ(dots.size(), 10u);
  // Row r sits at x = 30 + Round((r + 1) * 73) and 10 * r pixels above the base line 263.
  EXPECT_EQ(dots[0].X1, 30 + 146);
  EXPECT_EQ(dots[0].Y1, 263 - 10);
  EXPECT_EQ(dots[9].Y1, 263 - 100);
}

TEST_F(ElgView, WindowsOutsideTheRecordingReadOnlyTheRowsItHolds) {
  // Value -row at amplification 1: the last point shows the last row read.
  store.Amplification = 1;
  Fill(1, MaxElgRows, [](int r) { return -r; });
  traces.NrTraces = 1;
  struct Case {
    int32_t SigLength, Rate, BegTime, WinTime;
    int LastRow;  // 0: no trace drawn
  };
  const Case cases[] = {
      {5000, 1000, 6000, 1000, 0},        // begins past the end
      {5000, 1000, 4000, 1000000, 5000},  // cut at the end
      {MaxElgRows, 1000, 0, INT_MAX, MaxElgRows},
      {5000, 2000, 0, 100000, 10000},  // 5000 ms at 2000 Hz are 10,000 rows
      {20000, 500, 0, 100000, 10000},  // 20,000 ms at 500 Hz are 10,000 rows
      {5000, 2000, 4000, 100000, 10000},
      {0, 1000, 0, 1000, 0},
  };
  // The cut turns the recording's milliseconds into rows: from 4000 ms at 2000 Hz the window
  // starts at sample 8000, and the end at 5000 ms stops it at row 10000, however long the
  // requested window is.
  for (const Case& c : cases) {
    store.SigLength = c.SigLength;
    store.SamplingF = c.Rate;
    store.SamplingFNot1000 = c.Rate != 1000;
    begTime = c.BegTime;
    winTime = c.WinTime;
    const ElgPaintResult result = Draw();
    const auto lines = Polylines();
    // The electrode number is written even when the window holds no samples and no trace is drawn.
    EXPECT_EQ(All(Kind::Text, [](const Primitive& p) { return p.X1 == 4; }).size(), 1u);
    if (c.LastRow == 0) {
      EXPECT_TRUE(lines.empty()) << c.SigLength << " " << c.BegTime;
    } else {
      ASSERT_EQ(lines.size(), 1u) << c.SigLength << " " << c.BegTime;
      EXPECT_EQ(lines[0].Points.back().Y - TraceBaseLine(result.Layout, 1), c.LastRow);
    }
  }
}

TEST_F(ElgView, AtOtherRatesTracesMarksAndAxisReachTheEndOfAWholeRecordingWindow) {
  // The window is the whole recording; the last sample, a mark at the recording's end and the last
  // tick of the axis all lie at the plot's right edge, 760.
  settings.ShowElgMarks = true;
  settings.ShowTimeAxis = true;
  store.Amplification = 1;
  traces.NrTraces = 1;
  struct Case {
    int32_t Rate, Samples;
  };
  for (const Case c : {Case{500, 1000}, Case{2000, 4000}, Case{2000, 16000}}) {
    Fill(1, c.Samples, [](int r) { return -r; });
    store.SamplingF = c.Rate;
    store.SamplingFNot1000 = true;
    // SigLength is in milliseconds: 1000 samples at 500 Hz last 2000 ms, 16000 at 2000 Hz last
    // 8000 ms.
    store.SigLength = c.Samples * 1000 / c.Rate;
    begTime = 0;
    winTime = store.SigLength;
    marks.NrMarks = 0;
    AddMark(1, store.SigLength, 1);
    const ElgPaintResult result = Draw();
    const auto lines = Polylines();
    ASSERT_EQ(lines.size(), 1u) << c.Rate;
    const Point last = lines[0].Points.back();
    EXPECT_EQ(last.Y - TraceBaseLine(result.Layout, 1), c.Samples) << c.Rate;
    // A row is drawn one sample to the right of its number, so at 500 Hz row 1000 falls at 30 +
    // Round(1001 * 0.73) = 761, past the edge; at 2000 Hz the shift rounds away and gives 760.
    EXPECT_GE(last.X, 760) << c.Rate;
    const auto marksDrawn = MarkLines();
    ASSERT_EQ(marksDrawn.size(), 1u) << c.Rate;
    EXPECT_EQ(marksDrawn[0].X1, 760) << c.Rate;
    const TimeAxis axis = CalcTimeAxis(result.Layout, begTime, winTime, store.SamplingF,
                                       [&](const std::string& text) { return a.TextWidth(text); });
    ASSERT_FALSE(axis.Ticks.empty());
    EXPECT_EQ(axis.Ticks.back().Label, std::to_string(store.SigLength)) << c.Rate;
    EXPECT_EQ(axis.Ticks.back().X, 760) << c.Rate;
  }
}

TEST_F(ElgView, SequentialTracesPastElectrode256DrawNothing) {
  traces.CurElectrode = 250;
  const auto result = Draw();
  const auto numbers = All(Kind::Text, [](const Primitive& p) { return p.X1 == 4; });
  std::vector<std::string> texts;
  for (const Primitive& p : numbers)
    texts.push_back(p.Text);
  EXPECT_EQ(texts, (std::vector<std::string>{"250", "251", "252", "253", "254", "255", "256"}));
  const auto lines = Polylines();
  ASSERT_EQ(lines.size(), 7u);
  // Column 256 is not filled here, so the expected height is taken from whatever the shared store
  // holds in its first row.
  EXPECT_EQ(lines[6].Points[0].Y, TraceBaseLine(result.Layout, 7) - Round(store.Elg(1, 256) * 0.1));
}

TEST_F(ElgView, MarksInsideTheSampleWindowOnly) {
  settings.ShowElgMarks = true;
  begTime = 1000;
  winTime = 2000;
  // The window runs from 1000 to 3000 ms and both ends belong to it. At 730 / 2000 = 0.365 pixels
  // per ms the marks at 1000, 2000 and 3000 fall on 30, 395 and 760; those at 999 and 3001 are
  // left out.
  for (const int32_t t : {999, 1000, 2000, 3000, 3001})
    AddMark(1, t, 1);
  AddMark(2, 1000, 1);
  AddMark(1, NoValue, static_cast<int16_t>(NoValue));  // deleted
  AddMark(257, 2000, 1);                               // no such electrode
  Draw();
  std::vector<std::vector<int>> lines;
  for (const Primitive& p : MarkLines())
    lines.push_back({p.X1, p.Y1, p.Y2});
  // Base lines 21 and 42, halves rounded to even: trace 1 spans Round(10.5) = 10 to Round(31.5) =
  // 32, trace 2 Round(31.5) = 32 to Round(52.5) = 52.
  EXPECT_EQ(lines, (std::vector<std::vector<int>>{{30, 10, 32}, {395, 10, 32}, {760, 10, 32}, {30, 32, 52}}));
}

TEST_F(ElgView, MarkPenByTypeAndAttributeWithADotOnTheReference) {
  settings.ShowElgMarks = true;
  struct Case {
    int16_t Type, Attribute;
    Color Pen;
    int Width;
  };
  const Case cases[] = {
      {-1, 1, clBlack, 2}, {1, 2, clRed, 1}, {2, 1, clBlue, 2}, {3, 2, clFuchsia, 1},
      {0, 2, Grey, 1},     {7, 1, Grey, 2},  {1, 0, clRed, 1},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // One mark per electrode, all at 500 ms, gives each its own trace, so the recorded lines come
    // in the order of the cases.
    AddMark(static_cast<int>(i) + 1, 500, cases[i].Type, cases[i].Attribute);
  }
  Draw();
  const auto lines = MarkLines();
  ASSERT_EQ(lines.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(lines[i].Pen, cases[i].Pen) << i;
    EXPECT_EQ(lines[i].PenWidth, cases[i].Width) << i;
  }
  const auto dots = All(Kind::Ellipse);
  ASSERT_EQ(dots.size(), 1u);
  // x = 30 + Round(500 * 0.73) = 395, y1 = 10.
  EXPECT_EQ(std::vector<int>({dots[0].X1, dots[0].Y1, dots[0].X2, dots[0].Y2}),
            std::vector<int>({391, 6, 399, 14}));
  EXPECT_EQ(dots[0].Brush, clBlack);
  EXPECT_EQ(dots[0].Pen, clBlack);
  // Painting leaves the canvas with a black pen of width 1 and a white brush, though the last mark
  // drawn was red; otherwise the next drawing would inherit a mark's pen.
  EXPECT_EQ(a.PenColor, clBlack);
  EXPECT_EQ(a.PenWidthValue, 1);
  EXPECT_EQ(a.BrushColor, clWhite);
}

// Colours the label of one value on one electrode and counts the questions.
class OneCellBackground : public LabelBackground {
 public:
  // The value asked about is the number on the label, not the mark's time: 200 for a mark at 1200
  // with the reference at 1000. An empty answer leaves the label on the white brush.
  std::optional<Color> ColorFor(int32_t electrode, int32_t labelValue) const override {
    ++Calls;
    if (electrode == 1 && labelValue == 200) return clNavy;
    return std::nullopt;
  }
  // Mutable because ColorFor is const in the interface and still has to count.
  mutable int Calls = 0;
};

struct ElgViewBesideAMap : ElgView {
  OneCellBackground cells;
  void SetUp() override {
    ElgView::SetUp();
    background = &cells;
  }
};

TEST_F(ElgViewBesideAMap, MarkTimeLabelsRelativeToTheReferenceOnTheMapColour) {
  settings.ShowElgTimes = true;
  refTime = 1000;
  begTime = 1000;
  AddMark(1, 1200, 1);
  AddMark(1, 1300, 1);
  struct Case {
    bool ShowBackground, TileOn;
    Color FirstBrush;
    int Calls;
  };
  // The colour is asked for once per label, and only with both the setting and the tile on: 2
  // questions in the first case, none in the others, where both labels stay white.
  for (const Case c :
       {Case{true, true, clNavy, 2}, Case{true, false, clWhite, 0}, Case{false, true, clWhite, 0}}) {
    settings.ShowBackgroundColor = c.ShowBackground;
    tileOn = c.TileOn;
    cells.Calls = 0;
    Draw();
    const auto labels = All(Kind::Text, [](const Primitive& p) { return p.Y1 == 10; });
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].Text, "200");
    EXPECT_EQ(labels[0].X1, 30 + 146 + 5);
    EXPECT_EQ(labels[0].Font, clBlack);
    EXPECT_EQ(labels[0].Brush, c.FirstBrush);
    EXPECT_EQ(labels[1].Text, "300");
    EXPECT_EQ(labels[1].Brush, clWhite);
    EXPECT_EQ(cells.Calls, c.Calls);
    EXPECT_TRUE(MarkLines().empty());
  }
}

TEST_F(ElgView, IntervalsLeftOfTheMarkFootBySetting) {
  AddMark(1, 100, 1);
  AddMark(1, 300, 1);  // slow-wave interval 200
  AddMark(1, 400, 2);  // spike interval 100
  struct Case {
    bool Elg, Spike;
    std::vector<std::string> Texts;
  };
  const Case cases[] = {{true, false, {"200"}}, {false, true, {"100"}}, {true, true, {"200", "100"}}};
  for (const Case& c : cases) {
    settings.ShowElgIntervals = c.Elg;
    settings.ShowSpikeIntervals = c.Spike;
    Draw();
    // Intervals are the only texts in fuchsia, so the colour tells them from the green electrode
    // numbers and the black label of the scale bar.
    const auto texts = All(Kind::Text, [](const Primitive& p) { return p.Font == clFuchsia; });
    std::vector<std::string> shown;
    for (const Primitive& p : texts)
      shown.push_back(p.Text);
    EXPECT_EQ(shown, c.Texts);
  }
  // The "200" of the mark at x = 30 + Round(300 * 0.73) = 249: 3 characters of 7 pixels, 16 high,
  // against y2 = 32.
  const auto first = All(Kind::Text, [](const Primitive& p) { return p.Font == clFuchsia; })[0];
  EXPECT_EQ(first.X1, 249 - 20 - 21);
  EXPECT_EQ(first.Y1, 32 - 5 - 16);
  // The first mark on the electrode has no earlier one to count from, so three marks show two
  // intervals at most.
  EXPECT_EQ(marks.AmplSlope->at(1).Interval, NoValue);
}

TEST_F(ElgView, AmplitudeOfASlowWave) {
  // ShowElgMarks stays off: the line of a type 2 mark has a blue pen too and would be counted with
  // the amplitude lines.
  settings.ShowAmplitudes = true;
  settings.ShowElgTimes = true;
  store.Amplification = 0.01;
  AddMark(1, 500, 1);
  AddMark(1, 600, 2);  // not a slow wave
  AddMark(1, 700, 1);  // amplitude not computed
  AmplSlopeRecord& r = marks.AmplSlope->at(1);
  // The extremes are 747 at 480 ms and -747 at 520 ms. At 0.01 pixels per unit they lie 7.47, so
  // 7, pixels from the base line; as 747 units make one millivolt in the scale bar, their distance
  // of 1494 gives the label 2.00.
  r = {1, 747, 480, -747, 520, 0, 0, NoValue};
  // The same figures on the type 2 mark, so that only its type can keep its amplitude from being
  // drawn.
  marks.AmplSlope->at(2) = r;
  Draw();
  // xa = 30 + Round(480 * 0.73) = 380, xb = 30 + Round(520 * 0.73) = 410, ya/yb = 21 -/+ 7.
  std::vector<std::vector<int>> lines;
  for (const Primitive& p : All(Kind::Line, [](const Primitive& p) { return p.Pen == clBlue; })) {
    lines.push_back({p.X1, p.Y1, p.X2, p.Y2});
  }
  EXPECT_EQ(lines,
            (std::vector<std::vector<int>>{{370, 14, 390, 14}, {380, 28, 420, 28}, {380, 14, 380, 28}}));
  const auto labels = All(Kind::Text, [](const Primitive& p) { return p.Font == clBlue; });
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].Text, "2.00");
  EXPECT_EQ(labels[0].X1, 360);
  EXPECT_EQ(labels[0].Y1, 21);
}

// The extremes of a slow wave at the ends of the stored range, amplified far off the panel: the
// marks stay on their sides of the base line 21 and the label halfway between them.
TEST_F(ElgView, AmplitudeMarksAtTheLimitsStayOnTheirSides) {
  constexpr int32_t Top = std::numeric_limits<int32_t>::max();
  constexpr int32_t Bottom = std::numeric_limits<int32_t>::min();
  settings.ShowAmplitudes = true;
  settings.ShowElgTimes = true;
  store.Amplification = 1000;
  AddMark(1, 500, 1);
  marks.AmplSlope->at(1) = {1, Top, 480, Bottom, 520, 0, 0, NoValue};
  Draw();
  std::vector<std::vector<int>> lines;
  for (const Primitive& p : All(Kind::Line, [](const Primitive& p) { return p.Pen == clBlue; })) {
    lines.push_back({p.X1, p.Y1, p.X2, p.Y2});
  }
  EXPECT_EQ(lines, (std::vector<std::vector<int>>{
                       {370, 21 - Top, 390, 21 - Top}, {380, Top, 420, Top}, {380, 21 - Top, 380, Top}}));
  const auto labels = All(Kind::Text, [](const Primitive& p) { return p.Font == clBlue; });
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].Text, "5749621.55");
  EXPECT_EQ(labels[0].Y1, 10);  // (21 - Top) + (Top - (21 - Top)) div 2
}

// The axis and the scale bar are drawn exactly as calculated: each label in green before its tick
// in lime, on the white brush, then the bar in black.
TEST_F(ElgView, TimeAxisAndScaleBarAreDrawnAsCalculated) {
  // A line with its pen colour or a text with its font colour, and the brush under it.
  struct Drawn {
    Kind What;
    std::vector<int> At;
    std::string Text;
    Color Colour, Brush;
    bool operator==(const Drawn&) const = default;
  };
  // No traces means no electrode numbers or trace lines, leaving the cleared panel, the axis and
  // the bar as the whole recording.
  traces.NrTraces = 0;
  store.Amplification = 0.5;
  begTime = 250;
  for (const bool axisShown : {true, false}) {
    settings.ShowTimeAxis = axisShown;
    const ElgPaintResult result = Draw();
    std::vector<Drawn> expected;
    // Measured with the canvas's own TextWidth, so that labels are left out in the same places as
    // in the painting.
    const TimeAxis axis = CalcTimeAxis(result.Layout, begTime, winTime, store.SamplingF,
                                       [&](const std::string& text) { return a.TextWidth(text); });
    ASSERT_EQ(axis.Ticks.size(), 11u);
    for (const TimeAxisTick& t : axis.Ticks) {
      if (!axisShown) break;
      expected.push_back({Kind::Text, {t.LabelX, axis.LabelTop}, t.Label, clGreen, clWhite});
      expected.push_back({Kind::Line, {t.X, axis.LineTop, t.X, axis.LineBottom}, "", clLime, clWhite});
    }
    const ScaleBarDrawing bar = CalcScaleBar(result.Layout, store.Amplification, NumberFormat{});
    for (const AxisLine& l : bar.Lines)
      expected.push_back({Kind::Line, {l.X1, l.Y1, l.X2, l.Y2}, "", clBlack, clWhite});
    expected.push_back({Kind::Text, {bar.LabelX, bar.LabelY}, bar.Label, clBlack, clWhite});

    std::vector<Drawn> drawn;
    for (std::size_t i = 1; i < a.Drawn.size(); ++i) {  // after the cleared panel
      const Primitive& p = a.Drawn[i];
      if (p.What == Kind::Text)
        drawn.push_back({p.What, {p.X1, p.Y1}, p.Text, p.Font, p.Brush});
      else
        drawn.push_back({p.What, {p.X1, p.Y1, p.X2, p.Y2}, p.Text, p.Pen, p.Brush});
    }
    ASSERT_EQ(drawn.size(), expected.size()) << axisShown;
    for (std::size_t i = 0; i < drawn.size(); ++i)
      EXPECT_EQ(drawn[i], expected[i]) << axisShown << " " << i;
  }
}

TEST_F(ElgView, BothDisplaysReceiveTheSameDrawing) {
  RecordingCanvas b{800, 555};
  dsp.SetCanvases(&a, &b);
  dsp.DrawToB = true;
  settings.ShowElgMarks = settings.ShowElgTimes = settings.ShowElgIntervals = true;
  settings.ShowTimeAxis = settings.ShowTraceLines = true;
  AddMark(3, 100, 1);
  AddMark(3, 400, 1);
  // Draw clears only display A, so the recordings can be compared index by index because B is new
  // and this is its one painting.
  Draw();
  ASSERT_EQ(a.Drawn.size(), b.Drawn.size());
  for (std::size_t i = 0; i < a.Drawn.size(); ++i) {
    EXPECT_EQ(a.Drawn[i].What, b.Drawn[i].What) << i;
    EXPECT_EQ(a.Drawn[i].Points, b.Drawn[i].Points) << i;
    EXPECT_EQ(a.Drawn[i].Text, b.Drawn[i].Text) << i;
    EXPECT_EQ(a.Drawn[i].Pen, b.Drawn[i].Pen) << i;
  }
}

}  // namespace
}  // namespace velmora
