/*
 * Turns mouse and keyboard input on the MiniMap into changes of the current electrode in the
 * shared workspace, then has the displays redrawn from it.
 */
#include "mainwindow/MiniMapCommands.h"

#include "electrograms/TraceNavigation.h"
#include "mainwindow/Refresh.h"

namespace velmora {

void RepaintMiniMap(Workspace& ws) {
  if (ws.MiniMap.PaintBox != nullptr) PaintMiniMap(*ws.MiniMap.PaintBox, ws.Matrix, ws.Traces, ws.MiniMap);
}

void MiniMapCommands::ShowMiniMapClick() {
  UpdateChecks(ws_);
  // The check marks are already updated by now, for switching off too.
  if (!ws_.Display.ShowMiniMap) return;
  ws_.MiniMap.Visible = true;
  RepaintMiniMap(ws_);
}

void MiniMapCommands::MiniPaintMouseMove(int x, int y) {
  // Without the qualifier the name would find this two-argument member and not compile.
  velmora::MiniPaintMouseMove(ws_.MiniMap, ws_.Matrix, x, y);
}

void MiniMapCommands::FormClick() {
  // At -1 there is no electrode to take, so the click changes nothing and stays silent.
  if (ws_.MiniMap.MiniEle == -1) return;
  // The grid arrangements start from the grid position, the others from the electrode.
  ws_.Traces.CurElectrode = ws_.MiniMap.MiniEle;
  ws_.Traces.CurCol = ws_.MiniMap.MiniCol;
  ws_.Traces.CurRow = ws_.MiniMap.MiniRow;
  dialogs_.Beep();
  displays_.UpdateDisplay();
}

void MiniMapCommands::FormKeyDown(KeyCode key) {
  StepKey step = StepKey::Up;
  switch (key) {
    case KeyCode::Up:
      break;
    case KeyCode::Down:
      step = StepKey::Down;
      break;
    case KeyCode::Left:
      step = StepKey::Left;
      break;
    case KeyCode::Right:
      step = StepKey::Right;
      break;
    default:
      return;
  }
  // Here the beep means a refused step, with no redraw; in FormClick it accompanies a successful
  // pick.
  if (!StepElectrode(ws_.Traces, ws_.Matrix, step)) return dialogs_.Beep();
  displays_.UpdateDisplay();
}

}  // namespace velmora
