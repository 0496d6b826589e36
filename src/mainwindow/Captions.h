#pragma once

#include "mainwindow/Workspace.h"

namespace velmora {

// Title-bar caption and colour of a display from the mouse's last position over it, updating its
// cursor read-outs on the way.
void DisplayCaption(Workspace& ws, DisplayId id);

}  // namespace velmora
