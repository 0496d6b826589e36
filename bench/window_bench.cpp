// What the user waits for in the real main window, on the largest recording (256 channels x 65,535
// frames, the demo waves plus noise of +-2,000 units on every channel, so every trace is drawn with
// its full swing) with a 16 x 16 matrix: File > Open until the first display update is painted, a full
// update of both tiled displays, a map update with isochrones and arrows, a mouse move over a
// display with everything it repaints, and the start to the first painted frame. Every figure is
// also given as a ratio to a 32 MiB memcpy ("x_memcpy") or a read() of the recording file
// ("x_read"), both measured beside each run, so figures of a noisy machine can be compared. Every
// row is labelled with the Qt platform it ran on: offscreen by default, xcb when QT_QPA_PLATFORM
// says so (for example under xvfb-run).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "DemoRecording.h"
#include "E00Writer.h"
#include "LargestFiles.h"
#include "electrograms/ElgLayout.h"
#include "electrograms/MarkOps.h"
#include "mainwindow/CommandLine.h"
#include "mainwindow/Workspace.h"
#include "ui/DisplayWidget.h"
#include "ui/MainWindow.h"
#include "ui/TitleBarView.h"

namespace velmora {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFrames = 65535;
constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 960;
constexpr double kNoise = 2000;  // raw units on every channel

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

const bench::LargestFiles& Files() {
  static const bench::LargestFiles files("window_bench", kFrames, kNoise);
  return files;
}

void CopyOnce(const std::vector<char>& from, std::vector<char>& to) {
  std::memcpy(to.data(), from.data(), from.size());
  benchmark::DoNotOptimize(to.data());
  benchmark::ClobberMemory();
}

// The whole recording file with plain read() calls into a buffer of its size.
void ReadOnce(std::vector<char>& buffer) {
  const int fd = ::open(Files().Recording.c_str(), O_RDONLY);
  std::size_t got = 0;
  for (ssize_t n = 1; fd >= 0 && n > 0 && got < buffer.size(); got += static_cast<std::size_t>(n))
    n = ::read(fd, buffer.data() + got, buffer.size() - got);
  if (fd >= 0) ::close(fd);
  benchmark::DoNotOptimize(buffer.data());
}

constexpr std::size_t kCopyBytes = std::size_t{32} << 20;

// The two yardsticks, each a median of five, taken at the start of every benchmark run.
struct Yardsticks {
  double Memcpy = 0;
  double Read = 0;
};

Yardsticks MeasureYardsticks() {
  std::vector<char> from(kCopyBytes, 1), to(kCopyBytes);
  std::vector<char> buffer(std::filesystem::file_size(Files().Recording));
  std::vector<double> copies, reads;
  for (int i = 0; i < 5; ++i) {
    Clock::time_point start = Clock::now();
    CopyOnce(from, to);
    copies.push_back(SecondsSince(start));
    start = Clock::now();
    ReadOnce(buffer);
    reads.push_back(SecondsSince(start));
  }
  return {Median(copies), Median(reads)};
}

// Answers the file dialog with the queued paths, "No" to every question (such as saving changed
// marks) and keeps the error messages.
class BenchDialogs : public Dialogs {
 public:
  std::deque<std::string> Paths;
  std::vector<std::string> Errors;

