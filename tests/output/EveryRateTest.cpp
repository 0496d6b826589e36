// The same recording in ms, sampled at 250, 500, 1000 and 2000 Hz, must look and export the same:
// every view, printed panel and export is read at each rate and compared with 1000 Hz, where a
// row is a ms.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "electrograms/AnalyseView.h"
#include "electrograms/ElgPainter.h"
#include "electrograms/TraceText.h"
#include "electrograms/WaveformView.h"
#include "maps/MapCalc.h"
#include "maps/MapTestSupport.h"
#include "output/PrintEleMapPanel.h"
#include "output/PrintElgPanel.h"
#include "output/PrintMapPanel.h"
#include "output/PrintTestSupport.h"
#include "output/TextExports.h"
#include "recording/SampleTime.h"
#include "support/RecordingCanvas.h"
#include "support/SignalStore.h"

namespace velmora {
namespace {

using testing::RecordingCanvas;
using Kind = RecordingCanvas::Kind;
using Primitive = RecordingCanvas::Primitive;

constexpr int32_t SignalMs = 32000;  // 64,000 rows at 2000 Hz, 8,000 at 250 Hz
constexpr int FirstEle = 17;
constexpr int NrEle = 4;
constexpr int32_t Level = 1500;  // sample units either side of the base line

// Electrode e is high for 4 s, then low for 4 s, starting (e - 17) * 500 ms late: its
// downstrokes lie at 4000, 12000, ... ms after that start.
int32_t SignalAt(int e, double ms) {
  const double t = ms - (e - FirstEle) * 500.0;
  return std::fmod(t + 80000.0, 8000.0) < 4000.0 ? Level : -Level;
}

// What a view shows, read in a rate-free way: x positions in pixels, times in ms and texts.
struct Reading {
  std::map<std::string, double> Px;
  std::map<std::string, double> Ms;
  std::map<std::string, std::string> Texts;
};

// The recording, its marks and connections, and the display settings every view reads.
struct Recording {
  RecordingStore& Store;
  ElectrodeMatrix Matrix = testing::GridMatrix(NrEle, 1);
  TraceSelection Traces;
  ElgDisplaySettings Settings;
  MarkTable Marks;
  std::vector<PrintedConnection> Connections;

