#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "TextRecordingWriter.h"
#include "electrograms/MarkOps.h"
#include "electrograms/TraceText.h"
#include "recording/E00Reader.h"
#include "recording/Files.h"
#include "recording/SampleTime.h"
#include "support/NonRegularFiles.h"
#include "support/OpenedGridRecording.h"
#include "support/WorkspaceState.h"

namespace velmora {
namespace {

using ::testing::HasSubstr;

// Channel k at sample n, in the file's unit: distinct for every sample and channel.
double Value(int n, int k) {
  // n counts from 0, and the fraction starts again every 1000 samples: Value(29999, 64) is 0.999 +
  // 64 = 64.999.
  return (n % 1000) * 0.001 + k;
}

// Type indexes of the Open File dialog, from 0.
constexpr int NIType = 2;
// ImportType and RecentKind number the same types from 1, so they are one higher than these:
// Nashville is 3 here and 4 there.
constexpr int NashvilleType = 3;
constexpr int AucklandType = 4;
constexpr int ManchesterType = 5;

// The E00 recording of an OpenedGridRecording is open; the tests import text recordings over it.
class TextImport : public testing::OpenedGridRecording {
 protected:
  TextImport() : OpenedGridRecording({.Channels = 64}) {}

  // File > Open File with the given type; an NI file is answered with the two prompts.
  void Open(int type, const std::string& path) {
    // Both answers have to be queued before the click, since the dialog is opened and answered
    // inside MenuClick.
    dialogs.FileTypes.push_back(type);
    dialogs.Files.push_back(path);
    main.MenuClick(MenuId::OpenFile);
  }
  void OpenNI(const std::string& path, const std::string& length) {
    // The first answer ends up in Store.NINrSamples, the second in Store.SigLength. Assigning the
    // list instead of appending to it drops answers left over from an earlier attempt.
    dialogs.Prompts = {"1000", length};
    Open(NIType, path);
  }
  // The message is evaluated only when the assertion fails, so Errors[0] is not touched on an
  // empty list. A failure returns from this helper, not from the test that called it.
  void ExpectNoErrors() { ASSERT_TRUE(dialogs.Errors.empty()) << dialogs.Errors[0]; }
};

TEST_F(TextImport, AnNIFileAnsweredWithMoreLinesThanItHasReadsZerosForTheRest) {
  const std::string path = testing::WriteTextFile(home, "ni.txt", tools::NIText(30000, Value));
  OpenNI(path, "40000");
  ExpectNoErrors();
  ASSERT_EQ(dialogs.PromptTitles, (std::vector<std::string>{"Input nr of samples (Max 60000) ", "  "}));
  EXPECT_EQ(dialogs.PromptTexts, (std::vector<std::string>{"1000", "30000"}));
  const RecordingStore& s = ws->Store;
  EXPECT_EQ(s.SigLength, 40000);
  EXPECT_EQ(s.NINrSamples, 1000);
  EXPECT_EQ(s.Value(1, 0), 1000000);
  EXPECT_EQ(s.Value(64, 29999), 64999000);
  for (int row : {30001, 35000, 40000})
    for (int c : {1, 64})
      EXPECT_EQ(s.Elg(row, c), 0) << row;
  EXPECT_EQ(s.Elg(1, 65), 0);  // the E00 recording's channel 65 is gone too
  EXPECT_EQ(s.InputKind, InputKind::NIText);
  EXPECT_EQ(s.NIFileName, path);
  EXPECT_EQ(s.ElgFileName, recording);  // an NI file does not replace the recording's name
  EXPECT_EQ(ws->Status.FileNameLabel, "ni.txt");
  EXPECT_EQ(s.MarkFileName, home.File("ni.Mxt"));
  EXPECT_FALSE(FileExists(s.MarkFileName));  // written by the first save of marks
  EXPECT_EQ(ws->Matrix.NrMatrixCols, 64);
  EXPECT_EQ(ws->Matrix.NrMatrixRows, 1);
  EXPECT_EQ(ws->Matrix.MatrixCol[64], 64);
  EXPECT_EQ(ws->Matrix.MatrixRow[64], 1);
  EXPECT_EQ(ws->Matrix.MatrixCol[65], -1);
  EXPECT_EQ(ws->Traces.NrTraces, 64);
  EXPECT_EQ(ws->Display.A().WinTime, 40000);
  EXPECT_EQ(ws->Traces.EleArrangement, EleArrangement::Sequential);
  EXPECT_EQ(ws->Recent.RecentKind[1], "3");
  EXPECT_EQ(ws->Recent.RecentName[1], path);
  EXPECT_FALSE(ws->Message.Visible);
  // One log line per line read: its number, channel 5 as stored, channel 64 as written.
  const std::vector<std::string>& memo = ws->Texts.Memo1;
  ASSERT_GE(memo.size(), 40000u);
  EXPECT_EQ(memo[memo.size() - 40000], "1   5000000  64");
  EXPECT_EQ(memo.back(), "40000   0  0");
}

TEST_F(TextImport, CancelAtEitherNIPromptLeavesEverythingAsItWas) {
  const std::string path = testing::WriteTextFile(home, "ni.txt", tools::NIText(50, Value));
  const auto before = testing::StateOf(*ws);
  // The first round cancels the prompt for the number of samples, the second answers it and
  // cancels the one for the length. An empty optional plays the part of Cancel.
  for (int answered = 0; answered < 2; ++answered) {
    SCOPED_TRACE(answered);
    dialogs.Prompts.clear();
    if (answered == 1) dialogs.Prompts = {"1000"};
    dialogs.Prompts.push_back(std::nullopt);
    Open(NIType, path);
    ExpectNoErrors();
    EXPECT_EQ(testing::StateOf(*ws), before);
  }
}

// An NI file keeps the rate in use and its lines are samples at that rate: after a 250 Hz import
// its length is the ms of all its lines, so every line is drawn and exported as at 1000 Hz.
TEST_F(TextImport, AnNIFileAfterA250HzImportHoldsEveryLineAtTheRateKept) {
  constexpr int Lines = 2000;
  // The lines where every channel falls by 1000 units and recovers within 50 lines, both past the
  // first quarter of the file.
  constexpr std::array<int, 2> Downstrokes = {1000, 1600};
  const std::string ni = testing::WriteTextFile(home, "ni.txt", tools::NIText(Lines, [&](int n, int) {
                                                  double v = 0;
                                                  for (const int d : Downstrokes)
                                                    if (n >= d) v -= 0.001 * std::exp((d - n) / 50.0);
                                                  return v;
                                                }));
  const auto traces = [&] {
    canvasA.Drawn.clear();
    main.UpdateDisplayA();
    std::vector<std::vector<Point>> lines;
    for (const auto& p : canvasA.Drawn)
      if (p.What == testing::RecordingCanvas::Kind::Polyline) lines.push_back(p.Points);
    return lines;
  };
  const auto exported = [&] {
    main.MenuClick(MenuId::ExportElgTxt);
    std::ifstream in(home.File(TraceTextFileName));
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  canvasA.Drawn.clear();
  OpenNI(ni, std::to_string(Lines));
  ExpectNoErrors();
  const auto drawnAt1000 = traces();
  const std::string textAt1000 = exported();
  ASSERT_FALSE(drawnAt1000.empty());
  ASSERT_EQ(std::count(textAt1000.begin(), textAt1000.end(), '\n'), Lines);

  const std::string nash =
      testing::WriteTextFile(home, "nash.txt", tools::NashvilleText(1000, 1, [](int n, int) { return n; }));
  Open(NashvilleType, nash);
  main.ImportFieldEdited(ImportField::NashNrChannels, "1");
  main.ImportFieldEdited(ImportField::NashNrSamples, "1000");
  main.ImportFieldEdited(ImportField::NashSamplingRate, "250");
  main.ImportOkClick();
  ExpectNoErrors();
  ASSERT_EQ(ws->Store.SigLength, 4000);

  canvasA.Drawn.clear();
  OpenNI(ni, std::to_string(Lines));
  ExpectNoErrors();
  const RecordingStore& s = ws->Store;
  EXPECT_EQ(s.InputKind, InputKind::NIText);
  EXPECT_EQ(s.SamplingF, 250);
  EXPECT_TRUE(s.SamplingFNot1000);
  EXPECT_EQ(s.SigLength, 4 * Lines);
  EXPECT_EQ(RowsHeld(s), Lines);
  EXPECT_EQ(RowsWritten(s), Lines);
  EXPECT_EQ(ws->Display.A().WinTime, 4 * Lines);
  EXPECT_EQ(s.Value(1, Downstrokes[0]), -1000);
  EXPECT_TRUE(traces() == drawnAt1000);
  const std::string text = exported();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), Lines);
  EXPECT_TRUE(text == textAt1000);
  // The slow-wave pass reaches past the first quarter: each electrode from 17 on is marked at both
  // falls, line n at 250 Hz being 4 n ms.
  ws->Detector.DiffDist[1] = 10;
  main.MenuClick(MenuId::AutomaticSW);
  std::map<int32_t, std::vector<int32_t>> marks;
  for (int k = 1; k <= ws->Marks.NrMarks; ++k)
    if (ws->Marks[k].Type != NoValue) marks[ws->Marks[k].EleNr].push_back(ws->Marks[k].Time);
  EXPECT_EQ(marks.size(), 48u) << (dialogs.Informations.empty() ? "" : dialogs.Informations.back());
  for (const auto& [e, times] : marks) {
    ASSERT_EQ(times.size(), Downstrokes.size()) << "electrode " << e;
    for (std::size_t i = 0; i < times.size(); ++i)
      EXPECT_NEAR(times[i], 4 * Downstrokes[i], 50) << "electrode " << e;
  }
}

TEST_F(TextImport, AnNIFileAnswersTheLengthWithinTheArray) {
  const std::string path = testing::WriteTextFile(home, "ni.txt", tools::NIText(50, Value));
  // 65536 is one too many: it brings up the information box and the question comes again, so a
  // third answer is needed. The length may exceed the 50 lines of the file.
  dialogs.Prompts = {"1000", "65536", "65535"};
  Open(NIType, path);
  ExpectNoErrors();
  ASSERT_EQ(dialogs.Informations.size(), 1u);
  EXPECT_THAT(dialogs.Informations[0], HasSubstr("0 to 65535"));
  EXPECT_EQ(ws->Store.SigLength, 65535);
}

TEST_F(TextImport, SmoothingAveragesTheNIChannels) {
  // Only n = 1, the second sample, is not zero in channels 1 and 2, and its 0.00005 is stored as
  // 50. The average for sample 0 takes it in; the one for sample 1 already starts behind it.
  const std::string path = testing::WriteTextFile(
      home, "ni.txt", tools::NIText(100, [](int n, int k) { return n == 1 && k <= 2 ? 0.00005 : 0.0; }));
  OpenNI(path, "100");
  ExpectNoErrors();
  main.MenuClick(MenuId::SmoothingNI);
  EXPECT_EQ(ws->Store.Value(1, 0), 2);  // 50 / 20 = 2.5, to the even 2
  EXPECT_EQ(ws->Store.Value(64, 0), 0);
  EXPECT_EQ(ws->Store.Value(1, 1), 0);  // samples 2..21 hold nothing
  EXPECT_FALSE(ws->Message.Visible);
}

// The 20-sample mean of `before` as the smoothing command takes it over its first `rows` samples:
// sample s becomes the mean of s + 1 .. s + 20, halves to even; the last 20 stay.
std::vector<int32_t> Smoothed(const std::vector<int32_t>& before) {
  std::vector<int32_t> after = before;
  for (std::size_t s = 0; s + 20 < before.size(); ++s) {
    int64_t sum = 0;
    for (std::size_t j = s + 1; j <= s + 20; ++j)
      sum += before[j];
    after[s] = static_cast<int32_t>(std::nearbyint(static_cast<double>(sum) / 20));
  }
  return after;
}

// A 3000-ms recording that steps from 1000 to 3000 at 2000 ms, sampled at each rate: smoothing
// works on exactly the samples the recording holds, so in ms the result is the same at every rate
// and the end of the recording is not pulled toward the zeros that lie past it.
TEST_F(TextImport, SmoothingTakesTheSamplesOfTheRecordingAtEveryRate) {
  for (const int rate : {250, 1000, 2000}) {
    SCOPED_TRACE(rate);
    const int samples = 3 * rate;
    const std::string path =
        testing::WriteTextFile(home, "step.txt", tools::NashvilleText(samples, 1, [rate](int n, int) {
                                 return int64_t{n} * 1000 < 2000LL * rate ? 1000 : 3000;
                               }));
    Open(NashvilleType, path);
    main.ImportFieldEdited(ImportField::NashNrChannels, "1");
    main.ImportFieldEdited(ImportField::NashNrSamples, std::to_string(samples));
    main.ImportFieldEdited(ImportField::NashSamplingRate, std::to_string(rate));
    main.ImportOkClick();
    ExpectNoErrors();
    RecordingStore& s = ws->Store;
    ASSERT_EQ(s.SigLength, 3000);
    std::vector<int32_t> before(static_cast<std::size_t>(samples));
    for (int n = 0; n < samples; ++n)
      before[static_cast<std::size_t>(n)] = s.Value(1, n);
    main.MenuClick(MenuId::SmoothingNI);
    const std::vector<int32_t> expected = Smoothed(before);
    for (int n = 0; n < samples; ++n)
      ASSERT_EQ(s.Value(1, n), expected[static_cast<std::size_t>(n)]) << "sample " << n;
    EXPECT_EQ(s.Elg(samples + 1, 1), 0);  // nothing is written past the end
    const auto at = [&](int ms) { return s.Value(1, RowOfTime(s, ms) - 1); };
    EXPECT_EQ(at(1000), 1000);
    EXPECT_EQ(at(2500), 3000);
    EXPECT_EQ(at(3000), 3000);                  // the last sample
    EXPECT_EQ(s.Value(1, samples - 21), 3000);  // the last mean: 20 samples of the recording
    // The window that holds 10 samples on either side of the step.
    EXPECT_EQ(s.Value(1, 2 * rate - 11), 2000);
  }
}

// An E00 recording at 1000 Hz is smoothed on channels 1..16 and on the rows its load wrote: the 20
// rows after them, never written, stay as they are.
TEST_F(TextImport, SmoothingAnE00RecordingAt1000HzTakesTheFirstSixteenChannelsOverTheRowsWritten) {
  RecordingStore& s = ws->Store;
  ASSERT_EQ(s.SigLength, 3000);
  const int32_t written = RowsWritten(s);
  ASSERT_EQ(written, 2979);
  const auto channel = [&](int c, int32_t rows) {
    std::vector<int32_t> values(static_cast<std::size_t>(rows));
    for (int n = 0; n < rows; ++n)
      values[static_cast<std::size_t>(n)] = s.Value(c, n);
    return values;
  };
  const std::vector<int32_t> first = channel(1, written), sixteenth = channel(16, written),
                             seventeenth = channel(17, 3000), tail = channel(1, 3000);
  ASSERT_NE(Smoothed(first), first);
  main.MenuClick(MenuId::SmoothingNI);
  EXPECT_EQ(channel(1, written), Smoothed(first));
  EXPECT_EQ(channel(16, written), Smoothed(sixteenth));
  EXPECT_EQ(channel(17, 3000), seventeenth);
  EXPECT_EQ(channel(1, 3000), [&] {
    std::vector<int32_t> whole = Smoothed(first);
    whole.insert(whole.end(), tail.begin() + written, tail.end());
    return whole;
  }());
}

// An E00 recording opened after a longer one: the last 20 rows of its length, never written by its
// load, hold the longer one's samples. Smoothing takes means of the rows written alone, so nothing of
// the recording before reaches the new one's samples.
TEST_F(TextImport, SmoothingAnE00RecordingOpenedAfterALongerOneTakesNothingOfIt) {
  RecordingStore& s = ws->Store;
  std::vector<int32_t> longerTail;
  for (int n = 980; n < 1000; ++n)
    longerTail.push_back(s.Value(1, n));
  const std::string shorter = testing::WriteE00File(home, "short.E00", testing::RandomRecording(64, 1000, 7));
  OpenE00(shorter);
  ExpectNoErrors();
  ASSERT_EQ(s.SigLength, 1000);
  const int32_t written = RowsWritten(s);
  ASSERT_EQ(written, 979);
  // The load writes 980 rows, the last of them with a frame past the file in its mean.
  for (int n = 980; n < 1000; ++n)
    ASSERT_EQ(s.Value(1, n), longerTail[static_cast<std::size_t>(n - 980)]) << n;
  std::vector<std::vector<int32_t>> before(17);
  for (int c = 1; c <= 16; ++c)
    for (int n = 0; n < s.SigLength; ++n)
      before[static_cast<std::size_t>(c)].push_back(s.Value(c, n));
  main.MenuClick(MenuId::SmoothingNI);
  for (int c = 1; c <= 16; ++c) {
    SCOPED_TRACE(c);
    const std::vector<int32_t>& was = before[static_cast<std::size_t>(c)];
    const std::vector<int32_t> expected = Smoothed({was.begin(), was.begin() + written});
    for (int n = 0; n < s.SigLength; ++n)
      ASSERT_EQ(s.Value(c, n),
                n < written ? expected[static_cast<std::size_t>(n)] : was[static_cast<std::size_t>(n)])
          << "sample " << n;
  }
}

// While a text recording is in use, the signal buffer still holds the frames of the E00 recording
// opened before it; nothing fills the electrograms from them. Turning the smoothing off, a refused
// E00 open and a new sampling frequency leave the text recording's samples as they are, and an E00
// open that succeeds shows the frames of the file it read.
TEST_F(TextImport, TheFramesOfTheE00RecordingBeforeNeverReplaceATextRecordingInUse) {
  const std::string ni = testing::WriteTextFile(home, "ni.txt", tools::NIText(100, Value));
  OpenNI(ni, "100");
  ExpectNoErrors();
  const RecordingStore& s = ws->Store;
  const auto samples = [&] {
    std::vector<int32_t> values;
    for (const int c : {1, 17, 64})
      for (int n = 0; n <= 100; ++n)
        values.push_back(s.Value(c, n));
    return values;
  };
  const std::vector<int32_t> niSamples = samples();
  ASSERT_EQ(s.Value(17, 5), 17005000);
  const auto expectTheNIFile = [&](const char* after) {
    SCOPED_TRACE(after);
    EXPECT_EQ(s.InputKind, InputKind::NIText);
    EXPECT_TRUE(samples() == niSamples);
  };

  main.MenuClick(MenuId::Preferences);
  PrefControls c = ws->Pref.Controls;
  c.SmoothElectrograms1 = false;
  main.PrefOkClick(c);
  ASSERT_FALSE(s.SmoothElectrograms);
  expectTheNIFile("the smoothing turned off");

  tools::E00Recording bad = testing::MakeRecording(64, 10);
  bad.NrChannels = 300;
  OpenE00(testing::WriteE00File(home, "bad.E00", bad));
  ASSERT_EQ(dialogs.Errors.size(), 1u);
  dialogs.Errors.clear();
  expectTheNIFile("a refused E00 open");

  dialogs.Prompts = {"1000"};
  main.MenuClick(MenuId::SamplingFrequency);
  ExpectNoErrors();
  expectTheNIFile("the sampling frequency given again");

  const tools::E00Recording other = testing::RandomRecording(64, 200, 11);
  OpenE00(testing::WriteE00File(home, "other.E00", other));
  ExpectNoErrors();
  EXPECT_EQ(s.InputKind, InputKind::M00);
  // Unsmoothed, row n + 1 holds data frame n + 2: the first frame after the header is not read.
  for (const int ch : {1, 17, 64})
    for (int n = 0; n < RowsWritten(s); ++n)
      ASSERT_EQ(s.Value(ch, n), other.Samples[static_cast<std::size_t>((n + 1) * 64 + ch - 1)])
          << "channel " << ch << " sample " << n;
}

// A new mark file describes the recording in use: a 16-channel text recording imported after a
// 64-channel E00 recording has 16 channels in its header, and nothing of the E00 header's frame.
TEST_F(TextImport, TheMarkFileOfAnImportGivesTheChannelCountOfTheImport) {
  ASSERT_EQ(ws->Store.NrChanInFrame, 64);
  const std::string path = testing::WriteTextFile(
      home, "nash16.txt", tools::NashvilleText(100, 16, [](int n, int k) { return n + k; }));
  Open(NashvilleType, path);
  main.ImportFieldEdited(ImportField::NashNrChannels, "16");
  main.ImportFieldEdited(ImportField::NashNrSamples, "100");
  main.ImportFieldEdited(ImportField::NashSamplingRate, "250");
  main.ImportOkClick();
  ExpectNoErrors();
  AddMarkRecord(ws->Marks, 3, 40, 1);
  main.MenuClick(MenuId::SaveMarks);
  ExpectNoErrors();
  const std::vector<uint8_t> bytes = ReadWholeFile(home.File("nash16.Mxt"));
  ASSERT_GE(bytes.size(), 4096u);
  const auto int16At = [&](std::size_t at) { return static_cast<int16_t>(bytes[at] | bytes[at + 1] << 8); };
  const auto int32At = [&](std::size_t at) {
    return static_cast<int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                static_cast<uint32_t>(bytes[at + 3]) << 24);
  };
  EXPECT_EQ(int16At(86), 16);  // the channels of the recording
  EXPECT_EQ(int16At(88), 0);   // no frame of E00 samples
  EXPECT_EQ(int16At(90), 0);
  EXPECT_EQ(int16At(104), 0);
  EXPECT_EQ(int32At(2164), 400);  // its length in ms: 100 samples at 250 Hz
}

