/*
 * Checks an EDF or BDF header field by field and throws a FormatError naming the field at the
 * first fault it meets. FindEdfHeaderFault builds one HeaderCheck over the caller's bytes and
 * calls Fixed, Signals and Length in turn: Fixed yields the signal count that Signals needs,
 * Signals yields the bytes per record that Length needs, and the record count and the EDF+ flag
 * pass between them as members. CheckEdfRecordFields runs inside Fixed and can also be called
 * alone, on a header of any length. The small parsers above the class report failure by their
 * result and leave the refusal to their callers.
 */
#include "recording/EdfHeaderFields.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

#include "recording/Errors.h"

namespace velmora {

// A second point, a sign, a blank or another character ends the scan with false. "5." and ".5"
// both pass, while "." and an empty text fail because no digit was seen.
bool IsUnsignedDecimal(std::string_view text) {
  bool digit = false, point = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

namespace {

constexpr std::size_t FixedBytes = 256;
constexpr std::size_t BytesPerSignal = 256;
constexpr int64_t MaxSignals = 640;
constexpr int64_t TicksPerSecond = 10000000;  // the file's times are kept in 100 ns
constexpr int64_t TicksPerMs = TicksPerSecond / 1000;
// A record of one signal stays below 2 GiB even in 24 bits.
constexpr int64_t MaxSamplesPerRecord = 2147483647 / 3;

// At and Width count bytes from the start of the header; What is the wording an error message uses
// for the field.
struct Field {
  std::size_t At;
  std::size_t Width;
  const char* What;
};

constexpr Field Version{0, 8, "version"};
constexpr Field Patient{8, 80, "patient field"};
constexpr Field RecordingId{88, 80, "recording field"};
constexpr Field StartDate{168, 8, "start date"};
constexpr Field StartTime{176, 8, "start time"};
constexpr Field HeaderLength{184, 8, "header length"};
constexpr Field Reserved{192, 44, "reserved field"};
constexpr Field Records{236, 8, "number of records"};
constexpr Field Duration{244, 8, "record duration"};
constexpr Field SignalCount{252, 4, "number of signals"};
// Listed without gaps from byte 0 to 255, since Fixed walks this array to check the characters; a
// field left out here would go unchecked.
constexpr Field FixedFields[] = {Version,      Patient,  RecordingId, StartDate, StartTime,
                                 HeaderLength, Reserved, Records,     Duration,  SignalCount};

// The fields of each signal, in the order of the header: all signals' labels first, then all
// their transducers, and so on.
enum SignalField {
  // The enumerators index SignalFields. DigMin and DigMax must stay neighbours, because Signals
  // uses f - DigMin as an index of 0 or 1.
  Label,
  Transducer,
  Dimension,
  PhysMin,
  PhysMax,
  DigMin,
  DigMax,
  Prefilter,
  Samples,
  Spare
};
struct SignalFieldInfo {
  std::size_t Width;
  const char* What;
};
// One entry for each SignalField, in the same order. SignalValue adds up these widths to find a
// field, so a wrong width shifts the fields after it; together they make the 256 of
// BytesPerSignal.
constexpr SignalFieldInfo SignalFields[] = {
    {16, "label"},           {80, "transducer"},      {8, "physical dimension"},
    {8, "physical minimum"}, {8, "physical maximum"}, {8, "digital minimum"},
    {8, "digital maximum"},  {80, "prefilter"},       {8, "samples per record"},
    {32, "reserved field"}};

// Makes no bounds check, so the caller must know that the header reaches at + width. The view
// points into the header's bytes and is valid no longer than they are.
std::string_view Raw(std::span<const uint8_t> header, std::size_t at, std::size_t width) {
  return {reinterpret_cast<const char*>(header.data() + at), width};
}

// Only blanks at the end go; a blank in front stays and makes the number parsers refuse the field.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.back() == ' ')
    text.remove_suffix(1);
  return text;
}

// A whole number as the header writes it: from the field's first character, an optional sign and
// digits, blanks after them.
std::optional<int64_t> WholeNumber(std::string_view text) {
  text = Trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end is compared too: "12a" is
  // refused although it yields 12. A field of blanks is empty by now and is refused as well.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A plain decimal number: an optional minus, then an unsigned decimal; no exponent, no blanks
// before it.
bool IsPlainNumber(std::string_view text) {
  text = Trimmed(text);
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  return IsUnsignedDecimal(text);
}

// The value of a plain decimal number, read in the same way whatever the locale.
double PlainValue(std::string_view text) {
  text = Trimmed(text);
  double value = 0;
  // The result of from_chars is not looked at, so the text must have passed IsPlainNumber before;
  // otherwise the 0 set above could stand for an unreadable field.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Looks at the first `first` parts only: empty parts further on are accepted, and a shorter list
// is searched to its end.
bool HasEmpty(const std::vector<std::string_view>& parts, std::size_t first) {
  for (std::size_t k = 0; k < std::min(first, parts.size()); ++k)
    if (parts[k].empty()) return true;
  return false;
}

// A plain positive number of seconds in 100 ns; digits past the seventh decimal are dropped.
std::optional<int64_t> Ticks(std::string_view text) {
  text = Trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // IsPlainNumber lets a minus through, so it is turned away here. A text that passes has at least
  // one digit, hence front() is not reached on an empty one.
  if (!IsPlainNumber(text) || text.front() == '-' || text.front() == '+') return std::nullopt;
  int64_t whole = 0, fraction = 0, scale = TicksPerSecond;
  bool afterPoint = false;
  for (const char c : text) {
    if (c == '.') {
      afterPoint = true;
    } else if (!afterPoint) {
      whole = whole * 10 + (c - '0');  // at most 8 digits
    } else if (scale > 1) {
      // Each decimal is worth a tenth of the one before: "0.25" adds 2 * 1000000 and 5 * 100000,
      // which makes 2500000 ticks. At the seventh decimal scale reaches 1, and the loop adds
      // nothing after it.
      scale /= 10;
      fraction += (c - '0') * scale;
    }
  }
  return whole * TicksPerSecond + fraction;
}

// Reads two characters at `at` without a length check; callers pass a field of fixed width or test
// the size first.
bool Digits(std::string_view text, std::size_t at, int min, int max) {
  const char a = text[at], b = text[at + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return false;
  const int value = (a - '0') * 10 + (b - '0');
  return value >= min && value <= max;
}

// "dd.mm.yy" or "hh.mm.ss" within the given ranges.
bool IsTriple(std::string_view text, int min1, int max1, int min2, int max2, int max3) {
  return text[2] == '.' && text[5] == '.' && Digits(text, 0, min1, max1) && Digits(text, 3, min2, max2) &&
         Digits(text, 6, 0, max3);
}

// "X" or a date as "02-AUG-1951".
bool IsEdfPlusDate(std::string_view text) {
  if (text == "X") return true;
  static constexpr std::string_view Months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  // The size is tested first, since the indexing after it needs all 11 characters.
  if (text.size() != 11 || text[2] != '-' || text[6] != '-' || !Digits(text, 0, 1, 31)) return false;
  bool month = false;
  for (const std::string_view m : Months)
    month = month || text.substr(3, 3) == m;
  // The year is read as two pairs of digits, so any four digits pass; PlusFields narrows the range
  // for the recording date.
  return month && Digits(text, 7, 0, 99) && Digits(text, 9, 0, 99);
}

// The subfields of an EDF+ identification field, separated by single blanks; two blanks in a row
// give an empty one, which is not valid.
std::vector<std::string_view> Subfields(std::string_view text) {
  std::vector<std::string_view> parts;
  text = Trimmed(text);
  while (!text.empty()) {
    // With no blank left, find gives npos and min turns it into the length of the rest, which
    // becomes the last part. "a  b" gives "a", "" and "b".
    const std::size_t blank = std::min(text.find(' '), text.size());
    parts.push_back(text.substr(0, blank));
    text.remove_prefix(std::min(blank + 1, text.size()));
  }
  return parts;
}

// Holds the caller's header by view and the name by reference, so both must outlive it. The order
// of calls matters: Signals reads its fields without bounds checks, relying on Fixed having found
// them all present, and Length divides by a record size that Signals has made at least 2.
class HeaderCheck {
 public:
  HeaderCheck(std::span<const uint8_t> header, const std::string& name) : header_(header), name_(name) {}

  // The fixed part: its fields in the order of the header; returns the number of signals.
  std::size_t Fixed() {
    if (header_.size() < FixedBytes)
      throw FormatError(name_ + ": the header is cut short: it has " + std::to_string(header_.size()) +
                        " of its first 256 bytes");
    // A first byte of 0xFF marks a BDF file. That byte is not printable, so the check of the
    // version field starts at the second one.
    const bool bdf = header_[0] == 0xFF;
    for (const Field& f : FixedFields)
      Printable(Raw(header_, f.At, f.Width), f.What, f.At == 0 && bdf ? 1 : 0, name_ + ": the header's ");
    if (bdf ? Raw(header_, 1, 7) != "BIOSEMI" : Trimmed(Value(Version)) != "0")
      Refuse(Version, bdf ? "is not \"BIOSEMI\" after its first byte, as in a BDF file" : "is not \"0\"");
    if (!IsTriple(Value(StartDate), 1, 31, 1, 12, 99)) Refuse(StartDate, "is not a date as \"dd.mm.yy\"");
    if (!IsTriple(Value(StartTime), 0, 23, 0, 59, 59)) Refuse(StartTime, "is not a time as \"hh.mm.ss\"");
    const std::optional<int64_t> length = WholeNumber(Value(HeaderLength));
    if (!length) Refuse(HeaderLength, "is not a whole number");
    const std::string_view reserved = Value(Reserved);
    // The continuous and the discontinuous mark both count as plus here. With any other start
    // plus_ stays false, and the rules for identification fields and annotation signals are not
    // applied.
    plus_ = reserved.starts_with(bdf ? "BDF+C" : "EDF+C") || reserved.starts_with(bdf ? "BDF+D" : "EDF+D");
    if (plus_) PlusFields();
    const std::optional<int64_t> records = WholeNumber(Value(Records));
    if (!records) Refuse(Records, "is not a whole number");
    if (*records < 1) Refuse(Records, "is not at least 1");
    records_ = *records;
    // The count is known to be at least 1 by now, so this call tests the total length as well as
    // the duration.
    CheckEdfRecordFields(header_, name_);
    const std::optional<int64_t> signals = WholeNumber(Value(SignalCount));
    if (!signals) Refuse(SignalCount, "is not a whole number");
    if (*signals < 1 || *signals > MaxSignals) Refuse(SignalCount, "is not within 1 .. 640");
    const auto ns = static_cast<std::size_t>(*signals);
    // The length was read in header order but can be compared only now that the signal count is
    // known: 2 signals need 256 + 2 * 256 = 768 bytes.
    if (*length != static_cast<int64_t>(FixedBytes + ns * BytesPerSignal))
      Refuse(HeaderLength, "does not match its " + std::to_string(ns) + " signals, which take " +
                               std::to_string(FixedBytes + ns * BytesPerSignal) + " bytes");
    // Past this test the fields of all ns signals are present, which SignalValue depends on.
    if (header_.size() < FixedBytes + ns * BytesPerSignal)
      throw FormatError(name_ + ": the header is cut short within the fields of its " + std::to_string(ns) +
                        " signals");
    return ns;
  }

  // The fields of the ns signals; returns the bytes of a record. An annotation signal of an EDF+ or
  // BDF+ file spans the whole digital range.
  int64_t Signals(std::size_t ns) {
    const bool bdf = header_[0] == 0xFF;
    // Characters are checked before any value is read, and field by field over all signals as the
    // header stores them, so the bad character reported is the first one in the signal fields.
    for (std::size_t f = 0; f < std::size(SignalFields); ++f)
      for (std::size_t i = 0; i < ns; ++i)
        Printable(SignalValue(ns, static_cast<SignalField>(f), i), SignalFields[f].What, 0,
                  SignalName(ns, i) + ": the ");
    const int64_t lowest = bdf ? -8388608 : -32768, highest = bdf ? 8388607 : 32767;
    int64_t recordBytes = 0;
    bool annotations = false;
    for (std::size_t i = 0; i < ns; ++i) {
      const std::string_view label = SignalValue(ns, Label, i);
      annotations = annotations || Trimmed(label) == (bdf ? "BDF Annotations" : "EDF Annotations");
      for (const SignalField f : {PhysMin, PhysMax})
        if (!IsPlainNumber(SignalValue(ns, f, i))) RefuseSignal(ns, f, i, "is not a plain decimal number");
      // Compared as numbers, since "1" and "1.0" differ as text but give the same value.
      if (PlainValue(SignalValue(ns, PhysMin, i)) == PlainValue(SignalValue(ns, PhysMax, i)))
        RefuseSignal(ns, PhysMax, i, "equals the physical minimum, which gives no scale");
      int64_t digital[2] = {};
      for (const SignalField f : {DigMin, DigMax}) {
        const std::optional<int64_t> value = WholeNumber(SignalValue(ns, f, i));
        if (!value) RefuseSignal(ns, f, i, "is not a whole number");
        if (*value < lowest || *value > highest)
          RefuseSignal(ns, f, i,
                       "is not within " + std::to_string(lowest) + " .. " + std::to_string(highest) +
                           (bdf ? ", the range of a 24-bit sample" : ", the range of a 16-bit sample"));
        digital[f - DigMin] = *value;
      }
      if (digital[1] <= digital[0]) RefuseSignal(ns, DigMax, i, "is not above the digital minimum");
      // The label alone is not enough: in a file without the plus mark, a signal of this name is
      // held to the ordinary rules only.
      const bool annotationSignal = plus_ && Trimmed(label) == (bdf ? "BDF Annotations" : "EDF Annotations");
      for (const SignalField f : {Transducer, Prefilter})
        if (annotationSignal && !Trimmed(SignalValue(ns, f, i)).empty())
          RefuseSignal(ns, f, i, "is not blank, as that of an annotation signal must be");
      if (annotationSignal)
        for (const SignalField f : {DigMin, DigMax})
          if (digital[f - DigMin] != (f == DigMin ? lowest : highest))
            RefuseSignal(ns, f, i,
                         "is not " + std::to_string(f == DigMin ? lowest : highest) +
                             ", as that of an annotation signal must be");
      const std::optional<int64_t> samples = WholeNumber(SignalValue(ns, Samples, i));
      if (!samples) RefuseSignal(ns, Samples, i, "is not a whole number");
      if (*samples < 1 || *samples > MaxSamplesPerRecord)
        RefuseSignal(ns, Samples, i, "is not within 1 .. " + std::to_string(MaxSamplesPerRecord));
      // At most 640 signals of at most 715827882 samples with 3 bytes each stay near 1.4e12, which
      // fits 64 bits.
      recordBytes += *samples * (bdf ? 3 : 2);
    }
    if (plus_ && !annotations)
      throw FormatError(name_ + ": the header's reserved field says " + (bdf ? "BDF+" : "EDF+") +
                        ", but no signal is labelled \"" + (bdf ? "BDF" : "EDF") +
                        " Annotations\" as such a file's annotations must be");
    return recordBytes;
  }

  // The records must fill the rest of the file exactly. One 16-bit signal of 100 samples has
  // records of 200 bytes; with 10 of them the file must be 512 + 2000 = 2512 bytes long.
  void Length(std::size_t ns, int64_t recordBytes, int64_t fileSize) {
    const auto headerBytes = static_cast<int64_t>(FixedBytes + ns * BytesPerSignal);
    // The division comes first, so the product is formed only when it is known to fit within the
    // file's length and cannot overflow.
    if (records_ > (fileSize - headerBytes) / recordBytes || fileSize - headerBytes != records_ * recordBytes)
      throw FormatError(name_ + ": the header's number of records " + Quoted(Trimmed(Value(Records))) +
                        " of " + std::to_string(recordBytes) + " bytes each does not match the " +
                        std::to_string(fileSize - headerBytes) + " bytes after the header");
  }

 private:
  std::string_view Value(const Field& f) const { return Raw(header_, f.At, f.Width); }

  // The values of one field lie together for all signals, so the widths of earlier fields count ns
  // times. With 2 signals, PhysMin of the second is at 256 + 2 * (16 + 80 + 8) + 8 = 472.
  std::string_view SignalValue(std::size_t ns, SignalField field, std::size_t i) const {
    std::size_t at = FixedBytes;
    for (std::size_t f = 0; f < static_cast<std::size_t>(field); ++f)
      at += ns * SignalFields[f].Width;
    const std::size_t width = SignalFields[field].Width;
    return Raw(header_, at + i * width, width);
  }

  // Messages number the signals from 1, the code from 0.
  std::string SignalName(std::size_t ns, std::size_t i) const {
    return name_ + ", signal " + std::to_string(i + 1) + " " + Quoted(Trimmed(SignalValue(ns, Label, i)));
  }

  // The header holds ASCII characters 32 .. 126 only; `from` skips the first byte of a BDF version.
  void Printable(std::string_view text, const char* what, std::size_t from, const std::string& where) const {
    for (std::size_t k = from; k < text.size(); ++k) {
      const auto c = static_cast<unsigned char>(text[k]);
      if (c < 32 || c > 126)
        throw FormatError(where + what + " holds a character that is not printable ASCII (code " +
                          std::to_string(c) + ") at its position " + std::to_string(k + 1));
    }
  }

  // The subfields an EDF+ or BDF+ header gives its patient and recording fields.
  void PlusFields() const {
    const std::vector<std::string_view> patient = Subfields(Value(Patient));
    // The size is tested first because the later conditions index the parts; parts after the
    // fourth are not looked at.
    if (patient.size() < 4 || HasEmpty(patient, 4) ||
        (patient[1] != "M" && patient[1] != "F" && patient[1] != "X") || !IsEdfPlusDate(patient[2]))
      Refuse(Patient, "is not code, sex (M, F or X), birth date (as 02-AUG-1951 or X) and name");
    const std::vector<std::string_view> recording = Subfields(Value(RecordingId));
    if (recording.size() < 5 || HasEmpty(recording, 5) || recording[0] != "Startdate" ||
        !IsEdfPlusDate(recording[1]))
      Refuse(RecordingId,
             "does not begin with \"Startdate\", a date (as 02-AUG-1951 or X) and three more items");
    // The date there is the start date in full, of the years 1985 .. 2084: "02-AUG-1951" is
    // "02.08.51".
    const std::string_view date = recording[1], start = Value(StartDate);
    static constexpr std::string_view Months = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
    if (date != "X") {
      // IsEdfPlusDate has accepted the month, so find succeeds: AUG is at 21, which gives 21 / 3 +
      // 1 = 8.
      const std::size_t month = Months.find(date.substr(3, 3)) / 3 + 1;
      const int year = std::stoi(std::string(date.substr(7, 4)));
      // The range spans exactly a hundred years, so two digits stand for one year only. Month 8
      // becomes "108" and then "08" to match the start date: "02-AUG-2011" needs "02.08.11".
      const bool same = year >= 1985 && year <= 2084 && date.substr(0, 2) == start.substr(0, 2) &&
                        date.substr(9, 2) == start.substr(6, 2) &&
                        std::to_string(month + 100).substr(1) == start.substr(3, 2);
      if (!same) Refuse(StartDate, "is not the date the recording field gives, " + Quoted(date));
    }
  }

  [[noreturn]] void Refuse(const Field& f, const std::string& why) const {
    throw FormatError(name_ + ": the header's " + f.What + " " + Quoted(Trimmed(Value(f))) + " " + why);
  }

  [[noreturn]] void RefuseSignal(std::size_t ns, SignalField f, std::size_t i, const std::string& why) const {
    throw FormatError(SignalName(ns, i) + ": the " + SignalFields[f].What + " " +
                      Quoted(Trimmed(SignalValue(ns, f, i))) + " " + why);
  }

  std::span<const uint8_t> header_;
  const std::string& name_;
  bool plus_ = false;
  int64_t records_ = 0;
};

}  // namespace

void CheckEdfRecordFields(std::span<const uint8_t> header, const std::string& name) {
  if (header.size() < FixedBytes) return;
  const std::string_view text = Trimmed(Raw(header, Duration.At, Duration.Width));
  const std::optional<int64_t> ticks = Ticks(text);
  if (!ticks || *ticks <= 0)
    throw FormatError(name + ": the header's record duration " + Quoted(text) +
                      " is not a plain decimal number of seconds above 0");
  const std::optional<int64_t> records = WholeNumber(Raw(header, Records.At, Records.Width));
  // Without a usable count there is no total to test, but the duration has been checked by then.
  if (!records || *records < 1) return;
  // Dividing the limit avoids a product that could overflow. With records of 1 s the limit is
  // 21474836470000 ticks, so 2147483 records pass and 2147484 are refused.
  if (*ticks > MaxEdfLengthMs * TicksPerMs / *records)
    throw FormatError(name + ": the header's record duration " + Quoted(text) + " s times its " +
                      std::to_string(*records) + (*records == 1 ? " record" : " records") +
                      " is longer than the 2147483647 ms (24.8 days) that a time in ms can reach");
}

void FindEdfHeaderFault(std::span<const uint8_t> header, int64_t fileSize, const std::string& name) {
  HeaderCheck check(header, name);
  const std::size_t ns = check.Fixed();
  const int64_t recordBytes = check.Signals(ns);
  check.Length(ns, recordBytes, fileSize);
}

}  // namespace velmora
