/*
 * Makes the input files and recordings the tests run on. Sample values follow from a formula or a
 * seed, so a test can work out what it should read back. Files are written below a TempDir, whose
 * destructor removes them, so it has to outlive their use. A folder or text file that cannot be
 * made throws, which stops a test before it reads missing input.
 */
#include "support/E00Fixture.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

namespace velmora::testing {

TempDir::TempDir() {
  // mkdtemp replaces the six X's in place, so it needs a writable string, and the final name is
  // known only after the call.
  std::string pattern = "/tmp/velmora-test-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The overload with an error code reports failure without throwing, as a destructor must not let
  // an exception out.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::File(const std::string& name) const {
  return path_ + "/" + name;
}

int16_t SampleOf(int dataFrame, int channel) {
  // The sum is made as an int and wraps when narrowed: frame 3000, channel 1 gives 895007, stored
  // as -22497. Neighbouring channels differ by 7 and frames by 300, modulo 65536.
  return static_cast<int16_t>(dataFrame * 300 + channel * 7 - 5000);
}

tools::E00Recording MakeRecording(int channels, int dataFrames) {
  tools::E00Recording recording;
  recording.NrChannels = static_cast<int16_t>(channels);
  // Samples are stored frame by frame, with all channels of a frame together.
  for (int f = 1; f <= dataFrames; ++f) {
    for (int c = 1; c <= channels; ++c)
      recording.Samples.push_back(SampleOf(f, c));
  }
  return recording;
}

tools::E00Recording RandomRecording(int channels, int dataFrames, uint32_t seed) {
  tools::E00Recording recording;
  recording.NrChannels = static_cast<int16_t>(channels);
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> value(-32768, 32767);
  recording.Samples.resize(static_cast<std::size_t>(channels) * static_cast<std::size_t>(dataFrames));
  for (int16_t& sample : recording.Samples)
    sample = static_cast<int16_t>(value(random));
  return recording;
}

RecordingStore& SharedStore() {
  // Built on the first call and kept until the program ends, so a test finds what earlier ones
  // left.
  static RecordingStore store;
  return store;
}

std::string WriteE00File(const TempDir& dir, const std::string& name, const tools::E00Recording& recording) {
  const std::string path = dir.File(name);
  tools::WriteE00(path, recording);
  return path;
}

std::string WriteTextFile(const TempDir& dir, const std::string& name, std::string_view text) {
  const std::string path = dir.File(name);
  // Binary mode keeps the line ends exactly as the caller gave them.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Closing first flushes the buffer, so the check also catches a write that fails only then.
  out.close();
  if (!out) throw std::runtime_error(path + ": cannot be written");
  return path;
}

std::string WriteGridMatrix(const TempDir& dir, const std::string& name, int cols, int rows,
                            double distance) {
  // For an 8 x 2 grid with the default distance the second line is "16 8 2 2.500000".
  std::string text = "-2\r\n" + std::to_string(cols * rows) + " " + std::to_string(cols) + " " +
                     std::to_string(rows) + " " + std::to_string(distance) + "\r\ntitle\r\n";
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < cols; ++x)
      text += std::to_string(17 + y * cols + x) + " ";
    text += "\r\n";
  }
  return WriteTextFile(dir, name, text);
}

}  // namespace velmora::testing
