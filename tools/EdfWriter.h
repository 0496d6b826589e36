#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace velmora::tools {

// One signal of an EDF or BDF file to write: its physical value at each sample.
struct EdfSignalContent {
  std::string Label;
  std::string Unit = "uV";
  int Rate = 1000;  // samples per one-second record
  double PhysMin = -3200;
  double PhysMax = 3200;
  int DigMin = -32768;
  int DigMax = 32767;
  std::function<double(int64_t)> Value;
};

struct EdfAnnotationContent {
  int64_t OnsetTenthMs = 0;  // in 100 microseconds, as the library writes them
  std::string Text;
};

struct EdfFileContent {
  bool Bdf = false;  // 24-bit samples
  int Seconds = 1;   // one record per second
  std::vector<EdfSignalContent> Signals;
  std::vector<EdfAnnotationContent> Annotations;
};

// Writes an EDF+ or BDF+ file (the library writes no other kind) with the library's own writer; throws
// std::runtime_error when it refuses.
void WriteEdfFile(const std::string& path, const EdfFileContent& content);

}  // namespace velmora::tools
