#pragma once

#include "mainwindow/Workspace.h"

namespace velmora {

// Title-bar caption and colour of display A or B from the last mouse position, updating the
// cursor read-outs on the way.
void DisplayCaptionA(Workspace& ws);
void DisplayCaptionB(Workspace& ws);

}  // namespace velmora
