#pragma once

#include <cstdint>

namespace velmora {

// Reserved cell and mark values: a missing value, and a value excluded from every computation.
inline constexpr int32_t NoValue = -12345;
inline constexpr int32_t ExcludedValue = -54321;

inline constexpr int MaxChannels = 256;          // electrodes 1..256
inline constexpr int MaxElgRows = 65535;         // rows of the electrogram array
inline constexpr int SignalBufValues = 1 << 24;  // int16 values of the raw frame buffer
inline constexpr int FirstWorkingElectrode = 17;

}  // namespace velmora
