/*
 * Lays a map out on the printed page as a grid of square cells and draws it in layers, in printer
 * pixels from the panel's top left corner. CalcPrintMapSize comes first, because its cell size,
 * grid extent and tick length place all that follows. Outline, channel circles, cell texts and
 * isochrones fall on the same cells only when they are given the same area and size. No state is
 * kept between the calls; each layer resets the pen, brush and font before it draws.
 */
#include "output/PrintMapPanel.h"

#include <algorithm>
#include <string>

#include "electrograms/DrawingLayer.h"
#include "electrograms/ElgLayout.h"
#include "maps/Isochrones.h"
#include "maps/MapCellPainter.h"
#include "maps/MapSettings.h"

namespace velmora {

PrintMapSize CalcPrintMapSize(const PrintPanelArea& area, const ElectrodeMatrix& matrix) {
  PrintMapSize size;
  size.Cols = MapCols(matrix);
  size.Rows = MapRows(matrix);
  // A matrix without columns or rows leaves cell, map size and tick at 0, and the divisions below
  // never get a zero divisor.
  if (size.Cols < 1 || size.Rows < 1) return size;
  const int32_t byWidth = Round(static_cast<double>(area.PageWidth) / size.Cols);
  const int32_t byHeight = Round(static_cast<double>(area.CurPanelH - PrintLabelSpace) / size.Rows);
  // The tighter direction decides, so the cells stay square. With PageWidth 4400, CurPanelH 2200
  // and 24 x 10 cells, the width gives 183 and the height (2200 - 200) / 10 = 200, so the cell is
  // 183, the map 4392 x 1830 and the tick 37. A panel lower than the label space would give a
  // negative height, hence the floor of 0.
  size.PrintCell = std::max(0, std::min(byWidth, byHeight));
  size.PrintMapW = size.Cols * size.PrintCell;
  size.PrintMapH = size.Rows * size.PrintCell;
  size.TickLen = Round(size.PrintCell / 5.0);
  return size;
}

void PrintMapOutLine(Canvas& canvas, const PrintPanelArea& area, const PrintMapSize& size) {
  ResetPrintTools(canvas);
  const int32_t left = area.PageLeft;
  const int32_t top = area.CurPanelY;
  const int32_t right = left + size.PrintMapW;
  const int32_t bottom = top + size.PrintMapH;
  const int32_t cell = size.PrintCell;
  const int32_t tick = size.TickLen;
  PrintRectangle(canvas, left, top, bottom, right);
  // One tick more than there are columns, since both edges of the frame count as boundaries. The
  // ticks point inward and leave the outside to the numbers.
  for (int i = 0; i <= size.Cols; ++i) {
    const int32_t x = left + i * cell;
    canvas.Line(x, top, x, top + tick);
    canvas.Line(x, bottom, x, bottom - tick);
  }
  for (int j = 0; j <= size.Rows; ++j) {
    const int32_t y = top + j * cell;
    canvas.Line(left, y, left + tick, y);
    canvas.Line(right, y, right - tick, y);
  }
  canvas.SetFontStyle({.Italic = true});
  for (int c = 1; c <= size.Cols; ++c) {
    const std::string label = std::to_string(c);
    const int32_t centre = left + (c - 1) * cell + cell / 2;
    canvas.TextOut(centre - canvas.TextWidth(label) / 2, bottom + 10, label);
  }
  for (int r = 1; r <= size.Rows; ++r) {
    const std::string label = std::to_string(r);
    const int32_t y = Round(top - cell / 2.0 + r * cell);
    // Taking off the text width makes the numbers end 20 pixels left of the frame, so 9 and 10
    // line up on the right.
    canvas.TextOut(left - 20 - canvas.TextWidth(label), y, label);
  }
  // Back to the plain style, so that the italics do not carry over to what is printed next on this
  // canvas.
  canvas.SetFontStyle({});
}

void PrintChannelsOnMap(Canvas& canvas, const PrintPanelArea& area, const PrintMapSize& size,
                        const ElectrodeMatrix& matrix, const TraceSelection& traces) {
  ResetPrintTools(canvas);
  const double cell = size.PrintCell;
  const int32_t radius = Round(cell / 2);
  for (int n = 1; n <= traces.NrTraces; ++n) {
    const int32_t e = TraceElectrode(traces, matrix, n);
    // This range test must stay ahead of the matrix lookups, which use e as an index. NoValue is
    // negative and would be dropped here too.
    if (e < FirstWorkingElectrode || e > MaxChannels || !HasMapCell(matrix, e)) continue;
    // With cell 180 and PageLeft 200, column 3 has its centre at 360 + 90 + 200 = 650; the radius
    // of 90 makes the circle span 560 to 740, exactly the cell's width.
    const int32_t x = Round((matrix.MatrixCol[e] - 1) * cell + cell / 2 + area.PageLeft);
    const int32_t y = Round((matrix.MatrixRow[e] - 1) * cell + cell / 2 + area.CurPanelY);
    canvas.Ellipse(x - radius, y - radius, x + radius, y + radius);
  }
}

std::string PrintCellText(const PrintMapCells& cells, int col, int row) {
  // The arrows are tested before the kind, so a real-valued map still prints speeds when they are
  // on.
  if (cells.PlotArrows) {
    const double speed = cells.Vel.Cell(col, row).Speed;
    return speed == NoValue ? std::string() : FormatFixed(speed, 2, false, cells.Format);
  }
  if (IsRealKind(cells.Kind)) return {};
  const int32_t v = cells.Map.Cell(col, row).Value;
  if (v == NoValue || v == ExcludedValue) return {};
  // An integer kind has no fraction, so v is passed both as the rounded and as the exact value.
  return CellText(cells.DigitType, cells.Format, v, v, false);
}

void PrintMap(Canvas& canvas, const PrintPanelArea& area, const PrintMapSize& size,
              const ElectrodeMatrix& matrix, const PrintMapCells& cells) {
  ResetPrintTools(canvas);
  const int32_t cell = size.PrintCell;
  // Half the length of a cross's arm pair, in whole pixels: a tick of 37 gives 9, a cross 18
  // pixels across.
  const int32_t reach = size.TickLen / 4;
  for (int c = 1; c <= size.Cols; ++c) {
    for (int r = 1; r <= size.Rows; ++r) {
      const int32_t x0 = area.PageLeft + (c - 1) * cell;
      const int32_t y0 = area.CurPanelY + (r - 1) * cell;
      // Tested before the text, so a value held for a position without an electrode is not
      // printed. The cross does not depend on ShowMapDigits.
      if (ElectrodeAtCell(matrix, c, r, NoValue) == NoValue) {
        const int32_t cx = x0 + cell / 2;
        const int32_t cy = y0 + cell / 2;
        canvas.Line(cx - reach, cy, cx + reach, cy);
        canvas.Line(cx, cy - reach, cx, cy + reach);
        continue;
      }
      const std::string text = PrintCellText(cells, c, r);
      if (!cells.ShowMapDigits || text.empty()) continue;
      canvas.TextOut(x0 + (cell - canvas.TextWidth(text)) / 2, y0 + (cell - canvas.TextHeight(text)) / 2,
                     text);
    }
  }
}

void PrintIsoLines(Canvas& canvas, const PrintPanelArea& area, const PrintMapSize& size,
                   const ElectrodeMatrix& matrix, const MapBuf& map, const PrintIsoLevels& levels) {
  if (levels.IsochroneWidth <= 0) return;
  // The printed cells are laid out as the screen's are, from the panel's corner, so the screen's
  // isochrones serve the page: the same levels, squares and cut points.
  MapGeometry geometry;
  geometry.MapX0 = area.PageLeft;
  geometry.MapY0 = area.CurPanelY;
  geometry.CellWidth = size.PrintCell;
  geometry.CellHeight = size.PrintCell;
  DrawingLayer page;
  page.SetCanvases(&canvas, nullptr);
  page.DrawToA = true;
  ResetPrintTools(canvas);
  // Has to follow ResetPrintTools, which sets the pen back to one pixel.
  canvas.SetPenWidth(3);
  DrawIsochrones(page, map, matrix, geometry, levels.IsochroneWidth, levels.MapBegTime, levels.MapWinTime,
                 levels.RefTime);
  canvas.SetPenWidth(1);
}

}  // namespace velmora
