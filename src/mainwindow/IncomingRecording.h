#pragma once

#include <string>
#include <vector>

#include "electrograms/MarkFile.h"
#include "electrograms/MarkTable.h"
#include "mainwindow/Workspace.h"
#include "recording/ElectrodeMatrix.h"
#include "recording/RecordingStore.h"

namespace velmora {

// A recording being opened. Its header and samples, its matrix and its marks are read into these
// fresh objects while the recording in use stays whole, so that a file refused half-way leaves the
// program exactly as it was; Adopt puts them in place once everything has been read.
class IncomingRecording {
 public:
  // Starts from the workspace's matrix and mark-file state (a matrix file without its format marker
  // keeps the sizes in use, a new mark file carries the file information on), with the recording's
  // signal read into the workspace's spare buffer.
  IncomingRecording(Workspace& ws, const std::string& path);
  IncomingRecording(const IncomingRecording&) = delete;
  IncomingRecording& operator=(const IncomingRecording&) = delete;
  // Gives the buffer it holds back as the spare, emptied: it held the samples read when the open
  // was refused, the previous recording's after Adopt.
  ~IncomingRecording();

  // Replaces the recording, the matrix (when one was read), the marks and the mark-file state of the
  // workspace with the ones read, and appends the diagnostic lines.
  void Adopt();
  // The same for the matrix, the marks, the mark-file state and the diagnostic lines only: for a
  // recording whose samples are put in place by other means.
  void AdoptMarksAndMatrix();

  RecordingStore Store;
  ElectrodeMatrix Matrix;
  bool MatrixLoaded = false;
  MarkTable Marks;
  MarkFileState MarkFile;
  std::vector<std::string> Memo;

 private:
  Workspace& ws_;
};

}  // namespace velmora
