#pragma once

#include <array>
#include <cstdint>

#include "maps/MapBuf.h"
#include "maps/MapSettings.h"
#include "recording/Constants.h"

namespace velmora {

// Why an electrode with a time has no arrow of the adaptive fit.
enum class VelGap : uint8_t {
  None = 0,
  FewNeighbours = 1,  // too few electrodes with a time around it to fit a surface
  PoorFit = 2,        // the times around it do not fix a direction
  Pacemaker = 3,      // the electrode where the wave starts: the times rise all around it
  Collision = 4,      // on the line where two waves meet, with no clear side to fit
};

// What the adaptive fit found about the times at and next to an electrode, as bits of
// VelRecord::Marks.
constexpr uint8_t VelMarkPacemaker = 1;       // a wave starts at this electrode
constexpr uint8_t VelMarkCollisionRight = 2;  // two waves meet between it and its right neighbour
constexpr uint8_t VelMarkCollisionDown = 4;   // ... and its neighbour below
constexpr uint8_t VelMarkBlockRight = 8;      // the times jump: no conduction to the right neighbour
constexpr uint8_t VelMarkBlockDown = 16;      // ... nor to the neighbour below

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
  double Quality = NoValue;   // R^2 of a fitted arrow; NoValue for the arrows of grid squares
  bool Poor = false;          // a fit below the quality threshold, kept to be drawn grey
  VelGap Gap = VelGap::None;  // why an electrode with a time has no arrow (adaptive fit only)
  uint8_t Marks = 0;          // VelMark bits (adaptive fit only)
};

// Everything a velocity computation reads: the times of every cell, the grid and its spacing,
// where the cells lie and the velocity settings. The same inputs give the same arrows, so a
// repaint that changes none of them keeps the table instead of fitting every electrode again.
struct VelKey {
  bool Valid = false;
  std::array<int32_t, MapBufSize * MapBufSize> Times{};
  int32_t NrMatrixCols = 0;
  int32_t NrMatrixRows = 0;
  double EleDistance = 0;
  int32_t MapX0 = 0;
  int32_t MapY0 = 0;
  int32_t CellWidth = 0;
  int32_t CellHeight = 0;
  VelMethod Method = VelMethod::Squares;
  int32_t IncVel = 0;
  bool SetMaxCondVel = false;
  int32_t MaxCondVel = 0;
  int32_t ArrowSize = 0;
  int32_t FitRadius = 0;
  int32_t FitMinNeighbours = 0;
  int32_t FitMinQuality = 0;
  bool FitPoorGrey = false;
  bool operator==(const VelKey&) const = default;
};

// The arrows of the last velocity computation, [column][row], both 1..50.
struct VelBuf {
  std::array<VelRecord, MapBufSize * MapBufSize> Records{};
  VelKey Key;                // what Records were computed from
  int64_t Computations = 0;  // computations actually run into this table, not those kept

  VelRecord& Cell(int col, int row) {
    return Records[static_cast<std::size_t>((col - 1) * MapBufSize + (row - 1))];
  }
  const VelRecord& Cell(int col, int row) const {
    return Records[static_cast<std::size_t>((col - 1) * MapBufSize + (row - 1))];
  }
};

}  // namespace velmora