  std::optional<std::string> OpenFile(const std::string&, const std::vector<FileFilter>&, int&,
                                      const std::string&) override {
    if (Paths.empty()) return std::nullopt;
    std::string path = Paths.front();
    Paths.pop_front();
    return path;
  }
  std::optional<std::string> SaveFile(const std::string&, const std::vector<FileFilter>&, int&,
                                      const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> Prompt(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  void Information(const std::string&) override {}
  Answer Warning(const std::string&) override { return Answer::No; }
  void Error(const std::string& text) override { Errors.push_back(text); }
  void Beep() override {}
};

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
 public:
  int64_t Paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++Paints;
    return false;
  }
};

// Lets the window paint what the last command left to repaint, through its backing store.
void Repaint() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

// The main window at 1280 x 960 on the largest recording and its matrix, opened from the command
// line, with the paint boxes and title bars of both displays watched.
class Session {
 public:
  Session() {
    window_ = std::make_unique<MainWindow>(*ws_, dialogs_);
    window_->resize(kWindowWidth, kWindowHeight);
    window_->show();
    Repaint();
    CommandLine args;
    args.Matrix = Files().Matrix;
    args.Recording = Files().Recording;
    window_->OpenFromCommandLine(args);
    Repaint();
    for (const char* name : {"PanelA", "PanelB"}) {
      QWidget* panel = window_->findChild<QWidget*>(name);
      panel->findChild<DisplayWidget*>()->installEventFilter(&counter_);
      panel->findChild<TitleBarView*>()->installEventFilter(&counter_);
      panel->findChild<QScrollBar*>()->installEventFilter(&scrollCounter_);
    }
  }

  Workspace& Ws() { return *ws_; }
  MainWindow& Window() { return *window_; }
  BenchDialogs& Dialogs() { return dialogs_; }
  int64_t Paints() const { return counter_.Paints; }
  int64_t ScrollBarPaints() const { return scrollCounter_.Paints; }
  DisplayWidget& DisplayOf(const char* panel) {
    return *window_->findChild<QWidget*>(panel)->findChild<DisplayWidget*>();
  }
  TitleBarView& BarOf(const char* panel) {
    return *window_->findChild<QWidget*>(panel)->findChild<TitleBarView*>();
  }

  // Both displays tiled, electrograms over the whole recording, `traces` traces of as many
  // electrodes in sequence from `first`.
  void TileElectrograms(int traces = 24, int first = 17) {
    if (!ws_->Display.TileOn) window_->MenuClick(MenuId::TileOnOff);
    ws_->Traces.NrTraces = traces;
    ws_->Traces.EleArrangement = EleArrangement::Sequential;
    ws_->Traces.CurElectrode = first;
    for (Display& d : ws_->Display.Displays) {
      d.BegTime = 0;
      d.WinTime = ws_->Store.SigLength;
    }
    if (ws_->Display.A().Kind != DisplayKind::Electrograms) emit BarOf("PanelA").Clicked(TitleControl::Ele);
    if (ws_->Display.B().Kind != DisplayKind::Electrograms) emit BarOf("PanelB").Clicked(TitleControl::Ele);
    UpdateAndRepaint();
  }

  // How many distinct electrodes the traces show.
  int ShownElectrodes() const {
    std::vector<int32_t> shown;
    for (int i = 1; i <= ws_->Traces.NrTraces; ++i) {
      const int32_t e = TraceElectrode(ws_->Traces, ws_->Matrix, i);
      if (e != NoValue && std::find(shown.begin(), shown.end(), e) == shown.end()) shown.push_back(e);
    }
    return static_cast<int>(shown.size());
  }

  void UpdateAndRepaint() {
    window_->MenuClick(MenuId::UpdateDisplays);
    Repaint();
  }

  // 32,767 marks of one type: 128 waves crossing the grid, over all electrodes and the whole
  // recording.
  void MarksSpreadOverAllElectrodes() {
    MarkTable& marks = ws_->Marks;
    marks.NrMarks = 0;
    for (int k = 0; k < MaxMarks; ++k) {
      const int e = k % 256 + 1;
      const int wave = k / 256;
      AddMarkRecord(marks, e, wave * 512 + ((e - 1) % 16) * 8 + ((e - 1) / 16) * 4, 1);
    }
    marks.MarksChanged = false;
  }

