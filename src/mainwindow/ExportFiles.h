#pragma once

#include <optional>
#include <string>

#include "mainwindow/Ports.h"
#include "mainwindow/Workspace.h"

namespace velmora {

// The folder of the open recording, where the exports of fixed name are written and the file
// dialogs of the exports start.
std::string RecordingFolder(const Workspace& ws);

// Whether writing to path would replace a recording: the open one (under any name or link) or any
// .E00 file.
bool ReplacesRecording(const std::string& path, const std::string& elgFileName);

// The save dialog of the text exports, starting in the recording's folder. A path that would
// replace a recording is refused with a message and gives nothing, as Cancel does.
std::optional<std::string> ChooseTextFile(const Workspace& ws, Dialogs& dialogs, const std::string& title,
                                          const std::string& proposedName);

}  // namespace velmora
