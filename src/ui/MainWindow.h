#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mainwindow/CommandLine.h"
#include "mainwindow/MainF.h"
#include "mainwindow/Ports.h"
#include "mainwindow/Workspace.h"
#include "ui/KeyPreview.h"
#include "ui/QtPrinting.h"

class QPlainTextEdit;

namespace velmora {

class AnalyseWindowView;
class ClientArea;
class CopyToMacView;
class DataPadView;
class DisplayPanel;
class ElectrodePanel;
class FileInfoView;
class ImportView;
class LoadingPanel;
class WavesPanelView;
class MarkStatisticsView;
class MenuView;
class MiniMapView;
class PreferencesView;
class PrintFormView;
class ReferenceTableView;
class StatisticsView;
class StatusView;
class SWAutoMarkPanelView;
class TextPanel;
class WaveFormView;

// The main window: renders the Workspace and hands every user action to MainF. After each core
// call the whole window is brought up to date from the state (Sync).
class MainWindow : public QMainWindow, public Host {
  Q_OBJECT

 public:
  MainWindow(Workspace& ws, Dialogs& dialogs);
  ~MainWindow() override;

  // The matrix and the recording named on the command line, after start-up; false when the
  // recording did not open.
  bool OpenFromCommandLine(const CommandLine& args);
  // The marking the command line asks for, once the recording is open.
  bool MarkFromCommandLine(const CommandLine& args);
  // A menu item chosen, as a click on it does.
  void MenuClick(MenuId id);

  void ProcessEvents() override;
  // Sees the keys of every control of the window before the control does.
  bool eventFilter(QObject* watched, QEvent* event) override;
  int MainFontTextWidth(const std::string& text) override;
  void CloseMainWindow() override;
  PagePrinter* Printer() override { return printing_.get(); }
  FigureWriter* Figures() override { return printing_.get(); }
  // The printer the print command prints with.
  QtPrinting& Printing() { return *printing_; }
  // A picture of a display, as from the command line; false when it failed (the error was shown).
  bool WriteDisplayImage(DisplayId id, const std::string& path, FigureFormat format);

 protected:
  // Closing the window offers to save changed marks first, as Quit does.
  void closeEvent(QCloseEvent* event) override;
  // One file dragged from a file manager onto the window is opened as File > "Open File" opens it.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void CreatePanels();
  void Connect();
  void ConnectForms();
  void ConnectToolWindows();
  // Runs a core call, then shows the state it left, unless it runs inside another one.
  void Run(const std::function<void()>& command);
  void Sync();
  void SyncPanels();
  void SyncMemo();
  void SyncStatistics();
  void ConnectStatistics();
  void ClientResized();
  void ApplyClientSize();
  bool ResizeImages();

  Workspace& ws_;
  Dialogs& dialogs_;
  MainF mainF_;
  ClientArea* client_ = nullptr;
  DisplayPanel* panelA_ = nullptr;
  DisplayPanel* panelB_ = nullptr;
  QPlainTextEdit* memo1_ = nullptr;
  LoadingPanel* loading_ = nullptr;
  WavesPanelView* wavesPanel_ = nullptr;
  TextPanel* help_ = nullptr;
  TextPanel* keys_ = nullptr;
  TextPanel* about_ = nullptr;
  MarkStatisticsView* markStats_ = nullptr;
  AnalyseWindowView* analyse_ = nullptr;
  SWAutoMarkPanelView* swAutoMark_ = nullptr;
  WaveFormView* waveForm_ = nullptr;
  MiniMapView* miniMap_ = nullptr;
  CopyToMacView* copyToMac_ = nullptr;
  StatisticsView* statistics_ = nullptr;
  DataPadView* dataPad_ = nullptr;
  ElectrodePanel* electrodePanel_ = nullptr;
  ReferenceTableView* refTable_ = nullptr;
  PreferencesView* prefs_ = nullptr;
  FileInfoView* fileInfo_ = nullptr;
  ImportView* import_ = nullptr;
  PrintFormView* printForm_ = nullptr;
  std::unique_ptr<QtPrinting> printing_;
  StatusView* status_ = nullptr;
  std::unique_ptr<MenuView> menu_;
  KeyRoute keyRoute_;
  std::vector<std::string> memoLines_;  // what Memo1 shows
  int busy_ = 0;                        // depth of core calls running
  bool resizePending_ = false;          // the client area changed size while a call ran
  bool closeConfirmed_ = false;         // Quit has asked already
};

}  // namespace velmora
