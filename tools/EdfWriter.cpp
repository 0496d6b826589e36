#include "EdfWriter.h"

#include <edflib.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace velmora::tools {
namespace {

void Check(int result, const char* what) {
  if (result < 0) throw std::runtime_error(std::string("EDF writer: ") + what + " failed");
}

int FileType(const EdfFileContent& content) {
  return content.Bdf ? EDFLIB_FILETYPE_BDFPLUS : EDFLIB_FILETYPE_EDFPLUS;
}

void SetSignal(int h, int i, const EdfSignalContent& s) {
  Check(edf_set_samplefrequency(h, i, s.Rate), "the sampling rate");
  Check(edf_set_physical_minimum(h, i, s.PhysMin), "the physical minimum");
  Check(edf_set_physical_maximum(h, i, s.PhysMax), "the physical maximum");
  Check(edf_set_digital_minimum(h, i, s.DigMin), "the digital minimum");
  Check(edf_set_digital_maximum(h, i, s.DigMax), "the digital maximum");
  Check(edf_set_label(h, i, s.Label.c_str()), "the label");
  Check(edf_set_physical_dimension(h, i, s.Unit.c_str()), "the unit");
}

// The digital value nearest to a physical one, held to the digital range. The library's own
// conversion truncates, which would put a value one step off.
int Digital(const EdfSignalContent& s, double value) {
  const double step = (s.PhysMax - s.PhysMin) / (static_cast<double>(s.DigMax) - s.DigMin);
  const double digital = std::nearbyint((value - s.PhysMin) / step + s.DigMin);
  return static_cast<int>(std::clamp(digital, static_cast<double>(s.DigMin), static_cast<double>(s.DigMax)));
}

}  // namespace

void WriteEdfFile(const std::string& path, const EdfFileContent& content) {
  const int signals = static_cast<int>(content.Signals.size());
  const int h = edfopen_file_writeonly(path.c_str(), FileType(content), signals);
  Check(h, "opening the file");
  for (int i = 0; i < signals; ++i)
    SetSignal(h, i, content.Signals[static_cast<std::size_t>(i)]);
  if (const std::optional<EdfStartContent>& t = content.Start) {
    Check(edf_set_startdatetime(h, t->Year, t->Month, t->Day, t->Hour, t->Minute, t->Second),
          "the start date and time");
    Check(edf_set_subsecond_starttime(h, t->Subsecond), "the part of a second of the start");
  }
  std::vector<int> record;
  for (int second = 0; second < content.Seconds && signals > 0; ++second) {
    for (const EdfSignalContent& s : content.Signals) {
      record.resize(static_cast<std::size_t>(s.Rate));
      for (int j = 0; j < s.Rate; ++j)
        record[static_cast<std::size_t>(j)] = Digital(s, s.Value(int64_t{second} * s.Rate + j));
      Check(edfwrite_digital_samples(h, record.data()), "writing samples");
    }
  }
  for (const EdfAnnotationContent& a : content.Annotations)
    Check(edfwrite_annotation_utf8(h, a.OnsetTenthMs, -1, a.Text.c_str()), "writing an annotation");
  Check(edfclose_file(h), "closing the file");
}

}  // namespace velmora::tools
