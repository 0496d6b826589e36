// The same recording in ms, sampled at 250, 500, 512, 1000 and 2000 Hz, must look and export the same:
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

#include "electrograms/Amplitudes.h"
#include "electrograms/AnalyseView.h"
#include "electrograms/AnalyseWindow.h"
#include "electrograms/AutoMarkSW.h"
#include "electrograms/ElgLayout.h"
#include "electrograms/ElgPainter.h"
#include "electrograms/TraceText.h"
#include "electrograms/WaveformView.h"
#include "maps/MapCalc.h"
#include "maps/MapPainter.h"
#include "maps/MapTestSupport.h"
#include "output/MacExport.h"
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
  // The ticks lie on the same ms at every rate, so their labels read as at 1000 Hz.
  std::string labels;
  for (const auto& tick : ticks)
    labels += tick.second + " ";
  r.Texts["axis labels"] = labels;
}

// The labelled ticks of the screen's time axis: each label is drawn in green at the top, then its
// lime line; a label that would run into the one before is left out.
std::vector<std::pair<int, std::string>> ScreenAxis(const RecordingCanvas& canvas) {
  std::vector<std::pair<int, std::string>> ticks;
  std::string label;
  for (const Primitive& p : canvas.Drawn) {
    if (p.What == Kind::Text && p.Font == clGreen && p.Y1 == 1) label = p.Text;
    if (p.What == Kind::Line && p.Pen == clLime && p.X1 == p.X2 && !label.empty())
      ticks.push_back({p.X1, label});
    if (p.What == Kind::Line && p.Pen == clLime) label.clear();
  }
  return ticks;
}

ElgPaintInput ScreenInput(const Recording& rec) {
  ElgPaintInput in{rec.Store, rec.Matrix, rec.Traces, rec.Settings};
  in.BegTime = 0;
  in.WinTime = SignalMs;
  in.Width = 800;
  in.Height = 555;
  return in;
}

// The amplitude marks: the x of each blue upright (the maximum's row) and of the end of the blue
// line from it, 10 pixels past the minimum's row.
void ReadAmplitudeMarks(Reading& r, const RecordingCanvas& canvas, int x0) {
  std::vector<std::pair<int, int>> marks;
  for (const Primitive& p : canvas.Drawn) {
    if (p.What != Kind::Line || p.Pen != clBlue || p.Y1 != p.Y2) continue;
    if (p.X2 - p.X1 != 20) marks.push_back({p.X1, p.X2 - 10});
  }
  std::sort(marks.begin(), marks.end());
  r.Px["amplitude marks"] = static_cast<double>(marks.size());
  for (std::size_t i = 0; i < marks.size(); ++i) {
    r.Px["amplitude " + std::to_string(i + 1) + " maximum"] = marks[i].first - x0;
    r.Px["amplitude " + std::to_string(i + 1) + " minimum"] = marks[i].second - x0;
  }
}

Reading ScreenElectrograms(Recording& rec) {
  RecordingCanvas a(800, 555);
  DrawingLayer dsp;
  dsp.SetCanvases(&a, nullptr);
  dsp.DrawToA = true;
  CalcAmplitudes(rec.Store, rec.Marks);
  rec.Settings.ShowAmplitudes = true;
  const ElgPaintResult result = DrawElectrograms(dsp, ScreenInput(rec), rec.Marks);
  Reading r;
  const Area& area = result.Layout.EleArea;
  ReadTraces(r, a, area.Left, 50);
  ReadAmplitudeMarks(r, a, area.Left);
  ReadAxis(r, ScreenAxis(a), area.Left, area.Width);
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
  ReadAxis(r, ScreenAxis(a), left, result.Layout.EleArea.Width);
  return r;
}