TEST_F(TextImport, ReopeningATextRecordingRestoresItsMarksAndTheMatrixItsMarkFileNames) {
  testing::WriteGridMatrix(home, "MyNewMatrix/NewE48.txt", 8, 6);
  const std::string path = testing::WriteTextFile(
      home, "nash.txt", tools::NashvilleText(200, 48, [](int n, int k) { return n * k; }));
  Open(NashvilleType, path);
  main.ImportOkClick();
  ExpectNoErrors();
  EXPECT_EQ(ws->Matrix.NrMatrixCols, 16);  // no mark file yet: the one-row layout
  EXPECT_EQ(ws->Traces.NrTraces, 48);
  EXPECT_FALSE(FileExists(home.File("nash.Mxt")));  // nothing to save yet
  AddMarkRecord(ws->Marks, 17, 150, 1);
  main.MenuClick(MenuId::SaveMarks);
  EXPECT_TRUE(FileExists(home.File("nash.Mxt")));
  OpenE00(recording);
  ExpectNoErrors();
  Open(NashvilleType, path);
  main.ImportOkClick();
  ExpectNoErrors();
  ASSERT_EQ(ws->Marks.NrMarks, 1);
  EXPECT_EQ(ws->Marks[1].Time, 150);
  EXPECT_EQ(ws->Matrix.NrMatrixCols, 8);
  EXPECT_EQ(ws->Matrix.NrMatrixRows, 6);
  EXPECT_EQ(ws->Store.MatrixFileName, home.File("MyNewMatrix/NewE48.txt"));
}

