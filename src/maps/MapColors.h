#pragma once

#include <cstdint>
#include <optional>

#include "electrograms/Canvas.h"
#include "electrograms/ElgPainter.h"
#include "maps/MapBuf.h"
#include "maps/MapKind.h"
#include "maps/MapSettings.h"
#include "recording/ElectrodeMatrix.h"

namespace velmora {

// Colour band of a map value: 1..NrColors for values from the origin on, repeating every
// NrColors bands of IsochroneWidth. A time map counts its bands from the band holding ColorBase.
int32_t CalcColorIndex(int32_t value, MapKind mapKind, const MapSettings& settings);

// Colour of a band: black, the ten band colours, three extra colours, grey for any other index.
Color MapColor(int32_t index);

// Puts an electrogram's mark-time label on the colour of the map drawn last when the label shows
// the value of the electrode's cell.
class MapLabelBackground : public LabelBackground {
 public:
  MapLabelBackground(const MapBuf& map, const ElectrodeMatrix& matrix, MapKind mapKind,
                     const MapSettings& settings)
      : map_(map), matrix_(matrix), mapKind_(mapKind), settings_(settings) {}

  std::optional<Color> ColorFor(int32_t electrode, int32_t labelValue) const override;

 private:
  const MapBuf& map_;
  const ElectrodeMatrix& matrix_;
  MapKind mapKind_;
  const MapSettings& settings_;
};

}  // namespace velmora
