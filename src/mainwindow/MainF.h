#pragma once

#include <functional>
#include <string>
#include <vector>

#include "mainwindow/CommandLine.h"
#include "mainwindow/Commands.h"
#include "mainwindow/Ports.h"
#include "mainwindow/PrintPorts.h"
#include "mainwindow/Workspace.h"

namespace velmora {

// The main window's entry points, as the window calls them. Each is a command boundary: a failure
// is shown through Dialogs::Error and the state reached so far stays.
class MainF {
 public:
  MainF(Workspace& ws, Dialogs& dialogs, Host& host);

  // Start-up: defaults, the recent-files list and the menu state.
  void FormCreate();
  // The window's client area (MainPanel) got a new size.
  void SetClientSize(int width, int height, int timeBarHeight = 0);

  void MenuClick(MenuId id);
  void TitleBarClick(DisplayId id, TitleControl control);
  void ComboBoxChange(DisplayId id, int index);
  // The mouse at (x, y) over a display; display A checks it against the screen's size, display B
  // against the main window's.
  void PaintMouseMove(DisplayId id, int x, int y, int areaWidth, int areaHeight);
  // The wheel turned by notches (away from the user positive) with the mouse at (x, y).
  void PaintWheel(DisplayId id, int x, int y, int notches, KeyModifiers modifiers, int areaWidth,
                  int areaHeight);
  // The display's time scroll bar moved to begTime.
  void TimeBarMoved(DisplayId id, int32_t begTime);
  // Clicks act at the last mouse position over the display.
  void PaintClick(DisplayId id);
  void PaintDblClick(DisplayId id);
  // Keys reach the core before any control of the window sees them.
  void FormKeyDown(KeyCode key, KeyModifiers modifiers);
  void FormKeyPress(char key);
  void FormKeyUp();
  // The window is about to close: false keeps it open (the user cancelled saving changed marks).
  bool FormCloseQuery();
  // OK and Cancel of the "Print Menu" window, each with the window's fields.
  void PrintOkClick(const PrintForm& fields);
  void PrintCancelClick(const PrintForm& fields);
  // A picture of a display written to path, as from the command line; false when it failed (the
  // error was shown).
  bool WriteDisplayImage(DisplayId id, const std::string& path, FigureFormat format);
  // OK of the mark statistics window.
  void MarkStatisticsOk();
  // The controls of the Analyse Electrogram window: "Update" with the texts of its three edits,
  // the up/down control (+1 right, -1 left), the mouse over its paint box, "Quit".
  void AnalyseUpdate(const std::string& minDiffVal, const std::string& width, const std::string& diffDist);
  void AnalyseUpDown(int direction);
  void AnalyseMouseMove(int x);
  void AnalyseQuit();
  // The buttons of the statistics window, the Data Pad and the electrode panel of the exports;
  // the panel's "Ok" reads the electrode from the text typed.
  void StatisticsOk();
  void StatisticsSaveAsText();
  void DataPadOk();
  void ElectrodePanelOk(const std::string& typed);
  void ElectrodePanelCancel();
  void CloseHelpPanel();
  // The "WaveF" window's buttons, OK with its fields.
  void WaveFormOk(const WaveFormFields& fields);
  void WaveFormCancel();
  // The "MiniMap" window: the mouse over its paint box, a click, a key.
  void MiniMapMouseMove(int x, int y);
  void MiniMapClick();
  void MiniMapKeyDown(KeyCode key);
  void MiniMapClosed();
  // The "CopyToMac" window's buttons, OK with the item chosen (-1 none).
  void CopyToMacOk(int32_t itemIndex);
  void CopyToMacCancel();
  // The import window: a panel's edit field changed, "Ok" or "Cancel" pressed.
  void ImportFieldEdited(ImportField field, const std::string& text);
  void ImportEdfFieldEdited(EdfField field, const std::string& text);
  void ImportEdfAnnotationType(int annotation, int type);
  void ImportOkClick();
  void ImportCancelClick();
  void CloseAboutPanel();
  void CloseKeysPanel();

  // The Reference Table window: a click on a grid row (from 0), the edits' texts after each change
  // by the user, and its buttons.
  void RefGridSelectCell(int row);
  void InsertRefNrChange(const std::string& text);
  void InsertRefEleChange(const std::string& text);
  void InsertRefTimeChange(const std::string& text);
  void RefInsertClick();
  void RefDeleteClick();
  void RefOkClick();
  void RefCancelClick();
  // The Preferences dialog: OK with its controls as the user left them, Cancel, the page shown.
  void PrefOkClick(const PrefControls& controls);
  void PrefCancelClick();
  void PrefPageShown(PrefPage page);
  // Its "Save settings ..." and "Load settings ..." buttons.
  void PrefSaveSettingsClick();
  void PrefLoadSettingsClick();
  // The File Info panel.
  void FileInfoEditChange(const std::string& text);
  void FileInfoOkClick(const std::string& text);
  void FileInfoCancelClick();

  // Command-line start: a new-format matrix as if chosen with "Change New matrix file", then an
  // E00 or a text recording as if chosen with "Open File".
  // Opens what the command line names; false when it named a recording that did not open. An
  // unattended run takes the import window's Ok itself.
  bool OpenFromCommandLine(const CommandLine& args);
  // What the command line asks of the recording opened: "Automatic SW marking" with the detector
  // it names (which stays chosen), then saving the mark file. False when one of them failed (the
  // error was shown).
  bool MarkFromCommandLine(const CommandLine& args);
  // A file dropped on the window, opened as File > "Open File" opens it.
  void FileDropped(const std::string& path);

  // Redraws everything, or one display.
  void UpdateDisplay();
  void UpdateDisplayA();

  // The lines of the help panel.
  static const std::vector<std::string>& HelpLines();
  // The lines of the "Keyboard and mouse" panel.
  static std::vector<std::string> KeysLines();

 private:
  // Runs one command; when it is not inside another, what it changed in the mark table becomes a
  // step of the edit history, named `name` unless the command names it itself.
  void Guard(const std::function<void()>& command, const std::string& name = "edit");

  // Runs a command that changes no table.
  void Look(const std::function<void()>& command);

  int depth_ = 0;  // commands running, one inside another while a long one serves events

  Workspace& ws_;
  Dialogs& dialogs_;
  Commands commands_;
};

}  // namespace velmora
