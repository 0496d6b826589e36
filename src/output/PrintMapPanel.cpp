#include "output/PrintMapPanel.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "electrograms/ElgLayout.h"
#include "maps/Isochrones.h"

namespace velmora {

PrintMapSize CalcPrintMapSize(const PrintPanelArea& area, const ElectrodeMatrix& matrix) {
  PrintMapSize size;
  size.Cols = MapCols(matrix);
  size.Rows = MapRows(matrix);
  if (size.Cols < 1 || size.Rows < 1) return size;
  const int32_t byWidth = Round(static_cast<double>(area.PageWidth) / size.Cols);
  const int32_t byHeight = Round(static_cast<double>(area.CurPanelH - PrintLabelSpace) / size.Rows);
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
    canvas.TextOut(left - 20 - canvas.TextWidth(label), y, label);
  }
  canvas.SetFontStyle({});
}

void PrintChannelsOnMap(Canvas& canvas, const PrintPanelArea& area, const PrintMapSize& size,
                        const ElectrodeMatrix& matrix, const TraceSelection& traces) {
  ResetPrintTools(canvas);
  const double cell = size.PrintCell;
  const int32_t radius = Round(cell / 2);
  for (int n = 1; n <= traces.NrTraces; ++n) {
    const int32_t e = TraceElectrode(traces, matrix, n);
    if (e < FirstWorkingElectrode || e > MaxChannels || !HasMapCell(matrix, e)) continue;
    const int32_t x = Round((matrix.MatrixCol[e] - 1) * cell + cell / 2 + area.PageLeft);
    const int32_t y = Round((matrix.MatrixRow[e] - 1) * cell + cell / 2 + area.CurPanelY);
    canvas.Ellipse(x - radius, y - radius, x + radius, y + radius);
  }
}

std::string PrintCellText(const PrintMapCells& cells, int col, int row) {
  if (cells.PlotArrows) {
    const double speed = cells.Vel.Cell(col, row).Speed;
    return speed == NoValue ? std::string() : FormatFixed(speed, 2, false, cells.Format);
  }
  const int32_t v = cells.Map.Cell(col, row).Value;
  if (v == NoValue || v == ExcludedValue) return {};
  if (cells.DigitType >= 1 && cells.DigitType <= 4)
    return FormatFixed(v / 1000.0, 4 - cells.DigitType, false, cells.Format);
  return std::to_string(v);
}

