#pragma once

#include <memory>

#include "mainwindow/Ports.h"
#include "mainwindow/Workspace.h"
#include "support/E00Fixture.h"
#include "ui/MainWindow.h"

namespace velmora::testing {

// The main window at 1200 x 800, shown and exposed, with the demo matrix and a demo recording of
// `frames` frames written to `home` and opened as from the command line; nothing when the window
// could not be shown.
std::unique_ptr<MainWindow> OpenDemoWindow(Workspace& ws, Dialogs& dialogs, const TempDir& home, int frames);

}  // namespace velmora::testing
