#include <edflib.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EdfWriter.h"
#include "electrograms/MarkOps.h"
#include "recording/ClockTime.h"
#include "recording/EdfRecording.h"
#include "support/FileSizeLimit.h"
#include "support/OpenedGridRecording.h"

namespace velmora {
namespace {

using ::testing::HasSubstr;

constexpr int EdfType = 6;  // the Open File dialog's "EDF / BDF files", from 0

// What EDFlib's own reader finds in a file.
struct ReadBack {
  CivilTime Start;
  int64_t Duration = 0;
  std::vector<int64_t> Onsets;
};

ReadBack ReadWithEdflib(const std::string& path) {
  auto h = std::make_unique<edf_hdr_struct>();
  EXPECT_EQ(edfopen_file_readonly(path.c_str(), h.get(), EDFLIB_READ_ALL_ANNOTATIONS), 0)
      << "the reader refuses the file: " << h->filetype;
  ReadBack r;
  r.Start = {.Year = h->startdate_year,
             .Month = h->startdate_month,
             .Day = h->startdate_day,
             .Hour = h->starttime_hour,
             .Minute = h->starttime_minute,
             .Second = h->starttime_second,
             .Subsecond = h->starttime_subsecond};
  r.Duration = h->file_duration;
  for (long long i = 0; i < h->annotations_in_file; ++i) {
    edf_annotation_struct a{};
    EXPECT_EQ(edf_get_annotation(h->handle, static_cast<int>(i), &a), 0);
    r.Onsets.push_back(a.onset);
  }
  edfclose_file(h->handle);
  std::sort(r.Onsets.begin(), r.Onsets.end());
  return r;
}

class EdfMarksExport : public testing::OpenedGridRecording {
 protected:
  // Two 250 Hz channels of 30 s that start at the given moment.
  std::string WriteSource(const tools::EdfStartContent& start) {
    tools::EdfFileContent content;
    content.Seconds = 30;
    content.Start = start;
    for (int k = 0; k < 2; ++k)
      content.Signals.push_back({.Label = "E" + std::to_string(k + 1), .Rate = 250, .Value = [](int64_t n) {
                                   return static_cast<double>(n % 100);
                                 }});
    const std::string path = home.File("source.edf");
    tools::WriteEdfFile(path, content);
    return path;
  }
  void ImportFrom(const std::string& path, int fromMs) {
    dialogs.FileTypes.push_back(EdfType);
    dialogs.Files.push_back(path);
    main.MenuClick(MenuId::OpenFile);
    main.ImportEdfFieldEdited(EdfField::FromMs, std::to_string(fromMs));
    main.ImportOkClick();
  }
  // Ten slow-wave marks spread over the recording: more seconds apart than there are marks.
  std::vector<int64_t> MarkTen() {
    std::vector<int64_t> onsets;
    for (int k = 1; k <= 10; ++k) {
      const int32_t time = ws->Store.SigLength * k / 11 + 7;
      AddMarkRecord(ws->Marks, 16 + k, time, 1);
      onsets.push_back(int64_t{time} * ClockTicksPerMs);
    }
    return onsets;
  }
  std::string Export() {
    const std::string path = home.File("marks.edf");
    dialogs.SaveFiles.push_back(path);
    main.MenuClick(MenuId::ExportEdfAnnotations);
    return path;
  }
};

// The file starts when the recording's first row was taken and lasts past every mark, which lies at
// its time from that start, so a viewer that aligns files by their clocks and one that keeps only
// the annotations within the file's duration both show every mark where it belongs.
TEST_F(EdfMarksExport, TheFileStartsAtTheFirstRowAndHoldsEveryMarkAtItsTime) {
  struct Case {
    const char* Name;
    std::optional<tools::EdfStartContent> Source;  // none: the E00 recording
    int FromMs;
    CivilTime Start;
  };
  for (const Case& c : {
           Case{"an E00 recording", std::nullopt, 0, CivilTime{}},
           // The import starts 1234 ms into a file that starts half a ms after a whole second: the
           // start crosses into the next day, a leap day.
           Case{"from 1234 ms", tools::EdfStartContent{2024, 2, 29, 23, 59, 59, 5000}, 1234,
                CivilTime{2024, 3, 1, 0, 0, 0, 2345000}},
           Case{"the whole file", tools::EdfStartContent{2019, 6, 30, 12, 0, 0, 0}, 0,
                CivilTime{2019, 6, 30, 12, 0, 0, 0}},
       }) {
    SCOPED_TRACE(c.Name);
    if (c.Source) ImportFrom(WriteSource(*c.Source), c.FromMs);
    ASSERT_TRUE(dialogs.Errors.empty()) << dialogs.Errors[0];
    ws->Marks.NrMarks = 0;
    const std::vector<int64_t> onsets = MarkTen();
    const int64_t before = LocalClockNow();
    const ReadBack r = ReadWithEdflib(Export());
    const int64_t after = LocalClockNow();
    ASSERT_TRUE(dialogs.Errors.empty()) << dialogs.Errors[0];
    ws->Marks.MarksChanged = false;  // the next recording opens without a question

    if (c.Source) {
      EXPECT_EQ(r.Start, c.Start);
    } else {
      // The recording does not say when it was made: the moment of the export stands in.
      EXPECT_GE(TicksOfCivil(r.Start), before);
      EXPECT_LE(TicksOfCivil(r.Start), after);
    }
    EXPECT_EQ(r.Onsets, onsets);
    EXPECT_GE(r.Duration, int64_t{ws->Store.SigLength} * ClockTicksPerMs);
    EXPECT_GT(r.Duration, onsets.back());
  }
}

// A mark far past the recording still lies within the file.
TEST_F(EdfMarksExport, AMarkPastTheRecordingIsWithinTheFile) {
  AddMarkRecord(ws->Marks, 17, 3600 * 1000, 1);
  const ReadBack r = ReadWithEdflib(Export());
  ASSERT_TRUE(dialogs.Errors.empty()) << dialogs.Errors[0];
  EXPECT_EQ(r.Onsets, std::vector<int64_t>{int64_t{3600} * 1000 * ClockTicksPerMs});
  EXPECT_GT(r.Duration, r.Onsets.back());
}

// A failed export says where and why, like every other save, and leaves the old file.
TEST_F(EdfMarksExport, AFailureNamesTheFolderAndTheReason) {
  AddMarkRecord(ws->Marks, 17, 1000, 1);
  testing::WriteTextFile(home, "marks.edf", "old");
  {
    const testing::FileSizeLimit limit(300);
    Export();
  }
  dialogs.SaveFiles.push_back(home.File("gone/marks.edf"));
  main.MenuClick(MenuId::ExportEdfAnnotations);
  ASSERT_EQ(dialogs.Errors.size(), 2u);
  EXPECT_THAT(dialogs.Errors[0], HasSubstr(home.File("marks.edf") + ": cannot be written (File too large)"));
  EXPECT_THAT(dialogs.Errors[1], HasSubstr(home.File("gone/marks.edf")));
  EXPECT_THAT(dialogs.Errors[1], HasSubstr("No such file or directory"));
}

}  // namespace
}  // namespace velmora
