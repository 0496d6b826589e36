#pragma once

#include "mainwindow/Workspace.h"

namespace velmora {

// Status-bar labels: file names, reference time, signal length and gain.
void UpdateStatusBar(Workspace& ws);
void UpdateHints(Workspace& ws);
// Recent-file captions, check marks of the map kinds and mark types, and the enabling that
// follows the state.
void UpdateChecks(Workspace& ws);
void SetSamplingFrequencyCaption(Workspace& ws);

}  // namespace velmora
