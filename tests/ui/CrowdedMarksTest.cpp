#include <gtest/gtest.h>

#include <random>
#include <string>

#include "electrograms/DrawingLayer.h"
#include "electrograms/ElgPainter.h"
#include "electrograms/MarkOps.h"
#include "support/E00Fixture.h"
#include "ui/QtCanvas.h"

namespace velmora {
namespace {

// A Qt canvas that tells nothing of what its drawings hide, so a painter draws every line and
// label whole on it: the plain drawing the painter's shortcuts must match.
class UntoldCanvas : public Canvas {
 public:
  explicit UntoldCanvas(QtCanvas& inner) : inner_(inner) {}
  void SetPenColor(Color color) override { inner_.SetPenColor(color); }
  void SetPenWidth(int width) override { inner_.SetPenWidth(width); }
  void SetPenMode(PenMode mode) override { inner_.SetPenMode(mode); }
  void SetBrushColor(Color color) override { inner_.SetBrushColor(color); }
  void SetBrushStyle(BrushStyle style) override { inner_.SetBrushStyle(style); }
  void SetFontStyle(FontStyle style) override { inner_.SetFontStyle(style); }
  void SetFontColor(Color color) override { inner_.SetFontColor(color); }
  void Line(int x1, int y1, int x2, int y2) override { inner_.Line(x1, y1, x2, y2); }
  void Rectangle(int x1, int y1, int x2, int y2) override { inner_.Rectangle(x1, y1, x2, y2); }
  void Ellipse(int x1, int y1, int x2, int y2) override { inner_.Ellipse(x1, y1, x2, y2); }
  void Polyline(std::span<const Point> points) override { inner_.Polyline(points); }
  void TextOut(int x, int y, const std::string& text) override { inner_.TextOut(x, y, text); }
  void TextRect(int x1, int y1, int x2, int y2, int x, int y, const std::string& text) override {
    inner_.TextRect(x1, y1, x2, y2, x, y, text);
  }
  int TextWidth(const std::string& text) override { return inner_.TextWidth(text); }
  int TextHeight(const std::string& text) override { return inner_.TextHeight(text); }
  int Width() const override { return inner_.Width(); }
  int Height() const override { return inner_.Height(); }

 private:
  QtCanvas& inner_;
};

struct Crowd {
  const char* Name;
  int32_t NrTraces;
  int32_t NrMarks;
  int32_t RefTime;
  // Only slow waves, spikes and third-type marks, without intervals.
  bool Plain = false;
};

void PrintTo(const Crowd& c, std::ostream* os) {
  *os << c.Name;
}

class CrowdedMarks : public ::testing::TestWithParam<Crowd> {};

// Thousands of marks of every type, manual and automatic, with intervals, crowd the traces: the
// lines and labels later ones hide are left out, and the display is the very one of drawing them
// all. With many traces the lines no longer span a label's row.
TEST_P(CrowdedMarks, AreDrawnAsIfEveryLineAndLabelWereDrawnWhole) {
  RecordingStore& store = testing::SharedStore();
  store.SigLength = 20000;
  store.SamplingF = 1000;
  store.SamplingFNot1000 = false;
  store.Amplification = 0.1;
  ElectrodeMatrix matrix;
  TraceSelection traces;
  traces.NrTraces = GetParam().NrTraces;
  traces.CurElectrode = 1;
  traces.EleSelected.fill(NoValue);
  ElgDisplaySettings settings;
  settings.ShowElgMarks = settings.ShowElgTimes = true;
  settings.ShowElgIntervals = settings.ShowSpikeIntervals = !GetParam().Plain;
  const auto draw = [&](Canvas& canvas) {
    MarkTable marks;
    std::mt19937 random(5);
    std::uniform_int_distribution<int32_t> electrode(1, GetParam().NrTraces);
    std::uniform_int_distribution<int32_t> time(0, 20000);
    const int16_t types[] = {1, 1, 2, -1, 3};
    const int16_t plainTypes[] = {1, 1, 2, 1, 3};
    for (int32_t k = 0; k < GetParam().NrMarks; ++k) {
      marks.MarkAttribute = k % 3 == 0 ? 1 : 0;
      AddMarkRecord(marks, electrode(random), time(random),
                    GetParam().Plain ? plainTypes[k % 5] : types[k % 5]);
    }
    DrawingLayer dsp;
    dsp.SetCanvases(&canvas, nullptr);
    dsp.DrawToA = true;
    ElgPaintInput in{store, matrix, traces, settings};
    in.WinTime = 20000;
    in.Width = 800;
    in.Height = 555;
    in.RefTime = GetParam().RefTime;
    DrawElectrograms(dsp, in, marks);
  };
  QtCanvas told;
  told.Resize(800, 555);
  draw(told);
  QtCanvas plain;
  plain.Resize(800, 555);
  UntoldCanvas untold(plain);
  draw(untold);
  EXPECT_TRUE(told.Image() == plain.Image());
}

INSTANTIATE_TEST_SUITE_P(Traces, CrowdedMarks,
                         ::testing::Values(Crowd{"TwentyFourTraces", 24, 6000, 0},
                                           Crowd{"NegativeLabels", 24, 3000, 10000},
                                           Crowd{"TwoHundredTraces", 200, 8000, 0},
                                           Crowd{"PlainMarksInBands", 24, 6000, 0, true},
                                           Crowd{"PlainMarksDense", 24, 30000, 0, true},
                                           Crowd{"PlainMarksOnTwoHundredTraces", 200, 8000, 0, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace velmora