  explicit Recording(int32_t rate) : Store(testing::ZeroSignalStore(1)) {
    Store.SigLength = SignalMs;
    Store.SamplingF = rate;
    Store.SamplingFNot1000 = rate != 1000;
    Store.Amplification = 0.02;
    // Row r shows the time r * 1000 / rate, where a mark of that time is drawn.
    for (int32_t r = 1; r <= RowsHeld(Store); ++r) {
      for (int e = FirstEle; e < FirstEle + NrEle; ++e)
        Store.Elg(r, e) = SignalAt(e, r * 1000.0 / rate);
    }
    Traces.NrTraces = NrEle;
    Traces.CurElectrode = FirstEle;
    Traces.EleSelected.fill(NoValue);
    Settings.ShowElgMarks = true;
    Settings.ShowElgTimes = true;
    Settings.ShowConnections = true;
    Settings.ShowTimeAxis = true;
    Settings.AverageOffset = true;
    // Marks on both sides of 20,000 rows and 16,000 ms, on downstrokes and between them.
    for (const auto& [e, time] : std::vector<std::pair<int, int32_t>>{
             {17, 4000}, {17, 12000}, {17, 25000}, {17, 31000}, {18, 4500}, {18, 28500}})
      testing::AddMark(Marks, e, 1, time);
    Connections.push_back({17, 25000, 18, 28500});
  }
};

// The polylines drawn, in order.
std::vector<std::vector<Point>> Polylines(const RecordingCanvas& canvas) {
  std::vector<std::vector<Point>> lines;
  for (const Primitive& p : canvas.Drawn) {
    if (p.What == Kind::Polyline) lines.push_back(p.Points);
  }
  return lines;
}

// The x of the first point of a fall from the high to the low level, -1 without one.
double DropX(const std::vector<Point>& points, int minFall) {
  for (std::size_t j = 1; j < points.size(); ++j) {
    if (points[j].Y - points[j - 1].Y >= minFall) return points[j].X;
  }
  return -1;
}

// The x of every vertical red line, left to right: the slow-wave marks.
std::vector<int> MarkLines(const RecordingCanvas& canvas) {
  std::vector<int> xs;
  for (const Primitive& p : canvas.Drawn) {
    if (p.What == Kind::Line && p.Pen == clRed && p.X1 == p.X2 && p.Y1 != p.Y2) xs.push_back(p.X1);
  }
  std::sort(xs.begin(), xs.end());
  return xs;
}

// Each trace's end, its first downstroke and each mark, relative to x0.
void ReadTraces(Reading& r, const RecordingCanvas& canvas, int x0, int minFall) {
  const std::vector<std::vector<Point>> lines = Polylines(canvas);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string trace = "trace " + std::to_string(i + 1);
    r.Px[trace + " end"] = lines[i].empty() ? -1 : lines[i].back().X - x0;
    r.Px[trace + " downstroke"] = DropX(lines[i], minFall) - x0;
  }
  const std::vector<int> marks = MarkLines(canvas);
  r.Px["marks"] = static_cast<double>(marks.size());
  for (std::size_t i = 0; i < marks.size(); ++i)
    r.Px["mark " + std::to_string(i + 1)] = marks[i] - x0;
}

// A time axis: its last label in ms, and how far any tick stands from the x of its label's time
// on a plot of `width` pixels from x0 showing 0 .. SignalMs.
void ReadAxis(Reading& r, const std::vector<std::pair<int, std::string>>& ticks, int x0, double width) {
  double misplaced = 0;
  for (const auto& [x, label] : ticks)
    misplaced = std::max(misplaced, std::abs(x - (x0 + std::stod(label) * width / SignalMs)));
  r.Px["axis tick off its time"] = misplaced;
  r.Ms["axis last label"] = ticks.empty() ? -1 : std::stod(ticks.back().second);
}

ElgPaintInput ScreenInput(const Recording& rec) {
  ElgPaintInput in{rec.Store, rec.Matrix, rec.Traces, rec.Settings};
  in.BegTime = 0;
  in.WinTime = SignalMs;
  in.Width = 800;
  in.Height = 555;
  return in;
}

Reading ScreenElectrograms(Recording& rec) {
  RecordingCanvas a(800, 555);
  DrawingLayer dsp;
  dsp.SetCanvases(&a, nullptr);
  dsp.DrawToA = true;
  const ElgPaintResult result = DrawElectrograms(dsp, ScreenInput(rec), rec.Marks);
  Reading r;
  const Area& area = result.Layout.EleArea;
  ReadTraces(r, a, area.Left, 50);
  // The axis draws each label in green at the top, then its lime line.
  std::vector<std::pair<int, std::string>> ticks;
  std::string label;
  for (const Primitive& p : a.Drawn) {
    if (p.What == Kind::Text && p.Font == clGreen && p.Y1 == 1) label = p.Text;
    // A label that would run into the one before is left out; its tick has no time to check.
    if (p.What == Kind::Line && p.Pen == clLime && p.X1 == p.X2 && !label.empty())
      ticks.push_back({p.X1, label});
    if (p.What == Kind::Line && p.Pen == clLime) label.clear();
  }
  ReadAxis(r, ticks, area.Left, area.Width);
  return r;
}

Reading AnalyseView(Recording& rec) {
  RecordingCanvas a(800, 555);
  DrawingLayer dsp;
  dsp.SetCanvases(&a, nullptr);
  dsp.DrawToA = true;
  rec.Traces.NrTraces = 5;
  DetectorSettings detector;
  detector.DiffDist = {0, 2, 2, 2};
  const AnalyseViewResult result = DrawAnalyseView(dsp, ScreenInput(rec), detector, rec.Marks);
  Reading r;
  const std::vector<std::vector<Point>> lines = Polylines(a);
  const int left = result.Layout.EleArea.Left;
  r.Px["traces"] = static_cast<double>(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i)
    r.Px["trace " + std::to_string(i + 1) + " end"] = lines[i].back().X - left;
  r.Px["downstroke"] = lines.empty() ? -1 : DropX(lines[0], 50) - left;
  for (const Primitive& p : a.Drawn) {
    if (p.What == Kind::Line && p.Pen == clRed && p.Y1 == p.Y2) r.Px["threshold line end"] = p.X2 - left;
  }
  const std::vector<int> marks = MarkLines(a);
  for (std::size_t i = 0; i < marks.size(); ++i)
    r.Px["mark " + std::to_string(i + 1)] = marks[i] - left;
  return r;
}

// The cells of the waveform view: the grid's electrodes, none aligned.
struct GridCells final : WaveCells {
  const ElectrodeMatrix& Matrix;
  explicit GridCells(const ElectrodeMatrix& matrix) : Matrix(matrix) {}
  int32_t ElectrodeAt(int col, int row) const override { return EleAtGrid(Matrix, col, row); }
  int32_t AlignTime(int, int) const override { return NoValue; }
};

Reading WaveformView(Recording& rec) {
  RecordingCanvas a(800, 555);
  DrawingLayer dsp;
  dsp.SetCanvases(&a, nullptr);
  dsp.DrawToA = true;
  const GridCells cells(rec.Matrix);
  WavePaintInput in{rec.Store, rec.Matrix, cells};
  in.BegTime = 0;
  in.WinTime = SignalMs;
  in.Width = 800;
  in.Height = 555;
  WaveformSettings settings;
  const WaveGeometry g = DrawWaveforms(dsp, in, settings);
  Reading r;
  const std::vector<std::vector<Point>> lines = Polylines(a);
  r.Px["cells"] = static_cast<double>(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int x0 = g.Left + static_cast<int>(i) * g.WaveCellW;
    r.Px["cell " + std::to_string(i + 1) + " end"] = lines[i].back().X - x0;
    r.Px["cell " + std::to_string(i + 1) + " downstroke"] = DropX(lines[i], 50) - x0;
  }
  return r;
}

constexpr PrintPanelArea Panel = testing::PrintTestPanel;

Reading PrintedElectrograms(Recording& rec) {
  RecordingCanvas page(3000, 4000);
  const PrintElgInput in{rec.Store, rec.Matrix,      rec.Traces, rec.Settings,
                         rec.Marks, rec.Connections, 0,          SignalMs};
  const PrintElgSize size = CalcPrintElgSize(Panel, in);
  PrintElgGrid(page, Panel, size, in);
  PrintElectrograms(page, Panel, size, in);
  Reading r;
  ReadTraces(r, page, Panel.PageLeft, 100);
  // Axis ticks hang 20 pixels under the frame, each after its label.
  const int axisY = Panel.CurPanelY + size.ElgH;
  std::vector<std::pair<int, std::string>> ticks;
  std::string label;
  for (const Primitive& p : page.Drawn) {
    if (p.What == Kind::Text && p.Y1 == axisY + 50) label = p.Text;
    if (p.What == Kind::Line && p.Y1 == axisY && p.Y2 == axisY + 20) ticks.push_back({p.X1, label});
    // The connection: the one black line that joins two rows.
    if (p.What == Kind::Line && p.Pen == clBlack && p.Y1 != p.Y2 && p.X1 != p.X2) {
      r.Px["connection start"] = p.X1 - Panel.PageLeft;
      r.Px["connection end"] = p.X2 - Panel.PageLeft;
    }
  }
  ReadAxis(r, ticks, Panel.PageLeft, Panel.PageWidth);
  return r;
}

Reading PrintedEleMap(Recording& rec) {
  RecordingCanvas page(3000, 4000);
  const MapBuf map;
  WaveformSettings waveform;
  const PrintEleMapInput in{rec.Store, rec.Matrix, waveform, map, false, 0, SignalMs};
  const PrintEleMapSize size = CalcEleMap(Panel, rec.Matrix, SignalMs);
  PrintEleMap(page, Panel, size, in);
  Reading r;
  const std::vector<std::vector<Point>> lines = Polylines(page);
  r.Px["cells"] = static_cast<double>(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int x0 = Panel.PageLeft + static_cast<int>(i) * size.EleCellW;
    r.Px["cell " + std::to_string(i + 1) + " end"] = lines[i].back().X - x0;
    r.Px["cell " + std::to_string(i + 1) + " downstroke"] = DropX(lines[i], 100) - x0;
  }
  return r;
}

// The time map of the whole recording, as display A computes it.
MapBuf TimeMap(const Recording& rec) {
  MarksByElectrode index;
  index.Build(rec.Marks);
  MapInput input;
  input.MapBegTime = 0;
  input.MapWinTime = SignalMs;
  const VelBuf vel;
  MapBuf map;
  CalcMap(rec.Marks, index, rec.Matrix, vel, input, map);
  return map;
}

Reading PrintedMap(Recording& rec) {
  RecordingCanvas page(3000, 4000);
  const MapBuf map = TimeMap(rec);
  const VelBuf vel;
  const PrintMapCells cells{map, vel, false, true, 0, {}};
  PrintMap(page, Panel, CalcPrintMapSize(Panel, rec.Matrix), rec.Matrix, cells);
  Reading r;
  for (const Primitive& p : page.Drawn) {
    if (p.What == Kind::Text) r.Texts["cells"] += p.Text + " ";
  }
  return r;
}

// "Electrogram to .txt": one line per row of the window; read as the ms it covers and the ms of
// the first line of trace 1 after its downstroke.
Reading ElectrogramToText(Recording& rec) {
  std::istringstream text(TracesText(rec.Store, rec.Traces, rec.Matrix, 0, SignalMs));
  const double msPerLine = 1000.0 / RowRate(rec.Store);
  Reading r;
  int lines = 0;
  int drop = -1;
  for (std::string line; std::getline(text, line); ++lines) {
    if (drop < 0 && std::stoi(line) == -Level) drop = lines;
  }
  r.Ms["lines"] = lines * msPerLine;
  r.Ms["downstroke"] = drop * msPerLine;
  return r;
}

// The text exports of marks and maps, whole.
Reading MarkAndMapTexts(Recording& rec) {
  Reading r;
  r.Texts["Marks to .txt"] = MarksToText("gut.E00", rec.Store.SigLength, rec.Marks);
  r.Texts["Marks to Animation"] = MarksToAnimation("gut.E00", "grid.txt", rec.Marks, 0, SignalMs);
  r.Texts["Single Electrogram Marks"] = SingleEleMarks("gut.E00", FirstEle, rec.Marks);
  r.Texts["All Marks in One Electrogram"] = AllMarksInOneEle("gut.E00", FirstEle, rec.Marks, {});
  const MapBuf map = TimeMap(rec);
  r.Texts["Data in Matrix Text File"] = DataInMatrixText("gut.E00", {map, rec.Matrix});
  return r;
}

// Every value read at 1000 Hz is read at the other rate too, within `tolerance`, and nothing else.
void ExpectNear(const std::map<std::string, double>& got, const std::map<std::string, double>& want,
                double tolerance) {
  for (const auto& [name, value] : want) {
    const auto it = got.find(name);
    if (it == got.end()) {
      ADD_FAILURE() << name << " missing";
    } else {
      EXPECT_NEAR(it->second, value, tolerance) << name;
    }
  }
  for (const auto& [name, value] : got) {
    if (!want.contains(name)) ADD_FAILURE() << name << " = " << value << " is not there at 1000 Hz";
  }
}

struct View {
  const char* Name;
  std::function<Reading(Recording&)> Read;
};

TEST(EveryRate, ViewsPrintsAndExportsShowTheSameMillisecondsAsAt1000Hz) {
  const View views[] = {
      {"electrogram display", ScreenElectrograms},
      {"analyse view", AnalyseView},
      {"waveform view", WaveformView},
      {"printed electrograms", PrintedElectrograms},
      {"printed electrode map", PrintedEleMap},
      {"printed map", PrintedMap},
      {"Electrogram to .txt", ElectrogramToText},
      {"mark and map exports", MarkAndMapTexts},
  };
  std::map<std::string, Reading> at1000;
  for (const View& view : views) {
    Recording rec(1000);
    at1000[view.Name] = view.Read(rec);
  }
  for (const int32_t rate : {250, 500, 2000}) {
    for (const View& view : views) {
      SCOPED_TRACE(std::string(view.Name) + " at " + std::to_string(rate) + " Hz");
      Recording rec(rate);
      const Reading got = view.Read(rec);
      const Reading& want = at1000[view.Name];
      ExpectNear(got.Px, want.Px, 2);
      // One row at 250 Hz is 4 ms.
      ExpectNear(got.Ms, want.Ms, 4);
      EXPECT_EQ(got.Texts, want.Texts);
    }
  }
  // The store is shared with the other tests, which read it at 1000 Hz.
  testing::ZeroSignalStore(0);
}

}  // namespace
}  // namespace velmora
