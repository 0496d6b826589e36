/*
 * Turns the text of an electrode grid file, in either of two layouts, into an ElectrodeMatrix.
 * Loading reads the file as text under a size limit and passes it to the parser for its layout,
 * with the path as the name used in messages. Both parsers empty the positions first, then take
 * the sizes, which bound the loops over the electrodes, and last settle the distance and the wide
 * flag.
 */
#include "recording/MatrixFile.h"

#include <cmath>
#include <string>
#include <vector>

#include "recording/Constants.h"
#include "recording/Errors.h"
#include "recording/Files.h"
#include "recording/TextLines.h"

namespace velmora {
namespace {

std::string At(const NumberReader& reader, int line) {
  return reader.Name() + ", line " + std::to_string(line);
}

// Reads "NrElectrodes NrMatrixCols NrMatrixRows EleDistance" and drops the rest of the line. The
// sizes are stored only when all of them fit, so a refused line leaves the previous ones.
void ReadSizes(NumberReader& reader, ElectrodeMatrix& matrix) {
  const int electrodes = reader.ReadInteger("the number of electrodes");
  // Each line number is taken right after its own read, so that a refusal below names the line of
  // the number at fault and not that of the last one read.
  const int electrodesLine = reader.LineNumber();
  const int cols = reader.ReadInteger("the number of matrix columns");
  const int colsLine = reader.LineNumber();
  const int rows = reader.ReadInteger("the number of matrix rows");
  const int rowsLine = reader.LineNumber();
  const double distance = reader.ReadReal("the electrode distance");
  if (electrodes < 0 || electrodes > MaxChannels) {
    throw FormatError(At(reader, electrodesLine) + ": the matrix has " + std::to_string(electrodes) +
                      " electrodes; 0 to 256 are supported");
  }
  if (cols < 0 || cols > MaxGridSize) {
    throw FormatError(At(reader, colsLine) + ": the matrix has " + std::to_string(cols) +
                      " columns; 0 to 100 are supported");
  }
  if (rows < 0 || rows > MaxGridSize) {
    throw FormatError(At(reader, rowsLine) + ": the matrix has " + std::to_string(rows) +
                      " rows; 0 to 100 are supported");
  }
  reader.SkipLine();
  matrix.NrElectrodes = electrodes;
  matrix.NrMatrixCols = cols;
  matrix.NrMatrixRows = rows;
  matrix.EleDistance = distance;
}

// An electrode distance that makes no sense (negative, over 100 mm, not a number) becomes 1 mm.
void Finish(ElectrodeMatrix& matrix) {
  if (std::isnan(matrix.EleDistance) || matrix.EleDistance < 0 || matrix.EleDistance > 100) {
    matrix.EleDistance = 1.0;
  }
  // The halving is in whole numbers: 5 columns and 2 rows count as wide (2 >= 2), 5 columns and 3
  // rows do not.
  matrix.WideMatrix = matrix.NrMatrixCols / 2 >= matrix.NrMatrixRows;
}

std::string MatrixText(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadWholeFile(path, {MaxMatrixFileBytes, "a matrix file"});
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

void ParseOldMatrix(std::string_view text, const std::string& name, ElectrodeMatrix& matrix) {
  matrix.Clear();
  NumberReader reader(text, name);
  ReadSizes(reader, matrix);
  // ReadSizes has held the count to at most 256, so e stays inside the arrays of 257, whose
  // element 0 is unused.
  for (int e = 1; e <= matrix.NrElectrodes; ++e) {
    const std::string which = "the column and row of electrode " + std::to_string(e);
    const int col = reader.ReadInteger(which.c_str());
    const int row = reader.ReadInteger(which.c_str());
    // Columns and rows count from 0 here, so 99 is the highest accepted and becomes 100, the last
    // one Grid can index.
    if (col >= MaxGridSize || row >= MaxGridSize) {
      throw FormatError(At(reader, reader.LineNumber()) + ": electrode " + std::to_string(e) +
                        " lies at column " + std::to_string(col) + ", row " + std::to_string(row) +
                        " (counted from 0); the grid has at most 100 columns and 100 rows");
    }
    reader.SkipLine();
    if (col >= 0 && row >= 0) {
      matrix.MatrixCol[e] = col + 1;
      matrix.MatrixRow[e] = row + 1;
      // When two electrodes name the same position, the grid keeps the later one, while both keep
      // their column and row.
      matrix.Grid(col + 1, row + 1) = e;
    } else {
      matrix.MatrixCol[e] = col;
      matrix.MatrixRow[e] = row;
    }
  }
  Finish(matrix);
}

void ParseNewMatrix(std::string_view text, const std::string& name, ElectrodeMatrix& matrix) {
  matrix.Clear();
  NumberReader reader(text, name);
  const int marker = reader.ReadInteger("the format marker -2");
  reader.SkipLine();
  if (marker == -2) {
    ReadSizes(reader, matrix);
    // ReadSizes has already dropped the rest of the sizes line, so this skip takes the line after
    // it.
    reader.SkipLine();  // the title
    for (int y = 1; y <= matrix.NrMatrixRows; ++y) {
      for (int x = 1; x <= matrix.NrMatrixCols; ++x) {
        const std::string which =
            "the electrode at column " + std::to_string(x) + ", row " + std::to_string(y);
        const int e = reader.ReadInteger(which.c_str());
        // Negative numbers pass this check and leave the position at the -1 set by Clear; 0 is
        // neither an electrode nor an empty mark.
        if (e == 0 || e > MaxChannels) {
          throw FormatError(At(reader, reader.LineNumber()) + ": electrode number " + std::to_string(e) +
                            " at column " + std::to_string(x) + ", row " + std::to_string(y) +
                            "; electrodes are numbered 1 to 256");
        }
        if (e > 0) {
          matrix.MatrixCol[e] = x;
          matrix.MatrixRow[e] = y;
          matrix.Grid(x, y) = e;
        }
      }
      reader.SkipLine();
    }
  }
  Finish(matrix);
}

void LoadMatrix(const std::string& path, ElectrodeMatrix& matrix) {
  ParseOldMatrix(MatrixText(path), path, matrix);
}

void LoadNewMatrix(const std::string& path, ElectrodeMatrix& matrix) {
  ParseNewMatrix(MatrixText(path), path, matrix);
}

}  // namespace velmora
