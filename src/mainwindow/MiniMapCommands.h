#pragma once

#include "mainwindow/DisplayCommands.h"
#include "mainwindow/InputCommands.h"
#include "mainwindow/Ports.h"
#include "mainwindow/Workspace.h"

namespace velmora {

// The "MiniMap" window: where the traces shown lie on the grid, and a click that makes the
// electrode under the mouse the first trace.
class MiniMapCommands {
 public:
  MiniMapCommands(Workspace& ws, Dialogs& dialogs, DisplayCommands& displays)
      : ws_(ws), dialogs_(dialogs), displays_(displays) {}

  // Map > "Show MiniMap", once its setting is switched: switching on shows and paints the
  // window; switching off leaves it as it is, without the repaints that follow display updates.
  void ShowMiniMapClick();
  void MiniPaintMouseMove(int x, int y);
  void FormClick();
  // The arrow keys step the first trace over the grid; other keys do nothing.
  void FormKeyDown(KeyCode key);

 private:
  Workspace& ws_;
  Dialogs& dialogs_;
  DisplayCommands& displays_;
};

// Paints the MiniMap into the paint box the window gave it; nothing before it has given one.
void RepaintMiniMap(Workspace& ws);

}  // namespace velmora
