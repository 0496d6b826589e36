// Writes the demo recording, one minute of slow waves travelling across a 16 x 8 electrode grid,
// and its new-format matrix file.
//
//   make_demo <folder>   writes <folder>/demo.E00 and <folder>/demo_matrix.txt

#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "DemoRecording.h"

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
  std::printf("wrote %s/demo.E00 and %s/demo_matrix.txt\n", folder.c_str(), folder.c_str());
  return 0;
}
