/*
 * Checks the two text helpers, SplitLines and NumberReader. SplitLines cuts text at each of the
 * three line ends. NumberReader takes numbers one after another across lines and keeps a line
 * number for its messages. Its tests cover the position after a read or a SkipLine, and then the
 * two kinds of failure: a bad word gives a ConversionError with file, line and word, while running
 * out of text gives a FormatError without a line.
 */
#include "recording/TextLines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording/Errors.h"

namespace velmora {
namespace {

using ::testing::ElementsAreArray;

TEST(SplitLines, EndsLinesAtCrCrLfAndLf) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  // A line end closes a line and does not open another, so "a" with and without LF gives one line,
  // and empty text gives none. CR LF counts as one end, but CR CR as two, with an empty line
  // between.
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\r\rb", {"a", "", "b"}},
      {"a\n\r\nb\rc", {"a", "", "b", "c"}},
      {"\n", {""}},
      {" x \t", {" x \t"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> got;
    for (std::string_view line : SplitLines(c.text))
      got.emplace_back(line);
    EXPECT_THAT(got, ElementsAreArray(c.lines)) << "text: " << ::testing::PrintToString(c.text);
  }
}

TEST(NumberReader, ReadsAcrossLineEndsAndCountsLines) {
  for (const std::string eol : {"\n", "\r\n", "\r"}) {
    // The 9 is a separate literal because a hex escape takes all hex digits after it, and would
    // read 1a9 as one character.
    const std::string text =
        "  3\t-4 +5" + eol + eol + "2.5 1e2 rest of line" + eol + "7 8" + eol + "\x1a" + "9";
    NumberReader reader(text, "m.txt");
    EXPECT_EQ(reader.ReadInteger("a"), 3);
    EXPECT_EQ(reader.ReadInteger("b"), -4);
    EXPECT_EQ(reader.ReadInteger("c"), 5);
    EXPECT_EQ(reader.LineNumber(), 1);
    EXPECT_DOUBLE_EQ(reader.ReadReal("d"), 2.5);
    EXPECT_EQ(reader.LineNumber(), 3);
    EXPECT_DOUBLE_EQ(reader.ReadReal("e"), 100.0);
    reader.SkipLine();
    EXPECT_EQ(reader.LineNumber(), 4);
    EXPECT_EQ(reader.ReadInteger("f"), 7);
    reader.SkipLine();
    EXPECT_EQ(reader.ReadInteger("g"), 9) << "control characters separate numbers";
    EXPECT_EQ(reader.LineNumber(), 5);
  }
}

TEST(NumberReader, SkipLineRightAfterANumberDropsOnlyThatLine) {
  NumberReader reader("1\n2 3\n4", "m.txt");
  EXPECT_EQ(reader.ReadInteger("a"), 1);
  reader.SkipLine();
  EXPECT_EQ(reader.ReadInteger("b"), 2);
  reader.SkipLine();
  EXPECT_EQ(reader.ReadInteger("c"), 4);
}

TEST(NumberReader, NamesFileLineAndTokenWhenTextIsNotANumber) {
  struct Case {
    std::string text;
    int numbersBefore;  // good integers read before the bad token
    bool integer;
    std::string token;
    int line;
  };
  // A word is taken whole or refused whole: 2.5 and 12x are not read as 2 and 12 when an integer
  // is wanted. 99999999999 consists of digits only but is too large for 32 bits.
  const Case cases[] = {
      {"1\n\n abc", 1, true, "abc", 3}, {"2.5", 0, true, "2.5", 1},
      {"12x", 0, true, "12x", 1},       {"99999999999", 0, true, "99999999999", 1},
      {"1\r\n1,5", 1, false, "1,5", 2}, {"--1", 0, false, "--1", 1},
  };
  for (const Case& c : cases) {
    NumberReader reader(c.text, "grid.txt");
    for (int i = 0; i < c.numbersBefore; ++i)
      reader.ReadInteger("a number");
    try {
      if (c.integer) {
        reader.ReadInteger("the count");
      } else {
        reader.ReadReal("the count");
      }
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const ConversionError& error) {
      EXPECT_EQ(error.what(), "grid.txt, line " + std::to_string(c.line) + ": \"" + c.token +
                                  "\" is not a valid number (expected the count)");
    }
  }
}

TEST(NumberReader, SaysWhatWasMissingWhenTheFileEnds) {
  struct Case {
    std::string text;
    int numbersBefore;
  };
  // Blank text counts as ended just like empty text, and so do the blanks left after the 5.
  const Case cases[] = {{"", 0}, {"  \r\n\t", 0}, {"5 \n", 1}};
  for (const Case& c : cases) {
    NumberReader reader(c.text, "grid.txt");
    for (int i = 0; i < c.numbersBefore; ++i)
      reader.ReadInteger("a number");
    try {
      reader.ReadReal("the electrode distance");
      ADD_FAILURE() << "no error for " << ::testing::PrintToString(c.text);
    } catch (const FormatError& error) {
      EXPECT_STREQ(error.what(), "grid.txt: the file ends before the electrode distance");
    }
  }
}

}  // namespace
}  // namespace velmora
