/*
 * Checks the limits of both matrix formats and the wording of the errors. Each table row holds a
 * file text, the expected outcome and the part of the message that must follow the file name. The
 * parameterised test picks the parser by format and the exception type by outcome. For some rows
 * it then looks at the matrix again, since a refusal on the sizes line must leave the old sizes in
 * place. The last test covers the opposite case, a refusal inside the grid, where earlier cells
 * stay.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "recording/Errors.h"
#include "recording/MatrixFile.h"

namespace velmora {
namespace {

using ::testing::HasSubstr;

// Selects the parser: Old means ParseOldMatrix, New means ParseNewMatrix.
enum class Format { Old, New };
// Refused stands for a FormatError: a number out of range or a file that ends too soon. NotANumber
// stands for a ConversionError: a word where a number belongs.
enum class Outcome { Accepted, Refused, NotANumber };

// A new-format file whose grid positions all hold `electrode`.
std::string NewGrid(int electrodes, int cols, int rows, int electrode) {
  std::string text = "-2\n" + std::to_string(electrodes) + " " + std::to_string(cols) + " " +
                     std::to_string(rows) + " 1.5\ntitle\n";
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < cols; ++x)
      text += std::to_string(electrode) + " ";
    text += "\n";
  }
  return text;
}

// An old-format file with `electrodes` electrodes, electrode e at column (e - 1) % 100, row (e - 1) / 100.
std::string OldList(int electrodes, int cols, int rows) {
  std::string text =
      std::to_string(electrodes) + " " + std::to_string(cols) + " " + std::to_string(rows) + " 1.5\n";
  // Here e counts from 0, as the file's columns and rows do. Electrode 256 has e = 255 and is
  // written as 55 2, which still fits a grid of 100 by 3.
  for (int e = 0; e < electrodes; ++e)
    text += std::to_string(e % 100) + " " + std::to_string(e / 100) + "\n";
  return text;
}

// One row of the table. An accepted case leaves problem empty and sizeLine false, as neither is
// looked at.
struct MatrixCase {
  const char* label;
  Format format;
  std::string text;
  Outcome outcome;
  std::string problem;  // expected in the message after the file name
  bool sizeLine;        // refused on the sizes line, which must leave the previous sizes
};

// Limits come in pairs, the last accepted value beside the first refused one: 256 and 257
// electrodes, 100 and 101 columns. Old files count from 0, so there column 99 passes and 100
// fails. A problem may be just the start of the message's text, because it is matched as a
// substring. Cases that fail on the sizes line for another reason, such as a letter for a size,
// keep sizeLine false and so claim nothing about the sizes.
const MatrixCase kMatrixCases[] = {
    {"new electrode 256", Format::New, NewGrid(256, 1, 1, 256), Outcome::Accepted, "", false},
    {"new electrode 257", Format::New, NewGrid(256, 1, 1, 257), Outcome::Refused,
     ", line 4: electrode number 257 at column 1, row 1; electrodes are numbered 1 to 256", false},
    {"new electrode 0", Format::New, NewGrid(256, 1, 1, 0), Outcome::Refused,
     ", line 4: electrode number 0 at column 1, row 1", false},
    {"new 100 columns", Format::New, NewGrid(1, 100, 100, -1), Outcome::Accepted, "", false},
    {"new 101 columns", Format::New, NewGrid(1, 101, 1, -1), Outcome::Refused,
     ", line 2: the matrix has 101 columns; 0 to 100 are supported", true},
    {"new 101 rows", Format::New, NewGrid(1, 1, 101, -1), Outcome::Refused,
     ", line 2: the matrix has 101 rows; 0 to 100 are supported", true},
    {"new 257 electrodes", Format::New, NewGrid(257, 1, 1, 1), Outcome::Refused,
     ", line 2: the matrix has 257 electrodes; 0 to 256 are supported", true},
    {"new letters in the grid", Format::New, "-2\n1 1 1 1\ntitle\nabc\n", Outcome::NotANumber,
     ", line 4: \"abc\" is not a valid number (expected the electrode at column 1, row 1)", false},
    {"new letters for the marker", Format::New, "minus two\n", Outcome::NotANumber,
     ", line 1: \"minus\" is not a valid number (expected the format marker -2)", false},
    {"new file ends in the grid", Format::New, "-2\n4 2 2 1\ntitle\n1 2\n", Outcome::Refused,
     ": the file ends before the electrode at column 1, row 2", false},
    {"new empty file", Format::New, "", Outcome::Refused, ": the file ends before the format marker -2",
     false},
    {"old 256 electrodes", Format::Old, OldList(256, 100, 3), Outcome::Accepted, "", false},
    {"old 257 electrodes", Format::Old, OldList(257, 100, 3), Outcome::Refused,
     ", line 1: the matrix has 257 electrodes; 0 to 256 are supported", true},
    {"old -1 electrodes", Format::Old, "-1 2 2 1\n", Outcome::Refused,
     ", line 1: the matrix has -1 electrodes", true},
    {"old 100 columns", Format::Old, OldList(1, 100, 100), Outcome::Accepted, "", false},
    {"old 101 columns", Format::Old, OldList(1, 101, 1), Outcome::Refused,
     ", line 1: the matrix has 101 columns; 0 to 100 are supported", true},
    {"old column 99", Format::Old, "1 100 100 1\n99 99\n", Outcome::Accepted, "", false},
    {"old column 100", Format::Old, "1 100 100 1\n100 0\n", Outcome::Refused,
     ", line 2: electrode 1 lies at column 100, row 0 (counted from 0); the grid has at most 100 columns",
     false},
    {"old row 100", Format::Old, "1 100 100 1\n-1 100\n", Outcome::Refused,
     ", line 2: electrode 1 lies at column -1, row 100", false},
    {"old letters for a size", Format::Old, "4 2 x 2.5\n", Outcome::NotANumber,
     ", line 1: \"x\" is not a valid number (expected the number of matrix rows)", false},
    {"old file ends early", Format::Old, "2 2 2 1\n0 0\n", Outcome::Refused,
     ": the file ends before the column and row of electrode 2", false},
    {"old empty file", Format::Old, "", Outcome::Refused, ": the file ends before the number of electrodes",
     false},
};

class MalformedMatrix : public ::testing::TestWithParam<MatrixCase> {};

TEST_P(MalformedMatrix, IsRefusedWithFileLineAndReason) {
  const MatrixCase& c = GetParam();
  ElectrodeMatrix matrix;
  // No size or distance in the table is 9, so a 9 found after the refusal shows that the field was
  // not written.
  matrix.NrElectrodes = 9;
  matrix.NrMatrixCols = 9;
  matrix.NrMatrixRows = 9;
  matrix.EleDistance = 9;
  auto parse = [&] {
    if (c.format == Format::Old) {
      ParseOldMatrix(c.text, "grid.txt", matrix);
    } else {
      ParseNewMatrix(c.text, "grid.txt", matrix);
    }
  };
  switch (c.outcome) {
    case Outcome::Accepted:
      EXPECT_NO_THROW(parse());
      // Returns before the size check below, because an accepted file replaces the 9s.
      return;
    case Outcome::Refused:
      try {
        parse();
        ADD_FAILURE() << "accepted";
      } catch (const FormatError& error) {
        // The problem text starts with its own comma or colon, so this also checks that it follows
        // the file name directly.
        EXPECT_THAT(error.what(), HasSubstr("grid.txt" + c.problem));
      }
      break;
    case Outcome::NotANumber:
      try {
        parse();
        ADD_FAILURE() << "accepted";
      } catch (const ConversionError& error) {
        EXPECT_THAT(error.what(), HasSubstr("grid.txt" + c.problem));
      }
      break;
  }
  if (c.sizeLine) {
    EXPECT_EQ(matrix.NrElectrodes, 9);
    EXPECT_EQ(matrix.NrMatrixCols, 9);
    EXPECT_EQ(matrix.NrMatrixRows, 9);
    EXPECT_EQ(matrix.EleDistance, 9);
  }
}

INSTANTIATE_TEST_SUITE_P(Boundaries, MalformedMatrix, ::testing::ValuesIn(kMatrixCases),
                         [](const auto& info) {
                           std::string name;
                           // Test names may hold only letters, digits and underscores, so "new
                           // electrode 0" becomes new_electrode_0. Labels must still differ after
                           // this. The cast matters because isalnum is undefined for negative char
                           // values.
                           for (const char ch : std::string(info.param.label))
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

TEST(MalformedMatrix, KeepsWhatWasStoredBeforeTheRefusedElectrode) {
  ElectrodeMatrix matrix;
  // The sizes are valid and 300 is above 256, so parsing stops at the third cell of row 1, after 1
  // and 2 have been stored.
  EXPECT_THROW(ParseNewMatrix("-2\n3 3 1 1\ntitle\n1 2 300\n", "grid.txt", matrix), FormatError);
  EXPECT_EQ(matrix.Grid(1, 1), 1);
  EXPECT_EQ(matrix.Grid(2, 1), 2);
  EXPECT_EQ(matrix.Grid(3, 1), -1);
  EXPECT_EQ(matrix.NrMatrixCols, 3);
}

}  // namespace
}  // namespace velmora
