/*
 * Draws the bars of text around a printed display, at fixed pixel offsets from the positions a
 * PrintLayout gives. The drawing functions share no state and call ResetPrintTools before anything
 * else, so that pen and font changes made by earlier printing do not carry over. FillCaptionA
 * draws nothing: its result is meant for MapDescription, which the status bar puts directly before
 * the recording's name, hence the blank that ends "Time Map: ".
 */
#include "output/PrintBars.h"

#include <algorithm>
#include <string>

namespace velmora {

void PrintWinBar(Canvas& canvas, const PrintLayout& layout, int32_t barY, const std::string& titleBar) {
  ResetPrintTools(canvas);
  // PrintRectangle takes left, top, bottom, right, in that order.
  PrintRectangle(canvas, layout.PageLeft, barY, barY + PrintWinBarH, layout.PageLeft + layout.PageWidth);
  canvas.TextOut(layout.PageLeft + 50, barY + 20, titleBar);
}

std::string FillCaptionA(PrintedView view, MapKind mapKind, int32_t waveNr, int32_t waveDiff,
                         const std::string& previous) {
  // The view is tested before the map kind, so a wave map gets its own caption whatever mapKind
  // holds.
  if (view == PrintedView::WaveMap)
    return "Wave Map[" + std::to_string(waveNr) + "]: " + " T = " + std::to_string(waveDiff);
  if (view != PrintedView::Map) return previous;
  switch (mapKind) {
    case MapKind::Time:
      return "Time Map: ";
    case MapKind::Count:
      return "Count Map: ";
    case MapKind::Electrode:
      return "Electrode Map: ";
    default:
      return previous;
  }
}

void PrintStatisticsBar(Canvas& canvas, const PrintLayout& layout, const PrintWaveStatistics& stats,
                        double eleDistance, const NumberFormat& format) {
  ResetPrintTools(canvas);
  const int32_t left = layout.PageLeft;
  PrintRectangle(canvas, left, layout.StatsY, layout.StatsY + layout.StatsH, left + layout.PageWidth);
  // The measured size behind a count of sites. With electrodes 2 mm apart, 12 sites cover 12 * 2 *
  // 2 = 48 mm2, and an X-length of 5 sites is 10 mm.
  auto bracket = [&](double value, const char* unit) {
    return "  (" + FormatFixed(value, 1, true, format) + unit + ")";
  };
  const int32_t y = layout.StatsY + 30;
  canvas.TextOut(left + 100, y, "Spike nr: 1");
  canvas.TextOut(left + 800, y,
                 "Area    : " + std::to_string(stats.NrSites) +
                     bracket(stats.NrSites * eleDistance * eleDistance, " mm2"));
  canvas.TextOut(left + 1500, y,
                 "X-length  : " + std::to_string(stats.XSize) + bracket(stats.XSize * eleDistance, " mm"));
  canvas.TextOut(left + 2200, y,
                 "Y-length   : " + std::to_string(stats.YSize) + bracket(stats.YSize * eleDistance, " mm"));
}

void PrintStatusBar(Canvas& canvas, const PrintLayout& layout, const PrintStatusTexts& texts,
                    const NumberFormat& format) {
  ResetPrintTools(canvas);
  const int32_t left = layout.PageLeft;
  const int32_t y0 = layout.StatusY;
  PrintRectangle(canvas, left, y0 + 40, y0 + PrintStatusH, left + layout.PageWidth);
  auto msec = [](const char* label, int32_t value) { return label + std::to_string(value) + " msec"; };
  const int32_t line1 = y0 + 60;
  const int32_t line2 = y0 + 140;
  const int32_t line3 = y0 + 220;
  canvas.TextOut(left + 50, line1, texts.MapDescription + texts.RecordingName);
  canvas.TextOut(left + 50, line2, texts.MatrixName);
  canvas.TextOut(left + 800, line2, msec("Begin Time:  ", texts.MapBegTime));
  canvas.TextOut(left + 800, line3, msec("End   Time:  ", texts.EndTime));
  canvas.TextOut(left + 2500, line2, msec("Ref  Time:  ", texts.RefTime));
  canvas.TextOut(left + 2500, line3, "Signal: " + std::to_string(texts.SigLength) + " msec");
  canvas.TextOut(left + 3800, line2, msec("Isochrone:  ", texts.IsochroneWidth));
  canvas.TextOut(left + 3800, line3, "Amplf:  " + FormatFixed(texts.Amplification, 2, true, format));
  // The time difference is drawn last, so leaving here drops nothing else.
  if (!texts.TimDiff) return;
  // Its column lies past the right edge of a portrait page; there the time difference moves to the
  // right end of the first line, which holds only the description and the file name.
  const std::string timDiff =
      msec("Tim Diff:  ", *texts.TimDiff) + (texts.TimDiffAutomatic ? " (automatic)" : "");
  const int32_t inner = left + layout.PageWidth - 50;
  const int32_t width = canvas.TextWidth(timDiff);
  // A text 600 pixels wide keeps its column from a page width of 5650 on: 5000 + 600 + 50.
  if (left + 5000 + width <= inner) {
    canvas.TextOut(left + 5000, line2, timDiff);
  } else {
    // A text wider than the frame starts at the left margin and runs over on the right, instead of
    // starting left of the page.
    canvas.TextOut(std::max(inner - width, left + 50), line1, timDiff);
  }
}

// Half the title's width is taken off the page's middle: a title 300 pixels wide on a page of 4800
// starts 2250 pixels from PageLeft. A title wider than the page sticks out on both sides.
void PrintTitleBar(Canvas& canvas, const PrintLayout& layout, const std::string& title) {
  ResetPrintTools(canvas);
  canvas.TextOut(layout.PageLeft + layout.PageWidth / 2 - canvas.TextWidth(title) / 2, layout.TitleY, title);
}

}  // namespace velmora
