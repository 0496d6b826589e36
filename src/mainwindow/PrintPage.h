#pragma once

#include "electrograms/Canvas.h"
#include "mainwindow/Workspace.h"

namespace velmora {

// Prints one page of the displays chosen in ws.Printing on the page canvas: the bars, each
// display's panel, the status bar and the title. Recomputes the printed maps into the map tables
// and sets MapDescription when display A is printed; the recording and the marks stay as they are.
void PrintOnePage(Workspace& ws, Canvas& page);

}  // namespace velmora
