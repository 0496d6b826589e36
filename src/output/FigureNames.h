#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "maps/MapKind.h"

namespace velmora {

// The names of the figures of one analysed recording in its figures folder, without their
// extension: each is written as NAME.svg and NAME.png.
// "time_map", "count_map", "electrode_map", "interval_map", "amplitude_map", "slope_map",
// "velocity_map".
std::string MapFigureName(MapKind kind);
// "wave_001" for wave 1: three digits at least, so the names sort in the order of the waves.
std::string WaveFigureName(int32_t wave);
// The printed page of the recording.
inline constexpr const char* PrintedPageFile = "page.pdf";

// One picture of all the PNG figures at the widths the report shows them, stacked in the order of
// FigureRank, and its index: a line "figure,x,y,width,height" and then a line per figure with its
// place in the picture in pixels. A page then shows every figure of a recording from one file.
inline constexpr const char* OverviewPicture = "overview.png";
inline constexpr const char* OverviewIndex = "overview.csv";
inline constexpr const char* OverviewIndexHeader = "figure,x,y,width,height";
// The widths in pixels the report shows a map and a wave map at.
inline constexpr int MapFigureShownWidth = 560;
inline constexpr int WaveFigureShownWidth = 280;
// Whether the name is that of a wave map.
bool IsWaveFigure(const std::string& name);

// What a figure shows, for a reader: "Time map", "Wave 12"; nothing for a name that is neither.
std::optional<std::string> FigureTitle(const std::string& name);
// Where the figure stands among the others of its recording: the maps in the order of their kinds,
// then the waves by number; names that are neither come last. Names with the same rank follow their
// name.
int FigureRank(const std::string& name);

}  // namespace velmora
