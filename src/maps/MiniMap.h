#pragma once

#include <cstdint>
#include <string>

#include "electrograms/Canvas.h"
#include "electrograms/ElgSettings.h"
#include "recording/ElectrodeMatrix.h"

namespace velmora {

// The "MiniMap" window: the electrode grid as dots, a square around each electrode shown as a
// trace, the grid position under the mouse in its caption.
struct MiniMapState {
  bool Visible = false;
  std::string Caption = "MiniMap";
  int32_t MiniX0 = 1;
  int32_t MiniY0 = 1;
  int32_t MiniCell = 10;  // pixels between grid dots
  int32_t MiniEle = -1;   // electrode under the mouse, -1 outside the grid
  int32_t MiniCol = 0;    // grid position under the mouse
  int32_t MiniRow = 0;
  // Sizes the last paint gave the paint box and the window.
  int32_t PaintWidth = 0;
  int32_t PaintHeight = 0;
  int32_t WindowWidth = 0;
  int32_t WindowHeight = 0;
  Color FaceColor = 0x00F0F0F0;  // the window system's button face, which the ui sets
  Canvas* PaintBox = nullptr;    // the paint box's image, which the ui sets
};

// Sizes the paint box and the window and paints the grid and the frames of the shown traces.
void PaintMiniMap(Canvas& canvas, const ElectrodeMatrix& matrix, const TraceSelection& traces,
                  MiniMapState& mini);

// The mouse at (x, y) over the paint box: MiniEle and the caption.
void MiniPaintMouseMove(MiniMapState& mini, const ElectrodeMatrix& matrix, int x, int y);

}  // namespace velmora
