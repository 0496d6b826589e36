/*
 * Produces EDF+ and BDF+ files from described content by two separate routes. WriteEdfFile drives
 * edflib in the order it needs: open, set signal parameters and start time, hand over samples
 * second by second, add annotations, close. WriteAnnotationEdfFile bypasses the library and lays
 * out header and records itself, so its widths, counts and padding must agree with one another.
 */
#include "EdfWriter.h"

#include <edflib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace velmora::tools {
namespace {

void Check(int result, const char* what) {
  if (result < 0) throw std::runtime_error(std::string("EDF writer: ") + what + " failed");
}

int FileType(const EdfFileContent& content) {
  return content.Bdf ? EDFLIB_FILETYPE_BDFPLUS : EDFLIB_FILETYPE_EDFPLUS;
}

// These must be set before the first samples are written, because the library writes the header
// then and refuses later changes.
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
  // The range is taken in double so that wide digital limits cannot overflow int. With -8000..8000
  // uV on -8000000..8000000 the step is 0.001 uV, and 1.5 uV becomes 1500.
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
      // The library expects one second of samples from each signal in turn, so seconds must stay
      // the outer loop and signals the inner one.
      Check(edfwrite_digital_samples(h, record.data()), "writing samples");
    }
  }
  for (const EdfAnnotationContent& a : content.Annotations)
    Check(edfwrite_annotation_utf8(h, a.OnsetTenthMs, -1, a.Text.c_str()), "writing an annotation");
  Check(edfclose_file(h), "closing the file");
}

namespace {

// A header field: the text, blanks after it up to its width.
std::string Padded(std::string text, std::size_t width) {
  // Longer text is cut as well, so the fields after this one keep their offsets.
  text.resize(width, ' ');
  return text;
}

// The onset in seconds, cut to whole microseconds: record 3, k 1 of 4 gives +3.250000. perRecord
// must not be 0.
std::string Onset(int64_t record, int k, int perRecord) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "+%lld.%06lld", static_cast<long long>(record),
                static_cast<long long>(int64_t{k} * 1000000 / perRecord));
  return buffer;
}

}  // namespace

void WriteAnnotationEdfFile(const std::string& path, int records, int perRecord,
                            const std::function<std::string(int64_t)>& text) {
  // The lists are built first because the header, written ahead of them, has to state the size of
  // the longest.
  std::vector<std::string> lists(static_cast<std::size_t>(records));
  std::size_t longest = 0;
  for (int r = 0; r < records; ++r) {
    std::string& list = lists[static_cast<std::size_t>(r)];
    // EDF+ wants each record to open with an empty annotation giving its start time. The NUL is
    // added as a std::string because a "\0" literal would append nothing.
    list = Onset(r, 0, perRecord) + "\x14\x14" + std::string(1, '\0');
    for (int k = 0; k < perRecord; ++k)
      list +=
          Onset(r, k, perRecord) + "\x14" + text(int64_t{r} * perRecord + k) + "\x14" + std::string(1, '\0');
    longest = std::max(longest, list.size());
  }
  // Two bytes make a sample, rounded up: 45 bytes need 23 samples.
  const std::size_t annotationSamples = (longest + 1) / 2;
  // 768 is 256 bytes for the file plus 256 for each of the two signals.
  std::string header = Padded("0", 8) + Padded("X X X X", 80) + Padded("Startdate X X X X", 80) + "01.01.20" +
                       "00.00.00" + Padded("768", 8) + Padded("EDF+C", 44) +
                       Padded(std::to_string(records), 8) + Padded("1", 8) + Padded("2", 4);
  const std::string fields[][2] = {{"E1", "EDF Annotations"},
                                   {"", ""},
                                   {"uV", ""},
                                   {"-3200", "-1"},
                                   {"3200", "1"},
                                   {"-32768", "-32768"},
                                   {"32767", "32767"},
                                   {"", ""},
                                   {"1", std::to_string(annotationSamples)},
                                   {"", ""}};
  const std::size_t widths[] = {16, 80, 8, 8, 8, 8, 8, 80, 8, 32};
  // EDF stores each field for both signals before the next field, so the rows of fields and widths
  // must match in order.
  for (std::size_t f = 0; f < std::size(widths); ++f)
    header += Padded(fields[f][0], widths[f]) + Padded(fields[f][1], widths[f]);
  std::ofstream out(path, std::ios::binary);
  out << header;
  for (std::string& list : lists) {
    // NULs fill the records to one common length; the two zero bytes before the list are the data
    // signal's only sample.
    list.resize(annotationSamples * 2, '\0');
    out << std::string(2, '\0') << list;
  }
  if (!out.flush()) throw std::runtime_error("EDF writer: writing " + path + " failed");
}

}  // namespace velmora::tools
