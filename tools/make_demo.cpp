// Writes the demo recording, one minute of slow waves travelling across a 16 x 8 electrode grid,
// its new-format matrix file, and a small text recording of each kind (10 s of slow waves that
// reach channel k k * 40 ms after channel 1).
//
//   make_demo <folder>   writes <folder>/demo.E00, <folder>/demo_matrix.txt and
//                        <folder>/demo_ni.txt, demo_nashville.txt, demo_auckland.txt,
//                        demo_manchester.txt, and <folder>/demo.bdf (16 channels of 2 minutes at
//                        512 Hz in microvolts, with annotations)

#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "DemoRecording.h"
#include "EdfWriter.h"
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

// Two minutes of the same slow waves at 512 Hz, 3 mV deep, with a little 50 Hz hum that the
// import's low-pass takes out when the recording is brought down to 30 Hz; a "contraction"
// annotation every 20 s and one slow-wave mark named as the export names marks.
void WriteDemoBdf(const std::string& path) {
  using namespace velmora::tools;
  EdfFileContent content;
  content.Bdf = true;
  content.Seconds = 120;
  for (int k = 1; k <= 16; ++k) {
    content.Signals.push_back(BdfMicrovoltChannel("E" + std::to_string(k), 512, [k](int64_t n) {
      const double ms = n * 1000.0 / 512;
      const double phase = std::fmod(ms - k * 40.0 + 40000.0, 4000.0) / 4000.0;
      return -3000 * std::exp(-std::pow((phase - 0.5) * 12, 2)) +
             200 * std::sin(2 * 3.141592653589793 * 50 * ms / 1000);
    }));
  }
  for (int s = 10; s < 120; s += 20)
    content.Annotations.push_back({s * 10000, "contraction"});
  content.Annotations.push_back({42000, "SW e5 hand"});
  WriteEdfFile(path, content);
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
  try {
    WriteDemoBdf(folder + "/demo.bdf");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_demo: %s\n", e.what());
    return 1;
  }
  std::printf("wrote %s/demo.E00, %s/demo_matrix.txt, the text recordings demo_*.txt and demo.bdf\n",
              folder.c_str(), folder.c_str());
  return 0;
}
