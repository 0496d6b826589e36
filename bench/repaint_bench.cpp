// A mouse move over display A of the real window (offscreen), with the largest recording loaded:
// the read-out in the caption and every repaint it causes, until the window has flushed. A 32 MiB
// memcpy in the same run is the baseline.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QMouseEvent>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "E00Writer.h"
#include "mainwindow/CommandLine.h"
#include "mainwindow/Workspace.h"
#include "ui/ConsoleDialogs.h"
#include "ui/DisplayWidget.h"
#include "ui/MainWindow.h"

namespace velmora {
namespace {

// The largest recording (256 channels, 65,535 frames) and a 16 x 16 matrix in a temporary
// folder, removed at exit.
class LargestRecording {
 public:
  LargestRecording() {
    std::string pattern = "/tmp/velmora-repaint-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    folder_ = pattern;
    tools::E00Recording recording;
    recording.NrChannels = 256;
    recording.Samples.resize(std::size_t{256} * 65535);
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> value(-2000, 2000);
    for (int16_t& sample : recording.Samples)
      sample = static_cast<int16_t>(value(random));
    tools::WriteE00(Recording(), recording);
    std::ofstream grid(Matrix());
    grid << "-2\n256 16 16 2.5\ngrid\n";
    for (int row = 0; row < 16; ++row) {
      for (int col = 0; col < 16; ++col)
        grid << row * 16 + col + 1 << ' ';
      grid << '\n';
    }
  }
  LargestRecording(const LargestRecording&) = delete;
  LargestRecording& operator=(const LargestRecording&) = delete;
  ~LargestRecording() {
    for (const std::string& file : {Recording(), Matrix(), folder_ + "/rec.M00"})
      std::remove(file.c_str());
    ::rmdir(folder_.c_str());
  }

  std::string Recording() const { return folder_ + "/rec.E00"; }
  std::string Matrix() const { return folder_ + "/grid.txt"; }

 private:
  std::string folder_;
};

void BM_Memcpy32MiB(benchmark::State& state) {
  std::vector<char> from(32 << 20, 1), to(32 << 20);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
  }
}
BENCHMARK(BM_Memcpy32MiB)->Unit(benchmark::kMillisecond);

// Moves between two neighbouring points over the traces, so every move changes the read-out.
void BM_MouseMoveOverDisplayA(benchmark::State& state) {
  const LargestRecording files;
  Workspace ws;
  ConsoleDialogs dialogs;
  MainWindow window(ws, dialogs);
  window.resize(1600, 1000);
  window.show();
  CommandLine args;
  args.Matrix = files.Matrix();
  args.Recording = files.Recording();
  window.OpenFromCommandLine(args);
  QApplication::processEvents();
  auto* display = window.findChild<QWidget*>("PanelA")->findChild<DisplayWidget*>();
  const QPoint centre = display->rect().center();
  int step = 0;
  for (auto _ : state) {
    const QPointF at(centre.x() + (step++ & 1), centre.y());
    QMouseEvent move(QEvent::MouseMove, at, display->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(display, &move);
    QApplication::processEvents();
  }
  state.SetLabel(ws.Display.A().Bar.Caption);
}
BENCHMARK(BM_MouseMoveOverDisplayA)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
