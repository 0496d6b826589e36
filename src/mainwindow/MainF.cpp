/*
 * Receives each event of the window and passes it to the command object in charge, wrapped so that
 * no standard exception reaches the window. Guard is the usual wrapper: it names a history step,
 * runs the command, shows a failure, then commits the step and reapplies the menu rules. Look is
 * the lighter one for mouse moves over a display. Both share depth_, so events served during a
 * long command count as part of it. Command-line runs use the same entry points, and learn of
 * failures from flags or from the state left behind.
 */
#include "mainwindow/MainF.h"

#include <cctype>
#include <exception>
#include <new>

#include "mainwindow/Defaults.h"
#include "mainwindow/InputTable.h"
#include "mainwindow/MenuCommands.h"
#include "mainwindow/Refresh.h"
#include "recording/Errors.h"

namespace velmora {
namespace {

// The menu item's caption as the name of its step: "Undo Deleted Marks " reads "Undo Deleted Marks".
std::string StepName(const std::string& caption) {
  // An empty caption, or one of spaces only, has no last character to find and gives "edit".
  const std::size_t end = caption.find_last_not_of(' ');
  return end == std::string::npos ? std::string("edit") : caption.substr(0, end + 1);
}

// What a key over a display changes, as the name of its step.
std::string KeyStepName(char key) {
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char can hold. Case matters only in the default branch: 'w' and 'W' both give "spread
  // marks", while 'x' gives "key x".
  switch (static_cast<char>(std::toupper(static_cast<unsigned char>(key)))) {
    case 'W':
      return "spread marks";
    case 'D':
      return "delete mark";
    case 'R':
      return "insert reference mark";
    case 'S':
      return "switch mark";
    case 'K':
      return "remove the electrode's marks";
    case 'H':
      return "hide marks";
    case 'U':
      return "show marks";
    case 'Z':
      return "delete spanning connections";
    case 'Y':
      return "connect electrode pair";
    case 'F':
      return "delete pair connections";
    case '2':
      return "connect marks";
    default:
      return "key " + std::string(1, key);
  }
}

}  // namespace

// The workspace and the dialogs are held by reference, so both must outlive this object.
MainF::MainF(Workspace& ws, Dialogs& dialogs, Host& host)
    : ws_(ws), dialogs_(dialogs), commands_(ws, dialogs, host) {}

// The name is set before the command runs, so that a name the command gives itself comes later and
// wins. Only the outermost call names and commits. Example: a key arrives while a file is being
// opened; depth_ goes from 1 to 2 and back to 1, the key's call returns early, and the outer call
// commits both changes as one step under its own name.
void MainF::Guard(const std::function<void()>& command, const std::string& name) {
  if (depth_ == 0) ws_.History.Name(name);
  ++depth_;
  try {
    command();
  } catch (const std::bad_alloc&) {
    dialogs_.Error("Out of memory: the command was stopped.");
  } catch (const std::exception& e) {
    dialogs_.Error(e.what());
  }
  if (--depth_ > 0) return;
  // A command stopped half-way keeps what it did, and that too can be undone.
  ws_.History.Commit(ws_.Marks, ws_.Connections);
  // Comes last, so that the menu reflects the state after the command, also after a failed one.
  ApplyMenuRules(ws_, ws_.Menu);
}

// A mouse move only reads out and draws; it has no edit to record.
void MainF::Look(const std::function<void()>& command) {
  // Counts in depth_ as Guard does, so a command started from within is nested and commits nothing
  // itself. A move during a long command leaves that command's step name untouched.
  ++depth_;
  try {
    command();
  } catch (const std::exception& e) {
    dialogs_.Error(e.what());
  }
  --depth_;
}

void MainF::FormCreate() {
  Guard([&] {
    // Defaults come first: the steps below read the workspace, including the folder where the list
    // is looked for.
    SetDefaults(ws_);
    ApplyMenuRules(ws_, ws_.Menu);
    try {
      ReadFileList(JoinPath(ws_.Folders.NewMatrixFolder, "FileList.Txt"), ws_.Recent);
    } catch (const VelmoraError& e) {
      // A first start has no list yet: say so once and run with empty entries.
      dialogs_.Error(e.what());
      // Leaves only the lambda; Guard still commits and applies the menu rules. UpdateChecks is
      // skipped.
      return;
    }
    UpdateChecks(ws_);
  });
}

void MainF::SetClientSize(int width, int height, int timeBarHeight) {
  Guard([&] { commands_.Displays.SetClientSize(width, height, timeBarHeight); });
}

void MainF::MenuClick(MenuId id) {
  const MenuItem& item = ws_.Menu.Item(id);
  // Tested outside Guard, so a disabled item starts no step and cannot rename the one in progress.
  if (!item.Enabled) return;
  Guard(
      [&] {
        const MenuCommand& row = MenuCommandOf(id);
        // The toggle is switched before the handler runs, so the handler finds the new setting. A
        // row without a handler does nothing more.
        SwitchToggle(row, ws_);
        if (row.Run) row.Run(commands_, id);
      },
      StepName(item.Caption));
}

void MainF::TitleBarClick(DisplayId id, TitleControl control) {
  Guard([&] { commands_.Displays.TitleBarClick(id, control); });
}

void MainF::ComboBoxChange(DisplayId id, int index) {
  Guard([&] { commands_.Displays.ComboBoxChange(id, index); });
}

void MainF::PaintMouseMove(DisplayId id, int x, int y, int areaWidth, int areaHeight) {
  Look([&] { commands_.Input.PaintMouseMove(id, x, y, areaWidth, areaHeight); });
}

void MainF::PaintWheel(DisplayId id, int x, int y, int notches, KeyModifiers modifiers, int areaWidth,
                       int areaHeight) {
  // Uses Guard, not Look as the mouse move does, because a wheel turn runs a command that can
  // change state.
  Guard([&] { commands_.Input.PaintWheel(id, x, y, notches, modifiers, areaWidth, areaHeight); });
}

void MainF::TimeBarMoved(DisplayId id, int32_t begTime) {
  Guard([&] { commands_.Displays.ScrollTimeTo(id, begTime); });
}

void MainF::PaintClick(DisplayId id) {
  Guard([&] { commands_.Input.PaintClick(id); }, "mark");
}

void MainF::PaintDblClick(DisplayId id) {
  Guard([&] { commands_.Input.PaintDblClick(id); }, "double click");
}

void MainF::FormKeyDown(KeyCode key, KeyModifiers modifiers) {
  Guard([&] { commands_.Input.FormKeyDown(key, modifiers); });
}

void MainF::FormKeyPress(char key) {
  Guard([&] { commands_.Input.FormKeyPress(key); }, KeyStepName(key));
}

void MainF::FormKeyUp() {
  Guard([&] { commands_.Input.FormKeyUp(); });
}

bool MainF::FormCloseQuery() {
  bool close = true;
  Guard([&] { close = commands_.Files.FormCloseQuery(); });
  return close;
}

void MainF::PrintOkClick(const PrintForm& fields) {
  Guard([&] { commands_.Printing.OkClick(fields); });
}

void MainF::PrintCancelClick(const PrintForm& fields) {
  Guard([&] { commands_.Printing.CancelClick(fields); });
}

// Guard swallows the exception, so the flag is the only sign of success: it is set after the write
// and stays false when the write throws.
bool MainF::WriteDisplayImage(DisplayId id, const std::string& path, FigureFormat format) {
  bool written = false;
  Guard([&] {
    commands_.Figures.WriteDisplayImage(id, path, format);
    written = true;
  });
  return written;
}

void MainF::MarkStatisticsOk() {
  Guard([&] { commands_.Marks.MarkStatisticsOk(); });
}

void MainF::AnalyseUpdate(const std::string& minDiffVal, const std::string& width,
                          const std::string& diffDist) {
  Guard([&] { commands_.Detector.AnalyseUpdate(minDiffVal, width, diffDist); });
}

void MainF::AnalyseUpDown(int direction) {
  Guard([&] { commands_.Detector.AnalyseUpDown(direction); });
}

void MainF::AnalyseMouseMove(int x) {
  Guard([&] { commands_.Detector.AnalyseMouseMove(x); });
}

void MainF::AnalyseQuit() {
  Guard([&] { commands_.Detector.AnalyseQuit(); });
}

void MainF::WaveFormOk(const WaveFormFields& fields) {
  Guard([&] { commands_.Waveforms.OKButtonClick(fields); });
}

void MainF::WaveFormCancel() {
  Guard([&] { commands_.Waveforms.CancelButtonClick(); });
}

void MainF::MiniMapMouseMove(int x, int y) {
  Guard([&] { commands_.MiniMap.MiniPaintMouseMove(x, y); });
}

void MainF::MiniMapClick() {
  Guard([&] { commands_.MiniMap.FormClick(); });
}

void MainF::MiniMapKeyDown(KeyCode key) {
  Guard([&] { commands_.MiniMap.FormKeyDown(key); });
}

// Only clears a flag, which cannot fail, so it needs no Guard and makes no history step.
void MainF::MiniMapClosed() {
  ws_.MiniMap.Visible = false;
}

void MainF::CopyToMacOk(int32_t itemIndex) {
  Guard([&] { commands_.MacExport.OKbuttonClick(itemIndex); });
}

void MainF::CopyToMacCancel() {
  Guard([&] { commands_.MacExport.CancelButtonClick(); });
}

void MainF::StatisticsOk() {
  Guard([&] { commands_.Stats.StatisticsOk(); });
}

void MainF::StatisticsSaveAsText() {
  Guard([&] { commands_.Stats.StatisticsSaveAsText(); });
}

void MainF::DataPadOk() {
  Guard([&] { commands_.Stats.DataPadOk(); });
}

void MainF::ElectrodePanelOk(const std::string& typed) {
  Guard([&] { commands_.Exports.ElectrodePanelOk(typed); });
}

void MainF::ElectrodePanelCancel() {
  Guard([&] { commands_.Exports.ElectrodePanelCancel(); });
}

void MainF::CloseHelpPanel() {
  Guard([&] {
    ws_.Texts.HelpVisible = false;
    commands_.Displays.UpdateDisplay();
  });
}

// Runs outside Guard, so typing in a field makes no history step and does not reapply the menu
// rules.
void MainF::ImportFieldEdited(ImportField field, const std::string& text) {
  commands_.Imports.FieldEdited(field, text);
}

void MainF::ImportEdfFieldEdited(EdfField field, const std::string& text) {
  commands_.Imports.EdfFieldEdited(field, text);
}

void MainF::ImportEdfAnnotationType(int annotation, int type) {
  commands_.Imports.EdfAnnotationTypeChosen(annotation, type);
}

void MainF::ImportOkClick() {
  Guard([&] {
    // Either branch has two stages: the form's Ok returns the import settings, and only then is
    // the recording opened. An empty result opens nothing.
    if (ws_.Import.ImportType == static_cast<int32_t>(InputKind::Edf)) {
      if (const std::optional<EdfImport> im = commands_.Imports.EdfOkClick())
        commands_.Files.OpenEdfRecording(*im);
      return;
    }
    if (const std::optional<TextImport> im = commands_.Imports.OkClick())
      commands_.Files.OpenTextRecording(*im);
  });
}

void MainF::ImportCancelClick() {
  Guard([&] { commands_.Imports.CancelClick(); });
}

void MainF::CloseAboutPanel() {
  ws_.Texts.AboutVisible = false;
}

void MainF::CloseKeysPanel() {
  ws_.Texts.KeysVisible = false;
}

// The matrix and the recording are two commands: a refused matrix still lets the recording open.
bool MainF::OpenFromCommandLine(const CommandLine& args) {
  // Set before anything is opened, so that it already holds for the files below.
  if (args.Batch) commands_.Files.MakeMarkFilesWhenSaved();
  if (args.WaveDifference) {
    WaveSettings& waves = ws_.Waves;
    // The setting goes to entries 1 to 3 alike. With Automatic, WaveDiff keeps its old values;
    // otherwise Ms replaces them, so 20 ms gives 20 in all three.
    for (int t = 1; t <= 3; ++t) {
      waves.AutoWaveDiff[t] = args.WaveDifference->Automatic;
      if (!args.WaveDifference->Automatic) waves.WaveDiff[t] = args.WaveDifference->Ms;
    }
    // Waves found with the earlier limits no longer fit the new ones.
    ws_.Marks.WavesOutdated = true;
  }
  if (!args.Matrix.empty()) Guard([&] { commands_.Files.OpenMatrixFromCommandLine(args.Matrix); });
  if (!args.Recording.empty()) Guard([&] { commands_.Files.OpenRecordingFromCommandLine(args.Recording); });
  if (!args.ImportFile.empty()) {
    Guard([&] { commands_.Files.OpenTextFile(args.ImportKind, args.ImportFile); });
    // A failure above was shown but not passed on, so the visible window is what tells that there
    // is a form to fill.
    if (ws_.Import.Visible) {
      for (const auto& [field, text] : args.EdfFields)
        ImportEdfFieldEdited(field, text);
      for (const auto& [field, text] : args.ImportFields)
        ImportFieldEdited(field, text);
      // Ok comes after the fields, since it reads them. In an attended run the window stays open
      // for the user.
      if (args.Unattended()) ImportOkClick();
    }
  }
  // Guard hides failures, so success is read from the store: a file must be loaded and carry the
  // name asked for. With no recording named the result is true, even if the matrix was refused.
  const std::string& named = args.Recording.empty() ? args.ImportFile : args.Recording;
  return named.empty() || (ws_.Store.FileLoaded && RecordingFileName(ws_.Store) == named);
}

bool MainF::MarkFromCommandLine(const CommandLine& args) {
  // Starts true, so a command line that asks for neither step succeeds. Each step sets it to false
  // and back to true as its last action, which an exception skips. A failed marking therefore also
  // prevents the save, and the mark file is not written from half-finished marks.
  bool done = true;
  if (args.AutoMark) {
    ws_.Detector.Method = *args.AutoMark;
    done = false;
    Guard([&] {
      commands_.Detector.AutoMarkAllSW();
      done = true;
    });
  }
  if (done && args.SaveMarks) {
    done = false;
    Guard([&] {
      commands_.Files.SaveMarksQuietly();
      done = true;
    });
  }
  return done;
}

void MainF::FileDropped(const std::string& path) {
  Guard([&] { commands_.Files.OpenDroppedFile(path); });
}

void MainF::UpdateDisplay() {
  Guard([&] { commands_.Displays.UpdateDisplay(); });
}

void MainF::UpdateDisplayA() {
  Guard([&] { commands_.Displays.UpdateDisplayA(); });
}

std::vector<std::string> MainF::KeysLines() {
  return KeyboardAndMouseLines();
}

// Fixed text, built on the first call and kept until the program ends, so the reference stays
// valid. Unlike KeysLines it does not follow the input table: a changed key has to be changed here
// by hand.
const std::vector<std::string>& MainF::HelpLines() {
  static const std::vector<std::string> lines = {
      "",
      "*** Frequent Commands ***",
      "",
      "Ctrl-T: on/off Tiling",
      "Ctrl-C:  change nr of channels",
      "Ctrl-G:  go to this channel",
      "Ctrl-R: reference table",
      "Ctrl-U: update display",
      "Ctrl-B: input Begin Time for all displays",
      "Ctrl-W: input Window time for all displays",
      "Ctrl-I: change isochrone width",
      "Ctrl-A: change amplitude of signals",
      "Ctrl-H: display frequent commands",
      "",
      "*** Speed Keys ***",
      "T    : on/off Tiling",
      "a/A  : signal amplitude decrease or increase",
      "B    : begin time in this display",
      "W    : time window in this display",
      "",
      "*** Cursor commands in Electrogram display ***",
      "key 'D' -> delete this mark",
      "key 'R' -> insert reference mark at this position",
      "",
      "",
      "*** Menu commands ***",
      "Menu -> Electrogram : show/hide SW intervals",
      "Menu -> General     : smoothing (only NI-text signals!)",
      "Menu -> Isochrone   : change isochrone width",
  };
  return lines;
}

}  // namespace velmora
