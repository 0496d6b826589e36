#include "electrograms/ElgAxes.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <vector>

namespace velmora {
namespace {

// The plot of an 800 x 555 display: 30..760 x 10..515, 730 x 505 pixels.
ElgLayout LayoutOf(int32_t begTime, int32_t winTime, int32_t rate, int width = 800, int height = 555) {
  return CalcElgLayout(width, height, {begTime, winTime, INT_MAX, rate, rate != 1000}, 0);
}

// Text of no width: no label ever runs into another.
int32_t NoWidth(const std::string&) {
  return 0;
}

TextWidthFn CharWidth(int32_t pixels) {
  return [pixels](const std::string& text) { return static_cast<int32_t>(text.size()) * pixels; };
}

TEST(TimeAxis, TickStepsLabelsAndPositions) {
  struct Case {
    int32_t Rate, BegTime, WinTime, Step;  // the step in ms
    std::size_t Count;
    std::string FirstLabel, SecondLabel, LastLabel;
    int32_t FirstLabelLeft, LastX;
  };
  const Case cases[] = {
      // Each step threshold of the window's ms, the largest window of a step and the next.
      {1000, 0, 100, 10, 11, "0", "10", "100", 30, 760},
      {1000, 0, 101, 50, 3, "0", "50", "100", 30, 753},
      {1000, 0, 500, 50, 11, "0", "50", "500", 30, 760},
      {1000, 0, 501, 100, 6, "0", "100", "500", 30, 759},
      {1000, 0, 1000, 100, 11, "0", "100", "1000", 30, 760},
      {1000, 0, 1001, 500, 3, "0", "500", "1000", 30, 759},
      {1000, 0, 5000, 500, 11, "0", "500", "5000", 30, 760},
      {1000, 0, 5001, 1000, 6, "0", "1000", "5000", 30, 760},
      {1000, 0, 10000, 1000, 11, "0", "1000", "10000", 30, 760},
      {1000, 0, 10001, 2000, 6, "0", "2000", "10000", 30, 760},
      // Labels are centred by the characters of their time, 7 pixels for each two.
      {1000, 250, 1000, 100, 11, "250", "350", "1250", 23, 760},
      // At 2000 Hz a window holds twice its ms in samples; the step follows its ms all the same.
      {2000, 1000, 1000, 100, 11, "1000", "1100", "2000", 16, 760},
      {2000, 0, 5000, 500, 11, "0", "500", "5000", 30, 760},
      {2000, 0, 5001, 1000, 6, "0", "1000", "5000", 30, 760},
      // At 500 Hz half.
      {500, 1000, 2000, 500, 5, "1000", "1500", "3000", 16, 760},
      {500, 0, 201, 50, 5, "0", "50", "200", 30, 756},
      {500, 0, 202, 50, 5, "0", "50", "200", 30, 753},
      // An unset rate is taken as 1000 Hz, as the rows of the recording are.
      {0, 0, 10000, 1000, 11, "0", "1000", "10000", 30, 760},
      // The time walks past 2^31; its label is held at the int32 end.
      {1000, INT_MAX - 1000, 101000, 2000, 51, "2147482647", "2147483647", "2147483647", -5, 753},
      // At most one tick per pixel column and one for the right edge: 731 ticks.
      {1000, 0, 1460000, 2000, 731, "0", "2000", "1460000", 30, 760},  // one pixel apart
      {1000, 0, 1462000, 2000, 731, "0", "2000", "1460000", 30, 759},  // the 732nd is left out
      {1000, 0, INT_MAX, 2000, 731, "0", "2000", "1460000", 30, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Rate) + " Hz, " + std::to_string(c.BegTime) + " + " +
                 std::to_string(c.WinTime) + " ms");
    const ElgLayout layout = LayoutOf(c.BegTime, c.WinTime, c.Rate);
    const TimeAxis axis = CalcTimeAxis(layout, c.BegTime, c.WinTime, c.Rate, NoWidth);
    EXPECT_EQ(axis.LabelTop, 1);
    EXPECT_EQ(axis.LineTop, 15);
    EXPECT_EQ(axis.LineBottom, 505);
    ASSERT_EQ(axis.Ticks.size(), c.Count);
    EXPECT_EQ(axis.Ticks[0].X, 30);
    EXPECT_EQ(axis.Ticks[0].LabelX, c.FirstLabelLeft);
    EXPECT_EQ(axis.Ticks[0].Label, c.FirstLabel);
    EXPECT_EQ(axis.Ticks[1].Label, c.SecondLabel);
    const double pixPerMs = layout.PixPerSample * (c.Rate > 0 ? c.Rate : 1000) / 1000;
    EXPECT_EQ(axis.Ticks[1].X, 30 + Round(c.Step * pixPerMs));
    EXPECT_EQ(axis.Ticks.back().Label, c.LastLabel);
    EXPECT_EQ(axis.Ticks.back().X, c.LastX);
  }
}

// The ticks lie on the window's ms, every step of its ms: at any rate the labels and their
// places read as at 1000 Hz, and each tick stands where a mark of its time is drawn: within half a
// row (and a pixel of rounding) of the tick at 1000 Hz, where the window's begin falls between two
// rows.
TEST(TimeAxis, LabelsAreTheSameMillisecondsAtEveryRate) {
  const std::pair<int32_t, int32_t> windows[] = {{0, 100},   {0, 1000},     {250, 1000}, {1234, 3000},
                                                 {0, 10000}, {5000, 30000}, {0, 65535}};
  for (const auto& [begTime, winTime] : windows) {
    const TimeAxis want =
        CalcTimeAxis(LayoutOf(begTime, winTime, 1000), begTime, winTime, 1000, CharWidth(7));
    for (const int32_t rate : {250, 512, 2000}) {
      SCOPED_TRACE(std::to_string(rate) + " Hz, " + std::to_string(begTime) + " + " +
                   std::to_string(winTime) + " ms");
      const TimeAxis got =
          CalcTimeAxis(LayoutOf(begTime, winTime, rate), begTime, winTime, rate, CharWidth(7));
      ASSERT_EQ(got.Ticks.size(), want.Ticks.size());
      const double halfRow = 730 * 500.0 / (static_cast<double>(winTime) * rate);
      for (std::size_t i = 0; i < got.Ticks.size(); ++i) {
        EXPECT_EQ(got.Ticks[i].Label, want.Ticks[i].Label) << i;
        EXPECT_NEAR(got.Ticks[i].X, want.Ticks[i].X, 1 + halfRow) << i;
        EXPECT_EQ(got.Ticks[i].X - got.Ticks[i].LabelX, want.Ticks[i].X - want.Ticks[i].LabelX) << i;
      }
    }
  }
}

// Half the time's characters, 7 pixels for each two, left of the tick: 1 for 90 to 990,
// 2 from 1000 on.
TEST(TimeAxis, LabelsAreCentredOnTheirTicks) {
  const TimeAxis axis = CalcTimeAxis(LayoutOf(90, 1000, 1000), 90, 1000, 1000, NoWidth);
  ASSERT_EQ(axis.Ticks.size(), 11u);
  const std::vector<TimeAxisTick> expected = {{30, 23, "90"}, {103, 96, "190"}, {176, 169, "290"}};
  EXPECT_EQ(std::vector<TimeAxisTick>(axis.Ticks.begin(), axis.Ticks.begin() + 3), expected);
  EXPECT_EQ(axis.Ticks[9], (TimeAxisTick{687, 680, "990"}));
  EXPECT_EQ(axis.Ticks[10], (TimeAxisTick{760, 746, "1090"}));
}

// A label that would overlap the last label written or the space after it is left out; the ticks
// and the labels written stay where they are.
TEST(TimeAxis, SkipsLabelsThatWouldRunIntoThePreviousOne) {
  struct Case {
    int32_t Rate, BegTime, WinTime, CharWidth;
    std::vector<std::string> Labels;
  };
  const Case cases[] = {
      // Ticks 73 pixels apart hold labels of five characters and a space.
      {1000,
       0,
       10000,
       7,
       {"0", "1000", "2000", "3000", "4000", "5000", "6000", "7000", "8000", "9000", "10000"}},
      // The whole 65 s recording: ticks 22 pixels apart, a label on every other one.
      {1000, 0, 65535, 7, {"0",     "", "4000",  "", "8000",  "", "12000", "", "16000", "", "20000", "",
                           "24000", "", "28000", "", "32000", "", "36000", "", "40000", "", "44000", "",
                           "48000", "", "52000", "", "56000", "", "60000", "", "64000"}},
      // A label may start right where the space after the last one ends: "0" and its space end at
      // 96, where "100" starts; a pixel more and "100" is left out.
      {1000, 0, 1000, 33, {"0", "100", "", "300", "", "500", "", "700", "", "900", ""}},
      {1000, 0, 1000, 34, {"0", "", "200", "", "400", "", "600", "", "800", "", "1000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.WinTime) + " ms, " + std::to_string(c.CharWidth) + " pixels a character");
    const ElgLayout layout = LayoutOf(c.BegTime, c.WinTime, c.Rate);
    const TimeAxis axis = CalcTimeAxis(layout, c.BegTime, c.WinTime, c.Rate, CharWidth(c.CharWidth));
    const TimeAxis unmeasured = CalcTimeAxis(layout, c.BegTime, c.WinTime, c.Rate, NoWidth);
    std::vector<std::string> labels;
    for (const TimeAxisTick& tick : axis.Ticks)
      labels.push_back(tick.Label);
    EXPECT_EQ(labels, c.Labels);
    ASSERT_EQ(axis.Ticks.size(), unmeasured.Ticks.size());
    for (std::size_t i = 0; i < axis.Ticks.size(); ++i) {
      EXPECT_EQ(axis.Ticks[i].X, unmeasured.Ticks[i].X);
      EXPECT_EQ(axis.Ticks[i].LabelX, unmeasured.Ticks[i].LabelX);
      if (!axis.Ticks[i].Label.empty()) {
        EXPECT_EQ(axis.Ticks[i].Label, unmeasured.Ticks[i].Label);
      }
    }
  }
}

TEST(TimeAxis, NoTicksWithoutPixelsPerSample) {
  // A 70 pixel wide panel leaves a plot of no width.
  const ElgLayout layout = LayoutOf(0, 1000, 1000, 70);
  ASSERT_EQ(layout.PixPerSample, 0);
  EXPECT_TRUE(CalcTimeAxis(layout, 0, 1000, 1000, NoWidth).Ticks.empty());
}

TEST(ScaleBar, HalvesItsValueUntilItIsLowerThan200Pixels) {
  struct Case {
    double Amplification;
    double Millivolts;
    int32_t H, T;
  };
  const Case cases[] = {
      {0.01, 1.0, 7, 1},
      {0.2, 1.0, 149, 30},
      {200 / 747.0, 1.0, 200, 40},    // 200 pixels are not halved
      {200.6 / 747.0, 0.5, 100, 20},  // 201 are
      {0.5, 0.5, 187, 37},            // 373.5 rounds to 374, above 200
      {398.8 / 747.0, 0.5, 199, 40},  // half of 399 is lower than 200
      {400 / 747.0, 0.25, 100, 20},   // half of 400 is not: halved again
      {1.0, 0.25, 187, 37},
  };
  for (const Case& c : cases) {
    const ScaleBar bar = ScaleBarFor(c.Amplification);
    EXPECT_EQ(bar.Millivolts, c.Millivolts) << c.Amplification;
    EXPECT_EQ(bar.Height, c.H) << c.Amplification;
    EXPECT_EQ(bar.Tick, c.T) << c.Amplification;
  }
}

TEST(ScaleBar, LinesAndLabelRightOfThePlot) {
  const NumberFormat point;
  const NumberFormat comma{',', '.'};
  struct Case {
    int Width, Height;
    double Amplification;
    const NumberFormat& Format;
    int32_t X, Yb, H, T;
    std::string Label;
  };
  const Case cases[] = {
      {800, 555, 0.01, point, 780, 505, 7, 1, "1.000 mV"},
      {800, 555, 0.2, point, 780, 505, 149, 30, "1.000 mV"},
      {800, 555, 0.5, point, 780, 505, 187, 37, "0.500 mV"},
      {800, 555, 1.0, point, 780, 505, 187, 37, "0.250 mV"},
      {400, 300, 1.0, comma, 380, 250, 187, 37, "0,250 mV"},  // the plot's sizes as coordinates
  };
  for (const Case& c : cases) {
    const ScaleBarDrawing bar =
        CalcScaleBar(LayoutOf(0, 1000, 1000, c.Width, c.Height), c.Amplification, c.Format);
    const int32_t x = c.X, yb = c.Yb, top = c.Yb - c.H;
    const std::array<AxisLine, 7> expected = {{
        {x, yb, x, top},
        {x - 5, yb, x + 5, yb},
        {x - 5, top, x + 5, top},
        {x - 5, yb - c.T, x, yb - c.T},
        {x - 5, yb - 2 * c.T, x, yb - 2 * c.T},
        {x - 5, yb - 3 * c.T, x, yb - 3 * c.T},
        {x - 5, yb - 4 * c.T, x, yb - 4 * c.T},
    }};
    EXPECT_EQ(bar.Lines, expected) << c.Width << " " << c.Amplification;
    EXPECT_EQ(bar.Label, c.Label);
    EXPECT_EQ(std::vector<int32_t>({bar.LabelX, bar.LabelY}), std::vector<int32_t>({x - 40, yb + 5}));
  }
}

}  // namespace
}  // namespace velmora
