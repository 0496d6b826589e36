/*
 * Gives the window tests their one QApplication and the helpers they share. The application is
 * registered with GoogleTest during static initialization, so it exists before any fixture builds
 * a window. The helpers open a main window on a caller's workspace and dialogs, which must outlive
 * it, and find points and buttons in it.
 */
#include "UiTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "DemoRecording.h"
#include "recording/Numeric.h"
#include "ui/MainWindow.h"

namespace velmora::testing {
namespace {

// The QApplication lives from before the first test to after the last, and goes before the
// program's static objects do: Qt's own statics must outlive it.
class QtApplicationEnvironment final : public ::testing::Environment {
 public:
  void SetUp() override { app_ = std::make_unique<QApplication>(argc_, argv_); }
  void TearDown() override { app_.reset(); }

 private:
  // QApplication keeps using argc and argv for as long as it lives, so they are members, declared
  // before app_ and destroyed after it.
  int argc_ = 1;
  char name_[9] = "ui_tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
};

// GoogleTest takes ownership of the environments it is given.
::testing::Environment* const kQtApplication =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace

std::unique_ptr<MainWindow> OpenDemoWindow(const TempDir& home, Workspace& ws, Dialogs& dialogs) {
  CommandLine args;
  args.Matrix = WriteTextFile(home, "demo_matrix.txt", tools::DemoMatrixText());
  args.Recording = WriteE00File(home, "demo.E00", tools::DemoRecording(12000));
  auto window = std::make_unique<MainWindow>(ws, dialogs);
  window->resize(1200, 800);
  window->show();
  window->activateWindow();
  // Key presses need an active window, so this waits for more than the exposure OpenedWindow waits
  // for.
  EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
  window->OpenFromCommandLine(args);
  EXPECT_TRUE(ws.Store.FileLoaded);
  return window;
}

QPoint TracePoint(const Display& display, int t, int trace) {
  const ElgLayout& layout = display.Elg;
  // With BegTime 1000 and 0.1 pixels per sample, t = 1500 lies 50 pixels right of the area's left
  // edge.
  return {layout.EleArea.Left + Round((t - display.BegTime) * layout.PixPerSample),
          TraceBaseLine(layout, trace)};
}

QPushButton* ButtonOf(QWidget* panel, const QString& caption) {
  for (QPushButton* button : panel->findChildren<QPushButton*>()) {
    if (button->text() == caption) return button;
  }
  return nullptr;
}

void MoveMouse(QWidget* widget, QPoint p) {
  // Comes from the neighbouring pixel, so that the second move changes the position even if the
  // mouse was already at p.
  QTest::mouseMove(widget, p + QPoint(1, 0));
  QTest::mouseMove(widget, p);
}

std::unique_ptr<MainWindow> OpenedWindow(Workspace& ws, Dialogs& dialogs, const CommandLine& args) {
  auto window = std::make_unique<MainWindow>(ws, dialogs);
  window->resize(1200, 800);
  window->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  window->OpenFromCommandLine(args);
  return window;
}

}  // namespace velmora::testing
