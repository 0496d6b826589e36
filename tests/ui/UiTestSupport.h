#pragma once

// The test program's QApplication (offscreen under CTest) is made by a global test environment in
// UiTestSupport.cpp; the scripted dialogs are those of tests/support.
#include "support/ScriptedDialogs.h"

#include <memory>

#include "mainwindow/CommandLine.h"
#include "mainwindow/Workspace.h"
#include "ui/MainWindow.h"

namespace velmora::testing {

// A shown 1200 x 800 main window that has opened the matrix and the recording of `args` as at
// start-up; check ws.Store.FileLoaded before going on.
std::unique_ptr<MainWindow> OpenedWindow(Workspace& ws, Dialogs& dialogs, const CommandLine& args);

}  // namespace velmora::testing
