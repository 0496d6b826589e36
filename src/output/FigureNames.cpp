/*
 * Gives figures their file names and reads those names back into titles and an order for display.
 * The map names come from one table and the wave names from one prefix, so the writing and the
 * reading side agree. A name that fits neither is accepted, but has no title and ranks last.
 */
#include "output/FigureNames.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstdio>

namespace velmora {
namespace {

struct MapName {
  MapKind Kind;
  const char* Name;
  const char* Title;
};

// The names are also file names, so after a change here figures already written under the old name
// are no longer recognised.
constexpr std::array<MapName, 7> kMapNames = {{
    {MapKind::Time, "time_map", "Time map"},
    {MapKind::Count, "count_map", "Count map"},
    {MapKind::Electrode, "electrode_map", "Electrode map"},
    {MapKind::Interval, "interval_map", "Interval map"},
    {MapKind::Amplitude, "amplitude_map", "Amplitude map"},
    {MapKind::Slope, "slope_map", "Slope map"},
    {MapKind::Velocity, "velocity_map", "Velocity map"},
}};

constexpr const char* kWavePrefix = "wave_";

// The wave number of a wave figure's name, or nothing.
std::optional<int32_t> WaveOf(const std::string& name) {
  const std::string prefix = kWavePrefix;
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  // At most nine digits are taken, since 999999999 still fits in 32 bits and a tenth digit could
  // overflow the sum below.
  if (name.size() > prefix.size() + 9) return std::nullopt;
  int32_t wave = 0;
  // Leading zeros drop out: "wave_012" gives 12. A single character that is not a digit refuses
  // the whole name.
  for (std::size_t i = prefix.size(); i < name.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return std::nullopt;
    wave = wave * 10 + (name[i] - '0');
  }
  return wave;
}

}  // namespace

std::string MapFigureName(MapKind kind) {
  for (const MapName& m : kMapNames) {
    if (m.Kind == kind) return m.Name;
  }
  // A kind outside the table still gets a distinct name, though FigureTitle finds no title for it.
  return "map_" + std::to_string(static_cast<int32_t>(kind));
}

std::string WaveFigureName(int32_t wave) {
  char text[32];
  // The width is a minimum, so wave 1000 gives "wave_1000" uncut.
  std::snprintf(text, sizeof text, "%s%03d", kWavePrefix, static_cast<int>(wave));
  return text;
}

bool IsWaveFigure(const std::string& name) {
  return WaveOf(name).has_value();
}

std::optional<std::string> FigureTitle(const std::string& name) {
  for (const MapName& m : kMapNames) {
    if (name == m.Name) return std::string(m.Title);
  }
  if (const auto wave = WaveOf(name)) return "Wave " + std::to_string(*wave);
  return std::nullopt;
}

int FigureRank(const std::string& name) {
  // The time, interval, amplitude and velocity maps are the ones a batch draws; they lead.
  constexpr std::array<MapKind, 7> order = {MapKind::Time,     MapKind::Interval, MapKind::Amplitude,
                                            MapKind::Velocity, MapKind::Count,    MapKind::Electrode,
                                            MapKind::Slope};
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (name == MapFigureName(order[i])) return static_cast<int>(i);
  }
  // Waves follow the seven maps, so wave 1 ranks 8. The cap keeps the sum from overflowing and
  // below the INT_MAX of unknown names.
  if (const auto wave = WaveOf(name)) return static_cast<int>(order.size()) + std::min(*wave, INT_MAX / 2);
  return INT_MAX;
}

}  // namespace velmora