// The Analyse Electrogram window over 4000 ms from 2000 ms: the electrogram's end and downstroke,
// the level line's end and what the mouse reads 400 pixels into the plot.
Reading AnalyseWindow(Recording& rec) {
  RecordingCanvas box(AlyPaintWidth, AlyPaintHeight);
  AnalyseElgForm form;
  form.AlyPaint = &box;
  DetectorSettings detector;
  AnalysePanelInput in{rec.Store, detector};
  in.BegTime = 2000;
  in.WinTime = 4000;
  InitialiseAnalyse(form, FirstEle, in);
  Reading r;
  for (const Primitive& p : box.Drawn) {
    if (p.What == Kind::Polyline && p.Pen == clGreen) {
      r.Px["electrogram end"] = p.Points.back().X;
      r.Px["electrogram downstroke"] = DropX(p.Points, 20);
    }
    if (p.What == Kind::Line && p.Pen == clRed) r.Px["level line end"] = p.X2;
  }
  AnalyseMouseMove(form, rec.Store, in.BegTime, 10 + 400, {});
  r.Ms["mouse time"] = std::stod(form.TimeLabel.substr(std::string(" Time: ").size()));
  r.Texts["mouse amplitude"] = form.AmplitudeLabel;
  r.Px["mouse sample"] = std::stod(form.SampleLabel.substr(std::string(" Sample nr: ").size()));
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
  // The amplitude and slope maps written with two decimals.
  CalcAmplitudes(rec.Store, rec.Marks);
  for (const MapKind kind : {MapKind::Amplitude, MapKind::Slope}) {
    MarksByElectrode index;
    index.Build(rec.Marks);
    MapInput input;
    input.MapWinTime = SignalMs;
    input.MapKind = kind;
    const VelBuf vel;
    MapBuf real;
    CalcMap(rec.Marks, index, rec.Matrix, vel, input, real);
    r.Texts["Data in Matrix Text File " + std::to_string(static_cast<int>(kind))] =
        DataInMatrixText("gut.E00", {real, rec.Matrix, kind, 0, 2});
  }
  return r;
}

// The map display of display A: the digits of the time, amplitude and slope maps of the whole
// recording, the last two from the amplitudes of the slow-wave marks.
Reading MapDisplay(Recording& rec) {
  CalcAmplitudes(rec.Store, rec.Marks);
  Reading r;
  for (const MapKind kind : {MapKind::Time, MapKind::Amplitude, MapKind::Slope}) {
    RecordingCanvas a(800, 555);
    DrawingLayer dsp;
    dsp.SetCanvases(&a, nullptr);
    dsp.DrawToA = true;
    MapSettings settings;
    settings.ShowMapDigits = true;
    settings.DigitTypeReal = 2;
    MapGeometry geometry;
    MapBuf map;
    VelBuf vel;
    MarksByElectrode index;
    MapTables tables{settings, geometry, map, vel, index};
    const NumberFormat format;
    MapInput input;
    input.MapWinTime = SignalMs;
    input.MapKind = kind;
    DrawMap(dsp, {rec.Marks, rec.Matrix, rec.Traces, format}, input, {}, {}, tables);
    std::string& texts = r.Texts["map " + std::to_string(static_cast<int>(kind))];
    for (const Primitive& p : a.Drawn) {
      if (p.What == Kind::Text) texts += p.Text + " ";
    }
  }
  return r;
}

// One object of a Copy to Mac file: its type and data lines.
struct MacObject {
  int Type = 0;
  std::vector<std::vector<int64_t>> Lines;
};

std::vector<MacObject> MacObjects(const std::string& text) {
  std::istringstream in(text);
  int count = 0;
  in >> count;
  std::vector<MacObject> objects(static_cast<std::size_t>(count));
  std::string line;
  std::getline(in, line);
  for (MacObject& object : objects) {
    int lines = 0;
    std::getline(in, line);
    std::istringstream(line) >> object.Type >> lines;
    for (int k = 0; k < lines && std::getline(in, line); ++k) {
      std::istringstream fields(line);
      std::vector<int64_t>& values = object.Lines.emplace_back();
      for (int64_t v; fields >> v;)
        values.push_back(v);
    }
  }
  return objects;
}

// The first line of `lines` whose field `field` rises by at least `minRise` from the line before.
int RiseLine(const std::vector<std::vector<int64_t>>& lines, std::size_t field, int64_t minRise) {
  for (std::size_t k = 1; k < lines.size(); ++k) {
    if (lines[k][field] - lines[k - 1][field] >= minRise) return static_cast<int>(k);
  }
  return -1;
}

constexpr MacWindow MacWindowShown{2000, 24000};

