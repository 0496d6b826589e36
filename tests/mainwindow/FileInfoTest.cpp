/*
 * Tests the panel for a recording's file information. Typing changes the text in memory, OK also
 * saves the mark file, and Cancel only closes the panel; the stored text is read back from disk to
 * tell these apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "electrograms/MarkFile.h"
#include "electrograms/MarkOps.h"
#include "support/OpenedGridRecording.h"

namespace velmora {
namespace {

struct FileInfo : testing::OpenedGridRecording {
  // The file information stored in the recording's mark file now.
  std::string StoredFileInfo() {
    // Reads into a state and table of its own, so the open workspace cannot hide what the file
    // really holds.
    MarkFileState state;
    MarkTable marks;
    ReadMarkFile(state, marks, ws->Store.MarkFileName);
    return state.FileInfo;
  }
};

TEST_F(FileInfo, OkWritesTheTypedTextIntoTheMarkFile) {
  AddMarkRecord(ws->Marks, 20, 700, 1);
  main.MenuClick(MenuId::FileInfo);
  EXPECT_TRUE(ws->FileInfoEdit.Visible);
  EXPECT_EQ(ws->FileInfoEdit.Text, ws->MarkFile.FileInfo);
  main.FileInfoEditChange("guinea pig, ");
  EXPECT_EQ(ws->MarkFile.FileInfo, "guinea pig, ");
  main.FileInfoOkClick("guinea pig, antrum");
  EXPECT_FALSE(ws->FileInfoEdit.Visible);
  // OK saves the whole mark file, so the mark added above is no longer unsaved.
  EXPECT_FALSE(ws->Marks.MarksChanged);
  EXPECT_EQ(StoredFileInfo(), "guinea pig, antrum");
  main.MenuClick(MenuId::FileInfo);
  EXPECT_EQ(ws->FileInfoEdit.Text, "guinea pig, antrum");
}

TEST_F(FileInfo, CancelKeepsTheTypedTextInMemoryOnly) {
  const std::string before = StoredFileInfo();
  main.MenuClick(MenuId::FileInfo);
  main.FileInfoEditChange("typed");
  main.FileInfoCancelClick();
  EXPECT_FALSE(ws->FileInfoEdit.Visible);
  EXPECT_EQ(ws->MarkFile.FileInfo, "typed");
  EXPECT_EQ(StoredFileInfo(), before);
}

// The header keeps 255 characters of it: the text kept in memory is what a save keeps.
TEST_F(FileInfo, TextBeyondWhatTheMarkFileHoldsIsCut) {
  main.MenuClick(MenuId::FileInfo);
  main.FileInfoOkClick(std::string(300, 'x'));
  EXPECT_EQ(ws->MarkFile.FileInfo, std::string(255, 'x'));
  EXPECT_EQ(StoredFileInfo(), std::string(255, 'x'));
}

TEST_F(FileInfo, ASaveThatFailsKeepsThePanelOpenAndTheMarksChanged) {
  AddMarkRecord(ws->Marks, 20, 700, 1);
  main.MenuClick(MenuId::FileInfo);
  // The folder does not exist, so the save must fail. The panel then stays open and the text is
  // kept for another try.
  ws->MarkFile.MarkFile = home.Path() + "/no such folder/gut12.M00";
  main.FileInfoOkClick("kept");
  ASSERT_EQ(dialogs.Errors.size(), 1u);
  EXPECT_TRUE(ws->FileInfoEdit.Visible);
  EXPECT_TRUE(ws->Marks.MarksChanged);
  EXPECT_EQ(ws->MarkFile.FileInfo, "kept");
}

}  // namespace
}  // namespace velmora
