/*
 * Loads electrode matrices from the command line, for an incoming recording and from the two menu
 * items, and also changes the sampling frequency. A matrix is read into a copy and taken over when
 * the read succeeds. For the open recording NrTraces then follows the matrix's column count.
 * MatrixFileName can also hold the path of a file that was not found, while LastMatrixName is set
 * here only after a successful load.
 */
#include "mainwindow/FileCommands.h"
#include "mainwindow/IncomingRecording.h"
#include "mainwindow/Refresh.h"
#include "mainwindow/ValuePrompt.h"
#include "recording/Errors.h"
#include "recording/MatrixFile.h"

namespace velmora {
namespace {

// A new-format matrix read into a copy first, so that a refused file leaves `matrix` as it was.
void ReadNewMatrix(const std::string& path, ElectrodeMatrix& matrix) {
  ElectrodeMatrix read = matrix;
  LoadNewMatrix(path, read);
  matrix = read;
}

std::string MissingMatrixMessage(const std::string& matrixFileName, const std::string& notFound) {
  std::string message = matrixFileName + notFound;
  // With no matrix chosen yet the message names no file, so it says where one is chosen.
  if (matrixFileName.empty())
    message += "\nA matrix file is chosen with General > \"Change New matrix file\".";
  return message;
}

}  // namespace

void FileCommands::OpenMatrixFromCommandLine(const std::string& path) {
  RedrawOnRefusal([&] {
    if (!FileExists(path)) {
      // The missing path is stored before the throw, so the state names the file that was asked
      // for; the matrix and NrTraces keep their values.
      ws_.Store.MatrixFileName = path;
      throw InputOutputError(path + " is not found!");
    }
    ReadNewMatrix(path, ws_.Matrix);
    ws_.Traces.NrTraces = ws_.Matrix.NrMatrixCols;
    ws_.Store.MatrixFileName = path;
    ws_.Store.LastMatrixName = path;
    displays_.UpdateDisplay();
  });
}

// Fills `in` and leaves the open recording's matrix alone. MatrixLoaded is set only after a
// successful read, so after a cancelled or missing choice it keeps the value it came with.
void FileCommands::ReadIncomingMatrix(IncomingRecording& in, const std::string& notFound) {
  RecordingStore& s = in.Store;
  if (FileExists(s.MatrixFileName)) {
    ReadNewMatrix(s.MatrixFileName, in.Matrix);
    in.MatrixLoaded = true;
    return;
  }
  dialogs_.Beep();
  dialogs_.Information(MissingMatrixMessage(s.MatrixFileName, notFound));
  if (const std::optional<std::string> chosen = ChooseNewMatrix(s.MatrixFileName, in.Matrix)) {
    s.LastMatrixName = *chosen;
    in.MatrixLoaded = true;
  }
}

void FileCommands::ChangeMatrixFile() {
  const std::optional<std::string> path = dialogs_.OpenFile("Open Matrix File", {{"Matrix files", "*"}},
                                                            matrixFilterIndex_, ws_.Folders.MatrixFolder);
  if (!path) return displays_.UpdateDisplay();
  if (!FileExists(*path)) {
    ws_.Store.MatrixFileName = *path;
    dialogs_.Beep();
    dialogs_.Information(*path + " is not found!");
    return;
  }
  RedrawOnRefusal([&] {
    // The copy serves the same end as in ReadNewMatrix, which cannot be used here because this
    // file goes through LoadMatrix.
    ElectrodeMatrix matrix = ws_.Matrix;
    LoadMatrix(*path, matrix);
    ws_.Matrix = matrix;
    ws_.Traces.NrTraces = ws_.Matrix.NrMatrixCols;
    ws_.Store.MatrixFileName = *path;
    ws_.Store.LastMatrixName = *path;
    // Comes after the load, so a refused file is not written to the list.
    WriteMatrixHistory(JoinPath(ws_.Folders.MatrixFolder, "FileList.Txt"), *path);
    displays_.UpdateDisplay();
  });
}

void FileCommands::ChangeNewMatrixFile() {
  RedrawOnRefusal([&] {
    if (const std::optional<std::string> path = ChooseNewMatrix(ws_.Store.MatrixFileName, ws_.Matrix)) {
      ws_.Traces.NrTraces = ws_.Matrix.NrMatrixCols;
      ws_.Store.LastMatrixName = *path;
    }
    displays_.UpdateDisplay();
  });
}

// Returns the path only when the matrix was loaded. A cancel changes nothing; a missing file
// changes matrixFileName but not the matrix. If the read throws, both stay as they were, because
// the name is assigned after it. Callers must update NrTraces and LastMatrixName themselves.
std::optional<std::string> FileCommands::ChooseNewMatrix(std::string& matrixFileName,
                                                         ElectrodeMatrix& matrix) {
  const std::optional<std::string> path = dialogs_.OpenFile("Open New Matrix File", {{"Matrix files", "*"}},
                                                            matrixFilterIndex_, ws_.Folders.NewMatrixFolder);
  if (!path) return std::nullopt;
  if (!FileExists(*path)) {
    matrixFileName = *path;
    dialogs_.Beep();
    dialogs_.Information(*path + " is not found!");
    return std::nullopt;
  }
  ReadNewMatrix(*path, matrix);
  matrixFileName = *path;
  return path;
}

void FileCommands::SamplingFrequencyClick() {
  RecordingStore& s = ws_.Store;
  // 0 Hz would divide by zero below, so the prompt asks again from 1 Hz down.
  const auto value =
      PromptInteger(dialogs_, {"Sampling Frequency (Hz)", "Give sampling frequency:"}, s.SamplingF, 1);
  if (!value) return;
  s.SamplingF = *value;
  SetSamplingFrequencyCaption(ws_);
  s.SigLength = Round(static_cast<double>(s.SigLength) * 1000 / s.SamplingF);
  s.SamplingFNot1000 = s.SamplingF != 1000;
  ws_.Display.A().WinTime = s.SigLength;
  ws_.Display.WinTimeAll = s.SigLength;
  displays_.UpdateDisplay();
}

}  // namespace velmora
