#include "electrograms/WaveformView.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "electrograms/TraceSweep.h"
#include "recording/Constants.h"
#include "recording/Numeric.h"

namespace velmora {
namespace {

// Light enough that the grid stays behind the green waveforms.
constexpr Color WaveGridColor = 0x00C0C0C0;  // silver

// WaveLayout divides by both counts, so an empty matrix has to be turned away first.
bool HasGrid(const ElectrodeMatrix& matrix) {
  return matrix.NrMatrixCols >= 1 && matrix.NrMatrixRows >= 1;
}

// The rows a cell starting after waveStart (ms) reads, for `length` ms, cut to the rows the
// recording holds: a window longer than the recording would otherwise start before its first row.
RowRange CellRows(const RecordingStore& store, int32_t waveStart, int32_t length) {
  const int32_t held = RowsHeld(store);
  const int32_t first = std::clamp(RowOfTime(store, waveStart), 0, held);
  return {first, std::clamp(RowOfTime(store, int64_t{waveStart} + length), first, held)};
}

// The rows a cell draws and the sweep that read them.
struct CellSweep {
  int32_t WaveStart = 0;  // ms
  RowRange Rows;
  const TraceSweep& Sweep;
  std::size_t Slot = 0;
};

// Draws the samples of a sweep as the waveform of a cell from `centre` (x0 and the centre line):
// sample 0 at x0, sample j at the x of its row, as the electrogram traces place theirs.
void DrawCellSamples(DrawingLayer& dsp, const WavePaintInput& in, const WaveGeometry& g, Point centre,
                     const CellSweep& cell) {
  const std::span<const int32_t> samples = cell.Sweep.Samples(cell.Slot);
  if (samples.empty()) return;
  const double m = cell.Sweep.Mean(cell.Slot);
  const double amplification = in.Store.Amplification;
  // The cell's width holds the signal length in ms; its rows lie closer at rates above 1000 Hz.
  const int32_t startRow = RowOfTime(in.Store, cell.WaveStart);
  const double pixPerRow = g.WavePixPerSample * 1000 / RowRate(in.Store);
  const int32_t firstRow = cell.Rows.First;
  const int32_t step = cell.Sweep.Step();
  std::vector<Point> points;
  points.reserve(samples.size());
  for (std::size_t j = 0; j < samples.size(); ++j) {
    const int32_t row = firstRow + static_cast<int32_t>(j) * step;
    const int32_t x = j == 0 ? centre.X : centre.X + FastRound((row - startRow + 1) * pixPerRow);
    points.push_back({x, PixelsAbove(centre.Y, FastRound((samples[j] - m) * amplification))});
  }
  if (in.PlotOnlyDots) {
    for (std::size_t p = 1; p < points.size(); ++p)
      dsp.DspLine(points[p].X, points[p].Y, points[p].X + 1, points[p].Y + 1);
  } else {
    dsp.ForEachSelected([&](Canvas& canvas) { canvas.Polyline(points); });
  }
}

// The electrode number and the pen of cell (c, r); returns where its waveform lies: x0 and the
// centre line.
Point StartCell(DrawingLayer& dsp, const WaveGeometry& g, const WaveformSettings& settings, int c, int r,
                int32_t e) {
  // Middle of the cell: with cells 100 high and Top 20, row 1 gives 100 + 20 - 50 = 70, halfway
  // between 20 and 120.
  const int32_t yc = Round(r * g.WaveCellH + g.Top - g.WaveCellH / 2.0);
  const int32_t x0 = g.Left + (c - 1) * g.WaveCellW;
  dsp.DspBrushColor(clWhite);
  if (settings.WavePlotElgNr)
    dsp.DspTextOut(x0 + 1, Round(yc + 1 - g.WaveCellH / 2.0), std::to_string(e), clGreen);
  // Set for each cell, since the grid may have left its own colour in the pen.
  dsp.DspPenColor(clGreen);
  return {x0, yc};
}

// Without alignment every cell shows the same rows: one sweep reads them for all cells, row by
// row, rather than once per cell.
void DrawWindowCells(DrawingLayer& dsp, const WavePaintInput& in, const WaveGeometry& g,
                     WaveformSettings& settings) {
  std::vector<int32_t> electrodes;
  for (int c = 1; c <= in.Matrix.NrMatrixCols; ++c) {
    for (int r = 1; r <= in.Matrix.NrMatrixRows; ++r) {
      const int32_t e = in.Cells.ElectrodeAt(c, r);
      if (e >= 1 && e <= MaxChannels) electrodes.push_back(e);
    }
  }
  settings.WaveStart = in.BegTime;
  const RowRange rows = CellRows(in.Store, in.BegTime, settings.WaveSignalLength);
  const TraceSweep sweep(in.Store, rows, false, in.AverageOffset, electrodes);
  // Slots are counted by walking the cells in the same order and with the same electrode test as
  // when the list was filled; if the two loops differ, cells show each other's signals.
  std::size_t slot = 0;
  for (int c = 1; c <= in.Matrix.NrMatrixCols; ++c) {
    for (int r = 1; r <= in.Matrix.NrMatrixRows; ++r) {
      const int32_t e = in.Cells.ElectrodeAt(c, r);
      if (e < 1 || e > MaxChannels) continue;
      const Point centre = StartCell(dsp, g, settings, c, r, e);
      DrawCellSamples(dsp, in, g, centre, {in.BegTime, rows, sweep, slot++});
    }
  }
}

}  // namespace

WaveGeometry WaveLayout(int width, int height, const ElectrodeMatrix& matrix, int32_t winTime,
                        WaveformSettings& settings) {
  settings.WaveSignalLength = winTime;
  WaveGeometry g;
  if (!HasGrid(matrix)) return g;
  // Whole pixels only: a width of 650 with 16 columns gives (650 - 50) / 16 = 37, so the grid is
  // 592 wide and Left becomes 29. The 50 pixels held back leave room for the numbers around the
  // grid.
  g.WaveCellH = (height - 50) / matrix.NrMatrixRows;
  g.WaveCellW = (width - 50) / matrix.NrMatrixCols;
  g.Left = (width - matrix.NrMatrixCols * g.WaveCellW) / 2;
  g.Top = 20;
  g.WavePixPerSample = winTime > 0 ? static_cast<double>(g.WaveCellW) / winTime : 0;
  return g;
}

void DrawWaveGrid(DrawingLayer& dsp, const WaveGeometry& g, const ElectrodeMatrix& matrix) {
  const int32_t right = g.Left + matrix.NrMatrixCols * g.WaveCellW;
  const int32_t bottom = g.Top + matrix.NrMatrixRows * g.WaveCellH;
  // Runs to the count itself, since n columns have n + 1 edges.
  for (int i = 0; i <= matrix.NrMatrixCols; ++i) {
    const int32_t x = g.Left + i * g.WaveCellW;
    dsp.DspLine(x, g.Top, x, bottom);
  }
  for (int i = 0; i <= matrix.NrMatrixRows; ++i) {
    const int32_t y = g.Top + i * g.WaveCellH;
    dsp.DspLine(g.Left, y, right, y);
  }
}

void DrawWaveGridLabels(DrawingLayer& dsp, const WaveGeometry& g, const ElectrodeMatrix& matrix) {
  const int32_t right = g.Left + matrix.NrMatrixCols * g.WaveCellW;
  const int32_t bottom = g.Top + matrix.NrMatrixRows * g.WaveCellH;
  dsp.DspBrushColor(clWhite);
  for (int i = 1; i <= matrix.NrMatrixCols; ++i) {
    const int32_t x = g.Left + (i - 1) * g.WaveCellW + g.WaveCellW / 2;
    dsp.DspTextOut(x, g.Top - 15, std::to_string(i), clBlack);
    dsp.DspTextOut(x, bottom + 8, std::to_string(i), clBlack);
  }
  for (int j = 1; j <= matrix.NrMatrixRows; ++j) {
    const int32_t y = g.Top + (j - 1) * g.WaveCellH + g.WaveCellH / 2;
    dsp.DspTextOut(g.Left - 15, y, std::to_string(j), clBlack);
    dsp.DspTextOut(right + 8, y, std::to_string(j), clBlack);
  }
}

WaveRows WaveCellRows(const WavePaintInput& in, const WaveformSettings& settings, int c, int r) {
  if (!settings.WaveMarkAlign) return {true, in.BegTime};
  const int32_t t = in.Cells.AlignTime(c, r);
  if (!(in.BegTime < t && t < in.BegTime + in.WinTime)) return {};
  const int32_t length = settings.WaveSignalLength;
  // Centres the signal on t: t = 1200 and length 1000 give start 700. With SigLength 1500 the end
  // at 1700 lies past it, so start moves back to 500. This test comes last and wins, so a
  // recording shorter than the signal gives a negative start, which CellRows cuts.
  int32_t start = t - length / 2;
  if (start <= 0) start = 1;
  if (start + length > in.Store.SigLength) start = in.Store.SigLength - length;
  return {true, start};
}

void DrawWaveCell(DrawingLayer& dsp, const WavePaintInput& in, const WaveGeometry& g,
                  WaveformSettings& settings, int c, int r, int32_t e) {
  if (e < 1 || e > MaxChannels) return;
  const WaveRows rows = WaveCellRows(in, settings, c, r);
  if (!rows.Drawn) return;
  // Stored only once the cell is known to be drawn, so skipped cells leave the last start in
  // place.
  settings.WaveStart = rows.WaveStart;
  const Point centre = StartCell(dsp, g, settings, c, r, e);
  const RowRange read = CellRows(in.Store, rows.WaveStart, settings.WaveSignalLength);
  const TraceSweep sweep(in.Store, read, false, in.AverageOffset, {e});
  DrawCellSamples(dsp, in, g, centre, {rows.WaveStart, read, sweep, 0});
}

WaveGeometry DrawWaveforms(DrawingLayer& dsp, const WavePaintInput& in, WaveformSettings& settings) {
  dsp.DspResetTools();
  dsp.DspRectangle(0, 0, in.Width, in.Height);
  const WaveGeometry g = WaveLayout(in.Width, in.Height, in.Matrix, in.WinTime, settings);
  if (!HasGrid(in.Matrix)) return g;
  if (settings.WaveGrid) {
    dsp.DspPenColor(WaveGridColor);
    DrawWaveGrid(dsp, g, in.Matrix);
  }
  if (settings.WaveGridLabel) DrawWaveGridLabels(dsp, g, in.Matrix);
  if (!settings.WaveMarkAlign) {
    DrawWindowCells(dsp, in, g, settings);
    return g;
  }
  for (int c = 1; c <= in.Matrix.NrMatrixCols; ++c) {
    for (int r = 1; r <= in.Matrix.NrMatrixRows; ++r)
      DrawWaveCell(dsp, in, g, settings, c, r, in.Cells.ElectrodeAt(c, r));
  }
  return g;
}

}  // namespace velmora
