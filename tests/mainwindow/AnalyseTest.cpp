#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "electrograms/AnalyseWindow.h"
#include "electrograms/AutoMarkSW.h"
#include "support/OpenedGridRecording.h"
#include "support/RecordingCanvas.h"

namespace velmora {
namespace {

using Kind = testing::RecordingCanvas::Kind;

// The 32-channel recording on its 8 x 2 grid, with the Analyse Electrogram window's paint box.
struct Analyse : testing::OpenedGridRecording {
  Analyse() : OpenedGridRecording({.Frames = 10000}) {}
  void SetUp() override {
    OpenedGridRecording::SetUp();
    ws->AutoMark.Analyse.AlyPaint = &paint;
  }
  const AnalyseElgForm& Form() const { return ws->AutoMark.Analyse; }
  std::vector<testing::RecordingCanvas::Primitive> Lines(const testing::RecordingCanvas& canvas,
                                                         Color pen) const {
    std::vector<testing::RecordingCanvas::Primitive> lines;
    for (const auto& p : canvas.Drawn) {
      if (p.What == Kind::Line && p.Pen == pen) lines.push_back(p);
    }
    return lines;
  }

  testing::RecordingCanvas paint{AlyPaintWidth, AlyPaintHeight};
};

TEST_F(Analyse, OpeningShowsTheCurrentElectrodeWithTheSlowWaveParameters) {
  ws->Traces.CurElectrode = 20;
  main.MenuClick(MenuId::AnalyseElg);
  EXPECT_TRUE(Form().Visible);
  EXPECT_EQ(Form().AlyEle, 20);
  EXPECT_DOUBLE_EQ(Form().PixPerSample, 725.0 / 4000);
  EXPECT_EQ(Form().TypeLabel1, "Slow Waves");
  EXPECT_EQ(Form().MinDiffValEdit1, "-100");
  EXPECT_EQ(Form().WidthEdit1, "300");
  EXPECT_EQ(Form().DiffDistEdit1, "100");
  // The electrogram in green and its differentiated signal in black, each from row 1 to 4000 (a
  // first point and one per row), and the red level line of MinDiffVal at y = 140 + 1.
  std::vector<std::size_t> polylines;
  for (const auto& p : paint.Drawn) {
    if (p.What == Kind::Polyline) polylines.push_back(p.Points.size());
  }
  EXPECT_EQ(polylines, (std::vector<std::size_t>{4001, 4001}));
  const auto red = Lines(paint, clRed);
  ASSERT_EQ(red.size(), 1u);
  EXPECT_EQ(red[0].Y1, 141);
  EXPECT_EQ(red[0].X1, 1);
  EXPECT_EQ(red[0].X2, Round(ws->Display.WinTime * 725.0 / 4000));  // over the whole window

  ws->Display.A().MarkType = MarkType::Spike;
  main.MenuClick(MenuId::AnalyseElg);
  EXPECT_EQ(Form().TypeLabel1, "Spikes");
  ws->Display.A().MarkType = MarkType::Type3;
  main.MenuClick(MenuId::AnalyseElg);
  EXPECT_EQ(Form().TypeLabel1, "Spikes");  // unchanged for type 3
}

TEST_F(Analyse, TheUpDownControlStopsAtOneAndAt255) {
  ws->Traces.CurElectrode = 254;
  main.MenuClick(MenuId::AnalyseElg);
  main.AnalyseUpDown(1);
  EXPECT_EQ(Form().AlyEle, 255);
  EXPECT_EQ(dialogs.Beeps, 0);
  main.AnalyseUpDown(1);
  EXPECT_EQ(Form().AlyEle, 255);
  EXPECT_EQ(dialogs.Beeps, 1);
  ws->Traces.CurElectrode = 2;
  main.MenuClick(MenuId::AnalyseElg);
  main.AnalyseUpDown(-1);
  EXPECT_EQ(Form().AlyEle, 1);
  main.AnalyseUpDown(-1);
  EXPECT_EQ(Form().AlyEle, 1);
  EXPECT_EQ(dialogs.Beeps, 2);
}

TEST_F(Analyse, UpdateTakesTheEditsInOrderAndStopsAtOneThatIsNoWholeNumber) {
  main.MenuClick(MenuId::AnalyseElg);
  main.AnalyseUpdate("-150", "400", "60");
  EXPECT_EQ(ws->Detector.MinDiffVal[1], -150);
  EXPECT_EQ(ws->Detector.SearchWidth[1], 400);
  EXPECT_EQ(ws->Detector.DiffDist[1], 60);
  EXPECT_TRUE(dialogs.Errors.empty());

  main.AnalyseUpdate("-90", "2.5", "80");
  EXPECT_EQ(ws->Detector.MinDiffVal[1], -90);  // read before the failing edit
  EXPECT_EQ(ws->Detector.SearchWidth[1], 400);
  EXPECT_EQ(ws->Detector.DiffDist[1], 60);
  ASSERT_EQ(dialogs.Errors.size(), 1u);
  EXPECT_EQ(dialogs.Errors[0], "\"2.5\" is not a valid integer value");
  EXPECT_EQ(Form().WidthEdit1, "2.5");          // the edit keeps what was typed
  EXPECT_EQ(ws->Detector.MinDiffVal[2], -200);  // the other types' parameters are not touched
}

TEST_F(Analyse, TheMouseReadsOutSampleTimeAndAmplitude) {
  ws->Traces.CurElectrode = 20;
  main.MenuClick(MenuId::AnalyseElg);
  main.AnalyseMouseMove(10 + 181);  // 181 pixels are 1000 rows (round(181 / 0.18125) = 999)
  EXPECT_EQ(Form().SampleLabel, " Sample nr: 181");
  EXPECT_EQ(Form().TimeLabel, " Time: 998");
  const int32_t v = ws->Store.Elg(998, 20);
  EXPECT_EQ(Form().AmplitudeLabel, " Amplitude: " + std::to_string(v));
  EXPECT_EQ(Form().VLabel, " Amplitude: " + FormatFixed(v / 747.0, 2, false, ws->Format) + " mV");
  main.AnalyseMouseMove(2);  // before the first row: no value to read
  EXPECT_EQ(Form().TimeLabel, " Time: -45");
  EXPECT_EQ(Form().AmplitudeLabel, " Amplitude: ");
}

TEST_F(Analyse, QuitHidesTheWindowAndUpdatesTheDisplays) {
  main.MenuClick(MenuId::AnalyseElg);
  canvasA.Drawn.clear();
  main.AnalyseQuit();
  EXPECT_FALSE(Form().Visible);
  EXPECT_FALSE(canvasA.Drawn.empty());
}

// Display A > Analyse: five traces, trace 1 with the electrogram and the red line of three
// standard deviations below its base line, trace 2 the differentiated signal of DiffDist 100.
TEST_F(Analyse, TheAnalyseViewDrawsTheElectrogramItsDerivativeAndTheLevel) {
  main.MenuClick(MenuId::AAnalyse);
  EXPECT_TRUE(ws->Display.AnalyseOn);
  EXPECT_EQ(ws->Display.A().EleView, 1);
  EXPECT_EQ(ws->Traces.NrTraces, 5);
  const ElgLayout& layout = ws->Display.A().Elg;
  const double sd = ws->AutoMark.ElgSD;
  EXPECT_GT(sd, 0);
  const int32_t window = ws->Display.A().WinTime;
  EXPECT_NE(std::find(ws->Texts.Memo1.begin(), ws->Texts.Memo1.end(), EleSDLine(17, sd, ws->Format)),
            ws->Texts.Memo1.end());
  const auto red = Lines(canvasA, clRed);
  ASSERT_FALSE(red.empty());
  EXPECT_EQ(red.back().Y1, TraceBaseLine(layout, 1) + Round(3.0 * sd * ws->Store.Amplification));
  EXPECT_EQ(red.back().X1, layout.EleArea.Left);
  EXPECT_EQ(red.back().X2, layout.EleArea.Left + Round(window * layout.PixPerSample));
  // The derivative: one point per row of the window after the first, on trace 2, drawn right
  const int32_t y2 = TraceBaseLine(layout, 2);
  // after the electrode number written beside it.
  const auto label = std::find_if(canvasA.Drawn.begin(), canvasA.Drawn.end(), [&](const auto& p) {
    return p.What == Kind::Text && p.X1 == 4 && p.Y1 == y2 - 4 && p.Text == "17";
  });
  ASSERT_NE(label, canvasA.Drawn.end());
  const auto derivative =
      std::find_if(label, canvasA.Drawn.end(), [](const auto& p) { return p.What == Kind::Polyline; });
  ASSERT_NE(derivative, canvasA.Drawn.end());
  EXPECT_EQ(derivative->Points.size(), static_cast<std::size_t>(window) + 1);
  EXPECT_EQ(derivative->Pen, clBlack);
  const int32_t d = 50;
  const int32_t r = 2000;
  EXPECT_EQ(derivative->Points[static_cast<std::size_t>(r)].Y,
            y2 - Round((ws->Store.Elg(r + d, 17) - ws->Store.Elg(r - d, 17)) * ws->Store.Amplification));
  main.MenuClick(MenuId::AElectrograms);
  EXPECT_EQ(ws->Display.A().EleView, 0);
}

}  // namespace
}  // namespace velmora