// A folder in the place of the mark file keeps it from being made: the recording is read all the
// same, and the message says so once it is shown.
TEST_F(TextImport, AMarkFileThatCannotBeMadeLeavesTheImportOpenAndItsMarksToBeSavedLater) {
  const std::string path = testing::WriteTextFile(
      home, "nash.txt", tools::NashvilleText(200, 48, [](int n, int k) { return n * k; }));
  const std::string mark = home.File("nash.Mxt");
  ASSERT_TRUE(std::filesystem::create_directory(mark));
  Open(NashvilleType, path);
  main.ImportOkClick();
  ASSERT_EQ(dialogs.Errors.size(), 1u);
  EXPECT_EQ(dialogs.Errors[0], mark +
                                   ": is a folder, not a file; it is not replaced\nThe recording is open, "
                                   "but its marks have no file: the marks set now must be saved later, with "
                                   "\"Save Marks+Connections\" once " +
                                   mark +
                                   " can be written, or to another place with File > Export > \"Marks "
                                   "to EDF+ annotations\".");
  EXPECT_EQ(ws->Store.ElgFileName, path);
  EXPECT_EQ(ws->Store.InputKind, InputKind::Nashville);
  EXPECT_EQ(ws->Traces.NrTraces, 48);
  EXPECT_EQ(ws->Store.MarkFileName, mark);
  EXPECT_EQ(ws->Marks.NrMarks, 0);
}

