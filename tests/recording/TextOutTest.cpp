/*
 * Checks the text writers by comparing their output with strings built independently from
 * std::to_string or spelled out by hand. The table writer and the table of ready-made short
 * numbers are held to the same form, plain decimal digits followed by a tab. The fixed-decimal
 * formatter is checked against a list of rounding cases. Where the target string starts with some
 * text, that text has to survive, because the writers append.
 */
#include "recording/TextOut.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace velmora {
namespace {

TEST(NumberTableWriter, EveryNumberIsItsPlainDecimalAndATabOnEitherSideOfTheShortRange) {
  const std::vector<int32_t> values = {0,
                                       1,
                                       -1,
                                       9,
                                       -9,
                                       10,
                                       -10,
                                       99,
                                       100,
                                       999,
                                       -1000,
                                       9999,
                                       -9999,
                                       10000,
                                       -10000,
                                       32767,
                                       -32768,
                                       65535,
                                       7,
                                       std::numeric_limits<int32_t>::max(),
                                       std::numeric_limits<int32_t>::min()};
  std::string expected = "head";
  for (const int32_t v : values)
    expected += std::to_string(v) + '\t';
  expected += "\t\r\n";  // the empty cell and the line end
  std::string text = "head";
  {
    // The size passed counts one cell more than there are values, for the empty cell that Tab
    // adds. The inner block ends the writer's life before text is compared.
    NumberTableWriter lines(text, values.size() + 1, 1);
    for (const int32_t v : values)
      lines.Value(v);
    lines.Tab();
    lines.EndLine();
  }
  EXPECT_EQ(text, expected);
}

TEST(NumberTableWriter, EveryShortNumberReadsBackAsItself) {
  const ShortNumberText* cells = ShortNumberTexts();
  for (int32_t v = -ShortNumberLimit; v <= ShortNumberLimit; ++v) {
    // The table starts at -ShortNumberLimit, so adding the limit turns a value into its index: the
    // lowest value is at 0 and zero is at ShortNumberLimit.
    const ShortNumberText& cell = cells[v + ShortNumberLimit];
    // Byte 7 holds the length of the cell, tab included, so the text is built from a count and
    // needs no terminating zero.
    const std::string written(cell.Bytes, static_cast<std::size_t>(cell.Bytes[7]));
    ASSERT_EQ(written, std::to_string(v) + '\t') << v;
  }
}

TEST(AppendFixed7, SevenSignificantDigitsRoundedHalfAwayFromZeroInTheLocalesFormat) {
  struct Case {
    double value;
    int decimals;
    const char* expected;  // with ',' as the decimal point
  };
  // Rounding to seven significant digits comes before the padding with decimals: 1234567.89
  // becomes 1234568 and then gets two zeros.
  const Case cases[] = {
      {60.0, 2, "60,00"},
      {2.345, 2, "2,35"},
      {-0.5, 2, "-0,50"},
      {-0.001, 2, "0,00"},  // no minus sign before a zero
      {0.5, 0, "1"},
      {-2.5, 0, "-3"},
      {9.995, 2, "10,00"},
      {1234567.89, 2, "1234568,00"},
      {0.000123456789, 3, "0,000"},
      {123.0, 3, "123,000"},
      {1e20, 0, "100000000000000000000"},
      {-40000.0, 1, "-40000,0"},
  };
  for (const Case& c : cases) {
    std::string text = "x";
    AppendFixed7(text, c.value, c.decimals, NumberFormat{',', '.'});
    EXPECT_EQ(text, std::string("x") + c.expected) << c.value << " " << c.decimals;
  }
  // Infinity and NaN append nothing, so the string stays empty after both calls.
  std::string text;
  AppendFixed7(text, std::numeric_limits<double>::infinity(), 2, NumberFormat{});
  AppendFixed7(text, std::numeric_limits<double>::quiet_NaN(), 2, NumberFormat{});
  EXPECT_EQ(text, "");
}

}  // namespace
}  // namespace velmora
