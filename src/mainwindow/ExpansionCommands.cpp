/*
 * Fills empty map cells through a callback placed in the workspace, and redraws when that is
 * switched on or undone.
 */
#include "mainwindow/ExpansionCommands.h"

#include "mainwindow/Refresh.h"
#include "maps/MapExpansion.h"

namespace velmora {

ExpansionCommands::ExpansionCommands(Workspace& ws, Dialogs& dialogs, DisplayCommands& displays)
    : ws_(ws), dialogs_(dialogs), displays_(displays) {
  // Captures the workspace, not this object, and reads the cycle and neighbour settings anew at
  // each call.
  ws.MapUpdateSteps.ExpandMapCells = [&ws](MapBuf& map) {
    ExpandMapCells(map, ws.Matrix, ws.Maps.NrExpCycles, ws.Maps.NrNeighbours);
  };
}

void ExpansionCommands::ExpandMapClick() {
  if (ws_.Maps.ExpandMap) return displays_.UpdateDisplay();
  UpdateChecks(ws_);
}

void ExpansionCommands::RemoveExpandClick() {
  RemoveExpand(ws_.Map);
  dialogs_.Beep();
  displays_.UpdateDisplay();
}

}  // namespace velmora
