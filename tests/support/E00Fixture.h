#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "E00Writer.h"
#include "recording/RecordingStore.h"

namespace velmora::testing {

// A fresh folder under /tmp, removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();

  const std::string& Path() const { return path_; }
  // The path of a file (or sub-folder) in the folder.
  std::string File(const std::string& name) const;

 private:
  std::string path_;
};

// A recording of `channels` channels and `dataFrames` frames after the header; sample value of
// channel c in data frame f (both from 1) is SampleOf(f, c).
tools::E00Recording MakeRecording(int channels, int dataFrames);
int16_t SampleOf(int dataFrame, int channel);

// A recording with uniformly random samples, the same for the same seed.
tools::E00Recording RandomRecording(int channels, int dataFrames, uint32_t seed);

// One store for all tests of a program: it takes 96 MiB, and every load overwrites what it uses.
RecordingStore& SharedStore();

std::string WriteE00File(const TempDir& dir, const std::string& name, const tools::E00Recording& recording);
std::string WriteTextFile(const TempDir& dir, const std::string& name, std::string_view text);
// A new-format matrix of cols x rows electrodes numbered from 17, row by row.
std::string WriteGridMatrix(const TempDir& dir, const std::string& name, int cols, int rows,
                            double distance = 2.5);

}  // namespace velmora::testing
