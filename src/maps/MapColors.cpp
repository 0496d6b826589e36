#include "maps/MapColors.h"

#include <algorithm>
#include <array>

#include "maps/MapCalc.h"

namespace velmora {

int32_t CalcColorIndex(int32_t value, MapKind mapKind, const MapSettings& settings) {
  // Both are at least 1 where the program sets them; a table made otherwise must not divide by zero
  // or loop for ever.
  const int64_t w = std::max(settings.IsochroneWidth, 1);
  const int64_t cycle = std::max(settings.NrColors, 1) * w;
  int64_t a = value;
  if (mapKind == MapKind::Time) a -= settings.ColorBase / w * w;
  // Taking whole cycles off at once gives what subtracting them one by one gives.
  if (a >= cycle) a %= cycle;
  return static_cast<int32_t>(a / w + 1);
}

Color MapColor(int32_t index) {
  static constexpr std::array<Color, 13> table = {
      0x00000000,  // black
      0x000000FF,  // red
      0x004488FF,  // orange
      0x0000FFFF,  // yellow
      0x0088FF88,  // light green
      0x0000DF00,  // green
      0x0000AA00,  // dark green
      0x00FFFF88,  // light cyan
      0x00FF8888,  // light blue
      0x00DE7700,  // blue
      0x001E3BFF,  // orange-red
      0x00C184FF,  // pink
      0x0048003F,  // dark purple
  };
  if (index < 0 || index >= static_cast<int32_t>(table.size())) return 0x00808080;
  return table[static_cast<std::size_t>(index)];
}

std::optional<Color> MapLabelBackground::ColorFor(int32_t electrode, int32_t labelValue) const {
  if (!HasMapCell(matrix_, electrode)) return std::nullopt;
  const std::optional<int32_t> value =
      MapValueAt(map_, matrix_.MatrixCol[electrode], matrix_.MatrixRow[electrode]);
  if (!value || *value != labelValue) return std::nullopt;
  return MapColor(CalcColorIndex(*value, mapKind_, settings_));
}

}  // namespace velmora