TEST_F(TextImport, NashvilleAtThirtyHertzGivesTheLengthInMilliseconds) {
  const std::string path = testing::WriteTextFile(
      home, "nash.txt", tools::NashvilleText(10000, 2, [](int n, int k) { return n - k; }));
  Open(NashvilleType, path);
  // Being a reference, f follows the window, so the check after OK sees it closed.
  const ImportForm& f = ws->Import;
  EXPECT_TRUE(f.Visible);
  EXPECT_EQ(f.ImportType, 4);
  EXPECT_EQ(f.Nashville.FormatName, "Nashville Text File format");
  EXPECT_EQ(f.Nashville.MaximumLabel, "Maximum number of samples = 65500");
  EXPECT_EQ(f.Nashville.FileNameLabel, "nash.txt");
  EXPECT_EQ(f.NashEditNrChannels, "48");
  EXPECT_EQ(f.NashEditSamplingRate, "30");
  EXPECT_EQ(f.NashEditNrSamples, "0");
  EXPECT_EQ(f.NashEditMatrixName, "NewE48.txt");
  // The window comes up with 48 channels and 0 samples, so the size of this two-channel file has
  // to be typed in.
  main.ImportFieldEdited(ImportField::NashNrChannels, "2");
  main.ImportFieldEdited(ImportField::NashNrSamples, "10000");
  main.ImportOkClick();
  ExpectNoErrors();
  const RecordingStore& s = ws->Store;
  EXPECT_FALSE(f.Visible);
  // 10000 samples at 30 Hz last 333333.33 ms, kept as 333333. The display times follow this length
  // in ms, while Value and Elg go on counting samples.
  EXPECT_EQ(s.SigLength, 333333);
  EXPECT_TRUE(s.SamplingFNot1000);
  EXPECT_EQ(ws->Menu.Item(MenuId::SamplingFrequency).Caption, "Sampling Frequency (30 Hz)");
  EXPECT_EQ(ws->Display.WinTimeAll, 333333);
  EXPECT_EQ(ws->Display.B().WinTime, 333333);
  // Nashville numbers are stored unscaled: for the last sample of channel 1, n - k = 9999 - 1 =
  // 9998.
  EXPECT_EQ(s.Value(1, 9999), 9998);
  EXPECT_EQ(s.Value(2, 9999), 9997);
  EXPECT_EQ(s.Elg(10001, 1), 0);
  EXPECT_EQ(s.ElgFileName, path);
  EXPECT_EQ(s.InputKind, InputKind::Nashville);
  EXPECT_EQ(ws->Recent.RecentKind[1], "4");
  EXPECT_EQ(ws->Status.FileNameLabel, "nash.txt");
}