  // 32,767 marks on the traces display A shows, evenly over the recording.
  void MarksOnShownTraces() {
    std::vector<int32_t> shown;
    for (int i = 1; i <= ws_->Traces.NrTraces; ++i) {
      const int32_t e = TraceElectrode(ws_->Traces, ws_->Matrix, i);
      if (e != NoValue) shown.push_back(e);
    }
    MarkTable& marks = ws_->Marks;
    marks.NrMarks = 0;
    for (int k = 0; k < MaxMarks; ++k)
      AddMarkRecord(marks, shown[static_cast<std::size_t>(k) % shown.size()], 2 * k, 1);
    marks.MarksChanged = false;
  }

 private:
  std::unique_ptr<Workspace> ws_ = std::make_unique<Workspace>();  // too big for the stack
  BenchDialogs dialogs_;
  PaintCounter counter_;
  PaintCounter scrollCounter_;  // of both time scroll bars
  std::unique_ptr<MainWindow> window_;
};

// Times `step` once per iteration (manual time), with `prepare` run untimed before each, and
// reports the mean as ratios to the yardsticks.
void TimeSteps(benchmark::State& state, const std::function<void()>& prepare,
               const std::function<void()>& step) {
  const Yardsticks yardsticks = MeasureYardsticks();
  double total = 0;
  for (auto _ : state) {
    prepare();
    const Clock::time_point start = Clock::now();
    step();
    const double seconds = SecondsSince(start);
    state.SetIterationTime(seconds);
    total += seconds;
  }
  const double mean = total / static_cast<double>(state.iterations());
  state.counters["x_memcpy"] = mean / yardsticks.Memcpy;
  state.counters["x_read"] = mean / yardsticks.Read;
  state.SetLabel(QGuiApplication::platformName().toStdString());
}

bool Failed(benchmark::State& state, Session& session) {
  if (session.Dialogs().Errors.empty()) return false;
  state.SkipWithError(session.Dialogs().Errors.front().c_str());
  return true;
}

bool WrongTraces(benchmark::State& state, Session& session, int expected) {
  const int shown = session.ShownElectrodes();
  if (shown == expected) return false;
  state.SkipWithError(
      ("the traces show " + std::to_string(shown) + " electrodes, not " + std::to_string(expected)).c_str());
  return true;
}

void BM_Memcpy32MiB(benchmark::State& state) {
  std::vector<char> from(kCopyBytes, 1), to(kCopyBytes);
  for (auto _ : state)
    CopyOnce(from, to);
}
BENCHMARK(BM_Memcpy32MiB)->Unit(benchmark::kMillisecond);

void BM_ReadRecordingFile(benchmark::State& state) {
  std::vector<char> buffer(std::filesystem::file_size(Files().Recording));
  for (auto _ : state)
    ReadOnce(buffer);
}
BENCHMARK(BM_ReadRecordingFile)->Unit(benchmark::kMillisecond);

// One wheel notch over display A until the step is painted: both displays tiled with 24 traces
// each, display A over 10 s of the recording, marks 0 none, 1 spread over all electrodes. The
// notches alternate in direction, so every one moves the window. "repaints" counts the paint
// events of both paint boxes and title bars per notch; "x_button" compares a notch with a step of
// the title bar's "<" and ">" measured beside it.
void BM_WindowWheelStepToFrame(benchmark::State& state) {
  Session session;
  if (state.range(0) == 1) session.MarksSpreadOverAllElectrodes();
  session.TileElectrograms();
  if (WrongTraces(state, session, 24)) return;
  Display& a = session.Ws().Display.A();
  a.BegTime = 20000;
  a.WinTime = 10000;
  session.UpdateAndRepaint();
  // The same kind of step through the title bar's ">" and "<", each painting a window not drawn
  // just before.
  std::vector<double> buttons;
  for (int i = 0; i < 6; ++i) {
    const Clock::time_point start = Clock::now();
    emit session.BarOf("PanelA").Clicked(i % 2 == 0 ? TitleControl::Next : TitleControl::Prev);
    Repaint();
    buttons.push_back(SecondsSince(start));
  }
  DisplayWidget& display = session.DisplayOf("PanelA");
  const QPointF at(400, 300);
  int notch = 0;
  int64_t paints = 0;
  double total = 0;
  TimeSteps(
      state, [&] { paints -= session.Paints(); },
      [&] {
        const Clock::time_point start = Clock::now();
        const int angle = (++notch % 2 == 0 ? 1 : -1) * QWheelEvent::DefaultDeltasPerStep;
        QWheelEvent wheel(at, display.mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&display, &wheel);
        Repaint();
        total += SecondsSince(start);
        paints += session.Paints();
      });
  const double iterations = static_cast<double>(state.iterations());
  state.counters["repaints"] = static_cast<double>(paints) / iterations;
  state.counters["x_button"] = total / iterations / Median(buttons);
  if (a.BegTime != 20000 && a.BegTime != 21000) state.SkipWithError("the wheel did not step the window");
  Failed(state, session);
}
BENCHMARK(BM_WindowWheelStepToFrame)
    ->ArgName("marks")
    ->DenseRange(0, 1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// File > Open through the menu, the file dialog answered with the largest recording, until the
// first display update is painted.
void BM_WindowOpenFileUntilPainted(benchmark::State& state) {
  Session session;
  TimeSteps(
      state, [&] { session.Dialogs().Paths.push_back(Files().Recording); },
      [&] {
        session.Window().MenuClick(MenuId::OpenFile);
        Repaint();
      });
  if (Failed(state, session)) return;
  if (!session.Ws().Store.FileLoaded) state.SkipWithError("the recording did not open");
}
BENCHMARK(BM_WindowOpenFileUntilPainted)->UseManualTime()->Unit(benchmark::kMillisecond);

// The windows of a moving update: 0 display A over 10 s from 20 s and display B over the whole
// recording, 1 both displays over the same 10 s.
enum class Windows { TenSecondsAndWhole = 0, BothSame = 1 };

// Marks of an update: 0 none, 1 32,767 marks spread over all electrodes, 2 all of them on the
// traces shown.
void PlaceMarks(Session& session, int64_t marks) {
  if (marks == 1) session.MarksSpreadOverAllElectrodes();
  if (marks == 2) session.MarksOnShownTraces();
}

// General > Update displays with both displays tiled, each iteration after the window was moved
// by one wheel notch (a tenth of the window), forward and back in turn, so every update reads the
// samples of a window not drawn just before; display B, which the last drawing did not leave in
// the sweep cache, is read every time as well. "scrollbar_repaints" counts the paint events of
// both time scroll bars per update. Args: traces (24 electrodes from 17, which carry
// the waves, or all 256 from 1), windows (see Windows), marks (see PlaceMarks).
void BM_WindowUpdateBothDisplaysMoving(benchmark::State& state) {
  const int traces = static_cast<int>(state.range(0));
  const auto windows = static_cast<Windows>(state.range(1));
  Session session;
  session.TileElectrograms(traces, traces == 24 ? 17 : 1);
  PlaceMarks(session, state.range(2));
  if (WrongTraces(state, session, traces)) return;
  Display& a = session.Ws().Display.A();
  Display& b = session.Ws().Display.B();
  a.BegTime = 20000;
  a.WinTime = 10000;
  if (windows == Windows::BothSame) {
    b.BegTime = a.BegTime;
    b.WinTime = a.WinTime;
  }
  session.UpdateAndRepaint();
  const int32_t notch = a.WinTime / 10;
  int step = 0;
  int64_t scrollPaints = -session.ScrollBarPaints();
  TimeSteps(
      state,
      [&] {
        a.BegTime += (++step % 2 == 1 ? notch : -notch);
        if (windows == Windows::BothSame) b.BegTime = a.BegTime;
      },
      [&] { session.UpdateAndRepaint(); });
  scrollPaints += session.ScrollBarPaints();
  state.counters["scrollbar_repaints"] =
      static_cast<double>(scrollPaints) / static_cast<double>(state.iterations());
  Failed(state, session);
}
BENCHMARK(BM_WindowUpdateBothDisplaysMoving)
    ->ArgNames({"traces", "same_window", "marks"})
    ->ArgsProduct({{24}, {0, 1}, {0, 1, 2}})
    ->Args({256, 0, 0})
    ->Args({256, 1, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Display A's time scroll bar moved by a wheel notch's worth of its value, forward and back in
// turn, until it is repainted, the displays left as they are: what the bar adds to a moving update
// (compare with BM_WindowUpdateBothDisplaysMoving). "repaints" counts the bar's paint events per
// step.
void BM_WindowTimeScrollBarStep(benchmark::State& state) {
  Session session;
  session.TileElectrograms();
  Display& a = session.Ws().Display.A();
  a.BegTime = 20000;
  a.WinTime = 10000;
  session.UpdateAndRepaint();
  QScrollBar& bar = *session.Window().findChild<QWidget*>("PanelA")->findChild<QScrollBar*>();
  const int value = bar.value();
  const int notch = std::max(1, bar.pageStep() / 10);
  int step = 0;
  int64_t paints = -session.ScrollBarPaints();
  TimeSteps(
      state, [] {},
      [&] {
        const QSignalBlocker quiet(bar);
        bar.setValue(value + (++step % 2 == 1 ? notch : 0));
        Repaint();
      });
  paints += session.ScrollBarPaints();
  state.counters["repaints"] = static_cast<double>(paints) / static_cast<double>(state.iterations());
  Failed(state, session);
}
BENCHMARK(BM_WindowTimeScrollBarStep)->UseManualTime()->Unit(benchmark::kMillisecond);

// The cached case: General > Update displays repeated on unchanged windows, 24 traces over the
// whole recording in both displays, so after the first iteration the sweep cache answers and no
// sample is read; marks as in PlaceMarks. Not what a user waits for, kept to show what the cache
// saves.
void BM_WindowUpdateBothDisplaysCached(benchmark::State& state) {
  Session session;
  session.TileElectrograms();
  PlaceMarks(session, state.range(0));
  if (WrongTraces(state, session, 24)) return;
  TimeSteps(
      state, [] {}, [&] { session.UpdateAndRepaint(); });
  Failed(state, session);
}
BENCHMARK(BM_WindowUpdateBothDisplaysCached)
    ->ArgName("marks")
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The time map of the 16 x 16 grid with isochrones and arrows in display A, over the whole
// recording with marks spread over all electrodes, updated and repainted.
void BM_WindowUpdateMapWithIsochronesAndArrows(benchmark::State& state) {
  Session session;
  session.MarksSpreadOverAllElectrodes();
  session.Ws().Maps.PlotIsochrones = true;
  session.Ws().Maps.PlotArrows = true;
  emit session.BarOf("PanelA").Clicked(TitleControl::Map);
  session.UpdateAndRepaint();
  TimeSteps(
      state, [] {}, [&] { session.UpdateAndRepaint(); });
  if (Failed(state, session)) return;
  if (session.Ws().Display.A().Kind != DisplayKind::Map) state.SkipWithError("display A shows no map");
}
BENCHMARK(BM_WindowUpdateMapWithIsochronesAndArrows)->UseManualTime()->Unit(benchmark::kMillisecond);

// Electrograms > Undo of "Automatic SW marking" over the largest recording, with the update and
// repaint of both tiled displays: the largest step a user takes back. "marks" counts the marks
// the pass added, "history_kib" the memory the edit history holds for them.
void BM_WindowUndoAutomaticPass(benchmark::State& state) {
  Session session;
  session.TileElectrograms();
  session.Window().MenuClick(MenuId::AutomaticSW);
  const int32_t marks = session.Ws().Marks.NrMarks;
  TimeSteps(
      state,
      [&] {
        session.Window().MenuClick(MenuId::Redo);
        Repaint();
      },
      [&] {
        session.Window().MenuClick(MenuId::Undo);
        Repaint();
      });
  state.counters["marks"] = marks;
  state.counters["history_kib"] = static_cast<double>(session.Ws().History.Bytes()) / 1024.0;
  if (Failed(state, session)) return;
  if (marks == 0 || session.Ws().Marks.NrMarks != 0) state.SkipWithError("the pass was not undone");
}
BENCHMARK(BM_WindowUndoAutomaticPass)->UseManualTime()->Unit(benchmark::kMillisecond);

// Mouse moves over display A (tiled, 24 traces over the whole recording, marks spread over all
// electrodes) to the place `at(step)` for step 1, 2, ..., with the read-outs and every repaint
// each move causes; "repaints" counts the paint events of both paint boxes and title bars per move.
void MouseMoves(benchmark::State& state, const std::function<QPointF(int)>& at) {
  Session session;
  session.MarksSpreadOverAllElectrodes();
  session.TileElectrograms();
  DisplayWidget& display = session.DisplayOf("PanelA");
  const QPointingDevice* mouse = QPointingDevice::primaryPointingDevice();
  int step = 0;
  int64_t paints = 0;
  TimeSteps(
      state, [&] { paints -= session.Paints(); },
      [&] {
        const QPointF place = at(++step);
        QMouseEvent move(QEvent::MouseMove, place, display.mapToGlobal(place), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier, mouse);
        QCoreApplication::sendEvent(&display, &move);
        Repaint();
        paints += session.Paints();
      });
  state.counters["repaints"] = static_cast<double>(paints) / static_cast<double>(state.iterations());
  Failed(state, session);
}

// The mouse moving one pixel back and forth.
void BM_WindowMouseMoveOverDisplay(benchmark::State& state) {
  MouseMoves(state, [](int step) { return QPointF(400 + step % 2, 300); });
}
BENCHMARK(BM_WindowMouseMoveOverDisplay)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same, but every move goes a pixel further along the traces, so that every caption is a
// new text and is laid out afresh.
void BM_WindowMouseMoveOverDisplayToNewPlaces(benchmark::State& state) {
  MouseMoves(state, [](int step) { return QPointF(100 + step % 800, 300); });
}
BENCHMARK(BM_WindowMouseMoveOverDisplayToNewPlaces)->UseManualTime()->Unit(benchmark::kMillisecond);

// A new main window at 1280 x 960 until its first frame is painted: recording 0 with nothing open,
// 1 with the largest recording and its matrix opened from the command line.
void BM_WindowStartToFirstFrame(benchmark::State& state) {
  CommandLine args;
  if (state.range(0) == 1) {
    args.Matrix = Files().Matrix;
    args.Recording = Files().Recording;
  }
  std::unique_ptr<Workspace> ws;
  std::unique_ptr<MainWindow> window;
  BenchDialogs dialogs;
  TimeSteps(
      state,
      [&] {
        window.reset();
        ws.reset();
      },
      [&] {
        ws = std::make_unique<Workspace>();
        window = std::make_unique<MainWindow>(*ws, dialogs);
        window->resize(kWindowWidth, kWindowHeight);
        window->show();
        window->OpenFromCommandLine(args);
        Repaint();
      });
  if (!dialogs.Errors.empty()) state.SkipWithError(dialogs.Errors.front().c_str());
}
BENCHMARK(BM_WindowStartToFirstFrame)
    ->ArgName("recording")
    ->DenseRange(0, 1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora

namespace {

// The offscreen platform warns about every window it shows; the table should not drown in that.
void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains("propagateSizeHints")) return;
  std::cerr << qPrintable(qFormatLogMessage(type, context, message)) << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  qInstallMessageHandler(QuietMessages);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  velmora::Files();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
