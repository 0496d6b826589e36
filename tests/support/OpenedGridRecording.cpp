/*
 * Brings the program to an opened recording in steps that build on each other: start, choose the
 * grid, write the recording, open it. Messages are cleared after the checks, so a failed step can
 * still show its error.
 */
#include "support/OpenedGridRecording.h"

namespace velmora::testing {

void OpenedGridRecording::SetUp() {
  StartWithGrid();
  OpenE00(recording);
  ASSERT_TRUE(dialogs.Errors.empty()) << dialogs.Errors[0];
  ASSERT_TRUE(ws->Store.FileLoaded);
  ClearMessages();
}

void OpenedGridRecording::StartWithGrid() {
  Start();
  ClearMessages();  // the first start has no recent-files list yet
  matrix = WriteMatrix("grid.txt", Shape.Cols, Shape.Rows);
  // Replaces the queued file answers, so the menu click below gets this matrix.
  dialogs.Files = {matrix};
  main.MenuClick(MenuId::ChangeNewMatrix);
  ASSERT_TRUE(dialogs.Errors.empty()) << dialogs.Errors[0];
  ASSERT_EQ(ws->Matrix.NrMatrixCols, Shape.Cols);
  recording = WriteE00File(home, "gut12.E00", MakeRecording(Shape.Channels, Shape.Frames));
  ClearMessages();
}

void OpenedGridRecording::ClearMessages() {
  dialogs.Beeps = 0;
  dialogs.Errors.clear();
  dialogs.Informations.clear();
}

}  // namespace velmora::testing
