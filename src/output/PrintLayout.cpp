/*
 * Divides a page into bands stacked from top to bottom and supplies the outline and the tool
 * settings that printed parts share. CalcPrintPage sets the bands; PanelAreaA and PanelAreaB then
 * reduce its result to the one panel that a printing function draws in. Pen, brush and font are
 * state of the canvas, so ResetPrintTools undoes what an earlier part left set.
 */
#include "output/PrintLayout.h"

#include <array>

namespace velmora {

PrintLayout CalcPrintPage(PrintPanel panel, bool waveStatsShown, int32_t pageWidth, int32_t pageHeight) {
  PrintLayout p;
  p.PrintBoth = panel == PrintPanel::Both;
  p.StatsH = waveStatsShown ? PrintStatsBarH : 0;
  p.PageLeft = PrintMargin;
  p.PageWidth = pageWidth - 2 * PrintMargin;
  p.Avail = pageHeight - (2 * PrintMargin + PrintWinBarH + PrintTitleH + PrintStatusH + p.StatsH);
  switch (panel) {
    case PrintPanel::A:
      p.PanelAH = p.Avail;
      break;
    case PrintPanel::B:
      p.PanelBH = p.Avail;
      break;
    case PrintPanel::Both:
      p.PanelAH = p.Avail / 2;
      p.PanelBH = p.Avail / 2;
      break;
  }
  // A display left out has bar and panel heights of 0, so the sums below need no cases. For both
  // displays on a page 5000 high without statistics, Avail is 4000, the panels start at 500 and
  // 2600, and StatusY is 4600.
  p.BarAH = panel == PrintPanel::B ? 0 : PrintWinBarH;
  p.BarBH = panel == PrintPanel::A ? 0 : PrintWinBarH;
  p.TitleY = PrintMargin;
  p.BarAY = PrintMargin + PrintTitleH;
  p.PanelAY = p.BarAY + p.BarAH;
  p.BarBY = p.PanelAY + p.PanelAH;
  p.PanelBY = p.BarBY + p.BarBH;
  p.StatsY = p.PanelBY + p.PanelBH;
  p.StatusY = p.StatsY + p.StatsH;
  return p;
}

PrintPanelArea PanelAreaA(const PrintLayout& layout) {
  return {layout.PageLeft, layout.PageWidth, layout.PanelAY, layout.PanelAH};
}

PrintPanelArea PanelAreaB(const PrintLayout& layout) {
  return {layout.PageLeft, layout.PageWidth, layout.PanelBY, layout.PanelBH};
}

void PrintRectangle(Canvas& canvas, int32_t left, int32_t top, int32_t bottom, int32_t right) {
  const std::array<Point, 5> outline = {Point{left, top}, Point{right, top}, Point{right, bottom},
                                        Point{left, bottom}, Point{left, top}};
  canvas.Polyline(outline);
}

void ResetPrintTools(Canvas& canvas) {
  canvas.SetPenMode(PenMode::Copy);
  canvas.SetPenColor(clBlack);
  canvas.SetPenWidth(1);
  canvas.SetBrushColor(clWhite);
  canvas.SetBrushStyle(BrushStyle::Clear);
  canvas.SetFontStyle({});
  canvas.SetFontColor(clBlack);
}

}  // namespace velmora
