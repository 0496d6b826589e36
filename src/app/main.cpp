// velmora [--matrix FILE] [RECORDING | --import KIND FILE] [--channels LIST] [--from MS] [--to MS]
// [--rate HZ] [--auto-mark METHOD] [--save-marks] [--screenshot PNG] [--export-png FILE]
// [--export-svg FILE] [--version]: the main window, maximised, with the matrix and the E00, EDF or
// text recording named on the command line opened after start-up and marked when asked; with a
// screenshot or an export it writes the picture and quits, or quits with status 1 when the
// recording does not open. Saving marks runs without a window.
// velmora batch [options] RECORDING...: the analysis of many recordings, without a window.

#include <QApplication>
#include <QCoreApplication>
#include <QPixmap>
#include <algorithm>
#include <csignal>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "batch/BatchRun.h"
#include "mainwindow/CommandLine.h"
#include "mainwindow/ExportFiles.h"
#include "mainwindow/MainF.h"
#include "mainwindow/Workspace.h"
#include "recording/Errors.h"
#include "ui/ConsoleDialogs.h"
#include "ui/Fonts.h"
#include "ui/LocaleFormat.h"
#include "ui/MainWindow.h"
#include "ui/ProgramIcon.h"
#include "ui/QtDialogs.h"
#include "ui/RecordingFigures.h"
#include "ui/Screenshot.h"

namespace {

// The screenshot is taken at one fixed size so that it looks the same on every machine.
constexpr int kScreenshotWidth = 1280;
constexpr int kScreenshotHeight = 960;

int SaveScreenshot(velmora::MainWindow& window, const velmora::Workspace& ws, const std::string& path) {
  QCoreApplication::processEvents();
  try {
    velmora::RefuseExportOverInputs(ws, path);
    velmora::SavePng(window.grab().toImage(), path);
  } catch (const velmora::VelmoraError& e) {
    std::cerr << "velmora: cannot write the screenshot: " << e.what() << '\n';
    return 1;
  }
  return 0;
}

// The pictures of display A the command line asks for; 1 when one of them failed.
int ExportDisplayA(velmora::MainWindow& window, const velmora::CommandLine& args) {
  QCoreApplication::processEvents();
  int status = 0;
  if (!args.ExportPng.empty() &&
      !window.WriteDisplayImage(velmora::DisplayId::A, args.ExportPng, velmora::FigureFormat::Png))
    status = 1;
  if (!args.ExportSvg.empty() &&
      !window.WriteDisplayImage(velmora::DisplayId::A, args.ExportSvg, velmora::FigureFormat::Svg))
    status = 1;
  return status;
}

// The figures of a batch are drawn with the toolkit, which the job's process starts at its first
// figure, on the offscreen platform, so that a batch needs no display.
bool DrawBatchFigures(velmora::Workspace& ws, const std::string& folder, bool printedPage,
                      std::string& error) {
  static std::unique_ptr<QApplication> app;
  if (!app) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "velmora";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QApplication>(argc, argv);
  }
  velmora::FigureRequest request;
  request.PrintedPage = printedPage;
  return velmora::WriteRecordingFigures(ws, folder, request, error);
}

// Opens the recording, marks it and saves the mark file as the command line asks, with no window
// and no window system: the toolkit's core gives only the locale of the numbers written.
int MarkWithoutWindow(int argc, char** argv, const velmora::CommandLine& args) {
  QCoreApplication app(argc, argv);
  const auto ws = std::make_unique<velmora::Workspace>();  // too big for the stack
  velmora::ConsoleDialogs dialogs;
  velmora::ConsoleHost host;
  velmora::MainF mainF(*ws, dialogs, host);
  mainF.FormCreate();
  ws->Format = velmora::SystemNumberFormat();
  if (!mainF.OpenFromCommandLine(args)) {
    std::cerr << "velmora: the recording was not opened; no mark file was written\n";
    return 1;
  }
  if (!mainF.MarkFromCommandLine(args)) {
    std::cerr << "velmora: the marks were not saved\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A write past the file-size limit then fails with EFBIG and the save reports it, leaving the old
  // file and no temporary one, instead of the process being killed halfway through.
  std::signal(SIGXFSZ, SIG_IGN);
  // The version and the options are printed before the toolkit starts, so that they need no
  // display (on a machine without one a window system connection would end the run).
  const std::vector<std::string> given(argv + 1, argv + argc);
  // A batch needs no display: it runs the core's commands and starts the toolkit only where a
  // figure is drawn.
  if (!given.empty() && given.front() == "batch") {
    return velmora::BatchMain(std::vector<std::string>(given.begin() + 1, given.end()), {DrawBatchFigures});
  }
  if (std::find(given.begin(), given.end(), "--version") != given.end()) {
    std::cout << velmora::VersionText() << '\n';
    return 0;
  }
  if (std::find_if(given.begin(), given.end(),
                   [](const std::string& a) { return a == "--help" || a == "-h"; }) != given.end()) {
    std::cout << velmora::UsageText();
    return 0;
  }
  // Saving marks needs no window: it runs before a window system is looked for.
  if (const velmora::ParsedCommandLine early = velmora::ParseCommandLine(given);
      early.Error.empty() && early.Args.SaveMarks)
    return MarkWithoutWindow(argc, argv, early.Args);
  QApplication app(argc, argv);  // takes out Qt's own options such as -platform
  // Lets the desktop show the window under the menu entry and the icon of velmora.desktop.
  QGuiApplication::setDesktopFileName("velmora");
  QApplication::setWindowIcon(velmora::ProgramIcon());
  const velmora::ParsedCommandLine parsed =
      velmora::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.Error.empty()) {
    std::cerr << "velmora: " << parsed.Error << '\n' << velmora::UsageText();
    return 2;
  }
  const velmora::CommandLine& args = parsed.Args;
  if (!velmora::DisplayFontInstalled()) {
    std::cerr << "velmora: the font Liberation Sans is not installed (Debian package fonts-liberation2); "
                 "labels on the displays may be cut\n";
  }

  const bool exports = !args.ExportPng.empty() || !args.ExportSvg.empty();
  const bool screenshot = !args.Screenshot.empty() || exports;
  velmora::QtDialogs qtDialogs;
  velmora::ConsoleDialogs consoleDialogs;
  velmora::Dialogs& dialogs = screenshot ? static_cast<velmora::Dialogs&>(consoleDialogs) : qtDialogs;
  const auto ws = std::make_unique<velmora::Workspace>();  // too big for the stack
  velmora::MainWindow window(*ws, dialogs);
  if (screenshot) {
    window.resize(kScreenshotWidth, kScreenshotHeight);
    window.show();
  } else {
    window.showMaximized();
  }
  if (!window.OpenFromCommandLine(args) && screenshot) {
    std::cerr << "velmora: the recording was not opened; no picture was written\n";
    return 1;
  }
  if (args.AutoMark) window.MarkFromCommandLine(args);
  if (exports) {
    const int status = ExportDisplayA(window, args);
    if (args.Screenshot.empty() || status != 0) return status;
  }
  if (screenshot) return SaveScreenshot(window, *ws, args.Screenshot);
  return QApplication::exec();
}
