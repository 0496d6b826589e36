/*
 * Checks how text recordings become stored int32 samples: header lines are skipped, numbers are
 * scaled by a power of ten and rounded exactly, and bad input is refused with its place in the
 * file. A TextDataLayout describes the shape of the text, and ParseTextSamples turns text and
 * layout into TextSamples. TextRecordingFile must give the same samples while reading the file
 * piece by piece, and StoreTextSamples then moves them into a RecordingStore. Layouts that leave
 * out HeaderLines are paired with three header lines, and those that leave out ScalePower store
 * numbers unscaled.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "recording/Errors.h"
#include "recording/TextRecording.h"
#include "support/E00Fixture.h"
#include "support/StepLog.h"

namespace velmora {
namespace {

using ::testing::HasSubstr;

using testing::StepLog;

// LeadingFields makes each data line start with 23 characters, 11 and 12, that are skipped by
// count and not parsed. ScalePower 6 stores millionths.
TextDataLayout NILayout(int samples) {
  return {.HeaderLines = 3, .LeadingFields = true, .ScalePower = 6, .Samples = samples, .Channels = 64};
}

// An NI data line: the two text fields at their full widths, then 64 numbers.
std::string NILine(const std::string& first, const std::string& second, double base) {
  std::string line = first + second;
  // std::to_string writes six decimals, just what a scale of 10^6 keeps: base 1 and k = 1 give
  // "1.001000", stored as 1001000.
  for (int k = 1; k <= 64; ++k)
    line += " " + std::to_string(base + k / 1000.0);
  return line;
}

// The name "rec.txt" is what the refusal messages start with; progress is dropped here, so tests
// of captions call ParseTextSamples themselves.
TextSamples Parse(const std::string& text, const TextDataLayout& layout) {
  StepLog progress;
  return ParseTextSamples(text, "rec.txt", layout, progress);
}

// Sample n and channel k both count from 1, and the values lie sample by sample: with 64 channels,
// sample 2 of channel 1 is at index 64.
int32_t At(const TextSamples& s, int n, int k) {
  return s.Values[static_cast<std::size_t>(n - 1) * static_cast<std::size_t>(s.Channels) + (k - 1)];
}

TEST(TextSamples, NILinesAreScaledToMillionthsAfterTheTwoFixedFields) {
  // The text after the 64th number of the second line is left unread, though it is no number.
  const std::string text = "h1\r\nh2\r\nh3\r\n" + NILine("01/02/2003 ", "12:00:00.001", 1) + "\r\n" +
                           NILine("01/02/2003 ", "12:00:00.002", -2) + " tail ignored\r\n";
  const TextSamples s = Parse(text, NILayout(2));
  EXPECT_EQ(At(s, 1, 1), 1001000);
  EXPECT_EQ(At(s, 1, 64), 1064000);
  EXPECT_EQ(At(s, 2, 1), -1999000);
  EXPECT_EQ(At(s, 2, 64), -1936000);
}

// The fields are fixed widths: a short first field takes the first characters of what follows,
// so every number moves one place on.
TEST(TextSamples, AShortFirstFieldShiftsTheNumbers) {
  // A date of 9 characters instead of 11: the 23 characters skipped take the "1" of "15" too.
  const std::string line = "1/2/2003 12:00:00.001 15 7 8";
  TextDataLayout layout = NILayout(1);
  layout.Channels = 3;
  const TextSamples s = Parse("a\nb\nc\n" + line + "\n", layout);
  // After the skip, "5 7 8" remains, and the 5 is scaled to 5000000.
  EXPECT_EQ(At(s, 1, 1), 5000000);
  EXPECT_EQ(At(s, 1, 2), 7000000);
  EXPECT_EQ(At(s, 1, 3), 8000000);
}

TEST(TextSamples, LinesEndAtCrCrLfOrLoneLf) {
  TextDataLayout layout{.HeaderLines = 3, .Samples = 3, .Channels = 2};
  for (const char* end : {"\r", "\r\n", "\n"}) {
    SCOPED_TRACE(end == std::string("\n") ? "LF" : end == std::string("\r") ? "CR" : "CR LF");
    const std::string e = end;
    // CR LF must count as one line end. Counted as two, the three header lines would be used up
    // before "z", which would then be refused as a number. The "extra" after two channels is
    // passed over, and a tab separates numbers as a space does.
    const TextSamples s =
        Parse("x" + e + "y" + e + "z" + e + "1 2 extra" + e + "3\t4" + e + "5 6" + e, layout);
    EXPECT_EQ(s.Values, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
  }
}

// Each import's scale moves the decimal point of the text, and the result is rounded exactly:
// halves go to the even neighbour however the number is written, with no binary product between
// (8492.675 * 100 is 849267.4999... in doubles, -0.1272745 * 10^6 is -127274.50000000001).
TEST(TextSamples, NumbersAreScaledAndRoundedExactlyPerImport) {
  enum class Import { NI, Manchester, Nashville, Auckland };
  struct Case {
    Import Kind;
    const char* Text;
    int32_t Stored;
  };
  // Digits far beyond a double's precision still decide a tie: "-0.00000050000000000000000001" is
  // just past -0.5 after scaling and gives -1, while "0.0000005" is exactly 0.5 and gives 0. The
  // range is tested after rounding, so "-2147.4836485" becomes -2147483648.5, goes to the even
  // neighbour and still fits. An exponent too small for a double gives 0 and no refusal. The
  // lowest int32 is written as -2147483647 - 1 because 2147483648 is no int literal.
  const Case cases[] = {
      {Import::NI, "-0.1272745", -127274},
      {Import::NI, "-0.1272735", -127274},
      {Import::NI, "0.0000005", 0},
      {Import::NI, "0.0000015", 2},
      {Import::NI, "-0.00000050000000000000000001", -1},
      {Import::NI, "2.5E-6", 2},
      {Import::NI, "+1.5e-6", 2},
      {Import::NI, "1e-400", 0},
      {Import::NI, "-1e-99999999999999999999", 0},
      {Import::NI, "0e99999", 0},
      {Import::NI, "2147.483647", 2147483647},
      {Import::NI, "2147.4836474999", 2147483647},
      {Import::NI, "-2147.483648", -2147483647 - 1},
      {Import::NI, "-2147.4836485", -2147483647 - 1},
      {Import::NI, "0.000000000000002147483647e18", 2147483647},
      {Import::Manchester, "-0.1272745", -127274},
      {Import::Manchester, "12.3456785", 12345678},
      {Import::Manchester, "1.", 1000000},
      {Import::Nashville, "2.5", 2},
      {Import::Nashville, "-2.5", -2},
      {Import::Nashville, "3.5", 4},
      {Import::Nashville, "+1.5", 2},
      {Import::Nashville, "1e3", 1000},
      {Import::Nashville, "2.50000000000000000001", 3},
      {Import::Nashville, "-0.4", 0},
      {Import::Nashville, "2147483647.4999999", 2147483647},
      {Import::Nashville, "-2147483648.5", -2147483647 - 1},
      {Import::Nashville, "1e-400", 0},
      {Import::Auckland, "8492.675", 849268},
      {Import::Auckland, "8492.665", 849266},
      {Import::Auckland, ".5", 50},
      {Import::Auckland, "0.005", 0},
      {Import::Auckland, "0.015", 2},
      {Import::Auckland, "21474836.47", 2147483647},
      {Import::Auckland, "-21474836.48", -2147483647 - 1},
      {Import::Auckland, "2.147483647E7", 2147483647},
      {Import::Auckland, "1E-400", 0},
  };
  const std::string tenLines = "\n\n\n\n\n\n\n\n\n\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    TextSamples s;
    switch (c.Kind) {
      case Import::NI: {
        TextDataLayout ni = NILayout(1);
        ni.Channels = 1;
        s = Parse(std::string("h\r\nh\r\nh\r\n01/02/2003 12:00:00.001 ") + c.Text + "\r\n", ni);
        break;
      }
      // Same fields and scale as NI, but with lines ended by a lone LF.
      case Import::Manchester:
        s = Parse(std::string("\n\n\n01/02/2003 12:00:00.001 ") + c.Text + "\n",
                  {.HeaderLines = 3, .LeadingFields = true, .ScalePower = 6, .Samples = 1, .Channels = 1});
        break;
      case Import::Nashville:
        // The 7 is a second column beyond the one channel asked for, so it is not read.
        s = Parse(std::string("\n\n\n") + c.Text + "\t7\n", {.Samples = 1, .Channels = 1});
        break;
      case Import::Auckland:
        // The number under test is channel 2, after a 0 for channel 1.
        s = Parse(
            tenLines + "0 " + c.Text + "\n",
            {.HeaderLines = 10, .OneLinePerSample = false, .ScalePower = 2, .Samples = 1, .Channels = 2});
        break;
    }
    // The last value is the tested number in each branch: the sole one for three imports, channel
    // 2 for Auckland.
    EXPECT_EQ(s.Values.back(), c.Stored);
  }
}

TEST(TextSamples, AFileShorterThanAskedReadsZerosForTheRest) {
  // The text ends inside sample 2, without a line end: its first channel keeps the 3, and its
  // second reads as zero like the later samples.
  const TextSamples s = Parse("\n\n\n1 2\n3", {.Samples = 4, .Channels = 2});
  EXPECT_EQ(s.Values, (std::vector<int32_t>{1, 2, 3, 0, 0, 0, 0, 0}));
}

TEST(TextSamples, NumbersRunOnAcrossLinesWhenLinesCarryNoMeaning) {
  const TextDataLayout flow{
      .HeaderLines = 12, .OneLinePerSample = false, .ScalePower = 2, .Samples = 3, .Channels = 2};
  // Each header line starts with a 9 that would parse as a number, so skipping too few lines would
  // put 900 among the values.
  std::string header;
  for (int i = 1; i <= 12; ++i)
    header += "9 header line " + std::to_string(i) + "\n";
  const std::vector<int32_t> expected = {100, 200, 300, 400, 500, 600};
  // The same six numbers are broken at different places, with an empty line, a missing last line
  // end, and two numbers more than the layout takes.
  for (const char* data : {"1 2\n3 4\n5 6\n", "1 2 3 4 5 6\n", "1\n2\n3\n\n4\n5\r\n6", "1 2 3\n4 5 6 7 8"}) {
    SCOPED_TRACE(data);
    EXPECT_EQ(Parse(header + data, flow).Values, expected);
  }
}

TEST(TextSamples, ProgressIsReportedEveryHundredSamples) {
  std::string text = "\n\n\n";
  for (int n = 0; n < 250; ++n)
    text += "1\n";
  StepLog progress;
  ParseTextSamples(text, "rec.txt", {.Samples = 250, .Channels = 1}, progress);
  // 250 / 100 gives a maximum of 2, while three captions appear because sample 0 is reported too.
  EXPECT_EQ(progress.Maximum, 2);
  EXPECT_EQ(progress.Captions, (std::vector<std::string>{"reading line nr = 0", "reading line nr = 100",
                                                         "reading line nr = 200"}));
}

TEST(TextSamples, TheLastChannelIsKeptUnscaledWhenAsked) {
  // The scale of 10^6 must not reach LastUnscaled: 2.5 is rounded as it stands and gives 2, not
  // 2500000.
  TextDataLayout layout{.ScalePower = 6, .Samples = 3, .Channels = 2, .KeepLastUnscaled = true};
  const TextSamples s = Parse("\n\n\n0 2.5\n0 -7.6\n0 2.50000000000000000001\n", layout);
  EXPECT_EQ(s.LastUnscaled, (std::vector<int32_t>{2, -8, 3}));
}

TEST(TextSamples, MalformedInputIsRefusedWithWhereAndWhy) {
  struct Case {
    const char* Label;
    std::string Text;
    TextDataLayout Layout;
    const char* Says;
  };
  const TextDataLayout one{.Samples = 2, .Channels = 2};
  const TextDataLayout ni = NILayout(1);
  const TextDataLayout auckland{
      .HeaderLines = 10, .OneLinePerSample = false, .ScalePower = 2, .Samples = 2, .Channels = 2};
  const TextDataLayout manchester{
      .HeaderLines = 3, .LeadingFields = true, .ScalePower = 6, .Samples = 1, .Channels = 2};
  const std::string tenLines = "\n\n\n\n\n\n\n\n\n\n";
  const Case cases[] = {
      {"letters", "\n\n\n1 2\n3 x4\n", one, "line 5, sample 2, channel 2: \"x4\" is not a valid number"},
      {"two signs", "\n\n\n+-1 2\n", one, "line 4, sample 1, channel 1: \"+-1\""},
      {"decimal comma", "\n\n\n1,5 2\n", one, "\"1,5\" is not a valid number"},
      {"inf", "\n\n\ninf 2\n", one, "\"inf\" is not a valid number"},
      {"nan", "\n\n\n1 nan\n", one, "\"nan\" is not a valid number"},
      {"huge", "\n\n\n1e400 2\n", one, "\"1e400\" is too large"},
      {"beyond int32", "\n\n\n2147483648 1\n", one, "beyond the range of a stored sample"},
      {"NI beyond int32", "\n\n\n" + std::string(23, 'x') + " 2147.483648", ni, "multiplied by 1000000"},
      {"NI half rounding beyond int32", "\n\n\n" + std::string(23, 'x') + " 2147.4836475", ni,
       "\"2147.4836475\" is too large: multiplied by 1000000"},
      {"NI just below the negative limit", "\n\n\n" + std::string(23, 'x') + " -2147.48364850000001", ni,
       "is too large"},
      {"Auckland half rounding beyond int32", tenLines + "1 21474836.475\n", auckland,
       "\"21474836.475\" is too large: multiplied by 100 "},
      {"many digits beyond int32", "\n\n\n1 00000000000000000000021474836480\n", one, "is too large"},
      {"exponent beyond int32", "\n\n\n1 2.147483648e9\n", one, "is too large"},
      {"negative beyond int32", "\n\n\n-2147483648.50000001 1\n", one, "is too large"},
      {"long token", "\n\n\n" + std::string(5000, '7') + "q 1\n", one, "...\" is not a valid number"},
      {"Auckland letters", tenLines + "1 2\n3 four\n", auckland, "line 12, sample 2, channel 2"},
      {"Auckland exponent only", tenLines + "1 e5\n", auckland, "line 11, sample 1, channel 2: \"e5\""},
      {"Manchester letters", "\n\n\n01/02/2003 12:00:00.000 1 x\n", manchester,
       "line 4, sample 1, channel 2: \"x\" is not a valid number"},
      {"Manchester fields cut by the line end", "\n\n\n01/02\nabc 1\n", manchester,
       "line 5, sample 1, channel 1: \"abc\""},
      {"Nashville hex", "\n\n\n0x1F 2\n", one, "\"0x1F\" is not a valid number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    try {
      Parse(c.Text, c.Layout);
      // Without this, input that is wrongly accepted would leave the loop body without a single
      // check.
      ADD_FAILURE() << "accepted";
    } catch (const ConversionError& e) {
      EXPECT_THAT(e.what(), HasSubstr("rec.txt, "));
      EXPECT_THAT(e.what(), HasSubstr(c.Says));
      // The long token has 5001 characters, so the message must quote it shortened.
      EXPECT_LT(std::string(e.what()).size(), 200u);
    }
  }
}

TEST(TextSamples, LayoutsBeyondTheArraysAreRefused) {
  struct Case {
    int Samples;
    int Channels;
    bool Accepted;
  };
  // Both sides of each limit: 65535 samples and 256 channels are the most accepted. No samples at
  // all is a valid layout, but no channels is not.
  for (const Case& c : {Case{65535, 1, true}, Case{65536, 1, false}, Case{0, 256, true}, Case{1, 257, false},
                        Case{1, 0, false}, Case{-1, 1, false}}) {
    SCOPED_TRACE(std::to_string(c.Samples) + " x " + std::to_string(c.Channels));
    StepLog progress;
    const TextDataLayout layout{.Samples = c.Samples, .Channels = c.Channels};
    if (c.Accepted) {
      // Empty text is enough here, because samples the text lacks read as zeros.
      EXPECT_NO_THROW(ParseTextSamples("", "rec.txt", layout, progress));
    } else {
      EXPECT_THROW(ParseTextSamples("", "rec.txt", layout, progress), FormatError);
    }
  }
}

std::string AucklandText(const std::string& lines1to5, int headerLines = 10) {
  std::string text = lines1to5 + "NewE48.txt\r\nstomach, fasted\r\n0\r\n0\r\n0\r\n";
  for (int i = 11; i <= headerLines; ++i)
    text += "skipped " + std::to_string(i) + "\r\n";
  return text + "1 2 3\r\n";
}

TEST(AucklandHeaderTest, TheTenLinesGiveTheCountsRateCalibrationAndTexts) {
  // Just the number at the start of a line counts, so "12 rest" gives 12 and "0.25 mV" gives 0.25.
  // A count is a whole number, so 3.4 becomes 3. The rate is kept twice, as 512.6 and rounded to
  // 513.
  const AucklandHeader h =
      ParseAucklandHeader(AucklandText("12 rest\r\n3.4\r\n70000\r\n512.6\r\n0.25 mV\r\n", 12), "a.txt");
  EXPECT_EQ(h.NrHeaderLines, 12);
  EXPECT_EQ(h.NrTraces, 3);
  EXPECT_EQ(h.NrSamples, 70000);
  EXPECT_EQ(h.SamplingF, 513);
  EXPECT_DOUBLE_EQ(h.SamplingRate, 512.6);
  EXPECT_DOUBLE_EQ(h.AucklandCalibration, 0.25);
  EXPECT_EQ(h.MatrixFileName, "NewE48.txt");
  EXPECT_EQ(h.Comments, "stomach, fasted");
}

TEST(AucklandHeaderTest, CountsThatDoNotFitAreRefusedByLine) {
  struct Case {
    const char* Lines;
    const char* Says;
  };
  // Ten header lines are the least allowed, since the fixed part alone takes ten. The table mixes
  // counts out of range with a word that is no number, so the catch below takes the general
  // VelmoraError.
  for (const Case& c : {Case{"9\n2\n5\n1000\n1\n", "line 1: the header gives 9 header lines"},
                        Case{"10\n257\n5\n1000\n1\n", "line 2: the header gives 257 channels"},
                        Case{"10\n0\n5\n1000\n1\n", "line 2: the header gives 0 channels"},
                        Case{"10\n2\n-1\n1000\n1\n", "line 3: the header gives -1 samples"},
                        Case{"10\nzwei\n5\n1000\n1\n", "line 2: \"zwei\" is not a valid number"}}) {
    SCOPED_TRACE(c.Lines);
    try {
      ParseAucklandHeader(AucklandText(c.Lines), "a.txt");
      ADD_FAILURE() << "accepted";
    } catch (const VelmoraError& e) {
      EXPECT_THAT(e.what(), HasSubstr("a.txt, " + std::string(c.Says)));
    }
  }
  // The largest channel count passes, next to the refused 257.
  EXPECT_EQ(ParseAucklandHeader(AucklandText("10\n256\n5\n1000\n1\n"), "a.txt").NrTraces, 256);
}

// The file is read from its start, more of it as the samples need: whatever the length of its
// numbers, it gives what the whole text gives, and a file cut short reads zeros as the text does.
TEST(TextRecordingFileTest, ReadsWhatTheWholeTextGivesFromAsMuchAsTheSamplesTake) {
  struct Case {
    const char* Name;
    bool OneLinePerSample;
    int Digits;  // zeros in each number after "0.", so that the text outgrows the first read
    int Samples;
    int Written;  // samples the file holds
  };
  // With 400 zeros a sample takes over 400 characters, so 6000 of them make more than 2 MB of
  // text. The last case asks for 1000 samples more than its file holds.
  const Case cases[] = {
      {"short numbers, one line each", true, 2, 3000, 3000},
      {"long numbers, one line each", true, 400, 6000, 6000},
      {"long numbers running on", false, 400, 6000, 6000},
      {"a file shorter than asked", true, 400, 6000, 5000},
  };
  const testing::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string text = "header\r\n";
    // Channel 2 of sample n is -n, different for each sample, so a piece lost or repeated between
    // two reads would show.
    for (int n = 0; n < c.Written; ++n)
      text += "0." + std::string(static_cast<std::size_t>(c.Digits), '0') + std::to_string(n % 9 + 1) + " -" +
              std::to_string(n) + (c.OneLinePerSample ? "\r\n" : " ");
    const std::string path = dir.File("rec.txt");
    // The unnamed stream is closed at the end of this statement, so the whole text is in the file
    // before it is opened for reading. Binary mode keeps each CR LF as written.
    std::ofstream(path, std::ios::binary) << text;
    const TextDataLayout layout{.HeaderLines = 1,
                                .OneLinePerSample = c.OneLinePerSample,
                                .ScalePower = 2,
                                .Samples = c.Samples,
                                .Channels = 2};
    StepLog progress;
    TextRecordingFile file(path);
    const TextSamples read = file.Samples(layout, progress);
    StepLog wholeProgress;
    EXPECT_EQ(read.Values, ParseTextSamples(text, path, layout, wholeProgress).Values);
    // The last written sample has n = Written - 1, and ScalePower 2 multiplies it by 100: 6000
    // samples end with -599900. This check does not lean on ParseTextSamples, as the one above
    // does.
    EXPECT_EQ(At(read, c.Written, 2), -100 * (c.Written - 1));
    // Reading may reach the end of the file, as it must when the file is too short, but the count
    // must not pass its length.
    EXPECT_LE(file.BytesRead(), text.size());
  }
}

// A number cut by the end of the first read is not refused: the rest of it is read first.
TEST(TextRecordingFileTest, ANumberCutByTheFirstReadIsReadWhole) {
  const testing::TempDir dir;
  const std::string path = dir.File("rec.txt");
  // One sample of a number longer than the first read, with an exponent at its end.
  const std::string text = "h\r\n1." + std::string(std::size_t{3} << 20, '0') + "e2\r\n";
  std::ofstream(path, std::ios::binary) << text;
  StepLog progress;
  TextRecordingFile file(path);
  const TextSamples read = file.Samples({.HeaderLines = 1, .Samples = 1, .Channels = 1}, progress);
  EXPECT_EQ(read.Values, std::vector<int32_t>{100});
}

// Four characters go whatever they are, and ".Mxt" takes their place: "gut.text" loses "text",
// keeps its dot and ends up with two. The name "a.tx" is itself just four characters long, and
// there the ending is added instead.
TEST(TextMarkFile, TheMarkFileReplacesTheLastFourCharacters) {
  EXPECT_EQ(TextMarkFileName("/data/gut.txt"), "/data/gut.Mxt");
  EXPECT_EQ(TextMarkFileName("/data/gut.text"), "/data/gut..Mxt");
  EXPECT_EQ(TextMarkFileName("/data.d/a.tx"), "/data.d/a.tx.Mxt");
}

TEST(StoreTextSamplesTest, EveryValueOutsideTheImportIsCleared) {
  RecordingStore& store = testing::SharedStore();
  // The 77s stand inside the import, beside it, below it and in the last row, so that old values
  // left in any of these places are found.
  for (int row : {1, 2, 3, 65535})
    for (int c : {1, 2, 3, 256})
      store.Elg(row, c) = 77;
  TextSamples s;
  s.Samples = 2;
  s.Channels = 2;
  // Sample by sample: channel 1 gets 1 and 3, channel 2 gets 2 and 4.
  s.Values = {1, 2, 3, 4};
  StoreTextSamples(s, store);
  EXPECT_EQ(store.Value(1, 0), 1);
  EXPECT_EQ(store.Value(2, 1), 4);
  for (int row : {1, 2, 3, 65535})
    for (int c : {3, 256})
      EXPECT_EQ(store.Elg(row, c), 0) << row << ", " << c;
  EXPECT_EQ(store.Elg(3, 1), 0);
  // Channel 2 sums to 2 + 4. Nothing is called between storing and summing, so StoreTextSamples
  // itself must leave the sums in step with the new values.
  EXPECT_EQ(SumOfRows(store, 2, 0, 2), 6);
}

TEST(StoreTextSamplesTest, BlockSumsHoldValuesOfAnySize) {
  RecordingStore& store = testing::SharedStore();
  TextSamples s;
  s.Samples = 600;
  s.Channels = 1;
  s.Values.assign(600, 2147483647);
  StoreTextSamples(s, store);
  // The total, 1288490188200, is far beyond int32; the int64_t factor keeps the expected product
  // from overflowing as well.
  EXPECT_EQ(SumOfRows(store, 1, 0, 600), int64_t{2147483647} * 600);
}

}  // namespace
}  // namespace velmora