void PrintMap(Canvas& canvas, const PrintPanelArea& area, const PrintMapSize& size,
              const ElectrodeMatrix& matrix, const PrintMapCells& cells) {
  ResetPrintTools(canvas);
  const int32_t cell = size.PrintCell;
  const int32_t reach = size.TickLen / 4;
  for (int c = 1; c <= size.Cols; ++c) {
    for (int r = 1; r <= size.Rows; ++r) {
      const int32_t x0 = area.PageLeft + (c - 1) * cell;
      const int32_t y0 = area.CurPanelY + (r - 1) * cell;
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

namespace {

// One grid square of the printed map: its corner values and cell centres, in the order top-left,
// top-right, bottom-right, bottom-left.
struct IsoSquare {
  std::array<int64_t, 4> Value{};
  std::array<Point, 4> Centre{};
};

int64_t FloorDiv(int64_t a, int64_t b) {
  return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

Point IsoCentre(const PrintPanelArea& area, const PrintMapSize& size, int c, int r) {
  const int32_t x0 = Round((c - 1) * static_cast<double>(size.PrintCell)) + area.PageLeft;
  const int32_t x1 = x0 + size.PrintCell - 1;
  const int32_t y0 = Round((r - 1) * static_cast<double>(size.PrintCell)) + area.CurPanelY;
  const int32_t y1 = y0 + size.PrintCell;
  return {(x0 + x1) / 2, (y0 + y1) / 2};
}

void PrintSquareLevel(Canvas& canvas, const IsoSquare& s, int64_t level) {
  static constexpr std::array<Point, 4> step = {Point{1, 0}, Point{0, 1}, Point{-1, 0}, Point{0, -1}};
  std::array<Point, 4> cuts{};
  int n = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const std::size_t j = (i + 1) % 4;
    const int64_t a = s.Value[i];
    const int64_t b = s.Value[j];
    if ((a < level) == (b < level)) continue;
    const Point from = s.Centre[i];
    const Point to = s.Centre[j];
    const int64_t length = step[i].X != 0 ? std::abs(to.X - from.X) : std::abs(to.Y - from.Y);
    const int32_t d = std::abs(
        Round(static_cast<double>(std::abs(level - a) * length) / static_cast<double>(std::abs(a - b))));
    cuts[static_cast<std::size_t>(n++)] = {from.X + step[i].X * d, from.Y + step[i].Y * d};
  }
  for (int p = 0; p + 1 < n; ++p) {
    const Point a = cuts[static_cast<std::size_t>(p)];
    const Point b = cuts[static_cast<std::size_t>(p + 1)];
    canvas.Line(a.X, a.Y, b.X, b.Y);
  }
}

bool HasValue(int32_t v) {
  return v != NoValue && v != ExcludedValue;
}

}  // namespace

void PrintIsoLines(Canvas& canvas, const PrintPanelArea& area, const PrintMapSize& size, const MapBuf& map,
                   const PrintIsoLevels& levels) {
  if (levels.IsochroneWidth <= 0) return;
  const int64_t w = levels.IsochroneWidth;
  int64_t lo = 30000;
  int64_t hi = -30000;
  for (int c = 1; c <= size.Cols; ++c) {
    for (int r = 1; r <= size.Rows; ++r) {
      const int32_t v = map.Cell(c, r).Value;
      if (!HasValue(v)) continue;
      lo = std::min<int64_t>(lo, v);
      hi = std::max<int64_t>(hi, v);
    }
  }
  const int64_t firstLevel = lo / w + 1;
  const int64_t lastLevel = hi / w + 1;
  // (level, square) pairs in printing order: level by level, squares in row order.
  std::vector<IsoSquare> squares;
  std::vector<std::pair<int64_t, std::size_t>> crossings;
  const int64_t winBeg = levels.MapBegTime;
  const int64_t winEnd = winBeg + levels.MapWinTime;
  for (int r = 1; r < size.Rows; ++r) {
    for (int c = 1; c < size.Cols; ++c) {
      static constexpr std::array<Point, 4> corner = {Point{0, 0}, Point{1, 0}, Point{1, 1}, Point{0, 1}};
      IsoSquare s;
      bool valid = true;
      for (std::size_t k = 0; k < 4 && valid; ++k) {
        const int32_t v = map.Cell(c + corner[k].X, r + corner[k].Y).Value;
        const int64_t time = int64_t{v} + levels.RefTime;
        valid = HasValue(v) && winBeg <= time && time <= winEnd;
        s.Value[k] = v;
        s.Centre[k] = IsoCentre(area, size, c + corner[k].X, r + corner[k].Y);
      }
      if (!valid) continue;
      const auto [smallest, largest] = std::minmax_element(s.Value.begin(), s.Value.end());
      const int64_t from = std::max(firstLevel, FloorDiv(*smallest, w) + 1);
      const int64_t to = std::min({lastLevel, FloorDiv(*largest, w), from + MaxIsochronesPerSquare - 1});
      for (int64_t level = from; level <= to; ++level)
        crossings.emplace_back(level, squares.size());
      squares.push_back(s);
    }
  }
  std::sort(crossings.begin(), crossings.end());
  ResetPrintTools(canvas);
  canvas.SetPenWidth(3);
  for (const auto& [level, square] : crossings)
    PrintSquareLevel(canvas, squares[square], level * w);
  canvas.SetPenWidth(1);
}

}  // namespace velmora