// "Copy Electrograms" of 2000 .. 26000 ms: per trace the ms its lines cover and the ms of the line
// of its first downstroke (a rise of the negated samples); per mark the ms of its line and its
// time to the reference.
Reading CopyElectrograms(Recording& rec) {
  const double msPerLine = 1000.0 / RowRate(rec.Store);
  Reading r;
  int trace = 0;
  int marked = 0;
  for (const MacObject& object :
       MacObjects(CopySignalsToMac(rec.Store, rec.Matrix, rec.Traces, rec.Marks, MacWindowShown))) {
    if (object.Type == 2) {
      const std::string name = "trace " + std::to_string(++trace);
      r.Ms[name + " lines"] = static_cast<double>(object.Lines.size()) * msPerLine;
      r.Ms[name + " downstroke"] = RiseLine(object.Lines, 0, 100) * msPerLine;
    }
    for (const std::vector<int64_t>& line :
         object.Type == 4 ? object.Lines : std::vector<std::vector<int64_t>>{}) {
      const std::string name = "mark " + std::to_string(++marked);
      r.Ms[name + " line"] = static_cast<double>(line[0] - 1) * msPerLine;
      r.Texts[name] = std::to_string(line[1]) + " " + std::to_string(line[2]) + " " + std::to_string(line[3]);
    }
  }
  return r;
}

