/*
 * Checks that electrode layouts in the old and the new text format end up correctly in an
 * ElectrodeMatrix. An old file lists a column and row per electrode, a new one gives the electrode
 * number in each grid cell. Either way the matrix must agree with itself: MatrixCol and MatrixRow
 * lead from an electrode to its cell, Grid leads back, and both count from 1. Most cases parse
 * text in memory; the last one goes through real files.
 */
#include "recording/MatrixFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "recording/Errors.h"
#include "support/E00Fixture.h"

namespace velmora {
namespace {

using ::testing::HasSubstr;
using testing::TempDir;

// Each LF in the text is replaced by eol, so one literal serves for LF, CR LF and CR files.
std::string WithLineEnds(const std::string& lfText, const std::string& eol) {
  std::string text;
  for (const char c : lfText)
    text += c == '\n' ? eol : std::string(1, c);
  return text;
}

// Empty cells hold -1, so a cell counts as filled when its value is not negative.
int OnGrid(const ElectrodeMatrix& matrix) {
  int placed = 0;
  for (const int32_t e : matrix.MatrixGrid)
    placed += e >= 0 ? 1 : 0;
  return placed;
}

TEST(ParseOldMatrix, PlacesElectrodesFromZeroBasedColumnsAndRows) {
  // The first line gives electrodes, columns, rows and distance; words after the numbers are
  // ignored. Electrode 2 is read as 1 0 and lands at column 2, row 1. Electrode 3 is read as 3 -1,
  // which is off the grid, so it gets no cell and its numbers are not raised by 1.
  const std::string text = "4 2 2 2.5 sizes and distance\n0 0\n1 0 the second\n3 -1\n0 1\n";
  for (const std::string eol : {"\n", "\r\n", "\r"}) {
    ElectrodeMatrix matrix;
    ParseOldMatrix(WithLineEnds(text, eol), "old.txt", matrix);
    EXPECT_EQ(matrix.NrElectrodes, 4);
    EXPECT_EQ(matrix.NrMatrixCols, 2);
    EXPECT_EQ(matrix.NrMatrixRows, 2);
    EXPECT_DOUBLE_EQ(matrix.EleDistance, 2.5);
    EXPECT_EQ(matrix.MatrixCol[1], 1);
    EXPECT_EQ(matrix.MatrixRow[1], 1);
    EXPECT_EQ(matrix.MatrixCol[2], 2);
    EXPECT_EQ(matrix.MatrixRow[2], 1);
    EXPECT_EQ(matrix.MatrixCol[3], 3) << "off the grid: stored as read";
    EXPECT_EQ(matrix.MatrixRow[3], -1);
    EXPECT_EQ(matrix.MatrixCol[4], 1);
    EXPECT_EQ(matrix.MatrixRow[4], 2);
    EXPECT_EQ(matrix.Grid(1, 1), 1);
    EXPECT_EQ(matrix.Grid(2, 1), 2);
    EXPECT_EQ(matrix.Grid(1, 2), 4);
    EXPECT_EQ(matrix.Grid(2, 2), -1);
    EXPECT_EQ(OnGrid(matrix), 3);
    // Only 4 electrodes are listed, so the entry after them must still be unset.
    EXPECT_EQ(matrix.MatrixCol[5], -1);
  }
}

TEST(ParseNewMatrix, ReadsTheGridRowByRow) {
  // The title line holds numbers on purpose: unless the whole line is skipped, they would be taken
  // for the first cells.
  const std::string text = "-2 marker\n8 4 2 2.5\ntitle 1 2 3\n1 2 3 4 rest\n5 6 -1 8\n";
  for (const std::string eol : {"\n", "\r\n", "\r"}) {
    ElectrodeMatrix matrix;
    ParseNewMatrix(WithLineEnds(text, eol), "new.txt", matrix);
    EXPECT_EQ(matrix.NrElectrodes, 8);
    EXPECT_EQ(matrix.NrMatrixCols, 4);
    EXPECT_EQ(matrix.NrMatrixRows, 2);
    EXPECT_DOUBLE_EQ(matrix.EleDistance, 2.5);
    EXPECT_TRUE(matrix.WideMatrix);
    const int expected[2][4] = {{1, 2, 3, 4}, {5, 6, -1, 8}};
    for (int y = 1; y <= 2; ++y) {
      for (int x = 1; x <= 4; ++x) {
        const int e = expected[y - 1][x - 1];
        EXPECT_EQ(matrix.Grid(x, y), e) << x << "," << y;
        if (e < 0) continue;
        EXPECT_EQ(matrix.MatrixCol[e], x);
        EXPECT_EQ(matrix.MatrixRow[e], y);
      }
    }
    EXPECT_EQ(matrix.MatrixCol[7], -1) << "electrode 7 is not on the grid";
    EXPECT_EQ(matrix.MatrixRow[7], -1);
    EXPECT_EQ(OnGrid(matrix), 7);
  }
}

TEST(ParseNewMatrix, AnotherMarkerClearsEverythingAndKeepsTheSizes) {
  std::string wide = "-2\n3 16 4 0.5\ntitle\n1 2 3";
  // Cells 4 to 64 are empty. A new row starts at 17, 33 and 49, the positions that leave 1 when
  // divided by 16.
  for (int position = 4; position <= 64; ++position)
    wide += position % 16 == 1 ? "\n-1" : " -1";
  ElectrodeMatrix matrix;
  ParseNewMatrix(wide, "wide.txt", matrix);
  // Without a filled cell here, the empty grid expected below would prove nothing about clearing.
  ASSERT_EQ(matrix.Grid(1, 1), 1);
  // The marker is -1 instead of -2, so the 8 8 8 2 that follows must not replace the stored sizes.
  ParseNewMatrix("-1\n8 8 8 2\nt\n1 2 3\n", "other.txt", matrix);
  EXPECT_EQ(OnGrid(matrix), 0);
  EXPECT_EQ(matrix.MatrixCol[1], -1);
  EXPECT_EQ(matrix.NrElectrodes, 3);
  EXPECT_EQ(matrix.NrMatrixCols, 16);
  EXPECT_EQ(matrix.NrMatrixRows, 4);
  EXPECT_DOUBLE_EQ(matrix.EleDistance, 0.5);
  EXPECT_TRUE(matrix.WideMatrix);
}

TEST(ParseMatrix, ReplacesAnImpossibleDistanceAndDecidesWhetherTheGridIsWide) {
  struct Case {
    int cols;
    int rows;
    std::string distance;
    double stored;
    bool wide;
  };
  // Distances from 0 to 100 are kept, both ends included; others, nan too, become 1. The wide flag
  // fits columns >= 2 * rows: 8 x 4 is wide, 7 x 4 is not, and 0 x 0 is.
  const Case cases[] = {
      {16, 4, "150", 1.0, true},     {8, 8, "0", 0.0, false},     {8, 4, "100", 100.0, true},
      {7, 4, "-0.5", 1.0, false},    {4, 8, "nan", 1.0, false},   {0, 0, "2.25", 2.25, true},
      {100, 50, "1e2", 100.0, true}, {1, 1, "100.5", 1.0, false},
  };
  for (const Case& c : cases) {
    const std::string sizes = std::to_string(c.cols) + " " + std::to_string(c.rows) + " " + c.distance + "\n";
    ElectrodeMatrix old;
    ParseOldMatrix("0 " + sizes, "old.txt", old);
    // With 0 electrodes the old format needs no further lines, but the new one still needs a value
    // for every cell.
    std::string emptyRows;
    for (int y = 0; y < c.rows; ++y) {
      for (int x = 0; x < c.cols; ++x)
        emptyRows += "-1 ";
      emptyRows += "\n";
    }
    ElectrodeMatrix grid;
    ParseNewMatrix("-2\n0 " + sizes + "title\n" + emptyRows, "new.txt", grid);
    for (const ElectrodeMatrix* matrix : {&old, &grid}) {
      EXPECT_DOUBLE_EQ(matrix->EleDistance, c.stored) << c.distance;
      EXPECT_EQ(matrix->WideMatrix, c.wide) << c.cols << " x " << c.rows;
    }
  }
}

TEST(LoadMatrix, ReadsBothFormatsFromFilesAndNamesAMissingOne) {
  const TempDir dir;
  ElectrodeMatrix matrix;
  LoadMatrix(testing::WriteTextFile(dir, "old.txt", "1 1 1 1\r\n0 0\r\n"), matrix);
  EXPECT_EQ(matrix.Grid(1, 1), 1);
  // Loads into the matrix that the old file filled, so cell (1, 1) must change from 1 to 2.
  LoadNewMatrix(testing::WriteTextFile(dir, "new.txt", "-2\r\n2 2 1 1\r\nt\r\n2 1\r\n"), matrix);
  EXPECT_EQ(matrix.Grid(1, 1), 2);
  EXPECT_EQ(matrix.Grid(2, 1), 1);
  const std::string absent = dir.File("absent.txt");
  try {
    LoadNewMatrix(absent, matrix);
    ADD_FAILURE() << "no error";
  } catch (const InputOutputError& error) {
    EXPECT_THAT(error.what(), HasSubstr(absent));
  }
}

}  // namespace
}  // namespace velmora
