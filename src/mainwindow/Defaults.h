#pragma once

#include "mainwindow/Workspace.h"

namespace velmora {

// Assigns every setting its start value and sets up the main window: one display, A, showing
// electrograms, "rectangle" tiling, both arrangement boxes on "Horizontal".
void SetDefaults(Workspace& ws);

}  // namespace velmora
