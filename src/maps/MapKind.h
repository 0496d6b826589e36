#pragma once

#include <cstdint>

namespace velmora {

// Map kinds, with the codes MapKindA / MapKindB hold.
enum class MapKind : int32_t {
  Time = 0,
  Count = 1,
  Electrode = 2,
  Interval = 3,
  Amplitude = 4,
  Slope = 5,
  Velocity = 6,
};

// Amplitude, slope and velocity maps show a real field of the cell, the others its Value.
inline bool IsRealKind(MapKind kind) {
  return kind == MapKind::Amplitude || kind == MapKind::Slope || kind == MapKind::Velocity;
}

}  // namespace velmora
