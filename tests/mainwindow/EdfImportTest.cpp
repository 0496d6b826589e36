#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "EdfWriter.h"
#include "electrograms/MarkFile.h"
#include "electrograms/MarkOps.h"
#include "mainwindow/CommandLine.h"
#include "recording/ClockTime.h"
#include "recording/Files.h"
#include "support/FileSizeLimit.h"
#include "support/NonRegularFiles.h"
#include "support/OpenedGridRecording.h"
#include "support/WorkspaceState.h"

namespace velmora {
namespace {

using ::testing::HasSubstr;

constexpr int EdfType = 6;  // the Open File dialog's "EDF / BDF files", from 0

// The E00 recording of an OpenedGridRecording is open; the tests import EDF and BDF files over it.
class EdfImport : public testing::OpenedGridRecording {
 protected:
  // Four 1000 Hz channels of 3 s: channel k steps from 100 k + 1000 uV to 100 k - 400 uV at 1 s;
  // annotations "contraction" at 1.5 s and 2.5 s and a mark named as the export names it.
  std::string WriteFile(const std::string& name, bool bdf = false, int seconds = 3) {
    tools::EdfFileContent content;
    content.Bdf = bdf;
    content.Seconds = seconds;
    for (int k = 0; k < 4; ++k)
      content.Signals.push_back({.Label = "E" + std::to_string(k + 1),
                                 .Unit = "uV",
                                 .Rate = 1000,
                                 .PhysMin = -3200,
                                 .PhysMax = 3200,
                                 .DigMin = -32000,
                                 .DigMax = 32000,
                                 .Value = [k](int64_t n) { return (n < 1000 ? 1000.0 : -400.0) + 100 * k; }});
    content.Annotations = {{15000, "contraction"}, {25000, "contraction"}, {12000, "SP e3 auto"}};
    const std::string path = home.File(name);
    tools::WriteEdfFile(path, content);
    return path;
  }
  void Open(const std::string& path) {
    dialogs.FileTypes.push_back(EdfType);
    dialogs.Files.push_back(path);
    main.MenuClick(MenuId::OpenFile);
  }
  void Type(EdfField field, const std::string& text) { main.ImportEdfFieldEdited(field, text); }
  const EdfImportPanel& Panel() const { return ws->Import.Edf; }
  void ExpectNoErrors() { ASSERT_TRUE(dialogs.Errors.empty()) << dialogs.Errors[0]; }
};

TEST_F(EdfImport, ThePanelShowsTheChannelsTheLengthAndTheRowsOfTheChoice) {
  Open(WriteFile("gut.edf"));
  ExpectNoErrors();
  const ImportForm& f = ws->Import;
  EXPECT_TRUE(f.Visible);
  EXPECT_EQ(f.ImportType, 7);
  EXPECT_EQ(f.EdfInfo.FormatName, "EDF / BDF File format");
  EXPECT_EQ(f.EdfInfo.FileNameLabel, "gut.edf");
  EXPECT_EQ(f.EdfInfo.MaximumLabel, "Maximum number of samples = 65500");
  EXPECT_EQ(Panel().ChannelLines[0], "1.  E1   1000 Hz   uV");
  EXPECT_EQ(Panel().DurationLabel, "EDF+, 4 channels, 3.000 s, 3 annotations");
  EXPECT_EQ(Panel().ScalingLabel, "1 unit = 1/747 mV: 1 uV = 0.747 units");
  EXPECT_EQ(Panel().EditChannels, "1-4");
  EXPECT_EQ(Panel().EditToMs, "3000");
  EXPECT_EQ(Panel().EditTargetRate, "1000");
  EXPECT_EQ(Panel().RowsLabel, "Rows: 3000 of 4 channels");
  // The two equal texts share one line with a count of 2. The named mark is not listed, though the
  // 3 annotations in the duration label include it.
  ASSERT_EQ(Panel().Annotations.size(), 1u);
  EXPECT_EQ(Panel().Annotations[0].Text, "contraction");
  EXPECT_EQ(Panel().Annotations[0].Count, 2);
  // Type 0 means that no mark type is chosen; such annotations do not become marks.
  EXPECT_EQ(Panel().Annotations[0].Type, 0);
  // 3 s at 30000 Hz make 90000 rows, more than the store takes. The label warns while the field is
  // being edited, before OK is pressed.
  Type(EdfField::TargetRate, "30000");
  EXPECT_EQ(Panel().RowsLabel, "Rows: 90000 of 4 channels - more than 65500 fit");
  EXPECT_TRUE(Panel().RowsTooMany);
  Type(EdfField::Channels, "2,x");
  EXPECT_THAT(Panel().RowsLabel, HasSubstr("\"x\" is not a channel number"));
}

TEST_F(EdfImport, OkReadsTheChoiceAndEndsWithThePostImportSteps) {
  const std::string path = WriteFile("gut.bdf", true);
  Open(path);
  Type(EdfField::Channels, "4, 2");
  Type(EdfField::FromMs, "500");
  Type(EdfField::ToMs, "2500");
  Type(EdfField::TargetRate, "250");
  main.ImportEdfAnnotationType(0, 1);  // "contraction" as slow waves
  main.ImportOkClick();
  ExpectNoErrors();
  const RecordingStore& s = ws->Store;
  EXPECT_FALSE(ws->Import.Visible);
  EXPECT_EQ(s.SamplingF, 250);
  EXPECT_TRUE(s.SamplingFNot1000);
  EXPECT_EQ(s.SigLength, 2000);
  // The channels taken lie on electrodes 17 and 18.
  EXPECT_EQ(s.Value(17, 10), 971);   // channel 4 before its step: 1300 uV
  EXPECT_EQ(s.Value(17, 240), -75);  // after it: -100 uV
  EXPECT_EQ(s.Value(18, 10), 822);
  for (const int e : {1, 3, 19})
    EXPECT_EQ(s.Value(e, 10), 0) << e;  // nothing of the E00 recording stays
  EXPECT_EQ(s.InputKind, InputKind::Edf);
  EXPECT_EQ(s.ElgFileName, path);
  EXPECT_EQ(s.StartClock, ReadEdfHeader(path).StartClock + 500 * ClockTicksPerMs);
  EXPECT_EQ(s.MarkFileName, home.File("gut.Mxt"));
  EXPECT_FALSE(FileExists(s.MarkFileName));  // written by the first save of marks
  EXPECT_EQ(ws->Matrix.NrMatrixCols, 16);
  EXPECT_EQ(ws->Matrix.NrMatrixRows, 1);
  EXPECT_EQ(ws->Matrix.MatrixCol[18], 2);
  EXPECT_EQ(ws->Matrix.MatrixRow[18], 1);
  EXPECT_EQ(ws->Matrix.MatrixCol[2], -1);
  EXPECT_EQ(ws->Traces.NrTraces, 2);
  EXPECT_EQ(ws->Traces.CurElectrode, 17);
  EXPECT_EQ(ws->Recent.RecentKind[1], "7");
  EXPECT_EQ(ws->Recent.RecentName[1], path);
  // "contraction" at 1.5 s on the electrodes of both channels, the named spike at 1.2 s on e3; the
  // one at 2.5 s lies outside the range.
  ASSERT_EQ(ws->Marks.NrMarks, 3);
  const auto& m = *ws->Marks.Marks;
  EXPECT_EQ(m[1].Time, 1000);
  EXPECT_EQ(m[1].Type, 1);
  EXPECT_EQ(m[1].EleNr, 17);
  EXPECT_EQ(m[1].Attribute, 1);
  EXPECT_EQ(m[2].Time, 1000);
  EXPECT_EQ(m[2].EleNr, 18);
  EXPECT_EQ(m[3].Time, 700);
  EXPECT_EQ(m[3].Type, 2);
  EXPECT_EQ(m[3].EleNr, 3);
  EXPECT_EQ(m[3].Attribute, 2);
  EXPECT_TRUE(ws->Marks.MarksChanged);
}

// EDF archives often lie on shared or read-only drives: opening one leaves nothing beside it, and
// its mark file appears with the first save that has marks to write.
TEST_F(EdfImport, TheMarkFileIsWrittenOnlyWhenThereAreMarksToSave) {
  const std::string path = WriteFile("gut.edf");
  const std::string markFile = home.File("gut.Mxt");
  auto openFrom1300 = [&] {
    Open(path);
    Type(EdfField::FromMs, "1300");  // after the named spike: no annotation gives a mark
    main.ImportOkClick();
    ExpectNoErrors();
  };
  openFrom1300();
  EXPECT_EQ(ws->Marks.NrMarks, 0);
  EXPECT_FALSE(FileExists(markFile));
  main.MenuClick(MenuId::SaveMarks);  // nothing to save
  EXPECT_FALSE(FileExists(markFile));

  AddMarkRecord(ws->Marks, 18, 400, 1);
  main.MenuClick(MenuId::SaveMarks);
  ExpectNoErrors();
  ASSERT_TRUE(FileExists(markFile));
  MarkFileState state;
  MarkTable saved;
  ReadMarkFile(state, saved, markFile);
  ASSERT_EQ(saved.NrMarks, 1);
  EXPECT_EQ(saved[1].Time, 400);
  EXPECT_EQ(saved[1].EleNr, 18);

  ws->Marks.NrMarks = 0;
  ws->Marks.MarksChanged = false;
  openFrom1300();  // the mark file is read again
  ASSERT_EQ(ws->Marks.NrMarks, 1);
  EXPECT_EQ(ws->Marks[1].Time, 400);
}

// The marks the annotations gave are saved in the mark file; opening the file again reads them
// from there and does not add them a second time. A mark of the table stands for one annotation
// only: an annotation whose mark was moved is added again, and nothing is lost.
TEST_F(EdfImport, ReopeningAFileWhoseMarksWereSavedGivesEachAnnotationMarkOnce) {
  const std::string path = WriteFile("gut.edf");
  auto open = [&] {
    Open(path);
    main.ImportEdfAnnotationType(0, 1);  // "contraction" as slow waves
    main.ImportOkClick();
    ExpectNoErrors();
  };
  auto stored = [&] {
    std::vector<std::tuple<int32_t, int32_t, int16_t>> marks;
    for (int k = 1; k <= ws->Marks.NrMarks; ++k)
      if (ws->Marks[k].Type != NoValue)
        marks.emplace_back(MarkEleNr(ws->Marks[k]), ws->Marks[k].Time, ws->Marks[k].Type);
    std::sort(marks.begin(), marks.end());
    return marks;
  };
  open();
  // "contraction" at 1.5 s and 2.5 s on the four electrodes, the named spike on e3.
  ASSERT_EQ(ws->Marks.NrMarks, 9);
  AddMarkRecord(ws->Marks, 19, 400, 1);  // a hand mark
  const auto first = stored();
  main.MenuClick(MenuId::SaveMarks);
  ExpectNoErrors();
  for (int reopen = 1; reopen <= 2; ++reopen) {
    SCOPED_TRACE(reopen);
    open();
    EXPECT_EQ(ws->Marks.NrMarks, 10);
    EXPECT_EQ(stored(), first);
    EXPECT_FALSE(ws->Marks.MarksChanged);  // nothing to save: all of it is in the mark file
  }

  // The spike moved away from its annotation and saved: the annotation gives its mark again.
  for (int k = 1; k <= ws->Marks.NrMarks; ++k)
    if (ws->Marks[k].Type == 2) ws->Marks[k].Time = 1250;
  ws->Marks.MarksChanged = true;
  main.MenuClick(MenuId::SaveMarks);
  ExpectNoErrors();
  open();
  EXPECT_EQ(ws->Marks.NrMarks, 11);
  auto expected = first;
  expected.emplace_back(3, 1250, 2);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(stored(), expected);
  EXPECT_TRUE(ws->Marks.MarksChanged);
}

// The marks keep their moment in the file whatever range it is opened with: the mark file names
// the From its times count from, and a mark that lies outside the range opened stays in the table
// and comes back where it was. Reopened with the first From, the save gives the same file.
TEST_F(EdfImport, MarksKeepTheirMomentInTheFileWhenItIsReopenedWithAnotherFrom) {
  const std::string path = WriteFile("gut.edf", false, 8);
  const std::string markFile = home.File("gut.Mxt");
  auto openFrom = [&](const std::string& from) {
    Open(path);
    Type(EdfField::FromMs, from);
    main.ImportOkClick();
    ExpectNoErrors();
  };
  auto live = [&] {
    std::vector<std::tuple<int32_t, int32_t, int16_t>> marks;
    for (int k = 1; k <= ws->Marks.NrMarks; ++k)
      if (ws->Marks[k].Type != NoValue)
        marks.emplace_back(MarkEleNr(ws->Marks[k]), ws->Marks[k].Time, ws->Marks[k].Type);
    return marks;
  };
  auto save = [&] {
    ws->Marks.MarksChanged = true;
    main.MenuClick(MenuId::SaveMarks);
    ExpectNoErrors();
  };
  openFrom("0");
  ASSERT_EQ(ws->Marks.NrMarks, 1);  // the named spike at 1200 ms on e3
  AddMarkRecord(ws->Marks, 18, 5000, 1);
  AddMarkRecord(ws->Marks, 19, 700, 1);
  AddMarkRecord(ws->Marks, 20, 2600, 1);
  ASSERT_EQ(RemoveTime(ws->Marks, 20, 1, 2600, 2600), 2600);  // a deleted slot stays one
  save();
  const std::vector<uint8_t> savedFrom0 = ReadWholeFile(markFile);

  openFrom("2000");
  EXPECT_EQ(ws->Marks.NrMarks, 4);
  EXPECT_EQ(live(), (std::vector<std::tuple<int32_t, int32_t, int16_t>>{
                        {3, -800, 2}, {18, 3000, 1}, {19, -1300, 1}}));
  EXPECT_EQ(ws->Marks[4].Time, NoValue);
  EXPECT_FALSE(ws->Marks.MarksChanged);  // the file holds the same moments
  save();

  openFrom("0");
  EXPECT_EQ(ws->Marks.NrMarks, 4);  // the spike's annotation matches its mark again
  EXPECT_EQ(live(),
            (std::vector<std::tuple<int32_t, int32_t, int16_t>>{{3, 1200, 2}, {18, 5000, 1}, {19, 700, 1}}));
  save();
  EXPECT_EQ(ReadWholeFile(markFile), savedFrom0);
}

// However many channels the file holds, a display starts with as many traces as an E00 recording
// on a 16-column matrix shows; fewer channels fill fewer traces.
TEST_F(EdfImport, AFileOfManyChannelsOpensWithSixteenTracesPerDisplay) {
  for (const auto& [channels, traces] : {std::pair{256, 16}, std::pair{17, 16}, std::pair{5, 5}}) {
    SCOPED_TRACE(channels);
    tools::EdfFileContent content;
    for (int k = 1; k <= channels; ++k)
      content.Signals.push_back(
          {.Label = "E" + std::to_string(k), .Rate = 100, .Value = [k](int64_t n) { return 10.0 * k + n; }});
    const std::string path = home.File("many" + std::to_string(channels) + ".edf");
    tools::WriteEdfFile(path, content);
    Open(path);
    main.ImportOkClick();
    ExpectNoErrors();
    EXPECT_EQ(ws->Store.InputKind, InputKind::Edf);
    EXPECT_EQ(ws->Traces.NrTraces, traces);
    EXPECT_FALSE(FileExists(home.File("many" + std::to_string(channels) + ".Mxt")));
  }
}

// Sixteen channels lie on electrodes 17..32: the smoothing command smooths those, each over the
// 500 samples of 2 s at 250 Hz, and leaves electrodes 1..16, which hold nothing, as they are.
TEST_F(EdfImport, SmoothingTakesTheChannelsTheImportFilled) {
  tools::EdfFileContent content;
  content.Seconds = 2;
  for (int k = 0; k < 16; ++k)
    content.Signals.push_back({.Label = "E" + std::to_string(k + 1), .Rate = 250, .Value = [k](int64_t n) {
                                 return n < 300 ? 100.0 * (k + 1) : 0.0;
                               }});
  tools::WriteEdfFile(home.File("sixteen.edf"), content);
  Open(home.File("sixteen.edf"));
  ExpectNoErrors();
  EXPECT_EQ(Panel().EditChannels, "1-16");
  main.ImportOkClick();
  ExpectNoErrors();
  const RecordingStore& s = ws->Store;
  ASSERT_EQ(s.SigLength, 2000);
  const auto step = [&](int e) { return std::tuple{s.Value(e, 289), s.Value(e, 299), s.Value(e, 300)}; };
  std::vector<std::tuple<int32_t, int32_t, int32_t>> before;
  for (int e = 17; e <= 32; ++e)
    before.push_back(step(e));
  main.MenuClick(MenuId::SmoothingNI);
  for (int e = 17; e <= 32; ++e) {
    SCOPED_TRACE(e);
    const auto [level, last, after] = before[static_cast<std::size_t>(e - 17)];
    ASSERT_NE(level, 0);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(last, level);
    // Sample 289 takes in 290..309: ten samples before the fall and ten after it.
    EXPECT_EQ(s.Value(e, 289), std::nearbyint(level / 2.0));
    EXPECT_EQ(s.Value(e, 279), level);
  }
  for (int e = 1; e <= 16; ++e)
    EXPECT_EQ(s.Value(e, 289), 0) << e;
  EXPECT_EQ(ws->Message.Caption, "smoothing ele nr = 32");
  EXPECT_EQ(ws->Message.ProgressMax, 16);
}

TEST_F(EdfImport, ARefusedChoiceSaysWhyLeavesTheWindowUpAndChangesNothing) {
  Open(WriteFile("gut.edf"));
  const auto before = testing::StateOf(*ws);
  for (const auto& [field, text, reason] :
       {std::tuple{EdfField::TargetRate, "30000", "at most 65500 fit"},  // rows beyond the store
        std::tuple{EdfField::TargetRate, "0", "at least 1 Hz"},
        std::tuple{EdfField::ToMs, "3001", "within 0 .. 3000 ms"},
        std::tuple{EdfField::Channels, "5", "not a channel of the file"}}) {
    // Valid values go back first, so that the one field set afterwards is the reason for the
    // refusal.
    Type(EdfField::Channels, "1-4");
    Type(EdfField::TargetRate, "1000");
    Type(EdfField::ToMs, "3000");
    Type(field, text);
    dialogs.Errors.clear();
    main.ImportOkClick();
    ASSERT_EQ(dialogs.Errors.size(), 1u) << text;
    EXPECT_THAT(dialogs.Errors[0], HasSubstr(reason));
    EXPECT_TRUE(ws->Import.Visible);
  }
  ws->Import.Edf = EdfImportPanel{};
  auto after = testing::StateOf(*ws);
  EXPECT_EQ(after, before);
}

TEST_F(EdfImport, AMalformedFileIsRefusedBeforeThePanelShows) {
  const std::string path = WriteFile("gut.edf");
  std::filesystem::resize_file(path, std::filesystem::file_size(path) - 1);
  const auto before = testing::StateOf(*ws);
  Open(path);
  ASSERT_EQ(dialogs.Errors.size(), 1u);
  EXPECT_THAT(dialogs.Errors[0], HasSubstr("gut.edf: the header's number of records \"3\""));
  EXPECT_FALSE(ws->Import.Visible);
  EXPECT_EQ(testing::StateOf(*ws), before);
}

// The panel's "To (ms)" starts at the end of the recording: the longest recording accepted ends
// at a time the field takes (three records of 715827 s end at 2147481000 ms); one whose end no ms
// field holds is refused before the panel shows, with the field named. Plain EDF, whose records
// carry no start times of their own.
TEST_F(EdfImport, TheEndOfTheLongestRecordingIsAToThePanelTakes) {
  const std::string path = WriteFile("long.edf");
  auto patched = [&](const std::string& duration) {
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(192);
    file << std::string(5, ' ');
    file.seekp(244);
    file << (duration + std::string(8 - duration.size(), ' '));
  };
  patched("715827");
  Open(path);
  ExpectNoErrors();
  EXPECT_EQ(Panel().EditToMs, "2147481000");
  EXPECT_THAT(Panel().RowsLabel, ::testing::StartsWith("Rows: 2147481 of 5 channels"));
  main.ImportCancelClick();
  for (const std::string duration : {"715828", "99999999"}) {
    SCOPED_TRACE(duration);
    patched(duration);
    const auto before = testing::StateOf(*ws);
    Open(path);
    ASSERT_EQ(dialogs.Errors.size(), 1u);
    EXPECT_THAT(dialogs.Errors[0], HasSubstr("long.edf: the header's record duration \"" + duration +
                                             "\" s times its 3 records is longer than the 2147483647 ms"));
    EXPECT_FALSE(ws->Import.Visible);
    EXPECT_EQ(testing::StateOf(*ws), before);
    ClearMessages();
  }
}

// The panel lists the first 100 texts that annotations carry, each with its count, and says how
// many other texts it leaves out: a file of thousands of different texts would otherwise make as
// many rows before the panel shows.
TEST_F(EdfImport, ThePanelListsTheFirstTextsAndCountsTheOthers) {
  const std::string path = home.File("notes.edf");
  tools::WriteAnnotationEdfFile(path, 3, 50, [](int64_t n) { return "note " + std::to_string(n % 120); });
  Open(path);
  ExpectNoErrors();
  ASSERT_EQ(Panel().Annotations.size(), 100u);
  EXPECT_EQ(Panel().Annotations[0].Text, "note 0");
  EXPECT_EQ(Panel().Annotations[0].Count, 2);  // at n = 0 and n = 120
  EXPECT_EQ(Panel().Annotations[99].Text, "note 99");
  EXPECT_EQ(Panel().Annotations[99].Count, 1);
  EXPECT_EQ(Panel().MarkAnnotationsLabel,
            "0 annotations name their mark (as \"SW e17 hand\") and become that mark. 20 other texts are not "
            "listed after the first 100 and cannot be given a mark type");
  main.ImportEdfAnnotationType(0, 1);
  main.ImportOkClick();
  ExpectNoErrors();
  EXPECT_EQ(ws->Marks.NrMarks, 2);  // "note 0" at 0 s and at 2.4 s, on the one channel
}

// A file that is mostly annotations: those the mark table could hold are read, and the panel says
// how many were left.
TEST_F(EdfImport, ThePanelSaysHowManyAnnotationsAreLeftUnread) {
  const std::string path = home.File("busy.edf");
  tools::WriteAnnotationEdfFile(path, 33, 1000, [](int64_t) { return "contraction"; });
  Open(path);
  ExpectNoErrors();
  EXPECT_EQ(Panel().DurationLabel,
            "EDF+, 1 channels, 33.000 s, 32767 annotations read; 233 more are left unread, as the mark table "
            "holds 32767 marks");
  ASSERT_EQ(Panel().Annotations.size(), 1u);
  EXPECT_EQ(Panel().Annotations[0].Count, 32767);
}

// Annotations that name an electrode holding none of the channels taken would become marks no
// display shows: the panel counts them and names their electrodes, whichever channels are taken.
TEST_F(EdfImport, ThePanelNamesTheElectrodesOfAnnotationsThatHoldNoChannelTaken) {
  tools::EdfFileContent content;
  content.Seconds = 4;  // the library writes an annotation per record
  for (int k = 0; k < 20; ++k)
    content.Signals.push_back(
        tools::BdfMicrovoltChannel("E" + std::to_string(k + 1), 100, [](int64_t) { return 0; }));
  content.Bdf = true;
  content.Annotations = {
      {1000, "SW e17 hand"}, {2000, "SW e200 hand"}, {3000, "SP e250 auto"}, {4000, "SW e200"}};
  const std::string path = home.File("wide.bdf");
  tools::WriteEdfFile(path, content);
  Open(path);
  ExpectNoErrors();
  const std::string naming = "4 annotations name their mark (as \"SW e17 hand\") and become that mark";
  EXPECT_EQ(
      Panel().MarkAnnotationsLabel,
      naming + "; 3 name electrodes that hold no channel taken (e200, e250), so their marks are not shown");
  Type(EdfField::Channels, "1-");
  EXPECT_EQ(Panel().MarkAnnotationsLabel, naming);  // no channels known to be taken
  content.Annotations = {{1000, "SW e250 hand"}};
  tools::WriteEdfFile(path, content);
  Open(path);
  EXPECT_EQ(
      Panel().MarkAnnotationsLabel,
      "1 annotation names its mark (as \"SW e17 hand\") and becomes that mark; 1 names an electrode that "
      "holds no channel taken (e250), so its mark is not shown");
}

// Up to 240 channels taken lie on electrodes 17 on, more on electrodes 1 on: the panel counts the
// annotations that name an electrode outside the run the channels taken would hold.
TEST_F(EdfImport, ThePanelCountsAnnotationsByTheElectrodesTheChannelsTakenLieOn) {
  tools::EdfFileContent content;
  content.Seconds = 3;  // the library writes an annotation per record
  for (int k = 0; k < 241; ++k)
    content.Signals.push_back(
        tools::BdfMicrovoltChannel("E" + std::to_string(k + 1), 10, [](int64_t) { return 0; }));
  content.Bdf = true;
  content.Annotations = {{1000, "SW e5 hand"}, {2000, "SW e36 hand"}, {3000, "SW e37 hand"}};
  const std::string path = home.File("many.bdf");
  tools::WriteEdfFile(path, content);
  Open(path);
  ExpectNoErrors();
  const std::string naming = "3 annotations name their mark (as \"SW e17 hand\") and become that mark";
  const struct {
    const char* Channels;
    std::string Label;
  } cases[] = {
      {"1-241", naming},  // electrodes 1..241
      {"1-240", naming + "; 1 names an electrode that holds no channel taken (e5), so its mark is not shown"},
      {"1-20",
       naming + "; 2 name electrodes that hold no channel taken (e5, e37), so their marks are not shown"},
      {"1-16", naming + "; 3 name electrodes that hold no channel taken (e5, e36, e37), so their marks are "
                        "not shown"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Channels);
    Type(EdfField::Channels, c.Channels);
    EXPECT_EQ(Panel().MarkAnnotationsLabel, c.Label);
  }
}

// Another program cuts the file short after its header was read and checked: the records that are
// gone are refused, and the recording in use stays.
TEST_F(EdfImport, AFileCutShortWhileItIsReadIsRefusedAndTheRecordingStays) {
  const std::string path = WriteFile("gut.edf");
  Open(path);
  const auto before = testing::StateOf(*ws);
  host.OnEventRun = [&] {
    if (std::filesystem::file_size(path) > 2000) std::filesystem::resize_file(path, 2000);
  };
  main.ImportOkClick();
  host.OnEventRun = nullptr;
  ASSERT_EQ(dialogs.Errors.size(), 1u);
  EXPECT_THAT(dialogs.Errors[0], HasSubstr("gut.edf: the file ends at byte 2000"));
  EXPECT_THAT(dialogs.Errors[0], HasSubstr("it was cut short while it was read; nothing of it is taken"));
  EXPECT_EQ(testing::StateOf(*ws), before);
}

// The marks exported as EDF+ annotations come back from the file with the import.
TEST_F(EdfImport, MarksExportedAsAnnotationsAreReadBack) {
  const std::string path = WriteFile("gut.edf");
  Open(path);
  Type(EdfField::FromMs, "1000");
  main.ImportOkClick();
  ExpectNoErrors();
  const std::vector<MarkRecord> kept(ws->Marks.Marks->begin() + 1,
                                     ws->Marks.Marks->begin() + 1 + ws->Marks.NrMarks);
  ASSERT_EQ(kept.size(), 1u);  // the named spike at 1.2 s
  const std::string exported = home.File("gut-marks.edf");
  dialogs.SaveFiles.push_back(exported);
  main.MenuClick(MenuId::ExportEdfAnnotations);
  ExpectNoErrors();
  EXPECT_EQ(dialogs.SaveRequests.back().ProposedName, "gut-marks.edf");
  const EdfHeader written = ReadEdfHeader(exported);
  ASSERT_EQ(written.Annotations.size(), 1u);
  // At its time in the recording, which starts at the time range's start.
  EXPECT_EQ(written.StartClock, *ws->Store.StartClock);
  EXPECT_EQ(written.Annotations[0].Onset, 2000000);
  EXPECT_EQ(written.Annotations[0].Text, "SP e3 auto");

  ws->Marks.NrMarks = 0;
  Open(exported);
  main.ImportOkClick();
  ExpectNoErrors();
  ASSERT_EQ(ws->Marks.NrMarks, 1);
  EXPECT_TRUE(SameStoredForm((*ws->Marks.Marks)[1], kept[0]));
  EXPECT_EQ(ws->Store.ElgFileName, path);  // the recording stays
  // Taking the file's marks in place of the table is one step that Undo takes back.
  main.MenuClick(MenuId::Undo);
  EXPECT_EQ(ws->Marks.NrMarks, 0);
}

TEST_F(EdfImport, AFailedExportSaysSoAndLeavesTheOldFile) {
  Open(WriteFile("gut.edf"));
  main.ImportOkClick();
  const std::string exported = home.File("old.edf");
  testing::WriteTextFile(home, "old.edf", "old");
  dialogs.SaveFiles.push_back(exported);
  {
    // Too little even for the header of an EDF file, which takes 256 bytes and 256 more for each
    // signal. The inner block keeps the limit to the export, away from the checks that follow.
    const testing::FileSizeLimit limit(300);
    main.MenuClick(MenuId::ExportEdfAnnotations);
  }
  ASSERT_EQ(dialogs.Errors.size(), 1u);
  EXPECT_THAT(dialogs.Errors[0], HasSubstr("cannot be written"));
  const std::vector<uint8_t> old = ReadWholeFile(exported);
  EXPECT_EQ(std::string(old.begin(), old.end()), "old");
  // The failed export must not leave its temporary file behind either.
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path()))
    EXPECT_FALSE(entry.path().filename().string().starts_with("velmora-marks-")) << entry.path();
}

TEST_F(EdfImport, TheRecentFilesEntryAndTheCommandLineShowThePanel) {
  const std::string path = WriteFile("gut.edf");
  Open(path);
  main.ImportOkClick();
  // Set by hand so that only the click on the recent file can make the window visible again.
  ws->Import.Visible = false;
  main.MenuClick(MenuId::Recent1);
  EXPECT_TRUE(ws->Import.Visible);
  EXPECT_EQ(Panel().FileName, path);
  const ParsedCommandLine parsed = ParseCommandLine({"--import", "edf", path});
  ASSERT_EQ(parsed.Error, "");
  EXPECT_EQ(parsed.Args.ImportKind, InputKind::Edf);
  // The extension is enough in either case, and the name goes to ImportFile and not to Recording.
  for (const std::string name : {"gut.edf", "gut.BDF"}) {
    const ParsedCommandLine plain = ParseCommandLine({name});  // by its extension
    EXPECT_EQ(plain.Args.ImportKind, InputKind::Edf) << name;
    EXPECT_EQ(plain.Args.ImportFile, name);
    EXPECT_EQ(plain.Args.Recording, "");
  }
}

}  // namespace
}  // namespace velmora
