/*
 * Checks that drawing calls and pen, brush and width settings reach just the displays selected at
 * the time of the call. The fixture points one DrawingLayer at two recording canvases; each test
 * sets DrawToA and DrawToB, draws, and then reads the primitives and current colours back from
 * each canvas.
 */
#include "electrograms/DrawingLayer.h"

#include <gtest/gtest.h>

#include "support/RecordingCanvas.h"

namespace velmora {
namespace {

using testing::RecordingCanvas;

struct TwoDisplays : ::testing::Test {
  RecordingCanvas a, b;
  DrawingLayer dsp;
  void SetUp() override { dsp.SetCanvases(&a, &b); }
};

TEST_F(TwoDisplays, TextOnBothDisplaysTakesTheGivenColourOnEach) {
  dsp.DrawToA = dsp.DrawToB = true;
  dsp.DspTextOut(4, 5, "17", clGreen);
  ASSERT_EQ(a.Drawn.size(), 1u);
  ASSERT_EQ(b.Drawn.size(), 1u);
  EXPECT_EQ(a.Drawn[0].Text, "17");
  EXPECT_EQ(a.Drawn[0].Font, clGreen);
  EXPECT_EQ(b.Drawn[0].Font, clGreen);
}

TEST_F(TwoDisplays, ASettingMadeForOneDisplayLeavesTheOtherAsItWas) {
  dsp.DrawToA = true;
  dsp.DspPenColor(clRed);
  // Display A goes off before B comes on, so the line goes to B alone; it carries B's own black
  // pen, since the red set before stayed with A.
  dsp.DrawToA = false;
  dsp.DrawToB = true;
  dsp.DspLine(1, 2, 3, 4);
  ASSERT_EQ(b.Drawn.size(), 1u);
  EXPECT_EQ(b.Drawn[0].Pen, clBlack);
  EXPECT_EQ(a.PenColor, clRed);
  EXPECT_TRUE(a.Drawn.empty());
}

TEST_F(TwoDisplays, WithNeitherSelectedNothingIsDrawnOrChanged) {
  dsp.DrawToA = dsp.DrawToB = false;
  dsp.DspPenColor(clRed);
  dsp.DspBrushColor(clBlue);
  dsp.DspPenWidth(3);
  dsp.DspRectangle(0, 0, 5, 5);
  dsp.DspEllipse(0, 0, 5, 5);
  dsp.DspTextOut(0, 0, "x", clRed);
  EXPECT_TRUE(a.Drawn.empty());
  EXPECT_TRUE(b.Drawn.empty());
  EXPECT_EQ(a.PenColor, clBlack);
  EXPECT_EQ(b.BrushColor, clWhite);
  EXPECT_EQ(a.PenWidthValue, 1);
}

TEST_F(TwoDisplays, DisplayAIsDrawnFirst) {
  std::vector<Canvas*> order;
  dsp.DrawToA = dsp.DrawToB = true;
  dsp.ForEachSelected([&](Canvas& c) { order.push_back(&c); });
  EXPECT_EQ(order, (std::vector<Canvas*>{&a, &b}));
}

}  // namespace
}  // namespace velmora
