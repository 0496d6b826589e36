/*
 * Prints the electrode grid of a panel and, in its cells, the waveform of the electrode there.
 * CalcEleMap comes first: its cell sizes and scale go to both PrintEleMapGrid2 and PrintEleMap,
 * which must get the same size and area for waveforms and grid to line up. For a cell with a
 * working electrode, WaveStartOf picks the start time, and PrintOneWaveSignal turns it into rows
 * of the recording and draws them as one polyline.
 */
#include "output/PrintEleMapPanel.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "electrograms/ElgLayout.h"
#include "recording/Numeric.h"
#include "recording/SampleTime.h"

namespace velmora {
namespace {

// The first sample of a cell's waveform, or nothing when the cell stays empty: centred on the
// cell's activation time when aligned, else the start of the window.
std::optional<int32_t> WaveStartOf(const PrintEleMapInput& in, int c, int r, int32_t n) {
  if (!in.Waveform.WaveMarkAlign) return in.BegTime;
  const int32_t m = in.Map.Cell(c, r).Value;
  // An activation time on either edge of the window leaves the cell empty too. The sum is made in
  // 64 bits so that it cannot overflow.
  if (!(in.BegTime < m && m < int64_t{in.BegTime} + in.WinTime)) return std::nullopt;
  // With m = 500 and n = 200 the waveform starts at 400. If the recording is 550 long, 400 + 200
  // runs past its end and the start moves back to 350. A window longer than the recording gives a
  // negative start, which the caller's row limits take care of.
  int32_t f = std::max(m - n / 2, 1);
  if (int64_t{f} + n > in.Store.SigLength) f = in.Store.SigLength - n;
  return f;
}

void PrintOneWaveSignal(Canvas& canvas, const PrintEleMapSize& size, const PrintEleMapInput& in, int c, int r,
                        int32_t e, int32_t xC, int32_t yC) {
  const int32_t n = in.WinTime;
  const auto start = WaveStartOf(in, c, r, n);
  if (!start) return;
  const int32_t f = *start;
  // The number comes before the PrintOnlyMarks test, so it is printed even when the waveform is
  // not.
  if (in.Waveform.WavePlotElgNr) canvas.TextOut(xC + 1, yC + 1, std::to_string(e));
  canvas.SetPenWidth(1);
  if (in.PrintOnlyMarks) return;
  // The cell's width holds the signal length in ms: its samples are the rows of those ms.
  const int32_t startRow = RowOfTime(in.Store, f);
  const int32_t from = std::max(startRow, 0);
  const int32_t to = std::min(RowOfTime(in.Store, int64_t{f} + n), RowsHeld(in.Store));
  // Also keeps a negative difference from becoming a huge size in reserve.
  if (to <= from) return;
  // From pixels per ms to pixels per row: 3 pixels per ms are 1.5 per row at 2000 Hz.
  const double scale = size.Scale * 1000 / RowRate(in.Store);
  // No mean is subtracted, so a signal with an offset lies off the cell's middle line.
  const double gain = in.Store.Amplification * 5;
  std::vector<Point> points;
  points.reserve(static_cast<std::size_t>(to - from));
  // Elg counts its rows from 1, hence s + 1. X is measured from startRow, not from the clamped
  // first row, so samples keep their place when the start is cut off.
  for (int32_t s = from; s < to; ++s)
    points.push_back(
        {xC + Round((s - startRow + 2) * scale), PixelsAbove(yC, Round(in.Store.Elg(s + 1, e) * gain))});
  canvas.Polyline(points);
}

}  // namespace

PrintEleMapSize CalcEleMap(const PrintPanelArea& area, const ElectrodeMatrix& matrix,
                           int32_t waveSignalLength) {
  PrintEleMapSize size;
  size.Cols = std::clamp(matrix.NrMatrixCols, 0, MapBufSize);
  size.Rows = std::clamp(matrix.NrMatrixRows, 0, MapBufSize);
  // An empty matrix returns zero sizes before the divisions below.
  if (size.Cols < 1 || size.Rows < 1) return size;
  // Rounding per cell lets the grid differ from the page: 1000 pixels over 24 columns give cells
  // of 42 and a grid 1008 wide.
  size.EleCellW = Round(static_cast<double>(area.PageWidth) / size.Cols);
  size.EleCellH = Round(static_cast<double>(area.CurPanelH) / size.Rows);
  size.Scale = waveSignalLength > 0 ? static_cast<double>(size.EleCellW) / waveSignalLength : 0;
  return size;
}

void PrintEleMapGrid2(Canvas& canvas, const PrintPanelArea& area, const PrintEleMapSize& size,
                      bool showMapGrid) {
  ResetPrintTools(canvas);
  const int32_t left = area.PageLeft;
  const int32_t top = area.CurPanelY;
  // Height and width are built from the rounded cells, not from the panel, so that the frame meets
  // the outermost lines.
  const int32_t h = size.Rows * size.EleCellH;
  const int32_t g = size.Cols * size.EleCellW;
  const int32_t tick = Round(size.EleCellW / 5.0);
  PrintRectangle(canvas, left, top, top + h, left + g);
  for (int i = 0; i <= size.Cols; ++i) {
    const int32_t x = left + i * size.EleCellW;
    if (showMapGrid) {
      canvas.Line(x, top, x, top + h);
    } else {
      // Ticks point inwards from the frame, and those on the sides have the same length, a fifth
      // of a cell's width.
      canvas.Line(x, top, x, top + tick);
      canvas.Line(x, top + h, x, top + h - tick);
    }
  }
  for (int j = 0; j <= size.Rows; ++j) {
    const int32_t y = top + j * size.EleCellH;
    if (showMapGrid) {
      canvas.Line(left, y, left + g, y);
    } else {
      canvas.Line(left, y, left + tick, y);
      canvas.Line(left + g, y, left + g - tick, y);
    }
  }
  canvas.SetFontStyle({.Italic = true});
  for (int c = 1; c <= size.Cols; ++c) {
    const std::string label = std::to_string(c);
    const int32_t centre = left + (c - 1) * size.EleCellW + size.EleCellW / 2;
    canvas.TextOut(centre - canvas.TextWidth(label) / 2, top + h + 10, label);
  }
  for (int r = 1; r <= size.Rows; ++r) {
    const std::string label = std::to_string(r);
    // The middle of row r: with cells 100 high, row 1 is at top + 50. PrintEleMap puts its
    // waveforms at the same height.
    const int32_t y = Round(top - size.EleCellH / 2.0 + r * size.EleCellH);
    canvas.TextOut(left - 20 - canvas.TextWidth(label), y, label);
  }
  canvas.SetFontStyle({});
}

void PrintEleMap(Canvas& canvas, const PrintPanelArea& area, const PrintEleMapSize& size,
                 const PrintEleMapInput& in) {
  ResetPrintTools(canvas);
  for (int c = 1; c <= size.Cols; ++c) {
    for (int r = 1; r <= size.Rows; ++r) {
      const int32_t e = EleAtGrid(in.Matrix, c, r);
      if (e < FirstWorkingElectrode || e > MaxChannels) continue;
      // xC is the cell's left edge but yC its middle, the zero line of the waveform.
      const int32_t xC = Round((c - 1) * static_cast<double>(size.EleCellW) + area.PageLeft);
      const int32_t yC = Round(area.CurPanelY + size.EleCellH / 2.0 + (r - 1) * size.EleCellH);
      PrintOneWaveSignal(canvas, size, in, c, r, e, xC, yC);
    }
  }
}

}  // namespace velmora
