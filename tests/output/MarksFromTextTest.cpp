#include "output/MarksFromText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/TextExports.h"
#include "recording/Errors.h"

namespace velmora {
namespace {

// LF, CR LF and a lone CR all end a line here. Electrode 17 with two times gives two marks and 18
// without times gives none; blank lines and surrounding spaces or tabs are skipped.
TEST(MarksFromText, ReadsTheLayoutOfMarksToTextWithAnyLineEnds) {
  const std::string text = "/data/gut12.E00\n3000\r\n\r\n17\t1520\t4610\r18\r\n  256 \t 7\t\r\n\r\n";
  const std::vector<TextMark> expected = {{17, 1520}, {17, 4610}, {256, 7}};
  EXPECT_EQ(ParseMarksText(text, "marks.txt"), expected);
}

// The times 65534 and 2147483647 would expose any narrowing on the way. Both exceed the length of
// 3000, so that length does not limit the mark times.
TEST(MarksFromText, WhatMarksToTextWritesReadsBackAsTheSameMarks) {
  MarkTable marks;
  const std::vector<TextMark> written = {{17, 1520}, {17, 4610}, {18, 20}, {256, 65534}, {1, 2147483647}};
  for (const TextMark& m : written) {
    MarkRecord& r = marks[++marks.NrMarks];
    r.EleNr = static_cast<int16_t>(m.EleNr);
    r.Type = 1;
    r.Time = m.Time;
  }
  // Marks to .txt lists them by electrode.
  std::vector<TextMark> expected = {{1, 2147483647}, {17, 1520}, {17, 4610}, {18, 20}, {256, 65534}};
  EXPECT_EQ(ParseMarksText(MarksToText("/data/gut12.E00", 3000, marks), "marks.txt"), expected);
}

TEST(MarksFromText, AMalformedFileIsRefusedNamingTheLine) {
  struct Case {
    std::string text;
    std::string message;  // what the message holds
  };
  const Case cases[] = {
      {"", "marks.txt: the file ends before line 2"},
      {"/data/gut12.E00", "the file ends before line 2"},
      {"p\r\nlength\r\n",
       "marks.txt, line 2: \"length\" is not a whole number (the length of the recording)"},
      {"p\r\n\r\n", "line 2: the length of the recording must stand alone"},
      {"p\r\n3000 12\r\n", "line 2: the length of the recording must stand alone"},
      {"p\r\n-1\r\n", "line 2: the length of the recording \"-1\" is outside 0..2147483647"},
      {"p\r\n3000\r\n\r\n17\t100\r\n257\t100\r\n", "line 5: the electrode \"257\" is outside 1..256"},
      {"p\r\n3000\r\n\r\n0\t100\r\n", "line 4: the electrode \"0\" is outside 1..256"},
      {"p\r\n3000\r\n\r\n256\t12.5\r\n", "line 4: \"12.5\" is not a whole number (a mark time)"},
      {"p\r\n3000\r\n\r\n17\t-1\r\n", "line 4: a mark time \"-1\" is outside 0..2147483647"},
      {"p\r\n3000\r\n\r\n17\t2147483648\r\n", "line 4: a mark time \"2147483648\" is outside"},
      {"p\r\n3000\r\n\r\n17\t99999999999999999999999\r\n",
       "line 4: \"99999999999999999999999\" is out of range"},
      {"p\r\n3000\r\n\r\n17.0\t5\r\n", "line 4: \"17.0\" is not a whole number (the electrode)"},
      {"p\r\n3000\r\n\r\n+17\t5\r\n", "line 4: \"+17\" is not a whole number"},
      {"p\r\n3000\r\n\r\n" + std::string(100, 'x') + "\r\n",
       "\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\""},
  };
  for (const Case& c : cases) {
    try {
      ParseMarksText(c.text, "marks.txt");
      // Reached only when the parser returns normally, so a text wrongly accepted fails the test.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const FormatError& e) {
      // Searches for a part of the message, so most cases leave out the file name or the end.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// Neither text ends in a line end, so the last number must also be taken at the end of the text. A
// length of 0 is valid, and the range limits themselves are accepted.
TEST(MarksFromText, TheLargestAcceptedNumbersAndAFileWithoutMarks) {
  EXPECT_TRUE(ParseMarksText("p\r\n0", "marks.txt").empty());
  const std::vector<TextMark> expected = {{256, 0}, {1, 2147483647}};
  EXPECT_EQ(ParseMarksText("p\r\n2147483647\r\n\r\n256\t0\r\n1\t2147483647", "marks.txt"), expected);
}

}  // namespace
}  // namespace velmora