// "Copy EleMap" of 2000 .. 26000 ms: per electrode the ms its lines cover, and the X of its first
// downstroke and of its last line (X spans the window in 10000 parts at any rate).
Reading CopyEleMap(Recording& rec) {
  const double msPerLine = 1000.0 / RowRate(rec.Store);
  std::vector<std::string> memo;
  Reading r;
  int cell = 0;
  for (const MacObject& object : MacObjects(CopyEleMaptoMac(rec.Store, rec.Matrix, MacWindowShown, memo))) {
    const std::string name = "cell " + std::to_string(++cell);
    EXPECT_EQ(object.Type, 8);
    r.Texts[name + " electrode"] = std::to_string(object.Lines.at(0).at(0));
    const std::vector<std::vector<int64_t>> samples(object.Lines.begin() + 1, object.Lines.end());
    r.Ms[name + " lines"] = static_cast<double>(samples.size() - 1) * msPerLine;
    const int drop = RiseLine(samples, 1, 10000);
    r.Px[name + " downstroke X"] =
        drop < 0 ? -1.0 : static_cast<double>(samples[static_cast<std::size_t>(drop)][0]);
    r.Px[name + " last X"] = static_cast<double>(samples.back()[0]);
  }
  for (const std::string& line : memo)
    r.Texts["memo"] += line + "|";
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
      {"Analyse Electrogram window", AnalyseWindow},
      {"waveform view", WaveformView},
      {"map display", MapDisplay},
      {"printed electrograms", PrintedElectrograms},
      {"printed electrode map", PrintedEleMap},
      {"printed map", PrintedMap},
      {"Electrogram to .txt", ElectrogramToText},
      {"mark and map exports", MarkAndMapTexts},
      {"Copy Electrograms", CopyElectrograms},
      {"Copy EleMap", CopyEleMap},
  };
  std::map<std::string, Reading> at1000;
  for (const View& view : views) {
    Recording rec(1000);
    at1000[view.Name] = view.Read(rec);
  }
  for (const int32_t rate : {250, 500, 512, 2000}) {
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

// The time axes of the screen, the analyse view and the printed panel step by ms and label the
// same round times at every rate, 512 Hz (whose rows are no whole ms) included.
TEST(EveryRate, TimeAxesLabelTheSameMillisecondsAsAt1000Hz) {
  const View views[] = {
      {"electrogram display", ScreenElectrograms},
      {"analyse view", AnalyseView},
      {"printed electrograms", PrintedElectrograms},
  };
  for (const View& view : views) {
    Recording at1000(1000);
    const Reading want = view.Read(at1000);
    ASSERT_TRUE(want.Texts.contains("axis labels")) << view.Name;
    for (const int32_t rate : {250, 512, 2000}) {
      SCOPED_TRACE(std::string(view.Name) + " at " + std::to_string(rate) + " Hz");
      Recording rec(rate);
      const Reading got = view.Read(rec);
      EXPECT_EQ(got.Texts.at("axis labels"), want.Texts.at("axis labels"));
      EXPECT_LE(got.Px.at("axis tick off its time"), 1);
      EXPECT_EQ(got.Ms.at("axis last label"), want.Ms.at("axis last label"));
    }
  }
  testing::ZeroSignalStore(0);
}

// Imports at 30 Hz: 870 rows (29 s) and 54,000 rows (30 min), far more rows than a window of the
// same ms holds at 1000 Hz would suggest. Electrode 17 falls for one row at ten known times; every
// view and export reaches the recording's last row and shows each fall where its time lies.
struct ThirtyHzCase {
  const char* Name;
  int32_t Rows;
};

class ThirtyHz : public ::testing::TestWithParam<ThirtyHzCase> {
 protected:
  static constexpr int32_t Rate = 30;
  static constexpr int32_t Spike = -15000;

  ThirtyHz() : store(testing::ZeroSignalStore(1)) {
    rows = GetParam().Rows;
    sigLength = rows * 1000 / Rate;
    store.SigLength = sigLength;
    store.SamplingF = Rate;
    store.SamplingFNot1000 = true;
    store.Amplification = 0.02;
    EXPECT_EQ(RowsHeld(store), rows);
    for (int k = 0; k < 10; ++k) {
      const int32_t row = (2 * k + 1) * rows / 20;
      store.Elg(row, FirstEle) = Spike;
      spikeTimes.push_back(TimeOfRow(store, row));
    }
    traces.NrTraces = 2;
    traces.CurElectrode = FirstEle;
    traces.EleSelected.fill(NoValue);
    settings.ShowElgMarks = true;
    for (const int32_t t : spikeTimes)
      testing::AddMark(marks, FirstEle, 1, t);
  }
  ~ThirtyHz() override { testing::ZeroSignalStore(0); }

  // The x of every fall of `minFall` in a polyline.
  static std::vector<int> Falls(const std::vector<Point>& points, int minFall) {
    std::vector<int> xs;
    for (std::size_t j = 1; j < points.size(); ++j) {
      if (points[j].Y - points[j - 1].Y >= minFall) xs.push_back(points[j].X);
    }
    return xs;
  }

  RecordingStore& store;
  int32_t rows = 0;
  int32_t sigLength = 0;
  std::vector<int32_t> spikeTimes;
  ElectrodeMatrix matrix = testing::GridMatrix(2, 1);
  TraceSelection traces;
  ElgDisplaySettings settings;
  MarkTable marks;
};

TEST_P(ThirtyHz, TheDisplayDrawsAndMarksEveryRowAndAClickReadsItsTime) {
  RecordingCanvas a(800, 555);
  DrawingLayer dsp;
  dsp.SetCanvases(&a, nullptr);
  dsp.DrawToA = true;
  ElgPaintInput in{store, matrix, traces, settings};
  in.BegTime = 0;
  in.WinTime = sigLength;
  in.Width = 800;
  in.Height = 555;
  const ElgPaintResult result = DrawElectrograms(dsp, in, marks);
  const ElgLayout& layout = result.Layout;
  EXPECT_EQ(layout.Last, rows);
  const int left = layout.EleArea.Left;
  const double pixPerMs = static_cast<double>(layout.EleArea.Width) / sigLength;
  const std::vector<std::vector<Point>> lines = Polylines(a);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NEAR(lines[0].back().X, left + layout.EleArea.Width, 2);
  const std::vector<int> falls = Falls(lines[0], 100);
  const std::vector<int> drawnMarks = MarkLines(a);
  ASSERT_EQ(falls.size(), spikeTimes.size());
  ASSERT_EQ(drawnMarks.size(), spikeTimes.size());
  for (std::size_t k = 0; k < spikeTimes.size(); ++k) {
    SCOPED_TRACE("fall at " + std::to_string(spikeTimes[k]) + " ms");
    EXPECT_NEAR(falls[k], left + spikeTimes[k] * pixPerMs, 2);
    EXPECT_NEAR(drawnMarks[k], left + spikeTimes[k] * pixPerMs, 2);
    // A click on the fall reads its time, to the ms of a pixel.
    const ElgWindow window{0, sigLength, sigLength, Rate, true};
    const ElgCursor at = ElgCursorAt(layout, window, traces, matrix, falls[k], TraceBaseLine(layout, 1));
    EXPECT_NEAR(at.CursorTime, spikeTimes[k], 1 / pixPerMs + 1);
    EXPECT_EQ(at.CursorEle, FirstEle);
  }
}

TEST_P(ThirtyHz, TheSlowWavePassMarksEveryFallAtItsTime) {
  store.LoadedRows = rows;
  store.LastLoadedChannel = FirstEle + 1;
  MarkTable found;
  AutoMarkAllSW(found, {store, 0, sigLength}, {});
  std::vector<int32_t> onSpikes;
  for (int k = 1; k <= found.NrMarks; ++k) {
    if (found[k].EleNr == FirstEle) onSpikes.push_back(found[k].Time);
  }
  // Every fall, the ones past row 20,000 too, in ms.
  EXPECT_EQ(onSpikes, spikeTimes);
}

TEST_P(ThirtyHz, ThePrintedPanelAndTheExportsReachTheLastRow) {
  // The printed electrograms: both traces to the panel's right edge, each fall and mark in place.
  RecordingCanvas page(3000, 4000);
  const std::vector<PrintedConnection> connections;
  const PrintElgInput in{store, matrix, traces, settings, marks, connections, 0, sigLength};
  const PrintElgSize size = CalcPrintElgSize(Panel, in);
  PrintElectrograms(page, Panel, size, in);
  const double pixPerMs = static_cast<double>(Panel.PageWidth) / sigLength;
  std::vector<std::vector<Point>> lines = Polylines(page);
  ASSERT_FALSE(lines.empty());
  const std::vector<Point>* spiked = nullptr;
  for (const std::vector<Point>& line : lines) {
    EXPECT_NEAR(line.back().X, Panel.PageLeft + Panel.PageWidth, 2);
    if (Falls(line, 100).size() == spikeTimes.size()) spiked = &line;
  }
  ASSERT_NE(spiked, nullptr);
  const std::vector<int> falls = Falls(*spiked, 100);
  const std::vector<int> printedMarks = MarkLines(page);
  ASSERT_EQ(printedMarks.size(), spikeTimes.size());
  // The trace draws a row at the x of the row after it, one row right of the mark of its time, as
  // at 1000 Hz; at 30 Hz a row of the 870 is 2.3 pixels of the page.
  const double rowWidth = Panel.PageWidth / static_cast<double>(rows);
  for (std::size_t k = 0; k < spikeTimes.size(); ++k) {
    EXPECT_NEAR(falls[k], Panel.PageLeft + spikeTimes[k] * pixPerMs + rowWidth, 2) << spikeTimes[k];
    EXPECT_NEAR(printedMarks[k], Panel.PageLeft + spikeTimes[k] * pixPerMs, 2) << spikeTimes[k];
  }

  // "Electrogram to .txt": a line per row of the window, the falls on the lines of their rows.
  for (const int32_t winTime : {sigLength, 8000}) {
    SCOPED_TRACE("window of " + std::to_string(winTime) + " ms");
    std::istringstream text(TracesText(store, traces, matrix, 0, winTime));
    std::vector<int32_t> fallLines;
    int32_t count = 0;
    for (std::string line; std::getline(text, line);) {
      ++count;
      if (std::stoi(line) == Spike) fallLines.push_back(count);
    }
    EXPECT_EQ(count, std::min(winTime * Rate / 1000, rows));
    for (std::size_t k = 0; k < fallLines.size(); ++k)
      EXPECT_EQ(TimeOfRow(store, fallLines[k]), spikeTimes[k]);
    EXPECT_EQ(fallLines.size(), winTime == sigLength ? spikeTimes.size() : fallLines.size());
  }

  // "Copy Electrograms": a line per row; a mark's x is one past the line of its row, as at 1000 Hz
  // (x = Time - B + 1 with line k holding row B + k).
  const std::vector<MacObject> objects =
      MacObjects(CopySignalsToMac(store, matrix, traces, marks, {0, sigLength}));
  ASSERT_GE(objects.size(), 2u);
  EXPECT_EQ(objects[0].Type, 2);
  EXPECT_EQ(objects[0].Lines.size(), static_cast<std::size_t>(rows));
  ASSERT_EQ(objects[1].Type, 4);
  ASSERT_EQ(objects[1].Lines.size(), spikeTimes.size());
  for (std::size_t k = 0; k < spikeTimes.size(); ++k) {
    const std::size_t line = static_cast<std::size_t>(objects[1].Lines[k][0] - 2);
    EXPECT_EQ(objects[0].Lines.at(line)[0], Round(-Spike * store.Amplification * 20)) << spikeTimes[k];
  }
}

INSTANTIATE_TEST_SUITE_P(Imports, ThirtyHz,
                         ::testing::Values(ThirtyHzCase{"EightHundredSeventyRows", 870},
                                           ThirtyHzCase{"FiftyFourThousandRows", 54000}),
                         [](const ::testing::TestParamInfo<ThirtyHzCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace velmora
