/*
 * Fills two forms kept in the workspace from the current state and, on OK, stores what was entered
 * before hiding the form and redrawing, so an exception while storing leaves it open.
 */
#include "mainwindow/PanelCommands.h"

namespace velmora {

void PanelCommands::ShowPreferences() {
  PrefForm& form = ws_.Pref;
  form.Visible = true;
  LoadPrefControls(ws_, form.Controls);
  form.FailedControl = 0;
  ++form.Loads;
}

void PanelCommands::PrefOkButtonClick(const PrefControls& controls) {
  PrefForm& form = ws_.Pref;
  form.Controls = controls;
  // Throws at the first refused value: a first search width of 0 leaves FailedControl at 4, with
  // the three rows before it already stored.
  StorePrefControls(form.Controls, ws_, form.FailedControl);
  form.Visible = false;
  displays_.UpdateDisplay();
}

void PanelCommands::PrefCancelButtonClick() {
  ws_.Pref.Visible = false;
  displays_.UpdateDisplay();
}

void PanelCommands::PrefPageShown(PrefPage page) {
  ws_.Pref.Page = page;
}

void PanelCommands::ShowFileInfo() {
  FileInfoPanel& panel = ws_.FileInfoEdit;
  panel.Text = ws_.MarkFile.FileInfo;
  panel.Visible = true;
  ++panel.Loads;
}

void PanelCommands::FileInfoEditChange(const std::string& text) {
  // Longer text is cut at the limit, counted in bytes; empty text stays empty.
  ws_.MarkFile.FileInfo = text.substr(0, MaxFileInfoChars);
}

void PanelCommands::FileInfoOkClick(const std::string& text) {
  // Takes the final text before the write below, which saves FileInfo.
  FileInfoEditChange(text);
  // A save that fails keeps the panel open with the text typed, and the marks marked as changed.
  WriteMarkFile(ws_.MarkFile, ws_.Marks, ws_.Store.MatrixFileName, ws_.Texts.Memo1);
  ws_.History.Saved(ws_.Marks, ws_.Connections);  // a save, not an edit
  ws_.Marks.MarksChanged = false;
  ws_.FileInfoEdit.Visible = false;
  displays_.UpdateDisplay();
}

void PanelCommands::FileInfoCancelClick() {
  ws_.FileInfoEdit.Visible = false;
  displays_.UpdateDisplay();
}

}  // namespace velmora
