#include "maps/MapCellPainter.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "electrograms/ElgLayout.h"
#include "maps/CellGeometry.h"
#include "recording/Constants.h"

namespace velmora {
namespace {

// Fixed notation with seven significant digits, the precision of a single-precision value:
// the value is first rounded to seven digits, then written with `decimals` decimals. A value
// with more than seven whole digits is written in scientific notation ("1.234568E+07"). The
// digits come from to_chars, which never takes the C library's locale.
std::string FixedSevenDigits(double value, int decimals, const NumberFormat& format) {
  char buffer[64];
  const char* end =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 6).ptr;
  if (std::abs(value) >= 1e7) {
    std::string text(buffer, static_cast<std::size_t>(end - buffer));
    for (char& c : text) {
      if (c == '.') c = format.DecimalPoint;
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
  }
  double seven = 0;
  std::from_chars(buffer, end, seven);
  std::string text = FormatFixed(seven, decimals, false, format);
  // A value that rounds to zero is written without a sign.
  if (text.starts_with('-') &&
      text.find_first_not_of(std::string("-0") + format.DecimalPoint) == std::string::npos) {
    text.erase(0, 1);
  }
  return text;
}

// ms / 1000 with `decimals` decimals, rounded from the integer itself with halves to even, so that
// 1150 ms shows 1.2 s as 1350 shows 1.4 (a binary fraction would make the first 1.1499... and the
// second 1.3500...). Like a single-precision value it keeps seven significant digits: decimals
// past them are written as zeros.
std::string SecondsText(int32_t ms, int decimals, const NumberFormat& format) {
  constexpr int SignificantDigits = 7;
  constexpr int64_t Pow10[] = {1, 10, 100, 1000};
  const int64_t magnitude = ms < 0 ? -int64_t{ms} : int64_t{ms};
  const int wholeDigits = static_cast<int>(std::to_string(magnitude / 1000).size());
  const int kept = std::clamp(SignificantDigits - wholeDigits, 0, decimals);
  // magnitude in units of the last decimal kept, halves to even.
  const int64_t divisor = Pow10[3 - kept];
  int64_t q = magnitude / divisor;
  const int64_t twiceRest = 2 * (magnitude % divisor);
  if (twiceRest > divisor || (twiceRest == divisor && q % 2 == 1)) ++q;
  // A value that rounds to zero is written without a sign.
  const std::string whole = (ms < 0 && q != 0 ? "-" : "") + std::to_string(q / Pow10[kept]);
  if (decimals == 0) return whole;
  std::string fraction = kept > 0 ? std::to_string(q % Pow10[kept]) : "";
  fraction.insert(0, static_cast<std::size_t>(kept) - fraction.size(), '0');
  fraction.append(static_cast<std::size_t>(decimals - kept), '0');
  return whole + format.DecimalPoint + fraction;
}

// Decimals of digit types 1..4; -1 for every other type.
int DecimalsOf(int32_t digitType) {
  return digitType >= 1 && digitType <= 4 ? 4 - digitType : -1;
}

Canvas* MeasuringCanvas(const DrawingLayer& dsp) {
  return dsp.CanvasA() != nullptr ? dsp.CanvasA() : dsp.CanvasB();
}

}  // namespace

void ClearMap(DrawingLayer& dsp, const MapGeometry& geometry) {
  dsp.DspBrushStyle(BrushStyle::Solid);
  dsp.DspBrushColor(clWhite);
  dsp.DspRectangle(0, 0, geometry.MapArea.Width, geometry.MapArea.Height);
}

std::string CellDigitsText(const MapSettings& settings, const NumberFormat& format, int32_t value,
                           double realValue, bool isReal) {
  return CellText(isReal ? settings.DigitTypeReal : settings.DigitType, format, value, realValue, isReal);
}

std::string CellText(int32_t digitType, const NumberFormat& format, int32_t value, double realValue,
                     bool isReal) {
  const int decimals = DecimalsOf(digitType);
  if (decimals < 0) return std::to_string(value);
  return isReal ? FixedSevenDigits(realValue, decimals, format) : SecondsText(value, decimals, format);
}

void FillCell(DrawingLayer& dsp, const MapGeometry& geometry, const MapSettings& settings, int x0, int y0,
              Color color) {
  dsp.DspBrushStyle(BrushStyle::Solid);
  dsp.DspBrushColor(color);
  dsp.DspPenColor(color);
  if (settings.ShowMapColors) dsp.DspRectangle(x0, y0, x0 + geometry.CellWidth, y0 + geometry.CellHeight);
}

void DrawCellDigits(DrawingLayer& dsp, const MapGeometry& geometry, const MapSettings& settings,
                    const NumberFormat& format, int x0, int y0, int32_t value, double realValue,
                    bool isReal) {
  const std::string text = CellDigitsText(settings, format, value, realValue, isReal);
  // The program measures text on display A's canvas, whichever display is drawn.
  Canvas* measure = MeasuringCanvas(dsp);
  const int width = measure != nullptr ? measure->TextWidth(text) : 0;
  const int height = measure != nullptr ? measure->TextHeight(text) : 0;
  dsp.DspBrushStyle(BrushStyle::Clear);
  // Digits wider than the cell stay in it rather than running into the neighbours.
  dsp.DspTextRect(x0, y0, x0 + geometry.CellWidth, y0 + geometry.CellHeight,
                  x0 + geometry.CellWidth / 2 - width / 2, y0 + geometry.CellHeight / 2 - height / 2, text,
                  clBlack);
}

void DrawMapGrid(DrawingLayer& dsp, const MapGeometry& geometry, const ElectrodeMatrix& matrix) {
  dsp.DspPenColor(clBlack);
  dsp.DspBrushStyle(BrushStyle::Clear);
  for (int e = 1; e <= MaxChannels; ++e) {
    if (const auto r = CalcEleCell(geometry, matrix, e)) dsp.DspRectangle(r->X1, r->Y1, r->X2, r->Y2);
  }
}

void CrossCell(DrawingLayer& dsp, const MapGeometry& geometry, const ElectrodeMatrix& matrix, int e) {
  const auto r = CalcEleCell(geometry, matrix, e);
  if (!r) return;
  dsp.DspPenColor(clBlack);
  dsp.DspLine(r->X1, r->Y1, r->X2, r->Y2);
  dsp.DspLine(r->X2, r->Y1, r->X1, r->Y2);
}

void OutlineShownElectrodes(DrawingLayer& dsp, const MapGeometry& geometry, const ElectrodeMatrix& matrix,
                            const TraceSelection& traces, bool mapOnA, bool mapOnB) {
  if (!mapOnA && !mapOnB) return;
  const bool toA = dsp.DrawToA;
  const bool toB = dsp.DrawToB;
  dsp.DrawToA = !mapOnB;
  dsp.DrawToB = mapOnB;
  dsp.DspPenColor(clBlack);
  dsp.DspPenWidth(2);
  // Outlines only: the cells under them stay visible whatever brush the map left behind.
  dsp.DspBrushStyle(BrushStyle::Clear);
  for (int i = 1; i <= traces.NrTraces; ++i) {
    const int32_t e = TraceElectrode(traces, matrix, i);
    if (const auto r = CalcEleCell(geometry, matrix, e)) dsp.DspRectangle(r->X1, r->Y1, r->X2, r->Y2);
  }
  dsp.DspPenWidth(1);
  dsp.DrawToA = toA;
  dsp.DrawToB = toB;
}

}  // namespace velmora
