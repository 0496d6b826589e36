/*
 * Turns the annotation bytes of each record into a bounded list of texts with onsets, and checks
 * that the records follow one another in time. ReadEdfAnnotations walks the records in file order,
 * in runs, and hands the bytes of each annotation signal to one AnnotationLists object, which
 * parses them and gathers the texts. The first signal also yields the record's start, which is
 * compared with the time expected from the first record. Onsets stay as the file gives them until
 * Result shifts them, so Result comes last. A malformed list or a record out of place ends the
 * read with a FormatError.
 */
#include "recording/EdfAnnotations.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <span>
#include <string_view>

#include "recording/EdfHeaderFields.h"
#include "recording/EdfLayout.h"
#include "recording/EdfRecordRuns.h"
#include "recording/Errors.h"

namespace velmora {
namespace {

constexpr uint8_t DurationMark = 0x15;
// Closes the onset, or the duration when there is one, as well as each text after it.
constexpr uint8_t TextEnd = 0x14;
// A record may begin this far from where the record before it ends: less than a ms, which no time
// of the program tells apart.
constexpr int64_t StartTolerance = EdfTicksPerSecond / 1000;
// Integer digits of an onset: 10^11 s are over 3,000 years, and the ticks stay within 64 bits.
constexpr int MaxOnsetDigits = 11;

// "+12.5" or "-3": a sign, digits, at most one point, in ticks (digits past the seventh decimal
// dropped).
std::optional<int64_t> Onset(std::string_view text) {
  if (text.size() < 2 || (text[0] != '+' && text[0] != '-')) return std::nullopt;
  const bool negative = text[0] == '-';
  int64_t whole = 0, fraction = 0, scale = EdfTicksPerSecond;
  int digits = 0;
  bool point = false;
  for (const char c : text.substr(1)) {
    if (c == '.' && !point) {
      point = true;
    } else if (c < '0' || c > '9') {
      return std::nullopt;
    } else if (!point) {
      if (++digits > MaxOnsetDigits) return std::nullopt;
      whole = whole * 10 + (c - '0');
    } else if (scale > 1) {
      // Each decimal is worth a tenth of the one before: in "+12.5" the 5 adds half of
      // EdfTicksPerSecond. Once scale is 1, further digits are still checked but add nothing.
      scale /= 10;
      fraction += (c - '0') * scale;
    }
  }
  // Refuses "+." while "+.5" and "+5." pass, since one digit on either side of the point is
  // enough.
  if (digits == 0 && scale == EdfTicksPerSecond) return std::nullopt;
  const int64_t ticks = whole * EdfTicksPerSecond + fraction;
  return negative ? -ticks : ticks;
}

// Ticks as seconds with no trailing zeros: "2", "0.25", "-1.5".
std::string Seconds(int64_t ticks) {
  std::string text = std::to_string(ticks / EdfTicksPerSecond);
  // The division truncates to 0 for times between -1 s and 0, which loses the sign: -0.25 s would
  // read "0.25".
  if (ticks < 0 && ticks > -EdfTicksPerSecond) text = "-" + text;
  int64_t fraction = std::abs(ticks % EdfTicksPerSecond);
  if (fraction == 0) return text;
  // Adding a whole second puts a 1 in front that substr drops again, which keeps the leading
  // zeros: 0.05 s gives "05", not "5".
  std::string digits = std::to_string(fraction + EdfTicksPerSecond).substr(1);
  while (digits.back() == '0')
    digits.pop_back();
  return text + "." + digits;
}

// A text cut to at most `bytes` bytes without splitting a UTF-8 character.
std::string_view Cut(std::string_view text, std::size_t bytes) {
  if (text.size() <= bytes) return text;
  // text[bytes] is the first byte left out; while it is a continuation byte, the cut would fall
  // inside a character and moves back.
  while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80)
    --bytes;
  return text.substr(0, bytes);
}

// Parser and collector for one whole read. It keeps a reference to the name, which must outlive
// it.
class AnnotationLists {
 public:
  AnnotationLists(std::size_t keep, const std::string& name) : keep_(keep), name_(name) {}

