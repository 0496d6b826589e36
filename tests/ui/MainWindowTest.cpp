/*
 * Builds a real main window over a Workspace and scripted dialogs, then checks what the user would
 * see against the state behind it. Widgets are looked up by object name and menu items by caption,
 * so renaming either breaks these tests. Each test makes its own window on the stack, drives it by
 * a key press or OpenFromCommandLine, and then reads labels, panels, canvases and the texts
 * collected by the dialogs. Two tests also look at the window while a recording is being opened:
 * one from a timer, the other from inside the error dialog.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "mainwindow/Panels.h"
#include "mainwindow/Workspace.h"
#include "support/E00Fixture.h"
#include "support/TemporaryHome.h"
#include "ui/DisplayWidget.h"
#include "ui/MainWindow.h"

namespace velmora {
namespace {

// Compares the whole caption and gives null when no title matches.
QAction* MenuAction(QMenuBar* bar, const QString& title) {
  for (QAction* action : bar->actions()) {
    if (action->text() == title) return action;
  }
  return nullptr;
}

// The action given must carry a submenu, since its menu is used unchecked. The text compared
// includes what follows a tab, so an item that lists a key is found as "Slow Wave\tF1", not as
// "Slow Wave".
QAction* ItemOf(QAction* menu, const QString& text) {
  for (QAction* action : menu->menu()->actions()) {
    if (action->text() == text) return action;
  }
  return nullptr;
}

// A missing label comes back as a text naming it, so the comparison in the test fails with a
// readable message instead of dereferencing null.
QString LabelText(const QWidget& window, const char* name) {
  const auto* label = window.findChild<QLabel*>(name);
  return label != nullptr ? label->text() : QString("<no label %1>").arg(name);
}

// A main window over a fresh Workspace, with HOME in an empty temporary folder, so the recent-files
// list ($HOME/MyNewMatrix/FileList.Txt) does not exist yet.
class MainWindowTest : public ::testing::Test {
 protected:
  // Members are built in this order and destroyed in reverse, so the temporary home exists before
  // the workspace and outlasts it. A window local to a test body is gone before any of them.
  const testing::TemporaryHome home_;
  std::unique_ptr<Workspace> ws_ = std::make_unique<Workspace>();
  testing::ScriptedDialogs dialogs_;
};

TEST_F(MainWindowTest, StartsWithTheMenuBarTheHiddenWindowsAndOneErrorForTheMissingList) {
  MainWindow window(*ws_, dialogs_);

  EXPECT_EQ(window.windowTitle(), "Velmora303 (9 February 2009)");
  // The error comes from the constructor alone, as the window is never shown here. ASSERT stops
  // the test before Errors[0] is read from an empty list.
  ASSERT_EQ(dialogs_.Errors.size(), 1u);
  EXPECT_NE(dialogs_.Errors[0].find("MyNewMatrix/FileList.Txt"), std::string::npos) << dialogs_.Errors[0];

  QStringList titles;
  for (const QAction* action : window.menuBar()->actions())
    titles << action->text();
  EXPECT_EQ(titles, QStringList({"About", "File", "General", "Display A", "Display B", "Map", "Electrograms",
                                 "Connections", "Waves", "Help"}));
  EXPECT_FALSE(MenuAction(window.menuBar(), "Display B")->isEnabled());
  EXPECT_EQ(MenuAction(window.menuBar(), "About")->menu(), nullptr);

  QAction* general = MenuAction(window.menuBar(), "General");
  const QAction* tile = ItemOf(general, "Tile on");
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->shortcut(), QKeySequence("Ctrl+T"));
  // A key another item owns is only listed beside the caption.
  const QAction* slowWave = ItemOf(general, "Slow Wave\tF1");
  ASSERT_NE(slowWave, nullptr);
  EXPECT_TRUE(slowWave->shortcut().isEmpty());
  // Empty recent-file entries are hidden.
  for (const QAction* item : MenuAction(window.menuBar(), "File")->menu()->actions()) {
    if (item->text().isEmpty()) {
      EXPECT_FALSE(item->isVisible());
    }
  }

  QStringList windows;
  // Direct children include the panels embedded in the window, which the isWindow test skips. The
  // titles are compared as an ordered list, so a change in the order of the children fails too.
  for (const QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!child->isWindow()) continue;
    windows << child->windowTitle();
    EXPECT_EQ(child->windowType(), Qt::Tool) << child->windowTitle().toStdString();
    EXPECT_TRUE(child->isHidden()) << child->windowTitle().toStdString();
  }
  EXPECT_EQ(windows,
            QStringList({"MiniMap", "EleF", "Preference Settings for Velmora2", "Wave Statistics", "Data Pad",
                         "Mini Grid", "Mark Statistics", "CopyToMac", "PrintForm", "Reference Table",
                         "Analyse Electrogram", "Statistics", "WaveF", "ImportF"}));

  EXPECT_EQ(LabelText(window, "RefTime1"), " Reference: 0 ms");
  EXPECT_EQ(LabelText(window, "SigLengthLabel"), " Signal: 0 ms");
}

TEST_F(MainWindowTest, CtrlTShowsAndHidesDisplayBAndSizesBothImagesLikeDisplayA) {
  MainWindow window(*ws_, dialogs_);
  window.resize(1000, 700);
  window.show();
  window.activateWindow();
  // Qt matches shortcuts against the active window, so Ctrl+T must wait until activation has
  // really happened.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  const QWidget* panelB = window.findChild<QWidget*>("PanelB");
  ASSERT_NE(panelB, nullptr);
  QAction* general = MenuAction(window.menuBar(), "General");
  const QAction* displayB = MenuAction(window.menuBar(), "Display B");
  DisplayWidget* displays[] = {window.findChild<QWidget*>("PanelA")->findChild<DisplayWidget*>(),
                               panelB->findChild<DisplayWidget*>()};

  struct Step {
    bool BShown;
    const char* TileCaption;
  };
  // The caption names what the next press would do: after the first Ctrl+T display B is shown and
  // the item reads "Tile off", after the second B is hidden and it reads "Tile on" again.
  for (const Step& step : {Step{true, "Tile off"}, Step{false, "Tile on"}}) {
    SCOPED_TRACE(step.TileCaption);
    QTest::keyClick(&window, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(panelB->isVisible(), step.BShown);
    EXPECT_NE(ItemOf(general, step.TileCaption), nullptr);
    EXPECT_EQ(displayB->isEnabled(), step.BShown);
    const Rect& b = ws_->Panels.PanelB;
    if (step.BShown) {
      EXPECT_EQ(panelB->geometry(), QRect(b.Left, b.Top, b.Width, b.Height));
    }
    // Both canvases are checked in both steps, so B's image must keep the common size even while
    // its panel is hidden.
    for (DisplayWidget* display : displays) {
      EXPECT_EQ(display->Canvas().Width(), PaintWidth(ws_->Panels));
      EXPECT_EQ(display->Canvas().Height(), PaintHeight(ws_->Panels));
    }
  }
  // Without this the size comparisons above could pass with every height at 0.
  EXPECT_GT(PaintHeight(ws_->Panels), 0);
}

TEST_F(MainWindowTest, OpensOnlyE00RecordingsFromTheCommandLine) {
  const testing::TempDir files;
  const std::string e00 = testing::WriteE00File(files, "rec.e01", testing::MakeRecording(16, 500));
  const std::string text = testing::WriteTextFile(files, "notes.txt", "1 2 3\n");

  struct Case {
    std::string Recording;
    QString FileLabel;
    QString SignalLabel;
    std::string Message;
  };
  // The 500-sample recording reads as 500 ms. The refused text file must leave the labels as in an
  // empty window: no name and 0 ms.
  const Case cases[] = {
      {e00, "rec.e01", " Signal: 500 ms", " is not found! (newE00)"},
      {text, "", " Signal: 0 ms", text + ": only E00 recordings can be opened from the command line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Recording);
    // A fresh workspace and fresh dialogs for each case hide nothing left by the one before: the
    // labels of the loaded recording would otherwise still stand when the text file is refused.
    auto ws = std::make_unique<Workspace>();
    testing::ScriptedDialogs dialogs;
    MainWindow window(*ws, dialogs);
    window.resize(1000, 700);
    window.show();
    CommandLine args;
    args.Recording = c.Recording;
    window.OpenFromCommandLine(args);

    ASSERT_FALSE(dialogs.Informations.empty());
    EXPECT_NE(dialogs.Informations.back().find(c.Message), std::string::npos) << dialogs.Informations.back();
    EXPECT_EQ(LabelText(window, "FileNameLabel"), c.FileLabel);
    EXPECT_EQ(LabelText(window, "SigLengthLabel"), c.SignalLabel);
    // The window is shown, so a false here tells of the panel itself; in a window never shown it
    // would be false regardless.
    EXPECT_FALSE(window.findChild<QWidget*>("MessagePanel")->isVisible());
  }
}

// The window opens maximised, as the program starts: a recording opened right away is loaded with
// display A and the loading panel already in the whole window, not in the window's first small size.
TEST_F(MainWindowTest, ARecordingOpenedAtStartUpLoadsInTheMaximisedWindow) {
  const testing::TempDir files;
  CommandLine args;
  args.Recording = testing::WriteE00File(files, "rec.E00", testing::MakeRecording(16, 500));
  MainWindow window(*ws_, dialogs_);
  window.showMaximized();
  // The loading lets the window's events run: look at display A while the loading panel shows.
  QSize whileLoading;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    // A default QSize is empty, so isEmpty also means "not yet recorded" and only the first size
    // seen is kept.
    if (ws_->Message.Visible && whileLoading.isEmpty())
      whileLoading = window.findChild<QWidget*>("PanelA")->size();
  });
  // An interval of 0 fires on each pass of the event loop, so the first pass with the loading
  // panel up is caught.
  look.start(0);
  window.OpenFromCommandLine(args);
  look.stop();
  ASSERT_TRUE(ws_->Store.FileLoaded);
  // Still empty means that no events ran while the loading panel was up, and the comparison below
  // would say nothing.
  ASSERT_FALSE(whileLoading.isEmpty());
  // Delivers resizes still pending, so the size read next is the settled one.
  QCoreApplication::processEvents();
  const QSize maximised = window.findChild<QWidget*>("PanelA")->size();
  EXPECT_EQ(whileLoading, maximised);
}

// Records with each error what Look says of the window at that moment.
class WatchingDialogs : public testing::ScriptedDialogs {
 public:
  // Look may be empty, as it is while the window is being constructed; such errors are kept in
  // Errors but add nothing to Seen.
  void Error(const std::string& text) override {
    ScriptedDialogs::Error(text);
    if (Look) Seen.push_back(Look());
  }
  std::function<std::string()> Look;
  std::vector<std::string> Seen;
};

// A recording whose mark file cannot be made (a folder has its name), opened while the recent-files
// list cannot be written (a regular file has the name of its folder): the recording is loaded and
// drawn, and then the two messages say that it is open and what could not be kept.
TEST_F(MainWindowTest, WhatAnOpenCouldNotKeepIsToldOverTheRecordingShown) {
  const testing::TempDir files;
  CommandLine args;
  args.Recording = testing::WriteE00File(files, "rec.E00", testing::MakeRecording(16, 500));
  ASSERT_TRUE(std::filesystem::create_directory(files.File("rec.M00")));
  const std::string list = home_.File("MyNewMatrix");
  testing::WriteTextFile(home_, "MyNewMatrix", "a file");
  WatchingDialogs dialogs;
  MainWindow window(*ws_, dialogs);
  window.resize(1000, 700);
  window.show();
  DisplayWidget* displayA = window.findChild<QWidget*>("PanelA")->findChild<DisplayWidget*>();
  ASSERT_NE(displayA, nullptr);
  dialogs.Look = [&] {
    const QImage& image = displayA->Canvas().Image();
    int ink = 0;
    // Counts the pixels that are not white. More than 1000 of them count as drawn, so a blank
    // canvas or a few stray dots do not.
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        ink += image.pixelColor(x, y) == QColor(Qt::white) ? 0 : 1;
    return std::string(ws_->Store.FileLoaded ? "loaded" : "not loaded") +
           (ws_->Message.Visible ? ", loading panel" : "") + (ink > 1000 ? ", drawn" : ", not drawn");
  };
  // Drops what the constructor may have reported about the list, so that the count of 2 below
  // belongs to the open alone. Seen needs no clearing, because Look was not set until after
  // construction.
  dialogs.Errors.clear();
  window.OpenFromCommandLine(args);

  ASSERT_EQ(dialogs.Errors.size(), 2u);
  // rfind with position 0 can only match at the start, so this checks the beginning of the message
  // and leaves its end free.
  EXPECT_EQ(
      dialogs.Errors[0].rfind(files.File("rec.M00") + ": is a folder, not a file; it is not replaced\n"
                                                      "The recording is open, but its marks have no file",
                              0),
      0u)
      << dialogs.Errors[0];
  EXPECT_EQ(dialogs.Errors[1].rfind(list + "/FileList.Txt: its folder " + list + " cannot be made", 0), 0u)
      << dialogs.Errors[1];
  EXPECT_NE(dialogs.Errors[1].find("\nThe recording is open, but the recent-files list could not be written"),
            std::string::npos)
      << dialogs.Errors[1];
  // One entry per error, in order. Neither contains ", loading panel", so the panel was already
  // down when the first message appeared.
  EXPECT_EQ(dialogs.Seen, (std::vector<std::string>{"loaded, drawn", "loaded, drawn"}));
  EXPECT_FALSE(window.findChild<QWidget*>("MessagePanel")->isVisible());
  EXPECT_TRUE(ws_->Store.FileLoaded);
}

}  // namespace
}  // namespace velmora
