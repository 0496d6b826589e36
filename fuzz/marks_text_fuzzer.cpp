// Feeds arbitrary bytes to the reader of text files of marks. Every mark it accepts lies on an
// electrode 1..256 at a time of 0 or more, and writing them out as "Marks to .txt" does and reading
// that again gives the same marks, electrode by electrode in the file's order.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "output/MarksFromText.h"
#include "output/TextExports.h"
#include "recording/Errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static velmora::MarkTable marks;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<velmora::TextMark> read;
  try {
    read = velmora::ParseMarksText(text, "fuzz.txt");
  } catch (const velmora::VelmoraError&) {
    return 0;
  }
  if (read.size() > velmora::MaxMarks) return 0;
  marks.NrMarks = 0;
  for (const velmora::TextMark& m : read) {
    if (m.EleNr < 1 || m.EleNr > 256 || m.Time < 0) std::abort();
    velmora::MarkRecord& r = marks[++marks.NrMarks];
    r.EleNr = static_cast<int16_t>(m.EleNr);
    r.Type = 1;
    r.Time = m.Time;
  }
  // Times of 0 are not written out.
  std::vector<velmora::TextMark> expected;
  for (const velmora::TextMark& m : read) {
    if (m.Time > 0) expected.push_back(m);
  }
  std::stable_sort(expected.begin(), expected.end(),
                   [](const velmora::TextMark& a, const velmora::TextMark& b) { return a.EleNr < b.EleNr; });
  const std::vector<velmora::TextMark> again =
      velmora::ParseMarksText(velmora::MarksToText("fuzz.E00", 3000, marks), "again.txt");
  if (again.size() != expected.size()) std::abort();
  for (std::size_t i = 0; i < again.size(); ++i) {
    if (again[i].EleNr != expected[i].EleNr || again[i].Time != expected[i].Time) std::abort();
  }
  return 0;
}
