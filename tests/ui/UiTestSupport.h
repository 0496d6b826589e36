#pragma once

// The test program's QApplication (offscreen under CTest) is made by a global test environment in
// UiTestSupport.cpp; the scripted dialogs are those of tests/support.
#include <memory>

#include "mainwindow/CommandLine.h"
#include "mainwindow/Workspace.h"
#include "support/ScriptedDialogs.h"
#include "ui/MainWindow.h"

namespace velmora::testing {

// A main window of 1200 x 800 pixels, shown, that has opened the matrix and the recording of args
// as the command line does.
std::unique_ptr<MainWindow> OpenWindow(Workspace& ws, Dialogs& dialogs, const CommandLine& args);

}  // namespace velmora::testing
