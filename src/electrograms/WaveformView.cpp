#include "electrograms/WaveformView.h"

#include <algorithm>
#include <string>
#include <vector>

#include "recording/Constants.h"
#include "recording/Numeric.h"

namespace velmora {
namespace {

// Light enough that the grid stays behind the green waveforms.
constexpr Color WaveGridColor = 0x00C0C0C0;  // silver

bool HasGrid(const ElectrodeMatrix& matrix) {
  return matrix.NrMatrixCols >= 1 && matrix.NrMatrixRows >= 1;
}

// The rows a cell reads, cut to the rows the electrogram array has: a window longer than the
// recording would otherwise start before its first row.
struct RowSpan {
  int32_t First = 0;  // the row before the first row drawn
  int32_t Last = 0;
};
RowSpan ReadableRows(int32_t waveStart, int32_t length) {
  const int32_t first = std::max(waveStart, 0);
  return {first, std::clamp(waveStart + length, first, MaxElgRows)};
}

}  // namespace

WaveGeometry WaveLayout(int width, int height, const ElectrodeMatrix& matrix, int32_t winTime,
                        WaveformSettings& settings) {
  settings.WaveSignalLength = winTime;
  WaveGeometry g;
  if (!HasGrid(matrix)) return g;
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
  settings.WaveStart = rows.WaveStart;
  const int32_t yc = Round(r * g.WaveCellH + g.Top - g.WaveCellH / 2.0);
  const int32_t x0 = g.Left + (c - 1) * g.WaveCellW;
  dsp.DspBrushColor(clWhite);
  if (settings.WavePlotElgNr)
    dsp.DspTextOut(x0 + 1, Round(yc + 1 - g.WaveCellH / 2.0), std::to_string(e), clGreen);
  dsp.DspPenColor(clGreen);

  const RowSpan span = ReadableRows(settings.WaveStart, settings.WaveSignalLength);
  if (span.Last <= span.First) return;
  const double m = in.AverageOffset ? static_cast<double>(SumOfRows(in.Store, e, span.First, span.Last)) /
                                          (span.Last - span.First)
                                    : 0.0;
  const double amplification = in.Store.Amplification;
  std::vector<Point> points;
  points.reserve(static_cast<std::size_t>(span.Last - span.First) + 1);
  points.push_back({x0, yc - Round((in.Store.Elg(span.First + 1, e) - m) * amplification)});
  for (int32_t row = span.First + 1; row <= span.Last; ++row) {
    points.push_back({x0 + Round((row - settings.WaveStart + 1) * g.WavePixPerSample),
                      yc - Round((in.Store.Elg(row, e) - m) * amplification)});
  }
  if (in.PlotOnlyDots) {
    for (std::size_t p = 1; p < points.size(); ++p)
      dsp.DspLine(points[p].X, points[p].Y, points[p].X + 1, points[p].Y + 1);
  } else {
    dsp.ForEachSelected([&](Canvas& canvas) { canvas.Polyline(points); });
  }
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
  for (int c = 1; c <= in.Matrix.NrMatrixCols; ++c) {
    for (int r = 1; r <= in.Matrix.NrMatrixRows; ++r)
      DrawWaveCell(dsp, in, g, settings, c, r, in.Cells.ElectrodeAt(c, r));
  }
  return g;
}

}  // namespace velmora
