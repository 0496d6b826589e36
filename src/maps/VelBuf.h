#pragma once

#include <array>
#include <cstdint>

#include "maps/MapBuf.h"
#include "recording/Constants.h"

namespace velmora {

// The arrow of one grid square; the record of (X, Y) belongs to the square whose top-left cell
// is (X, Y). Fitted arrows belong to the electrode at (X, Y) itself.
struct VelRecord {
  double Speed = NoValue;  // cm/s; NoValue = no arrow
  double Direction = 0;    // degrees, 0 right, 90 up, 180 left, 270 down
  int32_t BaseX = 0;
  int32_t BaseY = 0;
  int32_t TipX = 0;
  int32_t TipY = 0;
  int32_t HeadAX = 0;
  int32_t HeadAY = 0;
  int32_t HeadBX = 0;
  int32_t HeadBY = 0;
  double Quality = NoValue;  // R^2 of a fitted arrow; NoValue for the arrows of grid squares
  bool Poor = false;         // a fit below the quality threshold, kept to be drawn grey
};

// The arrows of the last velocity computation, [column][row], both 1..50.
struct VelBuf {
  std::array<VelRecord, MapBufSize * MapBufSize> Records{};

  VelRecord& Cell(int col, int row) {
    return Records[static_cast<std::size_t>((col - 1) * MapBufSize + (row - 1))];
  }
  const VelRecord& Cell(int col, int row) const {
    return Records[static_cast<std::size_t>((col - 1) * MapBufSize + (row - 1))];
  }
};

}  // namespace velmora