TEST_F(TextImport, SigLengthRoundsHalvesToEven) {
  // Rounding halves up would give 1, 2 and 3 for the first three cases, so the first and the third
  // are the ones that prove the rule. The fourth is no half: 2 samples at 3 Hz last 666.67 ms,
  // which becomes 667.
  struct Case {
    int Samples;
    const char* Rate;
    int SigLength;
  };
  // 1 sample at 2000 Hz is 0.5 ms, 3 samples 1.5 ms, 5 at 2000 Hz 2.5 ms.
  for (const Case& c : {Case{1, "2000", 0}, Case{3, "2000", 2}, Case{5, "2000", 2}, Case{2, "3", 667}}) {
    SCOPED_TRACE(std::to_string(c.Samples) + " at " + c.Rate);
    const std::string path = testing::WriteTextFile(home, "n.txt", tools::NashvilleText(c.Samples, 1, Value));
    Open(NashvilleType, path);
    main.ImportFieldEdited(ImportField::NashNrChannels, "1");
    main.ImportFieldEdited(ImportField::NashNrSamples, std::to_string(c.Samples));
    main.ImportFieldEdited(ImportField::NashSamplingRate, c.Rate);
    main.ImportOkClick();
    ExpectNoErrors();
    EXPECT_EQ(ws->Store.SigLength, c.SigLength);
  }
}

TEST_F(TextImport, AucklandAnnouncingMoreThanTheMaximumIsTruncatedWithTheWarnings) {
  const std::string path = testing::WriteTextFile(
      home, "auck.txt", tools::AucklandText(70000, 1, 1000, "NewE48.txt", 7, [](int n, int) { return n; }));
  Open(AucklandType, path);
  ExpectNoErrors();
  const ImportForm& f = ws->Import;
  // The header is read when the file is opened, so the beep and the warnings come before OK is
  // clicked. The label still shows the announced number, not the truncated one.
  EXPECT_EQ(dialogs.Beeps, 1);
  EXPECT_TRUE(f.Auckland.WarningsVisible);
  EXPECT_EQ(f.Auckland.Warning1, "WARNING *** There are too many samples in this file ***");
  EXPECT_EQ(f.Auckland.Warning2, "*** The file will be truncated to 65500 samples ***");
  EXPECT_EQ(f.NrSamplesLabel, "70000");
  EXPECT_EQ(f.SamplingRateLabel, "1000");
  EXPECT_EQ(f.MatrixFileNameLabel, "NewE48.txt");
  EXPECT_EQ(f.Auckland.FormatName, "Auckland Text File format");
  // The log holds other lines as well, hence a superset check that leaves order and extra lines
  // open.
  EXPECT_THAT(ws->Texts.Memo1,
              ::testing::IsSupersetOf({"NrHeaderlines=10", "NrChannels=1", "NrSamples=70000",
                                       "SamplingRate=1000", "AucklandCalibration=1",
                                       "MatrixFileName=NewE48.txt", "Comments=Velmora test recording"}));
  main.ImportOkClick();
  ExpectNoErrors();
  // At 1000 Hz a sample lasts 1 ms, so the length equals the 65500 samples kept. The last of them
  // is n = 65499, stored times 100, and row 65501 stays empty.
  EXPECT_EQ(ws->Store.SigLength, 65500);
  EXPECT_EQ(ws->Store.Value(1, 65499), 6549900);
  EXPECT_EQ(ws->Store.Elg(65501, 1), 0);
  // The warnings stay once shown.
  Open(AucklandType,
       testing::WriteTextFile(home, "small.txt", tools::AucklandText(10, 2, 500, "m.txt", 2, Value)));
  EXPECT_TRUE(f.Auckland.WarningsVisible);
  main.ImportOkClick();
  // 10 samples at 500 Hz last 20 ms.
  EXPECT_EQ(ws->Store.SigLength, 20);
}

