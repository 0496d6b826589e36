#pragma once

#include <string>

#include "support/MainFixture.h"

namespace velmora::testing {

// The grid and the recording of an OpenedGridRecording.
struct GridRecording {
  int Cols = 8;
  int Rows = 2;
  int Channels = 32;
  int Frames = 3000;  // data frames after the header, one ms each at 1000 Hz
};

// A started program with a Cols x Rows grid (electrodes from 17, row by row) chosen as "grid.txt"
// with "Change New matrix file" and the recording "gut12.E00" of Channels x Frames opened; the
// beeps and messages of the set-up are cleared, so a test sees only its own.
class OpenedGridRecording : public MainFixture {
 protected:
  explicit OpenedGridRecording(GridRecording shape = {}) : Shape(shape) {}

  void SetUp() override;
  // The set-up short of the open: the program started, the grid chosen and the recording written.
  void StartWithGrid();
  void ClearMessages();

  const GridRecording Shape;
  std::string matrix, recording;
};

}  // namespace velmora::testing
