/*
 * Draws a small picture of the electrode grid and translates a mouse position on it back to a
 * column, a row and an electrode. Painting stores the origin and the dot spacing in the state, and
 * the mouse handler reads them from there.
 */
#include "maps/MiniMap.h"

#include <cmath>

#include "electrograms/ElgLayout.h"
#include "maps/MapBuf.h"
#include "recording/Constants.h"

namespace velmora {

void PaintMiniMap(Canvas& canvas, const ElectrodeMatrix& matrix, const TraceSelection& traces,
                  MiniMapState& mini) {
  mini.MiniX0 = 1;
  mini.MiniY0 = 1;
  mini.MiniCell = 10;
  // Leaves one spacing beyond the last dot: 8 columns give 8 * 10 + 10 + 1 = 91 pixels.
  mini.PaintWidth = matrix.NrMatrixCols * mini.MiniCell + mini.MiniCell + mini.MiniX0;
  mini.PaintHeight = matrix.NrMatrixRows * mini.MiniCell + mini.MiniCell + 10 + mini.MiniY0;
  mini.WindowWidth = mini.PaintWidth + 20;
  mini.WindowHeight = mini.PaintHeight + 20;

  canvas.SetPenMode(PenMode::Copy);
  canvas.SetPenWidth(1);
  canvas.SetPenColor(mini.FaceColor);
  canvas.SetBrushStyle(BrushStyle::Solid);
  canvas.SetBrushColor(mini.FaceColor);
  // Covers the whole window, which also wipes the frames of the previous paint.
  canvas.Rectangle(0, 0, mini.WindowWidth, mini.WindowHeight);

  canvas.SetBrushColor(clBlack);
  canvas.SetPenColor(clBlack);
  for (int x = 1; x <= matrix.NrMatrixCols; ++x) {
    for (int y = 1; y <= matrix.NrMatrixRows; ++y)
      canvas.Ellipse(x * 10 + 1, y * 10 + 1, x * 10 + 5, y * 10 + 5);
  }
  // The frames need an empty brush, or they would fill over the dots they surround.
  canvas.SetBrushStyle(BrushStyle::Clear);
  for (int i = 1; i <= traces.NrTraces; ++i) {
    const int32_t e = TraceElectrode(traces, matrix, i);
    // Electrodes 1..16 are not framed; neither is one off the grid.
    if (e < FirstWorkingElectrode || e > MaxChannels || matrix.MatrixCol[e] < 1 || matrix.MatrixRow[e] < 1)
      continue;
    // For column 1 the frame runs from 8 to 18, around the dot at 11 to 15.
    const int32_t x = (matrix.MatrixCol[e] - 1) * 10 + 8;
    const int32_t y = (matrix.MatrixRow[e] - 1) * 10 + 8;
    canvas.Rectangle(x, y, x + 10, y + 10);
  }
}

void MiniPaintMouseMove(MiniMapState& mini, const ElectrodeMatrix& matrix, int x, int y) {
  // Truncation goes toward zero, so 0 to 15 all give column 1 and 16 starts column 2. Coordinates
  // from 0 up never give less than 1, so only the upper limits are tested below.
  const auto cellOf = [&](int at, int origin) {
    return static_cast<int32_t>(
               std::trunc(static_cast<double>(at - origin - mini.MiniCell / 2) / mini.MiniCell)) +
           1;
  };
  const int32_t col = cellOf(x, mini.MiniX0);
  const int32_t row = cellOf(y, mini.MiniY0);
  mini.MiniCol = col;
  mini.MiniRow = row;
  if (col > matrix.NrMatrixCols || row > matrix.NrMatrixRows) {
    mini.MiniEle = -1;
  } else {
    mini.MiniEle = ElectrodeAtCell(matrix, col, row, NoValue);
  }
  mini.Caption = "  X = " + std::to_string(col) + "     Y = " + std::to_string(row) +
                 "   Ele = " + std::to_string(mini.MiniEle);
}

}  // namespace velmora
