#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QIcon>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "DemoRecording.h"
#include "EdfWriter.h"
#include "TextRecordingWriter.h"
#include "UiTestSupport.h"
#include "mainwindow/Workspace.h"
#include "support/E00Fixture.h"
#include "support/TemporaryHome.h"
#include "ui/DisplayWidget.h"
#include "ui/MainWindow.h"
#include "ui/ProgramIcon.h"

namespace velmora {
namespace {

using testing::TempDir;

// The files a lab drags from its file manager: the demo recording and its matrix, an EDF
// recording and a Nashville text recording.
struct DroppedFiles {
  TempDir Dir;
  std::string Matrix, E00, Edf, Nashville;

  DroppedFiles() {
    Matrix = WriteTextFile(Dir, "demo_matrix.txt", tools::DemoMatrixText());
    E00 = WriteE00File(Dir, "demo.E00", tools::DemoRecording(4000));
    tools::EdfFileContent edf;
    edf.Seconds = 2;
    for (int k = 1; k <= 3; ++k)
      edf.Signals.push_back({.Label = "E" + std::to_string(k), .Value = [k](int64_t n) {
                               return 500 * std::sin(static_cast<double>(n) / 100 + k);
                             }});
    Edf = Dir.File("gut.edf");
    tools::WriteEdfFile(Edf, edf);
    Nashville = WriteTextFile(Dir, "pig.txt",
                              tools::NashvilleText(200, 4, [](int n, int k) { return n * 10.0 + k; }));
  }
};

QMimeData* FilesData(const std::vector<std::string>& paths) {
  auto* mime = new QMimeData;
  QList<QUrl> urls;
  for (const std::string& p : paths)
    urls.push_back(QUrl::fromLocalFile(QString::fromStdString(p)));
  mime->setUrls(urls);
  return mime;
}

// Drags the data over display A and drops it there, as a file manager does; true when the window
// took the drag.
bool DragAndDrop(MainWindow& window, const QMimeData& mime) {
  QWidget* target = window.findChild<QWidget*>("PanelA")->findChild<DisplayWidget*>();
  const QPoint at = target->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  // The open runs once the drop has returned to the file manager.
  QTest::qWait(50);
  QCoreApplication::processEvents();
  return drop.isAccepted();
}

// The main window at start-up, with the demo matrix named on the command line and nothing open.
struct StartedWindow {
  std::unique_ptr<Workspace> Ws = std::make_unique<Workspace>();
  testing::ScriptedDialogs Dialogs;
  std::unique_ptr<MainWindow> Window;

  explicit StartedWindow(const DroppedFiles& files) {
    CommandLine args;
    args.Matrix = files.Matrix;
    Window = testing::OpenedWindow(*Ws, Dialogs, args);
    Dialogs.Errors.clear();  // the first start has no recent-files list
  }
};

// A dropped file is read by the reader its extension names, as File > Open File reads it, without
// the Open dialog: an E00 recording opens, a mark file opens its recording, an EDF recording shows
// its import panel and a text file, whose extension does not tell its format, shows the import
// window of the type Open File shows first (Nashville).
TEST(Drop, ADroppedFileOpensAsOpenFileOpensIt) {
  const testing::TemporaryHome home;
  const DroppedFiles files;
  struct Case {
    std::string Path;
    std::string Opened;      // the recording in use afterwards; empty: none
    int32_t ImportType = 0;  // the import window shown, 0: none
  };
  const std::string markFile = files.E00.substr(0, files.E00.size() - 4) + ".M00";
  const Case cases[] = {
      {files.E00, files.E00, 0},
      {markFile, files.E00, 0},
      {files.Edf, "", 7},
      {files.Nashville, "", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Path);
    StartedWindow w(files);
    ASSERT_FALSE(w.Ws->Store.FileLoaded);
    const std::unique_ptr<QMimeData> mime(FilesData({c.Path}));
    ASSERT_TRUE(DragAndDrop(*w.Window, *mime));
    EXPECT_TRUE(w.Dialogs.FileRequests.empty()) << "the Open dialog was shown";
    EXPECT_EQ(w.Dialogs.Errors, std::vector<std::string>{});
    EXPECT_EQ(w.Ws->Store.FileLoaded, !c.Opened.empty());
    if (!c.Opened.empty()) EXPECT_EQ(RecordingFileName(w.Ws->Store), c.Opened);
    EXPECT_EQ(w.Ws->Import.Visible, c.ImportType != 0);
    if (c.ImportType != 0) EXPECT_EQ(w.Ws->Import.ImportType, c.ImportType);
  }
}

// Only one local file is taken: several files, a web address or text are refused at the border
// of the window and nothing is opened.
TEST(Drop, OnlyOneLocalFileIsTaken) {
  const testing::TemporaryHome home;
  const DroppedFiles files;
  StartedWindow w(files);
  std::vector<std::unique_ptr<QMimeData>> refused;
  refused.emplace_back(FilesData({files.E00, files.Edf}));
  refused.emplace_back(new QMimeData);
  refused.back()->setUrls({QUrl("https://example.org/demo.E00")});
  refused.emplace_back(new QMimeData);
  refused.back()->setText(QString::fromStdString(files.E00));
  for (const auto& mime : refused) {
    EXPECT_FALSE(DragAndDrop(*w.Window, *mime));
    EXPECT_FALSE(w.Ws->Store.FileLoaded);
  }
  EXPECT_TRUE(w.Dialogs.Informations.empty());
}

// The windows carry the program's icon, the drawing in the program when no icon theme has one: the
// red pacemaker in the middle, the blue of the last isochrone at the edge.
TEST(Desktop, TheWindowsShowTheProgramsIcon) {
  const QIcon icon = ProgramIcon();
  ASSERT_FALSE(icon.isNull());
  const QImage image = icon.pixmap(64, 64).toImage();
  ASSERT_EQ(image.size(), QSize(64, 64));
  EXPECT_EQ(image.pixelColor(32, 32), QColor(0xFF, 0x00, 0x00));
  EXPECT_EQ(image.pixelColor(8, 8), QColor(0x00, 0x77, 0xDE));
  EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
}

}  // namespace
}  // namespace velmora
