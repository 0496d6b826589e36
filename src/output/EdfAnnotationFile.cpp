#include "output/EdfAnnotationFile.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "recording/ClockTime.h"
#include "recording/Errors.h"

namespace velmora {
namespace {

constexpr int FirstYear = 1985;  // the two-digit year of the header covers 1985 .. 2084
constexpr int LastYear = 2084;
constexpr char TalSeparator = 20;
// Records are a second long; a span so long that this many would not cover it takes longer ones,
// so the file stays a few megabytes whatever the times.
constexpr int64_t MaxRecords = 100000;

// A header field: the text, then blanks up to its width.
void Field(std::string& header, const std::string& text, std::size_t width) {
  header += text.substr(0, width);
  header.append(width - std::min(width, text.size()), ' ');
}

std::string TwoDigits(int value) {
  std::array<char, 8> b{};
  std::snprintf(b.data(), b.size(), "%02d", value);
  return b.data();
}

// An onset as EDF+ writes it: a sign and seconds, with the part of a second in as few decimals as
// it needs.
std::string OnsetText(int64_t ticks) {
  const char sign = ticks < 0 ? '-' : '+';
  const uint64_t magnitude = ticks < 0 ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
  std::string text = sign + std::to_string(magnitude / ClockTicksPerSecond);
  const uint64_t part = magnitude % ClockTicksPerSecond;
  if (part == 0) return text;
  std::array<char, 16> digits{};
  std::snprintf(digits.data(), digits.size(), "%07llu", static_cast<unsigned long long>(part));
  std::string decimals = digits.data();
  decimals.erase(decimals.find_last_not_of('0') + 1);
  return text + "." + decimals;
}

std::string Tal(int64_t onset, const std::string& text) {
  return OnsetText(onset) + TalSeparator + text + TalSeparator + '\0';
}

std::string Header(const CivilTime& start, int64_t records, int64_t recordSeconds, int64_t samples) {
  static constexpr std::array<const char*, 12> Months = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  std::string h;
  Field(h, "0", 8);
  Field(h, "X X X X", 80);  // patient code, sex, birth date and name, none of them known
  Field(h,
        "Startdate " + TwoDigits(start.Day) + "-" + Months[static_cast<std::size_t>(start.Month - 1)] + "-" +
            std::to_string(start.Year) + " X X X",
        80);
  Field(h, TwoDigits(start.Day) + "." + TwoDigits(start.Month) + "." + TwoDigits(start.Year % 100), 8);
  Field(h, TwoDigits(start.Hour) + "." + TwoDigits(start.Minute) + "." + TwoDigits(start.Second), 8);
  Field(h, "512", 8);
  Field(h, "EDF+C", 44);
  Field(h, std::to_string(records), 8);
  Field(h, std::to_string(recordSeconds), 8);
  Field(h, "1", 4);
  Field(h, "EDF Annotations", 16);
  Field(h, "", 80);
  Field(h, "", 8);
  Field(h, "-1", 8);
  Field(h, "1", 8);
  Field(h, "-32768", 8);
  Field(h, "32767", 8);
  Field(h, "", 80);
  Field(h, std::to_string(samples), 8);
  Field(h, "", 32);
  return h;
}

}  // namespace

std::vector<uint8_t> EdfAnnotationFileBytes(int64_t startClock, int64_t lengthTicks,
                                            std::vector<EdfAnnotationEntry> annotations) {
  // The header holds whole seconds; the rest of the start goes before every onset.
  const CivilTime start = CivilOfTicks(startClock);
  if (start.Year < FirstYear || start.Year > LastYear)
    throw FormatError("the recording starts in " + std::to_string(start.Year) +
                      "; an EDF header holds the years " + std::to_string(FirstYear) + " to " +
                      std::to_string(LastYear) + " only");
  const int64_t subsecond = start.Subsecond;

  std::stable_sort(
      annotations.begin(), annotations.end(),
      [](const EdfAnnotationEntry& a, const EdfAnnotationEntry& b) { return a.Onset < b.Onset; });
  // The file lasts past its length and past the last onset, so that no reader drops one.
  int64_t span = std::max<int64_t>(lengthTicks, 1);
  if (!annotations.empty()) span = std::max(span, annotations.back().Onset + 1);
  const int64_t wholeSeconds = (span + ClockTicksPerSecond - 1) / ClockTicksPerSecond;
  const int64_t recordSeconds = (wholeSeconds + MaxRecords - 1) / MaxRecords;
  const int64_t records = (wholeSeconds + recordSeconds - 1) / recordSeconds;

  // Each record starts with the time it starts at; the annotations follow in time order, spread
  // evenly over the records (readers take them from any record).
  const std::size_t perRecord =
      (annotations.size() + static_cast<std::size_t>(records) - 1) / static_cast<std::size_t>(records);
  std::vector<std::string> bodies(static_cast<std::size_t>(records));
  std::size_t longest = 0;
  for (std::size_t r = 0; r < bodies.size(); ++r) {
    std::string& body = bodies[r];
    body = Tal(static_cast<int64_t>(r) * recordSeconds * ClockTicksPerSecond + subsecond, "");
    for (std::size_t k = r * perRecord; k < std::min(annotations.size(), (r + 1) * perRecord); ++k)
      body += Tal(annotations[k].Onset + subsecond, annotations[k].Text);
    longest = std::max(longest, body.size());
  }
  const std::size_t recordBytes = (longest + 1) / 2 * 2;  // two bytes a sample

  const std::string header = Header(start, records, recordSeconds, static_cast<int64_t>(recordBytes / 2));
  std::vector<uint8_t> bytes(header.begin(), header.end());
  bytes.reserve(header.size() + bodies.size() * recordBytes);
  for (const std::string& body : bodies) {
    bytes.insert(bytes.end(), body.begin(), body.end());
    bytes.resize(bytes.size() + recordBytes - body.size(), 0);
  }
  return bytes;
}

}  // namespace velmora
