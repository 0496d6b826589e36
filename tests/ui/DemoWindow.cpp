/*
 * Writes the demo matrix and recording to the given folder and opens them in a new 1200 x 800
 * window as command line arguments.
 */
#include "DemoWindow.h"

#include <QTest>

#include "DemoRecording.h"

namespace velmora::testing {

std::unique_ptr<MainWindow> OpenDemoWindow(Workspace& ws, Dialogs& dialogs, const TempDir& home, int frames) {
  CommandLine args;
  args.Matrix = WriteTextFile(home, "demo_matrix.txt", tools::DemoMatrixText());
  args.Recording = WriteE00File(home, "demo.E00", tools::DemoRecording(frames));
  auto window = std::make_unique<MainWindow>(ws, dialogs);
  window->resize(1200, 800);
  window->show();
  // Returns null if the window isn't exposed in time, so callers check the result.
  if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
  window->OpenFromCommandLine(args);
  return window;
}

}  // namespace velmora::testing