  // The lists of one annotation signal in one record; the first signal's first list gives the
  // record's start with an empty text, which is returned.
  std::optional<int64_t> Signal(std::span<const uint8_t> bytes, int64_t record, std::size_t signal) {
    record_ = record;
    signal_ = signal;
    const bool keeping = signal == 0;
    std::optional<int64_t> start;
    std::size_t at = 0;
    const std::size_t n = bytes.size();
    // A 0 byte where a list would begin means the rest of the signal is padding.
    while (at < n && bytes[at] != 0) {
      std::size_t end = at;
      while (end < n && bytes[end] != TextEnd && bytes[end] != DurationMark && bytes[end] != 0)
        ++end;
      const std::string_view onsetText = View(bytes, at, end);
      if (end == n || bytes[end] == 0) Refuse(Quoted(onsetText) + " is an onset that no text follows");
      const std::optional<int64_t> onset = Onset(onsetText);
      if (!onset) Refuse(Quoted(onsetText) + " is not an onset as \"+12.5\"");
      // The duration is checked for form but not kept.
      if (bytes[end] == DurationMark) {
        at = end + 1;
        while (end < n && bytes[end] != TextEnd && bytes[end] != 0)
          ++end;
        if (end == n || bytes[end] == 0 || !IsUnsignedDecimal(View(bytes, at, end)))
          Refuse(Quoted(View(bytes, at, end)) + " is not a duration as \"1.5\"");
      }
      at = end + 1;
      for (bool firstText = true;; firstText = false) {
        if (at >= n) Refuse("an annotation list is not closed by a 0 byte");
        if (bytes[at] == 0) {
          ++at;
          break;
        }
        std::size_t textEnd = at;
        while (textEnd < n && bytes[textEnd] != TextEnd && bytes[textEnd] != 0)
          ++textEnd;
        if (textEnd == n || bytes[textEnd] == 0) Refuse("an annotation text is not closed by byte 20");
        const std::string_view text = View(bytes, at, textEnd);
        // Until the start is known, the first signal accepts only an empty text that leads its
        // list. Later texts in that same list are ordinary annotations at the same onset; empty
        // ones are skipped.
        if (keeping && !start) {
          if (!firstText || !text.empty()) Refuse("the record does not begin with its start time");
          start = *onset;
        } else if (!text.empty()) {
          Take(*onset, text);
        }
        at = textEnd + 1;
      }
    }
    if (keeping && !start) Refuse("the record does not begin with its start time");
    return start;
  }

  // Moves the gathered annotations out, so it can be called only once.
  EdfAnnotationsRead Result(int64_t firstStart) {
    for (EdfAnnotation& a : read_.Kept)
      a.Onset -= firstStart;
    read_.FirstRecordStart = firstStart;
    return std::move(read_);
  }

  // Refuses the file, naming the record and the signal read last.
  [[noreturn]] void Refuse(const std::string& why) const {
    throw FormatError(name_ + ", record " + std::to_string(record_ + 1) + ", annotation signal " +
                      std::to_string(signal_ + 1) + ": " + why);
  }

 private:
  static std::string_view View(std::span<const uint8_t> bytes, std::size_t from, std::size_t to) {
    return {reinterpret_cast<const char*>(bytes.data() + from), to - from};
  }

  void Take(int64_t onset, std::string_view text) {
    if (read_.Kept.size() < keep_) {
      read_.Kept.push_back({onset, std::string(Cut(text, MaxEdfAnnotationBytes))});
    } else {
      // Past the limit parsing goes on, so the count and the checks still cover the rest of the
      // file.
      ++read_.Unread;
    }
  }

  std::size_t keep_;
  const std::string& name_;
  // Counted from 0; Refuse adds 1 for the message.
  int64_t record_ = 0;
  std::size_t signal_ = 0;
  EdfAnnotationsRead read_;
};

}  // namespace

EdfAnnotationsRead ReadEdfAnnotations(const PositionalFile& file, const EdfLayout& layout,
                                      int64_t recordTicks, std::size_t keep, const std::string& name) {
  AnnotationLists lists(keep, name);
  if (layout.AnnotationOffsets.empty() || layout.Records == 0) return lists.Result(0);
  // The span from the first annotation byte to the last within a record; signals lying between
  // annotation signals fall inside it.
  int64_t lo = layout.RecordBytes, hi = 0;
  for (std::size_t k = 0; k < layout.AnnotationOffsets.size(); ++k) {
    lo = std::min(lo, layout.AnnotationOffsets[k]);
    hi = std::max(hi, layout.AnnotationOffsets[k] + layout.AnnotationBytes[k]);
  }
  EdfRecordRuns runs(file, layout, lo, hi);
  const int64_t perRun = runs.RecordsPerRun();
  int64_t firstStart = 0;
  for (int64_t first = 0; first < layout.Records; first += perRun) {
    const int64_t last = std::min(layout.Records - 1, first + perRun - 1);
    runs.Read(first, last);
    for (int64_t r = first; r <= last; ++r) {
      for (std::size_t k = 0; k < layout.AnnotationOffsets.size(); ++k) {
        const std::span<const uint8_t> bytes(runs.At(r) + (layout.AnnotationOffsets[k] - lo),
                                             static_cast<std::size_t>(layout.AnnotationBytes[k]));
        const std::optional<int64_t> start = lists.Signal(bytes, r, k);
        if (!start) continue;
        if (r == 0) firstStart = *start;
        // Measured from the first record, not the previous one, so small deviations cannot add up.
        // With one-second records starting at 0, the fourth is expected at 3 s: 3.0005 s passes,
        // 3.001 s is refused.
        const int64_t expected = firstStart + r * recordTicks;
        if (std::abs(*start - expected) >= StartTolerance)
          lists.Refuse("the record begins at " + Seconds(*start) + " s, not at " + Seconds(expected) +
                       " s where the record before it ends; the file says its records follow each other"
                       " (EDF+C), but they do not");
      }
    }
  }
  return lists.Result(firstStart);
}

}  // namespace velmora
