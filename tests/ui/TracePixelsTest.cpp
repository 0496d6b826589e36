#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "electrograms/DrawingLayer.h"
#include "electrograms/ElgPainter.h"
#include "electrograms/MarkOps.h"
#include "recording/SampleTime.h"
#include "support/E00Fixture.h"
#include "ui/QtCanvas.h"

namespace velmora {
namespace {

// A Qt canvas that counts the points of its polylines. Unless it is told to pass on that the Qt
// canvas sets the pixels of a polyline's segments, the traces are drawn through every one of their
// points on it: the drawing the cut-down traces must match.
class CountingCanvas : public Canvas {
 public:
  CountingCanvas(QtCanvas& inner, bool passOn) : inner_(inner), passOn_(passOn) {}
  bool SetsSegmentPixels() const override { return passOn_ && inner_.SetsSegmentPixels(); }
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
  void Polyline(std::span<const Point> points) override {
    polylinePoints += points.size();
    inner_.Polyline(points);
  }
  void TextOut(int x, int y, const std::string& text) override { inner_.TextOut(x, y, text); }
  void TextRect(int x1, int y1, int x2, int y2, int x, int y, const std::string& text) override {
    inner_.TextRect(x1, y1, x2, y2, x, y, text);
  }
  int TextWidth(const std::string& text) override { return inner_.TextWidth(text); }
  int TextCellWidth(const std::string& text) override { return inner_.TextCellWidth(text); }
  Columns VerticalLineColumns(int x, int width) override { return inner_.VerticalLineColumns(x, width); }
  int TextHeight(const std::string& text) override { return inner_.TextHeight(text); }
  int Width() const override { return inner_.Width(); }
  int Height() const override { return inner_.Height(); }

  std::size_t polylinePoints = 0;

 private:
  QtCanvas& inner_;
  bool passOn_;
};

struct TraceCase {
  const char* Name;
  int32_t Rate;  // rows per second
  int32_t BegTime;
  int32_t WinTime;       // ms
  double Amplification;  // large ones run the traces off the image
  bool Bipolar;
  bool Marks;
};

void PrintTo(const TraceCase& c, std::ostream* os) {
  *os << c.Name;
}

class TracePixels : public ::testing::TestWithParam<TraceCase> {};

// Noisy waves with steep downstrokes on 24 electrodes, drawn over windows from a few samples per
// column to many, at several rates, with marks and traces that leave the image: the traces cut to
// the points that decide each column give the very image of the traces through all their points.
TEST_P(TracePixels, CutTracesDrawTheImageOfEveryPoint) {
  const TraceCase& c = GetParam();
  RecordingStore& store = testing::SharedStore();
  store.SamplingF = c.Rate;
  store.SamplingFNot1000 = c.Rate != 1000;
  store.SigLength = 30000;
  store.Amplification = c.Amplification;
  const int32_t rows = RowsHeld(store);
  std::mt19937 random(static_cast<uint32_t>(c.Rate) * 7 + static_cast<uint32_t>(c.WinTime));
  std::normal_distribution<double> noise(0, 400);
  for (int e = 1; e <= 25; ++e) {
    for (int32_t r = 1; r <= rows; ++r) {
      const double phase = std::fmod(r * 1000.0 / c.Rate + e * 37.0, 700.0);
      const double wave = phase < 20 ? 3000 - phase * 300 : -3000 * std::exp(-(phase - 20) / 150);
      store.Elg(r, e) = static_cast<int32_t>(wave + noise(random) + e * 50);
    }
  }
  SumAllBlocks(store, rows);
  ++store.ElgGeneration;
  ElectrodeMatrix matrix;
  TraceSelection traces;
  traces.NrTraces = 24;
  traces.CurElectrode = 1;
  traces.Bipolar = c.Bipolar;
  traces.EleSelected.fill(NoValue);
  traces.EleSelected[5] = 1;  // drawn green
  ElgDisplaySettings settings;
  settings.AverageOffset = true;
  settings.ShowTraceLines = true;
  settings.ShowTimeAxis = true;
  settings.ShowElgMarks = settings.ShowElgTimes = c.Marks;
  const auto draw = [&](Canvas& canvas) {
    MarkTable marks;
    if (c.Marks) {
      for (int32_t k = 0; k < 3000; ++k)
        AddMarkRecord(marks, k % 24 + 1, (k * 97) % 30000, static_cast<int16_t>(k % 3 + 1));
    }
    DrawingLayer dsp;
    dsp.SetCanvases(&canvas, nullptr);
    dsp.DrawToA = true;
    ElgPaintInput in{store, matrix, traces, settings};
    in.BegTime = c.BegTime;
    in.WinTime = c.WinTime;
    in.Width = 900;
    in.Height = 600;
    DrawElectrograms(dsp, in, marks);
  };
  QtCanvas cut;
  cut.Resize(900, 600);
  CountingCanvas cutPoints(cut, true);
  draw(cutPoints);
  QtCanvas whole;
  whole.Resize(900, 600);
  CountingCanvas everyPoint(whole, false);
  draw(everyPoint);
  EXPECT_GT(everyPoint.polylinePoints, 24u * 20u);
  // Where the columns hold many points, few of them are left.
  if (RowsOfTime(c.Rate, c.WinTime) > 4 * 900) {
    EXPECT_LT(cutPoints.polylinePoints * 2, everyPoint.polylinePoints);
  }
  EXPECT_TRUE(cut.Image() == whole.Image());
}

INSTANTIATE_TEST_SUITE_P(
    Windows, TracePixels,
    ::testing::Values(TraceCase{"At250HzWhole", 250, 0, 30000, 0.02, false, true},
                      TraceCase{"At250HzFewSamplesPerColumn", 250, 1000, 3000, 0.02, false, false},
                      TraceCase{"At1000HzTenSeconds", 1000, 5000, 10000, 0.02, false, true},
                      TraceCase{"At1000HzWholeDecimated", 1000, 0, 30000, 0.02, false, false},
                      TraceCase{"At1000HzColumnsApart", 1000, 2000, 400, 0.02, false, true},
                      TraceCase{"At1000HzOffTheImage", 1000, 0, 10000, 0.3, false, true},
                      TraceCase{"At1000HzBipolar", 1000, 3000, 8000, 0.05, true, false},
                      TraceCase{"At2000HzWhole", 2000, 0, 30000, 0.02, false, true},
                      TraceCase{"At2000HzOffTheImage", 2000, 7000, 5000, 0.2, false, false}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace velmora
