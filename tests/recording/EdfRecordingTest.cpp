/*
 * Writes small EDF and BDF files, reads them back and checks the header, the annotations and the
 * samples converted to store units. A test goes from Write through ReadEdfHeader to
 * ReadEdfSamples, which needs that header and an EdfChoice of signals, time range and rate. For
 * the refusals a valid file is loaded with Bytes, altered with Patch and stored with Put, so that
 * a single thing is wrong and the message can be checked. Two tests run the reader in a child
 * process to bound the memory it takes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <numeric>
#include <string>
#include <vector>

#include <edflib.h>

#include "EdfWriter.h"
#include "recording/EdfRecording.h"
#include "recording/Errors.h"
#include "support/E00Fixture.h"
#include "support/StepLog.h"

namespace velmora {
namespace {

using ::testing::HasSubstr;
using tools::EdfFileContent;
using tools::EdfSignalContent;

// A step from +1000 to -400 in the signal's unit at second 1, shifted by `level`.
std::function<double(int64_t)> Step(int rate, double level = 0) {
  // n counts samples from 0, so n < rate is the first second. The returned function keeps its own
  // copies of both arguments.
  return [rate, level](int64_t n) { return (n < rate ? 1000.0 : -400.0) + level; };
}

std::function<double(int64_t)> Tone(int rate, double hz, double amplitude) {
  // n is multiplied into a floating-point product before the division by rate, so no integer
  // division takes place.
  return [=](int64_t n) { return amplitude * std::sin(2 * std::numbers::pi * hz * n / rate); };
}

// 0.1 units per digital step (a range whose bounds the header writes exactly): the file holds
// the values of Step exactly.
EdfSignalContent Signal(const std::string& label, const std::string& unit, int rate,
                        std::function<double(int64_t)> value) {
  // 6400 units over 64000 digital steps make 0.1 unit a step. The digital range stays inside 16
  // bits, so the same signal fits an EDF as well as a BDF file.
  return {.Label = label,
          .Unit = unit,
          .Rate = rate,
          .PhysMin = -3200,
          .PhysMax = 3200,
          .DigMin = -32000,
          .DigMax = 32000,
          .Value = std::move(value)};
}

// Each test gets its own folder and progress log. Writing the same name twice in a test replaces
// the file, which the loops rely on.
class EdfRecording : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const EdfFileContent& content) {
    const std::string path = dir.File(name);
    tools::WriteEdfFile(path, content);
    return path;
  }
  TextSamples Read(const std::string& path, const EdfChoice& choice) {
    return ReadEdfSamples(path, ReadEdfHeader(path), choice, progress);
  }
  static int32_t At(const TextSamples& s, int row, int channel) {
    // The samples lie row by row, with the channels of a row side by side. Rows and channels count
    // from 0, and the channel is the position in the choice, not the signal's number in the file.
    return s.Values[static_cast<std::size_t>(row) * s.Channels + channel];
  }
  // The amplitude of a tone in rows first .. last of a channel, from its mean square.
  static double Amplitude(const TextSamples& s, int channel, int first, int last) {
    // The mean square of a sine is half the square of its amplitude, hence the factor 2. Row last
    // itself is not taken: 50 and 350 give 300 rows, at 100 Hz 30 full periods of a 10 Hz tone,
    // which makes the mean exact apart from rounding.
    double sum = 0;
    for (int r = first; r < last; ++r)
      sum += std::pow(At(s, r, channel), 2);
    return std::sqrt(2 * sum / (last - first));
  }

  testing::TempDir dir;
  testing::StepLog progress;
};

TEST_F(EdfRecording, TheHeaderGivesTheChannelsTheLengthAndTheAnnotations) {
  EdfFileContent content;
  content.Bdf = true;
  content.Seconds = 3;
  content.Signals = {Signal("E1", "uV", 512, Step(512)), Signal("Resp", "bpm", 8, Step(8))};
  // The onsets written here count in steps of 0.1 ms: 12345 is 1.2345 s, and 20000 is 2 s, within
  // the 3 s of the file.
  content.Annotations = {{12345, "contraction"}, {20000, "SW e17 hand"}};
  const EdfHeader h = ReadEdfHeader(Write("a.bdf", content));
  EXPECT_EQ(h.Format, "BDF+");
  EXPECT_EQ(h.Duration, 3 * EdfTicksPerSecond);
  // The file also has an annotation signal, which in a BDF+ file is not listed among the signals.
  ASSERT_EQ(h.Signals.size(), 2u);
  EXPECT_EQ(h.Signals[0].Label, "E1");
  EXPECT_EQ(h.Signals[0].Unit, "uV");
  EXPECT_EQ(h.Signals[0].Rate, 512);
  EXPECT_EQ(h.Signals[0].Samples, 3 * 512);
  EXPECT_EQ(h.Signals[1].Label, "Resp");
  EXPECT_EQ(h.Signals[1].Rate, 8);
  ASSERT_EQ(h.Annotations.size(), 2u);
  // The reader counts in ticks of 100 ns, so 1.2345 s is 12345000.
  EXPECT_EQ(h.Annotations[0].Onset, 12345000);
  EXPECT_EQ(h.Annotations[0].Text, "contraction");
  EXPECT_EQ(h.Annotations[1].Text, "SW e17 hand");
}

// One store unit is 1/747 mV: a voltage is converted with its unit, anything else is kept.
TEST_F(EdfRecording, ValuesAreScaledToStoreUnitsByTheirUnit) {
  // 1000 uV is 1 mV and gives 747. The others show rounding to the nearest unit: -2.5 uV is -1.87
  // and gives -2, 2.4 mV is 1792.8 and gives 1793, -0.1 mV is -74.7 and gives -75. A value in bpm
  // is rounded without a factor.
  struct Case {
    const char* Unit;
    double Value;
    int32_t Stored;
    bool Voltage;
  } cases[] = {{"uV", 1000, 747, true},
               {"uV", -2.5, -2, true},
               {"mV", 2.4, 1793, true},
               {"mV", -0.1, -75, true},
               {"bpm", 72.4, 72, false}};
  for (const Case& c : cases) {
    EdfFileContent content;
    content.Signals = {Signal("x", c.Unit, 10, [&c](int64_t) { return c.Value; })};
    const std::string path = Write("scale.edf", content);
    // The signal is constant, so any of the 10 rows would do.
    const TextSamples s = Read(path, {.Signals = {0}, .FromMs = 0, .ToMs = 1000, .TargetRate = 10});
    EXPECT_EQ(At(s, 5, 0), c.Stored) << c.Unit << " " << c.Value;
    EXPECT_EQ(ScalingOf(ReadEdfHeader(path).Signals[0]).Voltage, c.Voltage) << c.Unit;
  }
}

TEST_F(EdfRecording, AChannelSubsetInItsOrderAndATimeRangeAreTakenSampleForSample) {
  EdfFileContent content;
  content.Seconds = 3;
  // Each signal is 100 uV above the one before it, so a mix-up of channels changes the values.
  for (int k = 0; k < 4; ++k)
    content.Signals.push_back(Signal("E" + std::to_string(k + 1), "uV", 1000, Step(1000, 100 * k)));
  const std::string path = Write("subset.edf", content);
  // The choice lists signal 3 before signal 1, so channel 0 is E4, shifted by 300 uV, and channel
  // 1 is E2, shifted by 100. 2000 ms at 1000 Hz are 2000 rows.
  const TextSamples s = Read(path, {.Signals = {3, 1}, .FromMs = 500, .ToMs = 2500, .TargetRate = 1000});
  ASSERT_EQ(s.Samples, 2000);
  ASSERT_EQ(s.Channels, 2);
  // Row 0 is the file at 500 ms; the step at 1000 ms is row 500.
  EXPECT_EQ(At(s, 0, 0), 971);  // (1000 + 300) uV
  // Row 499 is the last before the step and row 500 the first after it, so a shift by a single
  // sample would be noticed.
  EXPECT_EQ(At(s, 499, 0), 971);
  EXPECT_EQ(At(s, 500, 0), -75);  // (-400 + 300) uV
  EXPECT_EQ(At(s, 0, 1), 822);    // (1000 + 100) uV
  // -400 + 100 = -300 uV, times 0.747 is -224.1.
  EXPECT_EQ(At(s, 1999, 1), -224);
  // The three records are read in one run.
  EXPECT_EQ(progress.Captions, (std::vector<std::string>{"reading record nr = 1", "reading record nr = 3"}));
  // One run means one step of progress, even though the range touches three records.
  EXPECT_EQ(progress.Maximum, 1);
}

TEST_F(EdfRecording, A24BitFileKeepsItsFullResolution) {
  EdfFileContent content;
  content.Bdf = true;
  // One digital step is 0.001 mV, less than a store unit. With 16 bits over the same range a step
  // would be about 0.24 mV, or 182 store units, and the values below would not come out.
  content.Signals = {{.Label = "E1",
                      .Unit = "mV",
                      .Rate = 100,
                      .PhysMin = -8000,
                      .PhysMax = 8000,
                      .DigMin = -8000000,
                      .DigMax = 8000000,
                      .Value = [](int64_t n) { return n * 0.5; }}};
  const TextSamples s =
      Read(Write("fine.bdf", content), {.Signals = {0}, .FromMs = 0, .ToMs = 1000, .TargetRate = 100});
  // Odd n fall on a half: n = 1 gives 373.5, which nearbyint takes to the even 374, and n = 99
  // gives 36976.5, which becomes 36976. That last value also needs more than 16 bits.
  for (int n : {0, 1, 2, 3, 99})
    EXPECT_EQ(At(s, n, 0), std::nearbyint(n * 0.5 * 747)) << n;
}

// Decimating 1000 Hz to 100 Hz: a tone at 80 Hz, above the new Nyquist frequency of 50 Hz, would
// fold onto 20 Hz at full strength if samples were dropped; the low-pass takes it out. A tone at
// 10 Hz passes.
TEST_F(EdfRecording, DecimationFiltersOutWhatWouldFoldBackAndKeepsWhatFits) {
  EdfFileContent content;
  content.Seconds = 4;
  // Both tones have the same amplitude, so what is left of each after the filter can be compared
  // directly.
  content.Signals = {Signal("low", "uV", 1000, Tone(1000, 10, 2000)),
                     Signal("high", "uV", 1000, Tone(1000, 80, 2000)),
                     Signal("step", "uV", 1000, Step(1000))};
  const TextSamples s =
      Read(Write("tones.edf", content), {.Signals = {0, 1, 2}, .FromMs = 0, .ToMs = 4000, .TargetRate = 100});
  ASSERT_EQ(s.Samples, 400);
  // 2000 uV are 1494 store units. The tone that fits may be off by 0.2 percent, about 3 units, and
  // the one that would fold back may keep less than 1 percent, about 15. Rows 50 to 349 leave half
  // a second out at each end.
  EXPECT_NEAR(Amplitude(s, 0, 50, 350), 2000 * 0.747, 2000 * 0.747 * 0.002);
  EXPECT_LT(Amplitude(s, 1, 50, 350), 2000 * 0.747 * 0.01);
  // The step settles at its two levels on either side.
  EXPECT_EQ(At(s, 50, 2), 747);
  // The step is at row 100. Rows 50 and 150 are half a second away from it, where any ripple of
  // the filter must have died down to less than the rounding.
  EXPECT_EQ(At(s, 150, 2), -299);
}

TEST_F(EdfRecording, ChannelsOfDifferentRatesMeetOnTheTargetClock) {
  EdfFileContent content;
  content.Seconds = 2;
  // Neither rate is a whole multiple of 30 Hz: one is reduced by 512 / 30, the other raised by 3 /
  // 2.
  content.Signals = {Signal("fast", "uV", 512, Step(512)), Signal("slow", "uV", 20, Step(20))};
  const TextSamples s =
      Read(Write("rates.edf", content), {.Signals = {0, 1}, .FromMs = 0, .ToMs = 2000, .TargetRate = 30});
  ASSERT_EQ(s.Samples, 60);
  // 2 s at 30 Hz are 60 rows with the step at row 30, so rows 10 and 50 are both well away from
  // it.
  EXPECT_EQ(At(s, 10, 0), 747);
  EXPECT_EQ(At(s, 50, 0), -299);
  EXPECT_EQ(At(s, 10, 1), 747);  // 20 Hz taken up to 30 Hz by interpolation
  EXPECT_EQ(At(s, 50, 1), -299);
}

// The header of a file of one signal and its annotation signal: fields at these offsets, in
// ASCII, padded with blanks.
constexpr std::size_t PatientField = 8;                               // 80 characters
// Each offset is the previous one plus that field's width, 8 + 80 = 88 here, so a wrong width
// would move all that follow.
constexpr std::size_t RecordingField = 88;                            // 80
constexpr std::size_t StartDateField = 168;                           // 8
constexpr std::size_t StartTimeField = 176;                           // 8
// This field gives the size of the whole header: 256 bytes and 256 more per signal, 768 for the
// two signals here.
constexpr std::size_t HeaderLengthField = 184;                        // 8
// The first five characters hold the mark of the format, such as EDF+C. Blanking them turns the
// file into plain EDF or BDF.
constexpr std::size_t ReservedField = 192;                            // 44
constexpr std::size_t RecordsField = 236;                             // 8
constexpr std::size_t DurationField = 244;                            // 8
constexpr std::size_t SignalsField = 252;                             // 4
// From here on the header goes field by field, not signal by signal: the labels of all signals,
// then all transducers, and so on. A field of signal 2 therefore starts one field width after that
// of signal 1.
constexpr std::size_t LabelField = 256;                               // 16 per signal, 2 signals
constexpr std::size_t TransducerField = 256 + 2 * 16;                 // 80 per signal
constexpr std::size_t UnitField = 256 + 2 * (16 + 80);                // 8 per signal
constexpr std::size_t PhysMinField = UnitField + 2 * 8;               // 8 per signal
constexpr std::size_t PhysMaxField = PhysMinField + 2 * 8;            // 8 per signal
constexpr std::size_t DigMinField = 256 + 2 * (16 + 80 + 8 + 8 + 8);  // 8 per signal
// The sum takes in the digital maximum (8) and a field of 80 characters that has no constant here:
// 256 + 2 * 216 = 688.
constexpr std::size_t RateField = 256 + 2 * (16 + 80 + 8 + 8 + 8 + 8 + 8 + 80);

std::vector<char> Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
void Put(const std::string& path, const std::vector<char>& bytes) {
  // Opening the file for writing empties it, so a shorter content leaves no old bytes behind. The
  // stream is a temporary, which closes the file at the end of this statement, before the caller
  // reads it.
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
// Overwrites in place and leaves the length of the file as it is. The text is padded with blanks
// to the width and cut if it is longer; the field must lie within the bytes.
void Patch(std::vector<char>& bytes, std::size_t at, std::string text, std::size_t width) {
  text.resize(width, ' ');
  std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

// Files that are not valid EDF recordings, each refused with a message that names the field that
// is wrong (and its signal), and nothing read.
TEST_F(EdfRecording, MalformedFilesAreRefusedNamingTheField) {
  EdfFileContent content;
  // Two records of 1 s with 314 bytes each: 200 for the 100 samples of E1, and the rest for the
  // annotations.
  content.Seconds = 2;
  // The fixed year makes the dates in the expected messages predictable.
  content.Start = tools::EdfStartContent{.Year = 2020};
  content.Signals = {Signal("E1", "uV", 100, Step(100))};
  const std::string good = Write("good.edf", content);
  const std::vector<char> bytes = Bytes(good);
  // Builds a change that overwrites one field. The inner lambda copies its arguments, because it
  // runs after this call has returned.
  auto field = [](std::size_t at, std::string text, std::size_t width) {
    return [=](std::vector<char>& b) { Patch(b, at, text, width); };
  };
  // Each case alters one thing in the valid file, and Reason is a part of the message. Some
  // changes pass the check of the field itself and fail against another: a recording year of 2120
  // ends in the same two digits as the start date, a duration of .5 is a valid number but the
  // second record says it begins at 1 s, and a physical maximum of -3200.0 equals -3200 by value,
  // though not as text. The position in a message counts characters from 1.
  struct Case {
    const char* Name;
    std::function<void(std::vector<char>&)> Change;
    const char* Reason;
  } cases[] = {
      {"empty", [](std::vector<char>& b) { b.clear(); }, "bad.edf: the header is cut short"},
      {"cut header", [](std::vector<char>& b) { b.resize(300); }, "bad.edf: the header is cut short"},
      {"cut record", [](std::vector<char>& b) { b.pop_back(); },
       "bad.edf: the header's number of records \"2\" of 314 bytes each does not match the 627 bytes"},
      {"text", [](std::vector<char>& b) { std::fill(b.begin(), b.end(), 'x'); },
       "bad.edf: the header's version \"xxxxxxxx\" is not \"0\""},
      {"patient not printable", field(PatientField, "X X X \xE9", 80),
       "the header's patient field holds a character that is not printable ASCII (code 233) at its position "
       "7"},
      {"patient sex", field(PatientField, "X 0 X X", 80),
       "the header's patient field \"X 0 X X\" is not code, sex"},
      {"recording", field(RecordingField, "Xtartdate X X X X", 80),
       "the header's recording field \"Xtartdate X X X X\" does not begin with \"Startdate\""},
      {"start date", field(StartDateField, "32.01.20", 8),
       "the header's start date \"32.01.20\" is not a date"},
      {"start date form", field(StartDateField, "01-01-20", 8), "the header's start date \"01-01-20\""},
      {"start date not the recording's", field(StartDateField, "02.01.20", 8),
       "the header's start date \"02.01.20\" is not the date the recording field gives, \"01-JAN-2020\""},
      {"recording year", field(RecordingField, "Startdate 01-JAN-2120 X X X", 80),
       "the header's start date \"01.01.20\" is not the date the recording field gives, \"01-JAN-2120\""},
      {"recording empty subfield", field(RecordingField, "Startdate 01-JAN-2020  X X", 80),
       "the header's recording field \"Startdate 01-JAN-2020  X X\" does not begin with"},
      {"start time", field(StartTimeField, "24.00.00", 8),
       "the header's start time \"24.00.00\" is not a time"},
      {"header length", field(HeaderLengthField, "512", 8),
       "the header's header length \"512\" does not match its 2 signals, which take 768 bytes"},
      {"discontinuous", field(ReservedField, "EDF+D", 5),
       "bad.edf: it is a discontinuous recording (EDF+D or BDF+D), whose records do not follow each other in "
       "time. Convert it to a continuous EDF+C or BDF+C file"},
      {"records -1", field(RecordsField, "-1", 8), "the header's number of records \"-1\" is not at least 1"},
      {"records 3", field(RecordsField, "3", 8), "the header's number of records \"3\" of 314 bytes each"},
      {"records huge", field(RecordsField, "99999999", 8),
       "the header's record duration \"1\" s times its 99999999 records is longer than the 2147483647 ms"},
      {"duration 1e30", field(DurationField, "1e30", 8),
       "bad.edf: the header's record duration \"1e30\" is not a plain decimal number of seconds above 0"},
      {"duration 1.5e1", field(DurationField, "1.5e1", 8),
       "the header's record duration \"1.5e1\" is not a plain"},
      {"duration nan", field(DurationField, "nan", 8), "the header's record duration \"nan\" is not a plain"},
      {"duration inf", field(DurationField, "inf", 8), "the header's record duration \"inf\" is not a plain"},
      {"duration -1", field(DurationField, "-1", 8), "the header's record duration \"-1\" is not a plain"},
      {"duration 0", field(DurationField, "0", 8), "the header's record duration \"0\" is not a plain"},
      {"duration 0x1", field(DurationField, "0x1", 8), "the header's record duration \"0x1\" is not a plain"},
      {"duration ++1", field(DurationField, "++1", 8), "the header's record duration \"++1\" is not a plain"},
      {"duration huge", field(DurationField, "99999999", 8),
       "the header's record duration \"99999999\" s times its 2 records is longer than the 2147483647 ms "
       "(24.8 "
       "days)"},
      // The records' own start times say 0 and 1 s.
      {"duration against the records", field(DurationField, ".5", 8),
       "bad.edf, record 2, annotation signal 1: the record begins at 1 s, not at 0.5 s"},
      {"signals 0", field(SignalsField, "0", 4),
       "the header's number of signals \"0\" is not within 1 .. 640"},
      {"signals 700", field(SignalsField, "700", 4),
       "the header's number of signals \"700\" is not within 1 .. 640"},
      {"label not printable", field(LabelField, "E\x01", 16),
       "bad.edf, signal 1 \"E\x01\": the label holds a character that is not printable ASCII (code 1) at its "
       "position 2"},
      {"unit not printable", field(UnitField, "\xB5V", 8),
       "signal 1 \"E1\": the physical dimension holds a character that is not printable ASCII (code 181)"},
      {"physical minimum sign", field(PhysMinField, "+3200", 8),
       "signal 1 \"E1\": the physical minimum \"+3200\" is not a plain decimal number"},
      {"physical range empty in value", field(PhysMaxField, "-3200.0", 8),
       "signal 1 \"E1\": the physical maximum \"-3200.0\" equals the physical minimum"},
      {"annotation transducer", field(TransducerField + 80, "electrode", 80),
       "signal 2 \"EDF Annotations\": the transducer \"electrode\" is not blank, as that of an annotation "
       "signal"},
      {"annotation digital minimum", field(DigMinField + 8, "-1", 8),
       "signal 2 \"EDF Annotations\": the digital minimum \"-1\" is not -32768, as that of an annotation "
       "signal"},
      {"physical minimum", field(PhysMinField, "--1", 8),
       "signal 1 \"E1\": the physical minimum \"--1\" is not a plain decimal number"},
      {"physical range empty", field(PhysMaxField, "-3200", 8),
       "signal 1 \"E1\": the physical maximum \"-3200\" equals the physical minimum"},
      {"digital minimum", field(DigMinField, "abc", 8),
       "signal 1 \"E1\": the digital minimum \"abc\" is not a whole"},
      {"digital minimum range", field(DigMinField, "-99999", 8),
       "signal 1 \"E1\": the digital minimum \"-99999\" is not within -32768 .. 32767"},
      {"digital range empty", field(DigMinField, "32000", 8),
       "signal 1 \"E1\": the digital maximum \"32000\" is not above the digital minimum"},
      {"rate 0", field(RateField, "0", 8),
       "signal 1 \"E1\": the samples per record \"0\" is not within 1 .."},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so that changes do not add up.
    std::vector<char> changed = bytes;
    c.Change(changed);
    const std::string path = dir.File("bad.edf");
    Put(path, changed);
    try {
      ReadEdfHeader(path);
      ADD_FAILURE() << c.Name << ": accepted";
    } catch (const FormatError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.Reason)) << c.Name;
    }
  }
  // A folder and a missing file cannot be read at all, which is a different error from one in the
  // content.
  EXPECT_THROW(ReadEdfHeader(dir.Path()), InputOutputError);  // a folder
  EXPECT_THROW(ReadEdfHeader(dir.File("none.edf")), InputOutputError);
}

// The longest recording whose end the ms fields reach, and the shortest beyond it: two records of
// 1073741 s end at 2147482000 ms, two of 1073742 s at 2147484000 ms. Plain EDF, whose records
// carry no start times of their own.
TEST_F(EdfRecording, ARecordingLongerThanAnMsTimeReachesIsRefused) {
  EdfFileContent content;
  content.Seconds = 2;
  content.Signals = {Signal("E1", "uV", 10, Step(10))};
  std::vector<char> bytes = Bytes(Write("long.edf", content));
  // With the mark of EDF+ left in place, the start times in the records, 0 and 1 s, would
  // contradict the new duration and the file would be refused for that reason.
  Patch(bytes, ReservedField, "", 5);
  const std::string path = dir.File("long.edf");
  Patch(bytes, DurationField, "1073741", 8);
  Put(path, bytes);
  // 2 * 1073741 s are 2147482000 ms, just below the limit of 2147483647. A ms has 10000 ticks, so
  // the product needs 64 bits.
  EXPECT_EQ(ReadEdfHeader(path).Duration, int64_t{2147482000} * 10000);
  // One second more per record adds 2000 ms, and 2147484000 is over the limit.
  Patch(bytes, DurationField, "1073742", 8);
  Put(path, bytes);
  try {
    ReadEdfHeader(path);
    ADD_FAILURE() << "accepted";
  } catch (const FormatError& e) {
    EXPECT_THAT(e.what(),
                HasSubstr("long.edf: the header's record duration \"1073742\" s times its 2 records"));
  }
}

// Declared here because a test above the definition needs it.
int64_t PeakMemoryGrowthOf(const std::function<void()>& work);

// The annotations as the library itself lists them, for comparison.
std::vector<EdfAnnotation> LibraryAnnotations(const std::string& path) {
  edf_hdr_struct h{};
  // A file that cannot be opened gives an empty list, which then differs from the annotations the
  // test expects.
  if (edfopen_file_readonly(path.c_str(), &h, EDFLIB_READ_ALL_ANNOTATIONS) != 0) return {};
  std::vector<EdfAnnotation> list;
  for (long long i = 0; i < h.annotations_in_file; ++i) {
    edf_annotation_struct a{};
    edf_get_annotation(h.handle, static_cast<int>(i), &a);
    // EDFlib gives onsets in units of 100 ns, the same as EdfTicksPerSecond implies, so both lists
    // compare without conversion.
    list.push_back({a.onset, a.annotation});
  }
  // EDFlib allows a limited number of open files, so each one is closed again.
  edfclose_file(h.handle);
  return list;
}

// The import reads the annotation lists of the records itself: it finds what the library finds,
// with the onsets from the first sample when the file starts at a part of a second, several in a
// record, in every annotation signal.
TEST_F(EdfRecording, TheAnnotationsReadAreThoseTheLibraryLists) {
  for (const bool bdf : {false, true}) {
    EdfFileContent content;
    content.Bdf = bdf;
    content.Seconds = 4;
    content.Signals = {Signal("E1", "uV", 100, Step(100))};
    // The fraction of 2500000 units of 100 ns is 0.25 s. The onsets must not be moved by it.
    content.Start = tools::EdfStartContent{.Year = 2024, .Second = 7, .Subsecond = 2500000};
    // Two annotations share one time and must both be kept in their order, one has blanks around
    // its text that must survive, and the last lies 0.1 ms before the end of the 4 s.
    content.Annotations = {
        {5000, "SW e17 hand"}, {12345, "contraction"}, {12345, "  spaced  "}, {39999, "end"}};
    const std::string path = Write(bdf ? "list.bdf" : "list.edf", content);
    const EdfHeader h = ReadEdfHeader(path);
    EXPECT_EQ(h.Annotations, LibraryAnnotations(path)) << bdf;
    ASSERT_EQ(h.Annotations.size(), 4u);
    EXPECT_EQ(h.Annotations[1].Onset, 12345000);
    EXPECT_EQ(h.Annotations[2].Text, "  spaced  ");
    EXPECT_EQ(h.AnnotationsUnread, 0);
  }
  const std::string many = dir.File("many.edf");
  tools::WriteAnnotationEdfFile(many, 5, 3, [](int64_t n) { return "note " + std::to_string(n); });
  const EdfHeader h = ReadEdfHeader(many);
  // 5 records with 3 annotations each.
  ASSERT_EQ(h.Annotations.size(), 15u);
  EXPECT_EQ(h.Annotations, LibraryAnnotations(many));
  // Annotation 7 is in record 7 / 3 = 2, counted from 0, at the place 7 % 3 = 1. Its time of 2 +
  // 1/3 s is read as 2.333333 s, hence the 0 at the end of the ticks.
  EXPECT_EQ(h.Annotations[7].Onset, 23333330);  // record 2, the second of three
  EXPECT_EQ(h.Annotations[7].Text, "note 7");
}

// A file that is mostly annotations: the first ones, as many as the mark table holds marks, are
// kept and the rest only counted, so that the memory taken stays that of the ones kept (the
// library's own list of 100,000 takes over 50 MB).
TEST_F(EdfRecording, AFileOfManyAnnotationsKeepsTheFirstAndCountsTheRest) {
  const std::string path = dir.File("busy.edf");
  // 10000 records with 10 annotations each make 100,000, one every 0.1 s.
  tools::WriteAnnotationEdfFile(path, 10000, 10,
                                [](int64_t n) { return "contraction " + std::to_string(n); });
  const EdfHeader h = ReadEdfHeader(path);
  ASSERT_EQ(h.Annotations.size(), MaxEdfAnnotations);
  // MaxEdfAnnotations is 32767 here, so 67233 are counted but not kept, and the last one kept has
  // number 32766.
  EXPECT_EQ(h.AnnotationsUnread, 100000 - 32767);
  EXPECT_EQ(h.Annotations.back().Text, "contraction 32766");
  EXPECT_EQ(h.Annotations.back().Onset, int64_t{32766} * 1000000);  // 3276.6 s, in record 3277
  // The second argument lowers the number to keep; the kept and the unread ones still add up to
  // 100,000.
  const EdfHeader few = ReadEdfHeader(path, 5);
  ASSERT_EQ(few.Annotations.size(), 5u);
  EXPECT_EQ(few.Annotations[4].Text, "contraction 4");
  EXPECT_EQ(few.AnnotationsUnread, 99995);
  // The count is checked inside the child, because nothing but the growth comes back from it. The
  // exception turns into a result of -1, which the next check reports.
  const int64_t growth = PeakMemoryGrowthOf([&] {
    if (ReadEdfHeader(path).AnnotationsUnread != 67233) throw std::runtime_error("wrong count");
  });
  ASSERT_GE(growth, 0) << "the header could not be read";
  // 16 MiB, well below what a list of all the annotations would take.
  EXPECT_LT(growth, 16 << 20);
}

// Annotation lists that are not well formed are refused with the record and the signal named.
TEST_F(EdfRecording, MalformedAnnotationListsAreRefusedNamingTheRecord) {
  const std::string good = dir.File("good.edf");
  tools::WriteAnnotationEdfFile(good, 3, 2, [](int64_t) { return "contraction"; });
  const std::vector<char> bytes = Bytes(good);
  // 768 is the header for two signals, and the rest divides evenly among the 3 records.
  const std::size_t recordBytes = (bytes.size() - 768) / 3;
  using namespace std::string_literals;
  // Byte 20 (0x14) ends an onset and each text, byte 21 (0x15) comes before a duration, and a zero
  // byte closes a list. The first list of a record has an empty text and gives the start of the
  // record, +1 for record 2. The suffix s is needed because the strings contain zero bytes, at
  // which a plain literal would be cut. In each case one of these rules is broken.
  struct Case {
    const char* Name;
    std::string List;  // record 2's annotation list
    const char* Reason;
  } cases[] = {
      {"no sign", "1\x14\x14\0"s, "\"1\" is not an onset as \"+12.5\""},
      {"no start time", "+1\x14text\x14\0"s, "the record does not begin with its start time"},
      {"nothing", ""s, "the record does not begin with its start time"},
      {"onset alone", "+1\x14\x14\0+1.5\0"s, "\"+1.5\" is an onset that no text follows"},
      {"text open", "+1\x14\x14\0+1.5\x14text"s, "an annotation text is not closed by byte 20"},
      {"duration", "+1\x14\x14\0+1.5\x15x\x14text\x14\0"s, "\"x\" is not a duration as \"1.5\""},
      {"out of time", "+7\x14\x14\0"s,
       "the record begins at 7 s, not at 1 s where the record before it ends"},
  };
  for (const Case& c : cases) {
    std::vector<char> changed = bytes;
    // The start of record 2, after the header and one record. The 2 bytes skipped are the single
    // sample that comes before the annotation list in each record.
    const auto at = static_cast<std::ptrdiff_t>(768 + recordBytes + 2);
    // The old list is cleared first. Otherwise its remains would follow a shorter new one and
    // could change which error is found.
    std::fill(changed.begin() + at, changed.begin() + at + static_cast<std::ptrdiff_t>(recordBytes - 2),
              '\0');
    std::copy(c.List.begin(), c.List.end(), changed.begin() + at);
    const std::string path = dir.File("bad.edf");
    Put(path, changed);
    try {
      ReadEdfHeader(path);
      ADD_FAILURE() << c.Name << ": accepted";
    } catch (const FormatError& e) {
      // The record counts from 1 in the message, and the number of the signal counts annotation
      // signals.
      EXPECT_THAT(e.what(), HasSubstr("bad.edf, record 2, annotation signal 1: ")) << c.Name;
      EXPECT_THAT(e.what(), HasSubstr(c.Reason)) << c.Name;
    }
  }
}

// The library writes only EDF+ and BDF+; blanking the "EDF+C" / "BDF+C" mark of the header makes
// a plain EDF or BDF file, in which the annotation signal is an ordinary one.
TEST_F(EdfRecording, PlainEdfAndBdfFilesAreReadAsWell) {
  for (const bool bdf : {false, true}) {
    EdfFileContent content;
    content.Bdf = bdf;
    content.Seconds = 2;
    content.Signals = {Signal("E1", "uV", 100, Step(100)), Signal("E2", "mV", 50, Step(50))};
    const std::string path = Write(bdf ? "plain.bdf" : "plain.edf", content);
    std::vector<char> bytes = Bytes(path);
    // The reserved field starts at 192, and its first five characters are the mark.
    Patch(bytes, 192, "", 5);
    Put(path, bytes);
    const EdfHeader h = ReadEdfHeader(path);
    EXPECT_EQ(h.Format, bdf ? "BDF" : "EDF");
    // Without the mark the annotation signal counts as the third ordinary one.
    ASSERT_EQ(h.Signals.size(), 3u);
    EXPECT_EQ(h.Signals[2].Label, bdf ? "BDF Annotations" : "EDF Annotations");
    // The order is reversed: channel 0 is E2 in mV, already at 50 Hz, and channel 1 is E1 in uV,
    // brought down from 100 Hz. The step is at row 50.
    const TextSamples s =
        ReadEdfSamples(path, h, {.Signals = {1, 0}, .FromMs = 0, .ToMs = 2000, .TargetRate = 50}, progress);
    // 1000 * 747 is far beyond 16 bits, so the stored values have to be wider than the samples in
    // the file.
    EXPECT_EQ(At(s, 10, 0), 747000);  // 1000 mV
    EXPECT_EQ(At(s, 60, 0), -298800);
    EXPECT_EQ(At(s, 10, 1), 747);
    EXPECT_EQ(At(s, 90, 1), -299);
  }
}

// What can be asked of a file: boundary pairs of the largest accepted and smallest refused choice.
TEST_F(EdfRecording, ChoicesBeyondTheStoreAreRefusedWithAReason) {
  EdfFileContent content;
  content.Seconds = 2;
  // One signal more than the 256 that may be chosen.
  for (int k = 0; k < 257; ++k)
    content.Signals.push_back(Signal("E" + std::to_string(k + 1), "uV", 10, Step(10)));
  // 3200 V are 3,200,000 mV, times 747 about 2.39e9, above the 2147483647 of a 32-bit value.
  content.Signals[3].Unit = "V";  // +-3200 V is beyond the store's 32 bits
  content.Signals[5].Rate = 100000;
  content.Signals[6].Rate = 100001;
  const EdfHeader h = ReadEdfHeader(Write("wide.edf", content));
  std::vector<int32_t> all(257);
  std::iota(all.begin(), all.end(), 0);
  // Leaving out the signal in volts keeps the largest accepted choice from being refused for its
  // range.
  std::vector<int32_t> first256 = all;  // every one but the signal in volts
  first256.erase(first256.begin() + 3);
  // The numbers in a choice are the start and the end in ms and the target rate; the store is
  // taken to hold 2000 rows. At 1000 Hz the 2 s give exactly 2000 rows, at 1001 Hz 2002. A range
  // of 50 ms at 10 Hz is half a row. Signals are chosen from 0 but named from 1, so 257, the first
  // past the end, is reported as signal 258. Signals 5 and 6 show the longest filter: a reduction
  // by 100000 passes, by 100001 not.
  struct Case {
    EdfChoice Choice;
    const char* Refusal;  // nullptr: accepted
  } cases[] = {
      {{first256, 0, 2000, 10}, nullptr},
      {{all, 0, 2000, 10}, "257 channels are chosen; at most 256"},
      {{{}, 0, 2000, 10}, "no channel"},
      {{{0}, 0, 2000, 1000}, nullptr},  // 2000 rows, as many as fit
      {{{0}, 0, 2000, 1001}, "gives 2002 rows; at most 2000 fit"},
      {{{0}, 0, 2000, 0}, "at least 1 Hz"},
      {{{0}, 0, 2001, 10}, "within 0 .. 2000 ms"},
      {{{0}, -1, 2000, 10}, "within 0 .. 2000 ms"},
      {{{0}, 1000, 1000, 10}, "end after it begins"},
      {{{0}, 0, 50, 10}, "shorter than one row"},
      {{{257}, 0, 2000, 10}, "there is no signal 258"},
      {{{3}, 0, 2000, 10}, "too large for a stored sample"},
      {{{5}, 0, 2000, 1}, nullptr},  // 100 kHz down to 1 Hz
      {{{6}, 0, 2000, 1}, "too long a filter"},
  };
  for (const Case& c : cases) {
    if (c.Refusal == nullptr) {
      // The valid choices show that the limits themselves are still allowed, so a check that is
      // one too strict fails as well.
      EXPECT_NO_THROW(CheckEdfChoice(h, c.Choice, 2000, "wide.edf"));
      continue;
    }
    try {
      CheckEdfChoice(h, c.Choice, 2000, "wide.edf");
      ADD_FAILURE() << c.Refusal << ": accepted";
    } catch (const FormatError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.Refusal));
    }
  }
}

// The growth of the peak memory of a child process that runs `work`, in bytes; -1 when it failed.
int64_t PeakMemoryGrowthOf(const std::function<void()>& work) {
  // The peak that the system reports for a process does not go down again. In a child it starts
  // from what the process holds at the fork, so an earlier, larger peak of the test program does
  // not hide the growth.
  int out[2];
  if (::pipe(out) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    rusage before{}, after{};
    ::getrusage(RUSAGE_SELF, &before);
    // Any exception ends the child with status 1. It leaves through _exit, so that it runs none of
    // the exit handlers inherited from the test program and does not write its buffered output a
    // second time.
    try {
      work();
    } catch (...) {
      ::_exit(1);
    }
    ::getrusage(RUSAGE_SELF, &after);
    // Linux gives ru_maxrss in KiB, hence the factor 1024.
    const int64_t growth = (int64_t{after.ru_maxrss} - before.ru_maxrss) * 1024;
    ::_exit(::write(out[1], &growth, sizeof growth) == sizeof growth ? 0 : 1);
  }
  ::close(out[1]);
  // The parent has closed its writing end by now. Otherwise the read below would wait forever for
  // a child that ends without writing.
  int64_t growth = -1;
  // A child that failed leaves the pipe empty, and the short read gives -1. The same happens when
  // the fork itself failed.
  if (::read(out[0], &growth, sizeof growth) != sizeof growth) growth = -1;
  ::close(out[0]);
  // Waiting collects the child, so that it does not stay behind as a zombie.
  int status = 0;
  ::waitpid(child, &status, 0);
  // The number counts if the child ended normally with status 0; one killed by a signal gives -1.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? growth : -1;
}

// A 2-s import from a file of 1 GiB (sparse: its records beyond the first two read as zeros) reads
// those 2 s, not the file.
TEST_F(EdfRecording, AShortImportFromALargeFileReadsOnlyItsRecords) {
  EdfFileContent content;
  content.Seconds = 2;
  for (int k = 0; k < 16; ++k)
    content.Signals.push_back(Signal("E" + std::to_string(k + 1), "uV", 1000, Step(1000)));
  const std::string path = Write("large.edf", content);
  std::vector<char> bytes = Bytes(path);
  Patch(bytes, 192, "", 5);  // plain EDF: the library does not walk the records for annotations
  // 16 signals and the annotation signal, each with 256 bytes of header, after the 256 of the
  // file.
  const int64_t headerBytes = 256 * (1 + 17);
  const int64_t recordBytes = (static_cast<int64_t>(bytes.size()) - headerBytes) / 2;
  // Rounded up to whole records, so that the file has at least 1 GiB.
  const int64_t records = ((int64_t{1} << 30) + recordBytes - 1) / recordBytes;
  Patch(bytes, RecordsField, std::to_string(records), 8);
  Put(path, bytes);
  // The size has to be exactly the header plus the records it announces, since a mismatch is
  // refused. The added part takes no room on a disk that supports sparse files.
  std::filesystem::resize_file(path, static_cast<std::uintmax_t>(headerBytes + records * recordBytes));
  // Read outside the measurement, which then covers the samples alone.
  const EdfHeader h = ReadEdfHeader(path);
  const EdfChoice choice{.Signals = {0, 5, 15}, .FromMs = 0, .ToMs = 2000, .TargetRate = 1000};
  const int64_t growth = PeakMemoryGrowthOf([&] {
    const TextSamples s = ReadEdfSamples(path, h, choice, progress);
    // Channel 1 is signal 5 before the step and channel 2 is signal 15 after it, so wrong samples
    // are noticed even though the comparison runs in the child.
    if (At(s, 10, 1) != 747 || At(s, 1500, 2) != -299) throw std::runtime_error("wrong samples");
  });
  ASSERT_GE(growth, 0) << "the import failed";
  // 64 MiB leaves room for the library's own buffers but is a sixteenth of the file, so loading
  // the file whole would fail.
  EXPECT_LT(growth, 64 << 20);
}

}  // namespace
}  // namespace velmora