// A rate so high that even the 65,500 samples a recording holds last less than a ms would give the
// signal no length: the largest rate accepted gives them 1 ms; the next one up, and the largest a
// header can hold, are refused with the rate named.
TEST_F(TextImport, AnAucklandRateThatGivesNoLengthInMsIsRefusedNamingTheRate) {
  struct Case {
    int Rate;
    int Samples;
    const char* Refusal;  // nullptr: accepted
  } cases[] = {
      {65500000, 65500, nullptr},
      {65500001, 10, "a.txt, line 4: the header gives a sampling rate of 65500001 Hz; at most 65500000 Hz"},
      {2147483647, 10,
       "a.txt, line 4: the header gives a sampling rate of 2147483647 Hz; at most 65500000 Hz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Rate);
    const std::string path =
        testing::WriteTextFile(home, "a.txt", tools::AucklandText(c.Samples, 1, c.Rate, "m.txt", 1, Value));
    const auto before = testing::StateOf(*ws);
    Open(AucklandType, path);
    if (c.Refusal == nullptr) {
      ExpectNoErrors();
      main.ImportOkClick();
      ExpectNoErrors();
      EXPECT_EQ(ws->Store.SigLength, 1);
      continue;
    }
    ASSERT_EQ(dialogs.Errors.size(), 1u);
    EXPECT_THAT(dialogs.Errors[0], HasSubstr(c.Refusal));
    EXPECT_FALSE(ws->Import.Visible);
    EXPECT_EQ(testing::StateOf(*ws), before);
    ClearMessages();
  }
}

TEST_F(TextImport, AucklandSkipsItsLongerHeaderAndReadsSamplesWhereverTheyStand) {
  // Lines 11 and 12 hold numbers that would be taken for data if they were not skipped.
  const std::string header =
      "12\r\n3\r\n4\r\n250\r\n0.5\r\nNewE48.txt\r\nnote\r\n0\r\n0\r\n0\r\n99 99\r\n98\r\n";
  // The header announces 12 header lines, 3 channels, 4 samples and 250 Hz. The data are the
  // numbers 1 to 12, broken across lines in the middle of a sample: sample 1 is 4 5 6, and its 6
  // stands on the next line.
  const std::string path =
      testing::WriteTextFile(home, "a12.txt", header + "1 2 3 4 5\r\n6 7 8 9 10 11\r\n12\r\n");
  Open(AucklandType, path);
  main.ImportOkClick();
  ExpectNoErrors();
  const RecordingStore& s = ws->Store;
  EXPECT_EQ(s.SigLength, 16);  // 4 samples at 250 Hz
  EXPECT_TRUE(s.SamplingFNot1000);
  // Numbers fill the channels of one sample before the next begins: channel 2 of sample 1 is 1 * 3
  // + 2 = 5, stored as 500. The 0.5 in the header does not change the factor of 100.
  for (int n = 0; n < 4; ++n)
    for (int k = 1; k <= 3; ++k)
      EXPECT_EQ(s.Value(k, n), (n * 3 + k) * 100) << n << ", " << k;
  EXPECT_EQ(ws->Matrix.NrElectrodes, 3);
  EXPECT_EQ(ws->Traces.NrTraces, 3);
}

// The bytes this process has read from files so far.
uint64_t BytesReadByProcess() {
  std::ifstream io("/proc/self/io");
  std::string field;
  for (uint64_t value = 0; io >> field >> value;) {
    if (field == "rchar:") return value;
  }
  return 0;
}

// A file of any size is imported from its start: one past 512 MiB (sparse: the samples, then a
// hole) gives its first 65,500 samples, reading little more than they take.
TEST_F(TextImport, AFileOfAnySizeGivesItsFirstSamplesReadingOnlyTheirStart) {
  const std::string path = testing::WriteTextFile(
      home, "huge.txt",
      tools::AucklandText(70000, 2, 30, "NewE48.txt", 7, [](int n, int k) { return n + k; }));
  std::filesystem::resize_file(path, (std::size_t{600} << 20) + 1);
  const uint64_t before = BytesReadByProcess();
  Open(AucklandType, path);
  ExpectNoErrors();
  EXPECT_EQ(ws->Import.Auckland.Warning2, "*** The file will be truncated to 65500 samples ***");
  main.ImportOkClick();
  ExpectNoErrors();
  const uint64_t read = BytesReadByProcess() - before;
  EXPECT_EQ(ws->Store.SamplingF, 30);
  EXPECT_EQ(ws->Store.SigLength, Round(65500 * 1000.0 / 30));
  EXPECT_EQ(ws->Store.Value(2, 65499), 6550100);
  EXPECT_EQ(ws->Store.Elg(65501, 1), 0);
  // The samples take about 1 MiB of text; the file is 600 MiB.
  EXPECT_LT(read, uint64_t{64} << 20);
}

// A start as long as any recording's samples take that does not hold them (here a header line,
// then nothing but NUL bytes, which read as blanks) is refused once that much is read: nothing
// more of the file is read.
TEST_F(TextImport, AFileWhoseStartHoldsNoHeaderIsRefusedWithoutReadingOn) {
  const std::string path = home.File("blank.txt");
  std::filesystem::resize_file(testing::WriteTextFile(home, "blank.txt", "1"), (std::size_t{600} << 20) + 1);
  const auto before = testing::StateOf(*ws);
  const uint64_t bytesBefore = BytesReadByProcess();
  Open(AucklandType, path);
  ASSERT_EQ(dialogs.Errors.size(), 1u);
  EXPECT_THAT(dialogs.Errors[0],
              HasSubstr("blank.txt: its first 16777216 bytes do not hold the ten lines of an "
                        "Auckland header; no more of the file is read"));
  EXPECT_LT(BytesReadByProcess() - bytesBefore, uint64_t{64} << 20);
  EXPECT_EQ(testing::StateOf(*ws), before);
}

TEST_F(TextImport, ExactlyTheMaximumNumberOfSamplesGivesNoWarning) {
  const std::string path = testing::WriteTextFile(
      home, "man.txt", tools::ManchesterText(3, 2, [](int n, int k) { return n + k; }));
  Open(ManchesterType, path);
  EXPECT_EQ(ws->Import.EditNrChannels, "64");
  EXPECT_EQ(ws->Import.EditSamplingRate, "1000");
  EXPECT_EQ(ws->Import.EditMatrixName, "NewNerl64.txt");
  main.ImportFieldEdited(ImportField::NrChannels, "2");
  // 65500 is the limit itself and must pass without a warning. The file holds just 3 samples; the
  // length follows the number entered, and the samples after the third read as zeros.
  main.ImportFieldEdited(ImportField::NrSamples, "65500");
  main.ImportOkClick();
  ExpectNoErrors();
  EXPECT_EQ(dialogs.Beeps, 0);
  EXPECT_FALSE(ws->Import.Manchester.WarningsVisible);
  // Manchester values are stored in millionths: n + k = 2 + 2 = 4 becomes 4000000.
  EXPECT_EQ(ws->Store.Value(2, 2), 4000000);
  EXPECT_EQ(ws->Store.Value(1, 3), 0);  // past the end of the file
  EXPECT_EQ(ws->Store.SigLength, 65500);
  EXPECT_EQ(ws->Matrix.NrMatrixCols, 16);
  EXPECT_EQ(ws->Store.MatrixFileName, home.File("MyNewMatrix/NewNerl64.txt"));
}

// The two leading fields are fixed widths: a date two characters short takes the first digit of
// what follows into the time field, so the numbers of that line move on by one character.
TEST_F(TextImport, AManchesterLineWithShortLeadingFieldsShiftsItsNumbers) {
  const std::string path = testing::WriteTextFile(
      home, "short.txt", "h\r\nh\r\nh\r\n01/02/2003 12:00:00.001 1 2\r\n1/2/2003 12:00:00.002 15 7\r\n");
  Open(ManchesterType, path);
  main.ImportFieldEdited(ImportField::NrChannels, "2");
  main.ImportFieldEdited(ImportField::NrSamples, "2");
  main.ImportOkClick();
  ExpectNoErrors();
  const RecordingStore& s = ws->Store;
  // Three header lines come first, then 23 characters are passed over on each data line: 10 for
  // the date, a blank and 12 for the time. In the second line the date, blank and time make only
  // 21, so the next blank and the 1 of 15 go with them, leaving 5 and 7.
  EXPECT_EQ(s.Value(1, 0), 1000000);
  EXPECT_EQ(s.Value(2, 0), 2000000);
  EXPECT_EQ(s.Value(1, 1), 5000000);
  EXPECT_EQ(s.Value(2, 1), 7000000);
}

TEST_F(TextImport, FieldsThatAreNotValidKeepTheWindowUpAndNameTheField) {
  const std::string path = testing::WriteTextFile(home, "man.txt", tools::ManchesterText(3, 2, Value));
  struct Case {
    ImportField Field;
    const char* Text;
    const char* Says;
  };
  for (const Case& c :
       {Case{ImportField::NrChannels, "six", "Nr Channels: \"six\" is not a valid integer"},
        Case{ImportField::NrChannels, "257", "Nr Channels: 257 channels; 1 to 256"},
        Case{ImportField::NrChannels, "0", "Nr Channels: 0 channels"},
        Case{ImportField::NrSamples, "-1", "Nr Samples: -1"},
        Case{ImportField::SamplingRate, "0", "Sampling rate: 0 Hz"},
        Case{ImportField::SamplingRate, "65500001", "Sampling rate: 65500001 Hz; at most 65500000"}}) {
    SCOPED_TRACE(c.Text);
    const auto before = testing::StateOf(*ws);
    Open(ManchesterType, path);
    main.ImportFieldEdited(ImportField::NrChannels, "2");
    main.ImportFieldEdited(ImportField::NrSamples, "3");
    main.ImportFieldEdited(ImportField::SamplingRate, "1000");
    main.ImportFieldEdited(c.Field, c.Text);
    main.ImportOkClick();
    ASSERT_EQ(dialogs.Errors.size(), 1u);
    EXPECT_THAT(dialogs.Errors[0], HasSubstr(c.Says));
    EXPECT_TRUE(ws->Import.Visible);
    EXPECT_EQ(testing::StateOf(*ws), before);
    main.ImportCancelClick();
    EXPECT_FALSE(ws->Import.Visible);
    ClearMessages();
  }
}

TEST_F(TextImport, ARefusedReadLeavesThePreviousRecordingAndItsMarks) {
  AddMarkRecord(ws->Marks, 17, 100, 1);
  // Saving first keeps the question about changed marks from coming up, and it puts a mark file on
  // disk whose bytes can be compared after the failed import.
  main.MenuClick(MenuId::SaveMarks);
  const std::vector<uint8_t> markFile = ReadWholeFile(ws->Store.MarkFileName);
  std::string text = tools::NashvilleText(100, 2, [](int n, int k) { return n * 10 + k; });
  // The digit 0 becomes the letter O in the number for n = 50, k = 1, which is 50 * 10 + 1 = 501.
  // The line break before it and the tab after it tie the search to a whole first column.
  text.replace(text.find("\r\n501\t"), 6, "\r\n5O1\t");
  const std::string path = testing::WriteTextFile(home, "bad.txt", text);
  const auto before = testing::StateOf(*ws);
  Open(NashvilleType, path);
  main.ImportFieldEdited(ImportField::NashNrChannels, "2");
  main.ImportFieldEdited(ImportField::NashNrSamples, "100");
  main.ImportOkClick();
  ASSERT_EQ(dialogs.Errors.size(), 1u);
  EXPECT_THAT(dialogs.Errors[0],
              HasSubstr("bad.txt, line 54, sample 51, channel 1: \"5O1\" is not a valid number"));
  EXPECT_EQ(testing::StateOf(*ws), before);
  EXPECT_FALSE(ws->Message.Visible);
  // A completed import leaves a mark file beside the text file, so one here would mean that the
  // import had gone on past the failed read.
  EXPECT_FALSE(FileExists(home.File("bad.Mxt")));
  EXPECT_EQ(ReadWholeFile(ws->Store.MarkFileName), markFile);
}

TEST_F(TextImport, AFileThatCannotBeReadIsNamed) {
  const auto before = testing::StateOf(*ws);
  const std::string missing = home.File("missing.txt");
  dialogs.Prompts = {"1000", "30000"};
  // The three refusals are not cleared in between, so the errors stand in the order of the
  // attempts. The last one passes a folder as the file.
  Open(NIType, missing);
  Open(AucklandType, missing);
  Open(AucklandType, home.Path());
  ASSERT_EQ(dialogs.Errors.size(), 3u);
  EXPECT_THAT(dialogs.Errors[0], HasSubstr("missing.txt: cannot be opened"));
  EXPECT_THAT(dialogs.Errors[1], HasSubstr("missing.txt: cannot be opened"));
  EXPECT_THAT(dialogs.Errors[2], HasSubstr("is a folder"));
  EXPECT_EQ(dialogs.Prompts.size(), 1u);  // the length is not asked for a file that cannot be read
  EXPECT_FALSE(ws->Import.Visible);
  EXPECT_EQ(testing::StateOf(*ws), before);
}

TEST_F(TextImport, ChangedMarksAreOfferedForSavingBeforeAnImportReplacesThem) {
  AddMarkRecord(ws->Marks, 17, 100, 1);
  ASSERT_TRUE(ws->Marks.MarksChanged);
  const std::string path = testing::WriteTextFile(home, "ni.txt", tools::NIText(30, Value));
  // Cancel at the save question stops the import before anything is replaced. Yes, further down,
  // saves the marks and goes on, and the new recording starts without any.
  dialogs.Warnings = {Answer::Cancel};
  OpenNI(path, "30");
  EXPECT_EQ(ws->Store.InputKind, InputKind::M00);
  EXPECT_EQ(ws->Marks.NrMarks, 1);
  dialogs.Warnings = {Answer::Yes};
  OpenNI(path, "30");
  ExpectNoErrors();
  EXPECT_EQ(ws->Store.InputKind, InputKind::NIText);
  EXPECT_EQ(ws->Marks.NrMarks, 0);
  OpenE00(recording);
  EXPECT_EQ(ws->Marks.NrMarks, 1);  // saved into the E00 recording's mark file
}

TEST_F(TextImport, EveryRecentEntryOfATextRecordingOpensItAgain) {
  const std::string ni = testing::WriteTextFile(home, "ni.txt", tools::NIText(30, Value));
  const std::string auck =
      testing::WriteTextFile(home, "a.txt", tools::AucklandText(10, 2, 500, "m.txt", 2, Value));
  Open(AucklandType, auck);
  main.ImportOkClick();
  OpenNI(ni, "30");
  ExpectNoErrors();
  EXPECT_EQ(ws->Recent.RecentKind[1], "3");
  EXPECT_EQ(ws->Recent.RecentKind[2], "5");
  dialogs.Prompts = {"1000", "10"};
  main.MenuClick(MenuId::Recent1);
  EXPECT_EQ(ws->Store.SigLength, 20);  // 10 lines at the 500 Hz kept from the Auckland file
  EXPECT_EQ(ws->Store.NIFileName, ni);
  ASSERT_EQ(ws->Recent.RecentKind[3], "5");  // the reopened NI file came first
  main.MenuClick(MenuId::Recent3);
  EXPECT_TRUE(ws->Import.Visible);
  EXPECT_EQ(ws->Import.ImportType, 5);
  EXPECT_EQ(ws->Import.AucklandFileName, auck);
}

TEST_F(TextImport, ChangedConnectionsAreOfferedForSavingBeforeATextRecordingReplacesTheOpenOne) {
  const std::string path = testing::WriteTextFile(home, "ni.txt", tools::NIText(50, Value));
  // Appending a connection already counts as a change, so the next opening asks about saving.
  ws->Connections.Append({18, 2400, 19, 2600, 1});
  dialogs.Warnings = {Answer::Cancel};
  OpenNI(path, "50");
  EXPECT_EQ(ws->Store.InputKind, InputKind::M00);  // the E00 recording stays
  EXPECT_EQ(ws->Connections.NrConnections, 1);
  dialogs.Warnings = {Answer::Yes};
  OpenNI(path, "50");
  ExpectNoErrors();
  EXPECT_EQ(ws->Store.InputKind, InputKind::NIText);
  // The connections are saved under a name derived from the E00 recording, not from the text file,
  // with the five fields in the order given to Append and tabs between them.
  const std::vector<uint8_t> saved = ReadWholeFile(DeriveCompanionFileName(recording, 'C'));
  EXPECT_THAT(std::string(saved.begin(), saved.end()), HasSubstr("18\t2400\t19\t2600\t1"));
  EXPECT_EQ(ws->Connections.NrConnections, 0);
  // List and flag are reset together; otherwise the next opening would ask again about connections
  // that are already saved.
  EXPECT_FALSE(ws->Connections.ConnectionsChanged);
}

TEST_F(TextImport, ImportElectrogramFileShowsTheWindowAsItWasLeft) {
  const std::string path = testing::WriteTextFile(home, "man.txt", tools::ManchesterText(3, 2, Value));
  Open(ManchesterType, path);
  main.ImportFieldEdited(ImportField::NrSamples, "3");
  // Cancel closes the window but keeps what was typed, which the menu command then shows again
  // along with the type, 6 for Manchester.
  main.ImportCancelClick();
  main.MenuClick(MenuId::ImportElectrogram);
  EXPECT_TRUE(ws->Import.Visible);
  EXPECT_EQ(ws->Import.ImportType, 6);
  EXPECT_EQ(ws->Import.EditNrSamples, "3");
}

TEST_F(TextImport, TheCommandLineImportsAsTheOpenDialogDoes) {
  const std::string path =
      testing::WriteTextFile(home, "a.txt", tools::AucklandText(10, 2, 500, "m.txt", 2, Value));
  const ParsedCommandLine parsed = ParseCommandLine({"--import", "auckland", path});
  ASSERT_EQ(parsed.Error, "");
  // The command line only brings up the import window. The recording is read when OK is clicked,
  // just as after the dialog.
  main.OpenFromCommandLine(parsed.Args);
  EXPECT_TRUE(ws->Import.Visible);
  main.ImportOkClick();
  ExpectNoErrors();
  EXPECT_EQ(ws->Store.ElgFileName, path);
  EXPECT_EQ(ws->Store.SigLength, 20);
}

TEST_F(TextImport, PipesFoldersAndDevicesAreRefusedByEveryTextKindWithoutWaiting) {
  const auto before = testing::StateOf(*ws);
  for (const testing::NonRegularFile& odd : testing::MakeNonRegularFiles(home, ".txt")) {
    SCOPED_TRACE(odd.Kind);
    for (const int type : {NIType, NashvilleType, AucklandType, ManchesterType}) {
      SCOPED_TRACE(type);
      // Messages are cleared for each kind, so that the single error asserted below belongs to
      // this attempt alone.
      ClearMessages();
      testing::RefusalOf(odd.Path, [&] {
        dialogs.Prompts = {"1000", "100"};
        Open(type, odd.Path);
        // Some kinds refuse the file on opening, others first show the window and refuse at OK;
        // this click takes both paths to their error.
        if (ws->Import.Visible) main.ImportOkClick();
        // A refusal is reported through dialogs.Errors and Open returns normally, so the throw
        // makes the lambda end in an exception all the same.
        throw std::runtime_error("done");
      });
      ASSERT_EQ(dialogs.Errors.size(), 1u);
      EXPECT_THAT(dialogs.Errors[0], HasSubstr(odd.Kind));
      // Unlike a field that is not valid, a file that is refused must not leave the window up.
      EXPECT_FALSE(ws->Import.Visible);
    }
  }
  EXPECT_EQ(testing::StateOf(*ws), before);
}

// Parsing needs no open recording, so this test does without the fixture.
TEST(TextImportCommandLine, KindsAndFilesAreChecked) {
  struct Case {
    std::vector<std::string> Args;
    InputKind Kind;
    const char* Error;
  };
  for (const Case& c : {Case{{"--import", "ni", "x.txt"}, InputKind::NIText, ""},
                        Case{{"--import", "nashville", "x.txt"}, InputKind::Nashville, ""},
                        Case{{"--import", "manchester", "x.txt", "--matrix", "m"}, InputKind::Manchester, ""},
                        Case{{"--import", "oslo", "x.txt"}, InputKind::None, "unknown kind oslo"},
                        Case{{"--import", "ni"}, InputKind::None, "needs a kind and a file name"},
                        Case{{"a.E00", "--import", "ni", "x.txt"}, InputKind::None, "only one recording"}}) {
    SCOPED_TRACE(c.Args[1]);
    const ParsedCommandLine parsed = ParseCommandLine(c.Args);
    EXPECT_THAT(parsed.Error, HasSubstr(c.Error));
    // The kind is compared only where no error is expected; in the other cases None just fills the
    // field.
    if (*c.Error == '\0') {
      EXPECT_EQ(parsed.Args.ImportKind, c.Kind);
    }
  }
}

}  // namespace
}  // namespace velmora
