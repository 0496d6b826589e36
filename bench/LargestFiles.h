#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "DemoRecording.h"
#include "E00Writer.h"

namespace velmora::bench {

// The largest recording (256 channels of the demo waves plus noise of +-noise raw units on every
// channel, `frames` frames) and a 16 x 16 matrix of all 256 electrodes, in a fresh folder that is
// also HOME, so that the program's settings and recent files stay out of the user's own. The
// program keeps its recent-files list there and reports a missing one, so an empty list is made.
struct LargestFiles {
  LargestFiles(const std::string& name, int frames, double noise) {
    std::string pattern = (std::filesystem::temp_directory_path() / (name + ".XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder in " + pattern);
    Folder = pattern;
    Recording = Folder + "/largest.E00";
    Matrix = Folder + "/grid16x16.txt";
    tools::DemoOptions signal;
    signal.NoiseAmplitude = noise;
    tools::WriteE00(Recording, tools::DemoRecording(frames, signal));
    std::ofstream grid(Matrix);
    grid << "-2\n256 16 16 2.5\nlargest grid\n";
    for (int row = 0; row < 16; ++row) {
      for (int col = 0; col < 16; ++col)
        grid << row * 16 + col + 1 << ' ';
      grid << '\n';
    }
    std::filesystem::create_directories(Folder + "/MyMatrix");
    std::filesystem::create_directories(Folder + "/MyNewMatrix");
    std::ofstream(Folder + "/MyNewMatrix/FileList.Txt").flush();
    ::setenv("HOME", Folder.c_str(), 1);
  }
  ~LargestFiles() {
    std::error_code ignored;
    std::filesystem::remove_all(Folder, ignored);
  }
  LargestFiles(const LargestFiles&) = delete;
  LargestFiles& operator=(const LargestFiles&) = delete;

  std::string Folder, Recording, Matrix;
};

}  // namespace velmora::bench
