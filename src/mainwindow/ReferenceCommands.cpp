/*
 * Handles the reference window's edits and buttons on the shared workspace. Picking a reference
 * works on Refs, and rebuilding the table brings the window in line with Refs and Marks. The
 * choice reaches the rest of the program when OK copies its electrode and time into Marks. Cancel
 * hides the window without that copy, but it does not take back marks already inserted or deleted.
 */
#include "mainwindow/ReferenceCommands.h"

#include "electrograms/MarkOps.h"
#include "mainwindow/ValuePrompt.h"
#include "recording/Constants.h"

namespace velmora {

void ReferenceCommands::ShowReferenceTable() {
  ws_.RefForm.Visible = true;
  UpdateReferenceTable();
}

void ReferenceCommands::UpdateReferenceTable() {
  velmora::UpdateReferenceTable(ws_.Refs, ws_.Marks, ws_.RefForm);
}

void ReferenceCommands::RefGridSelectCell(int row) {
  // Rows count from 0 and references from 1, so a click on row 0 selects reference 1 and also
  // makes it the one to delete.
  const int32_t n = row + 1;
  ws_.Refs.RefSelNr = n;
  ws_.Refs.RefDelNr = n;
  PickReference(ws_.Refs, n);
  UpdateReferenceTable();
}

void ReferenceCommands::InsertRefNrChange(const std::string& text) {
  ws_.RefForm.InsertRefNr = text;
  // Empty or non-numeric text throws here, before the selection is touched.
  const int32_t n = ParseInteger(text);
  ws_.Refs.RefSelNr = n;
  if (!PickReference(ws_.Refs, n)) {
    dialogs_.Beep();
    dialogs_.Message("Invalid Reference Number", "Reference number is not in the available range");
    return;
  }
  UpdateReferenceTable();
}

void ReferenceCommands::InsertRefEleChange(const std::string& text) {
  ws_.RefForm.InsertRefEle = text;
  ws_.RefForm.InsertEnabled = true;
}

void ReferenceCommands::InsertRefTimeChange(const std::string& text) {
  ws_.RefForm.InsertRefTime = text;
  ws_.RefForm.InsertEnabled = true;
}

void ReferenceCommands::InsertButtonClick() {
  // Both fields are read before either is checked, so text in one of them changes nothing.
  const int32_t ele = ParseInteger(ws_.RefForm.InsertRefEle);
  const int32_t time = ParseInteger(ws_.RefForm.InsertRefTime);
  // A flag instead of an early return lets one click report both fields: electrode 300 with time
  // -1 gives two messages.
  bool refused = false;
  if (ele < FirstWorkingElectrode || ele > 256) {
    dialogs_.Beep();
    dialogs_.Information("Electrode Number must be in the 17 - 256 range !");
    refused = true;
  }
  if (time < 0 || time > ws_.Store.SigLength) {
    dialogs_.Beep();
    dialogs_.Information("Reference time must be in the 0 - " + std::to_string(ws_.Store.SigLength) +
                         " range !");
    refused = true;
  }
  if (refused) return;
  AddMarkRecord(ws_.Marks, ele, time, TypeCode(MarkType::Reference));
  UpdateReferenceTable();
}

void ReferenceCommands::DeleteButtonClick() {
  DeleteReference(ws_.Refs, ws_.Marks);
  UpdateReferenceTable();
}

void ReferenceCommands::OkbuttonClick() {
  ws_.Marks.RefElectrode = ws_.Refs.RefSelEle;
  ws_.Marks.RefTime = ws_.Refs.RefSelTime;
  ws_.RefForm.Visible = false;
  // Waves are calculated from RefTime, so the next wave map drawn has to calculate them again.
  ws_.Marks.WavesOutdated = true;
  displays_.UpdateDisplay();
}

void ReferenceCommands::CancelButtonClick() {
  ws_.RefForm.Visible = false;
  displays_.UpdateDisplay();
}

}  // namespace velmora
