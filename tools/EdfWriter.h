#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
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

// A 24-bit channel of -8000..8000 uV, the electrogram channel of the demo files and the benchmark.
inline EdfSignalContent BdfMicrovoltChannel(std::string label, int rate,
                                            std::function<double(int64_t)> value) {
  return {.Label = std::move(label),
          .Unit = "uV",
          .Rate = rate,
          .PhysMin = -8000,
          .PhysMax = 8000,
          .DigMin = -8000000,
          .DigMax = 8000000,
          .Value = std::move(value)};
}

struct EdfAnnotationContent {
  int64_t OnsetTenthMs = 0;  // in 100 microseconds, as the library writes them
  std::string Text;
};

// The date and time the header gives, with the part of a second in 100 ns.
struct EdfStartContent {
  int Year = 2000;
  int Month = 1;
  int Day = 1;
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
  int Subsecond = 0;
};

struct EdfFileContent {
  bool Bdf = false;  // 24-bit samples
  int Seconds = 1;   // one record per second
  std::vector<EdfSignalContent> Signals;
  std::vector<EdfAnnotationContent> Annotations;
  std::optional<EdfStartContent> Start = std::nullopt;  // none: the library writes the moment of writing
};

// Writes an EDF+ or BDF+ file (the library writes no other kind) with the library's own writer; throws
// std::runtime_error when it refuses.
void WriteEdfFile(const std::string& path, const EdfFileContent& content);

// An EDF+C file of `records` one-second records that is mostly annotations: one data signal of one
// sample per record and an annotation signal in which record r holds `perRecord` annotations
// "<text(r * perRecord + k)>" at r + k / perRecord s. Written byte by byte: the library's writer puts
// at most one annotation into a record.
void WriteAnnotationEdfFile(const std::string& path, int records, int perRecord,
                            const std::function<std::string(int64_t)>& text);

}  // namespace velmora::tools
