#pragma once

#include <functional>
#include <optional>
#include <string>

#include "electrograms/MarkingCommands.h"
#include "mainwindow/CommandLine.h"
#include "mainwindow/MenuCommands.h"
#include "mainwindow/Ports.h"
#include "mainwindow/Workspace.h"

namespace velmora {

class IncomingRecording;

enum class TitleControl { Tile, Map, Ele, Wav, IncAmplf, DecAmplf, Prev, Next, Beg, Win, IncWave, DecWave };

enum class KeyCode { Up, Down, Left, Right, PageUp, PageDown, Shift, Control, Other };

struct KeyModifiers {
  bool Shift = false;
  bool Ctrl = false;
  bool Alt = false;
};

// The operations of the main window. Every entry point is a command boundary: a failure is shown
// through Dialogs::Error and the state reached so far stays.
class MainF {
 public:
  MainF(Workspace& ws, Dialogs& dialogs, Host& host);

  // Start-up: defaults, the recent-files list and the menu state.
  void FormCreate();
  // The window's client area (MainPanel) got a new size.
  void SetClientSize(int width, int height);

  void MenuClick(MenuId id);
  void TitleBarClick(DisplayId id, TitleControl control);
  void ComboBoxChange(DisplayId id, int index);
  // The mouse at (x, y) over a display; display A checks it against the screen's size, display B
  // against the main window's.
  void PaintMouseMove(DisplayId id, int x, int y, int areaWidth, int areaHeight);
  // Keys reach the core before any control of the window sees them.
  void FormKeyDown(KeyCode key, KeyModifiers modifiers);
  void FormKeyPress(char key);
  void FormKeyUp();
  // Clicks act at the last mouse position over the display.
  void PaintClick(DisplayId id);
  void PaintDblClick(DisplayId id);
  // The window is about to close: false keeps it open (the user cancelled saving changed marks).
  bool FormCloseQuery();
  // OK of the mark statistics window.
  void MarkStatisticsOk();
  void CloseHelpPanel();
  void CloseAboutPanel();

  // Command-line start: a new-format matrix as if chosen with "Change New matrix file", then an
  // E00 recording as if chosen with "Open File".
  void OpenFromCommandLine(const CommandLine& args);

  void UpdateDisplay();
  void UpdateDisplayA();
  void UpdateDisplayB();
  void UpdateDisplayOf(DisplayId id);

  // The lines of the help panel.
  static const std::vector<std::string>& HelpLines();

 private:
  friend const std::vector<MenuCommand>& MenuCommands();

  void Guard(const std::function<void()>& command);

  void OpenMatrixFromCommandLine(const std::string& path);
  void OpenRecordingFromCommandLine(const std::string& path);
  void OpenFile1Click();
  void SaveMarksClick();
  // Asks whether changed marks are to be saved; false when the user cancelled or the save failed.
  bool SaveAlert();
  void QuitClick();
  void ReadOrCreateMarkFile(IncomingRecording& in);
  void ShowMarkStatistics();
  void StepIncrementPrompt();
  void SetBothMarkTypes(int32_t type);
  void ShowElectrograms(DisplayId id);
  void ShowTimeMapA();
  void SetMapKind(DisplayId id, MapKind kind);
  void IsochronePrompt();
  void RefTimePrompt();
  void AmplificationPrompt();
  void NumberChannelsPrompt();
  void GotoChannelPrompt();
  void ZoomActiveDisplay(int direction);
  enum class OpenedFrom { Dialog, RecentList };
  // Reads the recording at path with its matrix and marks aside and, once all of it was read, shows
  // it in place of the one in use. A refused file leaves everything as it was, redrawn.
  void OpenRecording(const std::string& path, OpenedFrom from);
  void OpenRecordingFromList(int entry);
  // Reads the recording named by the incoming ElgFileName, its matrix and its mark file.
  void OpenNewElgFile(IncomingRecording& in);
  // Reads the matrix named by the incoming MatrixFileName; a missing one is reported with the
  // name followed by notFound and asked for.
  void ReadIncomingMatrix(IncomingRecording& in, const std::string& notFound);
  void AddToRecentFiles();
  void LoadAllElectrograms();
  void AfterRecordingOpened();
  void ChangeMatrixFile();
  void ChangeNewMatrixFile();
  // The "Open New Matrix File" dialog: reads the chosen file into matrix and returns its path.
  // Nothing when cancelled, or when the file does not exist (then matrixFileName names it). A
  // refused file throws and leaves matrix and matrixFileName as they were.
  std::optional<std::string> ChooseNewMatrix(std::string& matrixFileName, ElectrodeMatrix& matrix);
  // Runs a command that replaces state; when it is refused, the displays are redrawn from the state
  // kept before the refusal travels on to its message.
  void RedrawOnRefusal(const std::function<void()>& command);
  void SamplingFrequencyClick();
  void SetPanelTile();
  void SetTileType(bool rectangle);
  void SetMarkType(DisplayId id, int32_t type);
  void StepWindow(DisplayId id, int direction);
  void StepAllWindows(int direction);
  void BeginTimePromptAll();
  void BeginTimePrompt(DisplayId id, bool fromButton);
  void WindowTimePromptAll();
  void WindowTimePrompt(DisplayId id, bool fromButton);
  void UpdateOneDisplay(DisplayId id);
  void DrawDisplay(DisplayId id);
  void DrawMapView(DisplayId id);
  void DrawElectrogramView(DisplayId id);
  void DisplayClick(DisplayId id);
  void MapClick(DisplayId id, bool waveMap);
  void ElectrogramKey(DisplayId id, char key);
  void MapKey(DisplayId id, char key);
  void CalcNewZoom(DisplayId id, int direction);
  void UndoDeletedMarks();
  void UnhideMarks();
  // The layout of the electrogram view of a display, for the commands at the mouse position.
  ElgLayout LayoutOf(DisplayId id) const;
  // The mouse position over a display for the marking commands.
  MarkingContext MarkingAt(DisplayId id, const ElgLayout& layout) const;

  Workspace& ws_;
  Dialogs& dialogs_;
  Host& host_;
  int openFilterIndex_ = 3;  // the type chosen last; "Nashville text files" at first
  int matrixFilterIndex_ = 0;
};

}  // namespace velmora
