#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "electrograms/Canvas.h"
#include "maps/MapKind.h"
#include "output/PrintLayout.h"
#include "recording/Numeric.h"

namespace velmora {

// What a printed display shows, for the text before the file name in the status bar.
enum class PrintedView { Map, Electrograms, WaveMap };

// The bar above a printed display: its frame and the text of the display's title bar.
void PrintWinBar(Canvas& canvas, const PrintLayout& layout, int32_t barY, const std::string& titleBar);

// MapDescription after display A was printed: the map's name for time, count and electrode maps,
// the wave and its time difference for a wave map; otherwise the description of before.
std::string FillCaptionA(PrintedView view, MapKind mapKind, int32_t waveNr, int32_t waveDiff,
                         const std::string& previous);

// The wave statistics last computed for the screen.
struct PrintWaveStatistics {
  int32_t NrSites = 0;
  int32_t XSize = 0;
  int32_t YSize = 0;
};
void PrintStatisticsBar(Canvas& canvas, const PrintLayout& layout, const PrintWaveStatistics& stats,
                        double eleDistance, const NumberFormat& format);

// The texts of the status bar.
struct PrintStatusTexts {
  std::string MapDescription;
  std::string RecordingName;  // without folders
  std::string MatrixName;     // without folders
  int32_t MapBegTime = 0;
  int32_t EndTime = 0;  // BegTimeA + WinTimeA
  int32_t RefTime = 0;
  int32_t SigLength = 0;
  int32_t IsochroneWidth = 0;
  double Amplification = 0;
  std::optional<int32_t> TimDiff;  // only when display A was printed as a wave map
  bool TimDiffAutomatic = false;   // the difference followed the rhythm of the marks
};
// The frame and three lines of texts in columns. The time difference keeps its column of the second
// line on a page wide enough for it, and otherwise ends 50 pixels inside the frame on the first.
void PrintStatusBar(Canvas& canvas, const PrintLayout& layout, const PrintStatusTexts& texts,
                    const NumberFormat& format);

// The title centred over the page, without a frame.
void PrintTitleBar(Canvas& canvas, const PrintLayout& layout, const std::string& title);

}  // namespace velmora
