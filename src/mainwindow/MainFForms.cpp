/*
 * Passes each event on to one command object inside Guard, so a failure ends as an error message
 * and the outermost call commits the history step and reapplies the menu rules. Nothing is checked
 * or converted here: typed text goes on as it stands, and making sense of it is left to the
 * command.
 */
#include "mainwindow/MainF.h"

// The entry points of the small windows that edit the state: the Reference Table, the Preferences
// dialog and the File Info panel.

namespace velmora {

void MainF::RefGridSelectCell(int row) {
  Guard([&] { commands_.References.RefGridSelectCell(row); });
}

// Called after each change of the text, so half-typed or empty input arrives here as well.
void MainF::InsertRefNrChange(const std::string& text) {
  Guard([&] { commands_.References.InsertRefNrChange(text); });
}

void MainF::InsertRefEleChange(const std::string& text) {
  Guard([&] { commands_.References.InsertRefEleChange(text); });
}

void MainF::InsertRefTimeChange(const std::string& text) {
  Guard([&] { commands_.References.InsertRefTimeChange(text); });
}

// Inserting and deleting give their steps names of their own; the other calls here use Guard's
// default "edit". The name counts only when no other command is running.
void MainF::RefInsertClick() {
  Guard([&] { commands_.References.InsertButtonClick(); }, "insert reference");
}

void MainF::RefDeleteClick() {
  Guard([&] { commands_.References.DeleteButtonClick(); }, "delete reference");
}

void MainF::RefOkClick() {
  Guard([&] { commands_.References.OkbuttonClick(); });
}

void MainF::RefCancelClick() {
  Guard([&] { commands_.References.CancelButtonClick(); });
}

void MainF::PrefOkClick(const PrefControls& controls) {
  Guard([&] { commands_.Panels.PrefOkButtonClick(controls); });
}

void MainF::PrefCancelClick() {
  Guard([&] { commands_.Panels.PrefCancelButtonClick(); });
}

void MainF::PrefPageShown(PrefPage page) {
  Guard([&] { commands_.Panels.PrefPageShown(page); });
}

void MainF::PrefSaveSettingsClick() {
  Guard([&] { commands_.SettingsFiles.SaveSettings(); });
}

void MainF::PrefLoadSettingsClick() {
  Guard([&] { commands_.SettingsFiles.LoadSettings(); });
}

void MainF::FileInfoEditChange(const std::string& text) {
  Guard([&] { commands_.Panels.FileInfoEditChange(text); });
}

// The text comes with the click itself, as well as through FileInfoEditChange.
void MainF::FileInfoOkClick(const std::string& text) {
  Guard([&] { commands_.Panels.FileInfoOkClick(text); });
}

void MainF::FileInfoCancelClick() {
  Guard([&] { commands_.Panels.FileInfoCancelClick(); });
}

}  // namespace velmora
