#pragma once

#include <optional>
#include <string>

#include "mainwindow/Ports.h"
#include "mainwindow/Workspace.h"

namespace velmora {

// The folder of the open recording, where the exports of fixed name are written and the file
// dialogs of the exports start.
std::string RecordingFolder(const Workspace& ws);

// The one check every export, picture and print to a file makes before it writes: it refuses the
// recording in use (also the text file it was imported from), its mark and connections files and
// its electrode matrix, any other recording, mark or connections file by its name, any file that
// holds a recording (an E00 header, an EDF or BDF header with signals), and symbolic or hard links
// to any of these. Throws InputOutputError naming the file and why; then nothing is written.
void RefuseExportOverInputs(const Workspace& ws, const std::string& path);

// The save dialog of the text exports, starting in the recording's folder; the path chosen has
// passed RefuseExportOverInputs. Cancel gives nothing.
std::optional<std::string> ChooseTextFile(const Workspace& ws, Dialogs& dialogs, const std::string& title,
                                          const std::string& proposedName);

}  // namespace velmora
