#pragma once

#include <cstdint>

#include "electrograms/Canvas.h"

namespace velmora {

// Which displays a page holds: PrintPanel 0 display A (top or left), 1 display B (bottom or
// right), 2 both.
enum class PrintPanel : int32_t { A = 0, B = 1, Both = 2 };
enum class PrintOrientation : int32_t { Landscape = 0, Portrait = 1 };

// Fixed parts of the page, in printer pixels.
inline constexpr int32_t PrintMargin = 200;
inline constexpr int32_t PrintTitleH = 200;
inline constexpr int32_t PrintWinBarH = 100;
inline constexpr int32_t PrintStatusH = 300;
inline constexpr int32_t PrintStatsBarH = 100;
inline constexpr int32_t PrintLabelSpace = 200;  // kept free under a panel for its axis labels

// Where everything lies on the page, in printer pixels. With both displays the page holds two
// bars while one bar height is reserved, so all below display A's panel moves down by a bar.
struct PrintLayout {
  bool PrintBoth = false;
  int32_t StatsH = 0;
  int32_t PageLeft = PrintMargin;
  int32_t PageWidth = 0;
  int32_t Avail = 0;
  int32_t PanelAH = 0, PanelBH = 0;
  int32_t BarAH = 0, BarBH = 0;
  int32_t TitleY = PrintMargin;
  int32_t BarAY = 0, PanelAY = 0;
  int32_t BarBY = 0, PanelBY = 0;
  int32_t StatsY = 0;
  int32_t StatusY = 0;
};

// InitPrint and CalcPrintPage: the layout of a page of width x height printer pixels.
PrintLayout CalcPrintPage(PrintPanel panel, bool waveStatsShown, int32_t pageWidth, int32_t pageHeight);

// The panel being printed now.
struct PrintPanelArea {
  int32_t PageLeft = 0;
  int32_t PageWidth = 0;
  int32_t CurPanelY = 0;
  int32_t CurPanelH = 0;
};
PrintPanelArea PanelAreaA(const PrintLayout& layout);
PrintPanelArea PanelAreaB(const PrintLayout& layout);

// The outline of a rectangle as one pen stroke from (left, top) through (right, top), (right,
// bottom) and (left, bottom) back to (left, top).
void PrintRectangle(Canvas& canvas, int32_t left, int32_t top, int32_t bottom, int32_t right);

// The pen, brush and font every printed part starts from: black, one pixel, copying; a clear brush
// so texts and outlines never cover what lies under them; a plain black font.
void ResetPrintTools(Canvas& canvas);

}  // namespace velmora
