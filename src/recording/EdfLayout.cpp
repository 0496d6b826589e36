/*
 * Turns the counts in an EDF or BDF header into the byte offset of each signal within a data
 * record. ReadEdfLayout fetches the header bytes, the fixed part first because it holds the signal
 * count that sets the length of the rest. ParseEdfLayout then walks the signals once, keeping a
 * running record size that serves as the next signal's offset. A bad count does not stop the
 * fetching; the parsing refuses it.
 */
#include "recording/EdfLayout.h"

#include <charconv>
#include <limits>

#include "recording/Errors.h"
#include "recording/PositionalFile.h"

namespace velmora {
namespace {

constexpr std::size_t FixedBytes = 256;
constexpr std::size_t BytesPerSignal = 256;
constexpr std::size_t MaxSignals = 640;
// The fields of one signal before its samples per record: label 16, transducer 80, unit 8,
// physical and digital minimum and maximum 4 x 8, prefilter 80.
constexpr std::size_t FieldsBeforeSamples = 16 + 80 + 8 + 4 * 8 + 80;

// An ASCII integer field, blanks around it allowed.
int64_t Integer(std::span<const uint8_t> header, std::size_t at, std::size_t width, const std::string& what,
                const std::string& name) {
  if (at + width > header.size()) throw FormatError(name + ": the header is cut short at its " + what);
  std::size_t begin = at, end = at + width;
  while (begin < end && header[begin] == ' ')
    ++begin;
  while (end > begin && header[end - 1] == ' ')
    --end;
  if (begin < end && header[begin] == '+') ++begin;
  int64_t value = 0;
  const char* first = reinterpret_cast<const char*>(header.data() + begin);
  const char* last = reinterpret_cast<const char*>(header.data() + end);
  const auto [ptr, error] = std::from_chars(first, last, value);
  // The end is compared as well, so digits followed by something else are refused, as is a field
  // of blanks only.
  if (begin == end || error != std::errc() || ptr != last)
    throw FormatError(name + ": the header's " + what + " is not a whole number");
  return value;
}

// Compares all 16 bytes, so the closing blank is part of the label. It makes no bounds check: the
// caller has already read the samples field of the same signal, which lies further on in the
// header.
bool IsAnnotationLabel(std::span<const uint8_t> header, std::size_t at) {
  const std::string label(reinterpret_cast<const char*>(header.data() + at), 16);
  return label == "EDF Annotations " || label == "BDF Annotations ";
}

}  // namespace

EdfLayout ParseEdfLayout(std::span<const uint8_t> header, bool plus, const std::string& name) {
  EdfLayout layout;
  if (header.size() < FixedBytes) throw FormatError(name + ": the header is cut short");
  layout.SampleBytes = header[0] == 0xFF ? 3 : 2;
  const int64_t signals = Integer(header, 252, 4, "number of signals", name);
  if (signals < 1 || signals > static_cast<int64_t>(MaxSignals))
    throw FormatError(name + ": the header gives " + std::to_string(signals) + " signals");
  const auto ns = static_cast<std::size_t>(signals);
  layout.HeaderBytes = Integer(header, 184, 8, "header length", name);
  if (layout.HeaderBytes != static_cast<int64_t>(FixedBytes + ns * BytesPerSignal))
    throw FormatError(name + ": the header length does not match its number of signals");
  layout.Records = Integer(header, 236, 8, "number of records", name);
  if (layout.Records < 0) throw FormatError(name + ": the header gives a negative number of records");
  for (std::size_t i = 0; i < ns; ++i) {
    const int64_t samples =
        Integer(header, FixedBytes + ns * FieldsBeforeSamples + 8 * i, 8, "samples per record", name);
    if (samples < 1 || samples > std::numeric_limits<int32_t>::max() / 3)
      throw FormatError(name + ": signal " + std::to_string(i + 1) + " has " + std::to_string(samples) +
                        " samples per record");
    // Without plus, a signal with such a label is treated as data like the others.
    if (!plus || !IsAnnotationLabel(header, FixedBytes + 16 * i)) {
      layout.SamplesPerRecord.push_back(static_cast<int32_t>(samples));
      layout.OffsetInRecord.push_back(layout.RecordBytes);
    } else {
      layout.AnnotationOffsets.push_back(layout.RecordBytes);
      layout.AnnotationBytes.push_back(samples * layout.SampleBytes);
    }
    // The size so far is the offset of the next signal, so this must follow the pushes above.
    // Three 16-bit signals of 100, 50 and 200 samples lie at 0, 200 and 300 in a record of 700
    // bytes.
    layout.RecordBytes += samples * layout.SampleBytes;
  }
  return layout;
}

std::vector<uint8_t> ReadEdfHeaderBytes(const PositionalFile& file) {
  std::vector<uint8_t> header(FixedBytes);
  // Shrinks to the bytes that were read, so a short file gives a short vector and not zeros that
  // pass for header bytes.
  header.resize(file.ReadUpTo(0, header.data(), header.size()));
  if (header.size() < FixedBytes) return header;
  // The signal count decides the length of the rest; a count that is not one is left to the checks.
  const char* count = reinterpret_cast<const char*>(header.data() + 252);
  int64_t signals = 0;
  // A failed parse leaves signals at 0, and then only the fixed part is returned.
  std::from_chars(count + (*count == '+' ? 1 : 0), count + 4, signals);
  if (signals >= 1 && signals <= static_cast<int64_t>(MaxSignals)) {
    header.resize(FixedBytes + static_cast<std::size_t>(signals) * BytesPerSignal);
    header.resize(FixedBytes +
                  file.ReadUpTo(FixedBytes, header.data() + FixedBytes, header.size() - FixedBytes));
  }
  return header;
}

EdfLayout ReadEdfLayout(const PositionalFile& file, bool plus, const std::string& name) {
  return ParseEdfLayout(ReadEdfHeaderBytes(file), plus, name);
}

}  // namespace velmora
