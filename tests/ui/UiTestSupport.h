#pragma once

// The test program's QApplication (offscreen under CTest) is made by a global test environment in
// UiTestSupport.cpp; the scripted dialogs are those of tests/support.
#include "support/ScriptedDialogs.h"

#include <QPoint>
#include <memory>

#include "mainwindow/CommandLine.h"
#include "mainwindow/Workspace.h"
#include "support/E00Fixture.h"
#include "ui/MainWindow.h"

class QPushButton;
class QString;
class QWidget;

namespace velmora::testing {

// A shown 1200 x 800 main window that has opened the matrix and the recording of `args` as at
// start-up; check ws.Store.FileLoaded before going on.
std::unique_ptr<MainWindow> OpenedWindow(Workspace& ws, Dialogs& dialogs, const CommandLine& args);

// The main window shown and active at 1200 x 800, with the first 12 s of the demo recording and
// its matrix (written into `home`) opened as from the command line.
std::unique_ptr<MainWindow> OpenDemoWindow(const TempDir& home, Workspace& ws, Dialogs& dialogs);

// The point of an electrogram display over time t (ms) on trace i, by the layout drawn last.
QPoint TracePoint(const Display& display, int t, int trace);

// Moves the mouse to p over the widget. The cursor stays where the previous test left it, and
// moving it onto its own position sends nothing: it steps beside the point first.
void MoveMouse(QWidget* widget, QPoint p);

// The push button of the panel with the caption, or nullptr.
QPushButton* ButtonOf(QWidget* panel, const QString& caption);

}  // namespace velmora::testing
