#include "mainwindow/IncomingRecording.h"

#include <utility>

#include "recording/Constants.h"
#include "recording/PageArray.h"

namespace velmora {

IncomingRecording::IncomingRecording(Workspace& ws, const std::string& path)
    : Store(TakeSpareSignalBuf(ws.Store)), Matrix(ws.Matrix), MarkFile(ws.MarkFile), ws_(ws) {
  Store.ElgFileName = path;
  Store.MatrixFileName = ws.Store.MatrixFileName;
  Store.LastMatrixName = ws.Store.LastMatrixName;
}

IncomingRecording::~IncomingRecording() {
  // The frames the buffer holds, of the recording replaced or of the one refused, are never read
  // again: their pages go back to the system rather than holding as much memory as the file.
  if (Store.SignalBuf) ZeroPages(Store.SignalBuf.get(), SignalBufValues * sizeof(int16_t));
  ws_.Store.SpareSignalBuf = std::move(Store.SignalBuf);
}

void IncomingRecording::Adopt() {
  AdoptRecording(ws_.Store, Store);
  AdoptMarksAndMatrix();
}

void IncomingRecording::AdoptMarksAndMatrix() {
  if (MatrixLoaded) {
    ws_.Matrix = Matrix;
    ws_.Traces.NrTraces = Matrix.NrMatrixCols;
  }
  // The records change hands with their amplitudes, which are empty for the marks read: another
  // recording's amplitudes must not show on them. The deleted marks kept for Ctrl+V and the edit
  // history belong to the table going: another recording must not get them back. The reference
  // stays.
  ws_.Marks.NrUndoMarks = 0;
  ws_.History.Restart();
  std::swap(ws_.Marks.Marks, Marks.Marks);
  std::swap(ws_.Marks.AmplSlope, Marks.AmplSlope);
  ws_.Marks.NrMarks = Marks.NrMarks;
  ws_.Marks.MarksChanged = false;
  ws_.MarkFile = std::move(MarkFile);
  ws_.Texts.Memo1.insert(ws_.Texts.Memo1.end(), Memo.begin(), Memo.end());
}

}  // namespace velmora
