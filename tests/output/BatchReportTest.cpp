/*
 * Builds small output folders on disk, has WriteBatchReport turn them into summary.csv and
 * report.html, and checks the text of both. The BatchFolder tests start from one shared layout,
 * written anew into a temporary folder for each test, and some add files to it before the report
 * is written. The other tests cover a missing and an empty folder, then call the CSV, HTML, link
 * and figure name helpers directly with inputs and expected outputs. ParseCsv also reads the
 * summary back here, so a change to it can fail the folder tests too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "output/BatchReport.h"
#include "output/CsvRows.h"
#include "output/FigureNames.h"
#include "output/HtmlText.h"
#include "recording/Errors.h"
#include "recording/Files.h"
#include "support/E00Fixture.h"
#include "support/FileSizeLimit.h"

namespace velmora {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::TempDir;

std::string Read(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadWholeFile(path);
  return std::string(bytes.begin(), bytes.end());
}

// The name may hold subfolders, as in "gut1/figures/page.pdf": they are created first, so a test
// can add a file to a recording that does not exist yet.
void Write(const TempDir& out, const std::string& name, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(out.File(name)).parent_path());
  WriteFileAtomic(out.File(name), text);
}

// The smallest PNG header with a size, which is all the report reads of a PNG.
std::string PngOf(int width, int height) {
  std::string png = "\x89PNG\r\n\x1A\n";
  // The length 4 is given because the bytes start with NUL, where a plain C string would end. They
  // are the chunk length, 13, high byte first.
  png += std::string("\0\0\0\x0D", 4) + "IHDR";
  // PNG stores width and height as four bytes each, highest first: 1200 is 00 00 04 B0 and 775 is
  // 00 00 03 07.
  for (const int v : {width, height}) {
    png += static_cast<char>((v >> 24) & 0xFF);
    png += static_cast<char>((v >> 16) & 0xFF);
    png += static_cast<char>((v >> 8) & 0xFF);
    png += static_cast<char>(v & 0xFF);
  }
  // With the filler each picture is 8 + 8 + 8 + 200 = 224 bytes. The tests on which file of a
  // figure is shown depend on this size.
  return png + std::string(200, 'x');
}

// A std::string, so that the tests can append rows with +. It holds no line end; each use adds its
// own.
const std::string kHeader = ResultCsvHeader;

// An output folder as a batch leaves it: one complete recording, one whose steps failed with
// messages that need escaping, one whose result file is damaged and one still running.
class BatchFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    Write(out, "gut1/result.csv", kHeader + "\ngut1.E00,60.000,128,2560,20,3.000,0.812,\n");
    Write(out, "gut1/waves.csv",
          "wave,start_ms,end_ms,electrodes,area_cm2,speed_cm_s,direction_deg,speed_sd,direction_sd\n"
          "1,1000,1800,128,6.3,0.81,12.5,0.05,3.1\n2,4000,4800,127,6.2,0.83,11.0,0.06,2.9\n");
    Write(out, "gut1/settings.toml",
          "# Velmora settings\n# of the analysis\n\n[marking]\n# Minimum slope (mV/s)\n# 0.1 to "
          "100\nmin_slope = 2.5\n"
          "# Method\nmethod = \"dvdt\"\n");
    Write(out, "gut1/marks.csv", "electrode,column,row,type,time_ms,attribute,wave\n");
    // 5000 bytes against the 224 of the PNG below, so the report has to pick the PNG for the time
    // map.
    Write(out, "gut1/figures/time_map.svg", std::string(5000, ' '));
    Write(out, "gut1/figures/time_map.png", PngOf(1200, 775));
    Write(out, "gut1/figures/wave_002.svg", "<svg/>");
    // The opposite case: 1224 bytes against the 6 of the SVG, so wave 2 has to be shown from its
    // SVG. Wave 10 and the velocity map have one file each and leave no choice.
    Write(out, "gut1/figures/wave_002.png", PngOf(1200, 775) + std::string(1000, 'y'));
    Write(out, "gut1/figures/wave_010.svg", "<svg/>");
    Write(out, "gut1/figures/velocity_map.png", PngOf(1200, 775));
    Write(out, "gut1/figures/page.pdf", "%PDF-1.4\n%%EOF\n");
    Write(out, "gut1/exports/gut1 marks.txt", "marks");

    // The recording name is followed by six empty fields and then the messages, which fill the
    // eighth column. " | " separates two failures in that one field, and the doubled quotes stand
    // for single ones.
    Write(out, "bad <b>/result.csv",
          kHeader +
              "\n\"bad <b>.E00\",,,,,,,\"waves: no marks of type <1> & none | velocities: "
              "\"\"plane\"\" needs 3 electrodes\"\n");
    Write(out, "broken/result.csv", "recording,marks\nbroken.E00,3\n");
    Write(out, "running/marks.csv", "electrode,column,row,type,time_ms,attribute,wave\n");
    // An empty folder counts as no recording: it must add neither a row to the summary nor a name
    // to the page.
    std::filesystem::create_directories(out.File("not a recording"));
  }

  TempDir out;
};

// Five rows are the header and four recordings, in the order of their folder names: bad, broken,
// gut1, running. A test that adds a folder to the layout shifts these indexes.
TEST_F(BatchFolder, TheSummaryHasARowPerRecordingFolderWithItsResultOrWhyThereIsNone) {
  std::string error;
  ASSERT_TRUE(WriteBatchReport(out.Path(), error)) << error;
  const std::vector<CsvRow> rows = ParseCsv(Read(out.File("summary.csv")), "summary.csv");
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(CsvLine(rows[0]), kHeader + "\n");
  EXPECT_EQ(rows[1][0], "bad <b>.E00");
  EXPECT_EQ(rows[1][7], "waves: no marks of type <1> & none | velocities: \"plane\" needs 3 electrodes");
  // Without a usable result.csv the recording's own name is unknown, so the folder name stands in
  // the first column, without ".E00".
  EXPECT_EQ(rows[2][0], "broken");
  EXPECT_THAT(rows[2][7], HasSubstr("broken/result.csv: the first line is not the header"));
  EXPECT_EQ(rows[3], (CsvRow{"gut1.E00", "60.000", "128", "2560", "20", "3.000", "0.812", ""}));
  EXPECT_EQ(rows[4][0], "running");
  EXPECT_EQ(rows[4][7], "not finished: the folder has no result.csv");
}

TEST_F(BatchFolder, TheReportShowsEachRecordingItsWavesFiguresSettingsAndEscapedFailures) {
  std::string error;
  ASSERT_TRUE(WriteBatchReport(out.Path(), error)) << error;
  const std::string html = Read(out.File("report.html"));
  EXPECT_THAT(html, HasSubstr("<meta charset=\"utf-8\" />"));
  // Only gut1 is complete. The damaged and the unfinished folder count as failures just like the
  // one whose steps failed.
  EXPECT_THAT(html, HasSubstr("4 recordings, 3 with failures."));
  // The failures, each a line of its own, escaped.
  EXPECT_THAT(html, HasSubstr("<li>waves: no marks of type &lt;1&gt; &amp; none</li>"));
  // The second half of the field that was split at " | "; its doubled quotes were undone by the
  // CSV reader before the page escaped them.
  EXPECT_THAT(html, HasSubstr("<li>velocities: &quot;plane&quot; needs 3 electrodes</li>"));
  EXPECT_THAT(html, HasSubstr("<h2>bad &lt;b&gt;.E00</h2>"));
  EXPECT_THAT(html, Not(HasSubstr("<b>")));
  // The waves' table.
  EXPECT_THAT(html, HasSubstr("<th>direction_deg</th>"));
  EXPECT_THAT(html, HasSubstr("<td class=\"number\">4800</td>"));
  // The smaller file of each figure, linked relatively, the maps before the waves in their order.
  const std::size_t time = html.find("src=\"gut1/figures/time_map.png\" alt=\"Time map\"");
  const std::size_t velocity = html.find("src=\"gut1/figures/velocity_map.png\"");
  const std::size_t wave2 = html.find("src=\"gut1/figures/wave_002.svg\" alt=\"Wave 2\"");
  const std::size_t wave10 = html.find("src=\"gut1/figures/wave_010.svg\" alt=\"Wave 10\"");
  ASSERT_NE(time, std::string::npos);
  ASSERT_NE(velocity, std::string::npos);
  ASSERT_NE(wave2, std::string::npos);
  ASSERT_NE(wave10, std::string::npos);
  // npos is the largest size_t, so without the four checks above a missing wave 10 would pass as
  // standing after the others.
  EXPECT_LT(time, velocity);
  EXPECT_LT(velocity, wave2);
  EXPECT_LT(wave2, wave10);
  EXPECT_THAT(html, HasSubstr("width=\"1200\" height=\"775\""));
  // The settings with the names their comments give them.
  EXPECT_THAT(html,
              HasSubstr("<td>Minimum slope (mV/s)</td><td>min_slope</td><td>2.5</td><td>0.1 to 100</td>"));
  EXPECT_THAT(html, HasSubstr("<th colspan=\"4\">[marking]</th>"));
  EXPECT_THAT(html, HasSubstr("<td>&quot;dvdt&quot;</td>"));
  // The tables, the printed page and the exports, names encoded as links.
  EXPECT_THAT(html, HasSubstr("href=\"gut1/figures/page.pdf\""));
  EXPECT_THAT(html, HasSubstr("href=\"gut1/exports/gut1%20marks.txt\""));
  EXPECT_THAT(html, HasSubstr("not finished: the folder has no result.csv"));
  EXPECT_THAT(html, Not(HasSubstr("not a recording")));
}

// The overview picture holds the figures at the places its index gives; the page shows each figure
// as its part of that one picture, and one whose index does not fit it from the figures' own files.
TEST_F(BatchFolder, FiguresAreShownFromTheOverviewPictureWhenItsIndexFitsIt) {
  Write(out, "gut1/figures/overview.png", PngOf(560, 1000));
  // The picture is 560 x 1000. In the first index wave 2 ends at row 362 + 181 = 543 and fits. The
  // others must be turned down: 900 + 181 = 1081 runs past the bottom, -1 starts above the top,
  // wave 77 is no figure of the folder, and the last has the wrong header.
  const struct {
    std::string Index;
    std::string Shown;  // what the page holds for wave 2
  } cases[] = {
      {"figure,x,y,width,height\ntime_map,0,0,560,362\nwave_002,0,362,280,181\n",
       "aria-label=\"Wave 2\" style=\"width:280px;height:181px;background-image:url(gut1/figures/"
       "overview.png);background-position:-0px -362px\""},
      {"figure,x,y,width,height\nwave_002,0,900,280,181\n", "src=\"gut1/figures/wave_002.svg\""},
      {"figure,x,y,width,height\nwave_002,0,-1,280,181\n", "src=\"gut1/figures/wave_002.svg\""},
      {"figure,x,y,width,height\nwave_077,0,0,280,181\n", "src=\"gut1/figures/wave_002.svg\""},
      {"name,x,y\n", "src=\"gut1/figures/wave_002.svg\""},
  };
  // All cases use the same folder, so each pass replaces the index and the report of the one
  // before.
  for (const auto& c : cases) {
    Write(out, "gut1/figures/overview.csv", c.Index);
    std::string error;
    ASSERT_TRUE(WriteBatchReport(out.Path(), error)) << error;
    const std::string html = Read(out.File("report.html"));
    EXPECT_THAT(html, HasSubstr(c.Shown)) << c.Index;
    // The expected text itself tells whether the overview is used. The note about the figures' own
    // files must be absent exactly when it is.
    const bool used = c.Shown.find("overview.png") != std::string::npos;
    EXPECT_EQ(html.find("the figures are shown from their own files") == std::string::npos, used) << c.Index;
    // The overview is no figure of its own.
    EXPECT_THAT(html, Not(HasSubstr("<figcaption>overview</figcaption>")));
  }
}

// Names and messages with markup in them, a name that is not UTF-8 and a table with quotes: the page
// stays well-formed, which xmllint checks where it is installed (Debian package libxml2-utils).
TEST_F(BatchFolder, ThePageIsWellFormedWhateverTheNamesAndMessagesHold) {
  // The byte FF never occurs in UTF-8, and the C3 in the message is a lead byte without its second
  // byte. The file system must accept such a folder name for this test to run.
  Write(out, "a&b 'c' \"d\" \xFF/result.csv",
        kHeader + "\n\"a&b <i>\xFF.E00\",1,2,3,4,5,6,\"</li></ul><script>x</script> & \xC3\"\n");
  Write(out, "a&b 'c' \"d\" \xFF/waves.csv", "wave,\"<th>\"\n1,\"a \"\"quoted\"\" <td>\"\n");
  Write(out, "a&b 'c' \"d\" \xFF/figures/wave_001.png", PngOf(10, 10));
  std::string error;
  ASSERT_TRUE(WriteBatchReport(out.Path(), error)) << error;
  const std::string html = Read(out.File("report.html"));
  EXPECT_THAT(html, Not(HasSubstr("<script>")));
  // In a link the odd byte is kept as %FF, so that it still leads to the folder; a replacement
  // character would name a different one.
  EXPECT_THAT(html, HasSubstr("href=\"a%26b%20%27c%27%20%22d%22%20%FF/figures/wave_001.png\""));
  // GTEST_SKIP leaves the test here, so the checks that need no xmllint stand above it.
  if (std::system("xmllint --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "xmllint is not installed";
  EXPECT_EQ(std::system(("xmllint --noout '" + out.File("report.html") + "'").c_str()), 0);
}

TEST_F(BatchFolder, AReportThatCannotBeWrittenWholeLeavesTheOldOneAndSaysSo) {
  Write(out, "report.html", "the old report");
  std::string error;
  {
    // The summary fits; the report does not.
    const testing::FileSizeLimit limit(2000);
    // The limit object lives only to the end of this block, so the checks below run after it is
    // gone.
    EXPECT_FALSE(WriteBatchReport(out.Path(), error));
  }
  EXPECT_THAT(error, HasSubstr("report.html"));
  EXPECT_EQ(Read(out.File("report.html")), "the old report");
  // Looks only at the top folder, where the report is written, not into the recordings' folders.
  for (const auto& entry : std::filesystem::directory_iterator(out.Path()))
    EXPECT_THAT(entry.path().filename().string(), Not(HasSubstr(".tmp"))) << "a temporary file is left";
}

TEST(BatchReport, AFolderThatIsNotThereIsRefusedAndNothingIsWritten) {
  const TempDir dir;
  std::string error;
  EXPECT_FALSE(WriteBatchReport(dir.File("missing"), error));
  EXPECT_THAT(error, HasSubstr("missing: is not a folder of batch results"));
  // A mistyped path must not come into being as a new, empty folder.
  EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
}

TEST(BatchReport, AnEmptyFolderGetsAnEmptySummaryAndAReportSayingSo) {
  const TempDir dir;
  std::string error;
  ASSERT_TRUE(WriteBatchReport(dir.Path(), error)) << error;
  EXPECT_EQ(Read(dir.File("summary.csv")), kHeader + "\n");
  EXPECT_THAT(Read(dir.File("report.html")), HasSubstr("0 recordings, all complete."));
}

TEST(CsvRows, FieldsAreSplitAsCommaSeparatedTextQuotesThem) {
  struct Case {
    std::string Text;
    std::vector<CsvRow> Rows;
  };
  // Besides quoting, these fix the edges: CR LF and a missing last line end are both accepted, a
  // leading byte order mark is dropped, a comma at the end of a line opens one more empty field,
  // and empty text gives no rows instead of one empty row.
  const Case cases[] = {
      {"a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
      {"a,b\r\n1,2", {{"a", "b"}, {"1", "2"}}},
      {"\xEF\xBB\xBFx\n", {{"x"}}},
      {"\"a,b\",\"say \"\"hi\"\"\"\n", {{"a,b", "say \"hi\""}}},
      {"\"two\nlines\",\n", {{"two\nlines", ""}}},
      {",,\n", {{"", "", ""}}},
      {"", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseCsv(c.Text, "t.csv"), c.Rows) << c.Text;
}

TEST(CsvRows, AnUnclosedOrTrailedQuoteIsRefusedWithItsLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"a\n\"open,b\n", "t.csv, line 2: a quoted field is never closed"},
      {"a\n\"x\"y,b\n", "t.csv, line 2: a quoted field is followed by text before the next comma"},
  };
  for (const auto& [text, message] : cases) {
    try {
      ParseCsv(text, "t.csv");
      // Reached only when nothing was thrown; without it, text that is wrongly accepted would pass
      // unnoticed.
      ADD_FAILURE() << text;
    } catch (const FormatError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
}

// A leading byte order mark needs quotes because ParseCsv drops a bare one at the start of the
// text, and the field would read back changed.
TEST(CsvRows, AFieldIsQuotedOnlyWhenItMustBeAndReadsBackTheSame) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain", "plain"},
      {"a,b", "\"a,b\""},
      {"say \"x\"", "\"say \"\"x\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {" pad", "\" pad\""},
      {"", ""},
      {"\xEF\xBB\xBFmark", "\"\xEF\xBB\xBFmark\""},
  };
  for (const auto& [field, written] : cases) {
    EXPECT_EQ(CsvField(field), written);
    // The field is written first in the line, the place where an unquoted byte order mark would be
    // lost.
    EXPECT_EQ(ParseCsv(CsvLine({field, "z"}), "t").front(), (CsvRow{field, "z"}));
  }
}

// Bytes that are not UTF-8 become U+FFFD, one for each byte: the cut sequence E2 82 gives two. The
// bell is removed since XML 1.0 does not allow it, while the tab stays. The "e" is a literal of
// its own because it would otherwise be read as a further hex digit of \x9F.
TEST(HtmlText, MarkupIsEscapedAndTheTextStaysValidUtf8) {
  const std::pair<std::string, std::string> cases[] = {
      {"<script>alert('x')</script>", "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"},
      {"a & \"b\"", "a &amp; &quot;b&quot;"},
      {"Stra\xC3\x9F"
       "e",
       "Stra\xC3\x9F"
       "e"},
      {"bad \xFF byte", "bad \xEF\xBF\xBD byte"},
      {"cut \xE2\x82", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
      {"bell\x07 tab\t", "bell tab\t"},
  };
  for (const auto& [text, escaped] : cases)
    EXPECT_EQ(HtmlEscape(text), escaped) << text;
  // The slash stays as the separator of folders, while a percent sign in a name becomes %25, so
  // that it is not taken for the start of an escape.
  EXPECT_EQ(UrlPath("gut 1/figures/#1%.png"), "gut%201/figures/%231%25.png");
}

TEST(FigureNames, NamesSortAndReadAsTheFiguresTheyAre) {
  EXPECT_EQ(MapFigureName(MapKind::Interval), "interval_map");
  EXPECT_EQ(WaveFigureName(7), "wave_007");
  // Three digits are the least, not the limit. As plain text wave_1234 would sort before wave_999,
  // so names alone order the waves only up to 999.
  EXPECT_EQ(WaveFigureName(1234), "wave_1234");
  EXPECT_EQ(FigureTitle("wave_1234"), "Wave 1234");
  EXPECT_EQ(FigureTitle("amplitude_map"), "Amplitude map");
  EXPECT_EQ(FigureTitle("wave_x"), std::nullopt);
  EXPECT_LT(FigureRank("velocity_map"), FigureRank("wave_001"));
  EXPECT_LT(FigureRank("time_map"), FigureRank("interval_map"));
  EXPECT_LT(FigureRank("wave_009"), FigureRank("wave_010"));
  // A name that is no known figure ranks behind even a wave with a nine-digit number.
  EXPECT_LT(FigureRank("wave_999999999"), FigureRank("notes"));
}

}  // namespace
}  // namespace velmora
