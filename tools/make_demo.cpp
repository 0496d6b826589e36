// Writes the demo recording, one minute of slow waves travelling across a 16 x 8 electrode grid,
// its new-format matrix file, and a small text recording of each kind (10 s of slow waves that
// reach channel k k * 40 ms after channel 1).
//
//   make_demo <folder>   writes <folder>/demo.E00, <folder>/demo_matrix.txt and
//                        <folder>/demo_ni.txt, demo_nashville.txt, demo_auckland.txt,
//                        demo_manchester.txt

#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "DemoRecording.h"
#include "TextRecordingWriter.h"

namespace {

constexpr int TextSamples = 10000;

// A slow wave every 4 s, `depth` units deep, reaching channel k k * 40 ms after channel 1.
velmora::tools::SampleValue SlowWaves(double depth) {
  return [depth](int n, int k) {
    const double phase = std::fmod(n - k * 40.0 + 40000.0, 4000.0) / 4000.0;
    return depth * (-std::exp(-std::pow((phase - 0.5) * 12, 2)) + 0.07 * std::sin(n / 90.0 + k));
  };
}

bool WriteText(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  if (file) return true;
  std::fprintf(stderr, "make_demo: cannot write %s\n", path.c_str());
  return false;
}

// The samples are stored as read (Nashville), in millionths (NI, Manchester) or in hundredths
// (Auckland): each file is written so that its traces come out about 3000 units deep.
bool WriteTextRecordings(const std::string& folder) {
  using namespace velmora::tools;
  return WriteText(folder + "/demo_ni.txt", NIText(TextSamples, SlowWaves(0.003))) &&
         WriteText(folder + "/demo_nashville.txt", NashvilleText(TextSamples, 16, SlowWaves(3000))) &&
         WriteText(folder + "/demo_auckland.txt",
                   AucklandText(TextSamples, 16, 1000, "NewE48.txt", 16, SlowWaves(30))) &&
         WriteText(folder + "/demo_manchester.txt", ManchesterText(TextSamples, 16, SlowWaves(0.003)));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_demo <folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  try {
    velmora::tools::WriteE00(folder + "/demo.E00", velmora::tools::DemoRecording(60000));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_demo: %s\n", e.what());
    return 1;
  }
  std::ofstream matrix(folder + "/demo_matrix.txt", std::ios::binary);
  matrix << velmora::tools::DemoMatrixText();
  if (!matrix) {
    std::fprintf(stderr, "make_demo: cannot write %s/demo_matrix.txt\n", folder.c_str());
    return 1;
  }
  if (!WriteTextRecordings(folder)) return 1;
  std::printf("wrote %s/demo.E00, %s/demo_matrix.txt and the text recordings demo_*.txt\n", folder.c_str(),
              folder.c_str());
  return 0;
}
