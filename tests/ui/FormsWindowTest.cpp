// The Reference Table window, the Preferences dialog, the File Info and help panels driven through
// the real window, with renders in build/tests/render/ for a person to look at.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <memory>
#include <string>

#include "DemoRecording.h"
#include "UiTestSupport.h"
#include "electrograms/MarkFile.h"
#include "electrograms/MarkOps.h"
#include "mainwindow/Workspace.h"
#include "recording/Files.h"
#include "support/E00Fixture.h"
#include "support/TemporaryHome.h"
#include "ui/MainWindow.h"

namespace velmora {
namespace {

// Every shown control of `area` shows its whole text and none covers another.
void ExpectNothingClippedOrOverlapping(const QWidget& area, const std::string& what) {
  std::vector<QWidget*> shown;
  // The search goes down through nested containers, so controls inside group boxes or frames of
  // the area are checked too.
  for (QWidget* w : area.findChildren<QWidget*>()) {
    // Visibility is asked relative to the area, so a control hidden on its own account, or inside
    // a hidden tab page, is skipped. A child that is a window of its own is skipped as well,
    // because its position is not one within the area.
    if (!w->isVisibleTo(&area) || w->isWindow()) continue;
    // Only controls that hold no others are compared. A container always overlaps its own children
    // and would fail the pairwise test below.
    const bool leaf = qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) ||
                      qobject_cast<QPushButton*>(w) || qobject_cast<QCheckBox*>(w) ||
                      qobject_cast<QRadioButton*>(w);
    if (!leaf) continue;
    // A button's size hint has a minimum width of the style's; its caption needs its text's width.
    if (auto* button = qobject_cast<QPushButton*>(w)) {
      // The caption needs its measured width plus 12 pixels for the button's edges.
      EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()) + 12)
          << what << ": " << button->text().toStdString();
    } else if (!qobject_cast<QLineEdit*>(w)) {
      // Line edits are left out of the width test because their text scrolls and their size hint
      // does not follow it. They still take part in the two position tests.
      EXPECT_GE(w->width(), w->sizeHint().width()) << what << ": " << w->objectName().toStdString() << " "
                                                   << w->property("text").toString().toStdString();
    }
    // Controls may have different parents, so each position is mapped into the area's coordinates
    // before anything is compared.
    const QRect inArea(w->mapTo(&area, QPoint(0, 0)), w->size());
    EXPECT_TRUE(QRect(QPoint(0, 0), area.size()).contains(inArea))
        << what << ": " << w->property("text").toString().toStdString() << " lies outside";
    shown.push_back(w);
  }
  // Starting the inner index at i + 1 compares each pair once and never a control with itself.
  for (std::size_t i = 0; i < shown.size(); ++i) {
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      const QRect a(shown[i]->mapTo(&area, QPoint(0, 0)), shown[i]->size());
      const QRect b(shown[j]->mapTo(&area, QPoint(0, 0)), shown[j]->size());
      // Neighbours that merely touch pass: a control 50 pixels wide at x = 0 covers 0 to 49, and
      // one starting at 50 shares no pixel with it.
      EXPECT_FALSE(a.intersects(b)) << what << ": " << shown[i]->property("text").toString().toStdString()
                                    << " and " << shown[j]->property("text").toString().toStdString();
    }
  }
}

// Gives each test its own temporary home, workspace and window with the demo recording open. Tests
// act through named child widgets and then check both the widgets and the workspace state behind
// them.
class Forms : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saving a render does not create its directory, and the tests assert that the save succeeds.
    QDir().mkpath(VELMORA_RENDER_DIR);
    CommandLine args;
    args.Matrix = testing::WriteTextFile(home_, "demo_matrix.txt", tools::DemoMatrixText());
    args.Recording = testing::WriteE00File(home_, "demo.E00", tools::DemoRecording(6000));
    window_ = testing::OpenedWindow(*ws_, dialogs_, args);
    // A fatal failure here keeps the test body from running, so no test works on a window without
    // a recording.
    ASSERT_TRUE(ws_->Store.FileLoaded);
    // Messages raised while the window opened are dropped, so that a test counting errors sees
    // only those it caused itself.
    dialogs_.Errors.clear();
  }
  QWidget& Tool(const char* name) { return *window_->findChild<QWidget*>(name); }
  template <typename T>
  T& In(QWidget& parent, const char* name) {
    T* child = parent.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return *child;
  }
  // Replaces the text of an edit as a user does, key by key.
  static void Type(QLineEdit& edit, const QString& text) {
    // Selecting everything and pressing Backspace clears the old text first. Key events make the
    // edit report user input and apply any validator, both of which setText would bypass.
    edit.setFocus();
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClicks(&edit, text);
  }

  // Members are destroyed in reverse order: the window goes first, while the dialogs and workspace
  // it was opened with still exist, and the home directory goes last.
  const testing::TemporaryHome home_;
  std::unique_ptr<Workspace> ws_ = std::make_unique<Workspace>();
  testing::ScriptedDialogs dialogs_;
  std::unique_ptr<MainWindow> window_;
};

// Row r of the grid shows reference number r + 1, so three rows are numbered 1 to 3 and a
// reference inserted next becomes number 4 in row 3.
TEST_F(Forms, TheReferenceTablePicksInsertsAndAppliesAReference) {
  AddMarkRecord(ws_->Marks, 40, 1500, -1);
  AddMarkRecord(ws_->Marks, 18, 900, -1);
  window_->MenuClick(MenuId::ReferenceTable);
  QWidget& form = Tool("RefTableForm");
  ASSERT_TRUE(form.isVisible());
  EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(form.size(), QSize(299, 493));
  auto& grid = In<QTableWidget>(form, "RefGrid");
  ASSERT_EQ(grid.rowCount(), 3);
  EXPECT_EQ(grid.item(1, 0)->text(), "Nr 2");
  EXPECT_EQ(grid.columnWidth(0) + grid.columnWidth(1) + grid.columnWidth(2), 51 + 76 + 64);

  // The item's rectangle is in viewport coordinates, so the click must go to the viewport and not
  // to the grid. The last row holds the mark added second, at 900 ms on electrode 18, although it
  // is earlier than the one at 1500 ms.
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(2, 1)).center());
  EXPECT_EQ(In<QLabel>(form, "CurRefTime").text(), "900");
  EXPECT_EQ(In<QLabel>(form, "CurRefEle").text(), "18");

  auto& insert = In<QPushButton>(form, "InsertButton");
  EXPECT_FALSE(insert.isEnabled());
  Type(In<QLineEdit>(form, "InsertRefEle"), "60");
  // The electrode alone enables the button; the time has not been typed yet at this point.
  EXPECT_TRUE(insert.isEnabled());
  Type(In<QLineEdit>(form, "InsertRefTime"), "2500");
  QTest::mouseClick(&insert, Qt::LeftButton);
  ASSERT_EQ(grid.rowCount(), 4);
  EXPECT_EQ(grid.item(3, 2)->text(), "2500");
  EXPECT_TRUE(dialogs_.Errors.empty());

  // Typing a number picks that reference as a click on its row does: number 4 is the one just
  // inserted, at 2500 ms.
  Type(In<QLineEdit>(form, "InsertRefNr"), "4");
  EXPECT_EQ(In<QLabel>(form, "CurRefTime").text(), "2500");
  ExpectNothingClippedOrOverlapping(form, "Reference Table");
  ASSERT_TRUE(form.grab().save(VELMORA_RENDER_DIR "/reference_table.png"));

  // OK puts the picked reference into use, which shows both in the mark table and in the main
  // window's label.
  QTest::mouseClick(&In<QPushButton>(form, "Okbutton"), Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(ws_->Marks.RefTime, 2500);
  EXPECT_EQ(window_->findChild<QLabel*>("RefTime1")->text(), " Reference: 2500 ms");
}

TEST_F(Forms, CtrlROpensTheReferenceTableAndClosingItByItsTitleBarIsCancel) {
  // Qt delivers shortcuts only to an active window, so the key press has to wait until activation
  // has happened.
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  QTest::keyClick(window_.get(), Qt::Key_R, Qt::ControlModifier);
  QWidget& form = Tool("RefTableForm");
  ASSERT_TRUE(form.isVisible());
  QTest::mouseClick(In<QTableWidget>(form, "RefGrid").viewport(), Qt::LeftButton, {}, QPoint(10, 5));
  form.close();
  EXPECT_FALSE(form.isVisible());
  // The workspace keeps its own visible flag beside the widget's. Closing by the title bar must
  // reset both, and the menu must then be able to show the window again.
  EXPECT_FALSE(ws_->RefForm.Visible);
  window_->MenuClick(MenuId::ReferenceTable);
  EXPECT_TRUE(form.isVisible());
}

TEST_F(Forms, ThePreferencesShowSixPagesAndStopAtAFieldThatIsNotANumber) {
  window_->MenuClick(MenuId::Preferences);
  QWidget& form = Tool("PrefForm");
  ASSERT_TRUE(form.isVisible());
  EXPECT_EQ(form.windowTitle(), "Preference Settings for Velmora2");
  auto& tabs = In<QTabWidget>(form, "PageControl1");
  ASSERT_EQ(tabs.count(), 6);
  EXPECT_EQ(tabs.tabText(tabs.currentIndex()), "Intervals");
  EXPECT_GE(tabs.tabBar()->width(), tabs.tabBar()->sizeHint().width());  // every tab caption shows
  EXPECT_EQ(In<QLineEdit>(form, "EndSimEdit").text(), "-12345");
  // An edit that is not shown is filled all the same, here with -1.
  EXPECT_FALSE(In<QLineEdit>(form, "MinDiffValEdit3").isVisibleTo(&form));
  EXPECT_EQ(In<QLineEdit>(form, "MinDiffValEdit3").text(), "-1");
  // Each page is brought to the front before it is measured and rendered. The files are numbered
  // from 1, so page 0 becomes preferences_1.png.
  for (int page = 0; page < tabs.count(); ++page) {
    tabs.setCurrentIndex(page);
    ExpectNothingClippedOrOverlapping(*tabs.widget(page), tabs.tabText(page).toStdString());
    ASSERT_TRUE(form.grab().save(QString(VELMORA_RENDER_DIR "/preferences_%1.png").arg(page + 1)));
  }
  // Turning the tabs does not change the page kept in the workspace: the last tab is in front here
  // and the stored page is still Intervals.
  EXPECT_EQ(ws_->Pref.Page, PrefPage::Intervals);

  // One good and one bad value are typed on the Map page, then the first tab is brought forward,
  // so that a return to Map can only come from OK.
  Type(In<QLineEdit>(form, "EditDigitType"), "3");
  Type(In<QLineEdit>(form, "NrExpCyclesEdit"), "ten");
  tabs.setCurrentIndex(0);
  QTest::mouseClick(&In<QPushButton>(form, "OKbutton"), Qt::LeftButton);
  EXPECT_TRUE(form.isVisible());
  ASSERT_EQ(dialogs_.Errors.size(), 1u);
  // OK takes the fields one after another and stops at the bad one without undoing the earlier
  // ones: the digit type is already 3, while the number of cycles keeps its 10.
  EXPECT_EQ(ws_->Maps.DigitType, 3);
  EXPECT_EQ(ws_->Maps.NrExpCycles, 10);
  EXPECT_EQ(tabs.tabText(tabs.currentIndex()), "Map");
  // Focus is demanded only if the dialog is active, since a widget in an inactive window does not
  // report having it.
  EXPECT_TRUE(In<QLineEdit>(form, "NrExpCyclesEdit").hasFocus() || !form.isActiveWindow());

  Type(In<QLineEdit>(form, "EditArrowSize"), "1");
  QTest::mouseClick(&In<QPushButton>(form, "CancelButton"), Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
  // Reopening fills the edits from the settings again, so the cancelled "1" gives way to 5000 and
  // the refused "ten" to 10. The page stays at Map, where the refusal had turned it.
  window_->MenuClick(MenuId::Preferences);
  EXPECT_EQ(In<QLineEdit>(form, "EditArrowSize").text(), "5000");
  EXPECT_EQ(In<QLineEdit>(form, "NrExpCyclesEdit").text(), "10");
  EXPECT_EQ(tabs.tabText(tabs.currentIndex()), "Map");

  // With double marks switched off, the width typed is not taken: the detector keeps 5 and not 99.
  In<QCheckBox>(form, "DoubleMarks1").setChecked(false);
  Type(In<QLineEdit>(form, "DoubleWidth1"), "99");
  QTest::mouseClick(&In<QPushButton>(form, "OKbutton"), Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(ws_->Detector.DoubleMarks);
  EXPECT_EQ(ws_->Detector.DoubleWidth, 5);
}

TEST_F(Forms, TheVelocitiesPageChoosesTheFittedVelocities) {
  window_->MenuClick(MenuId::Preferences);
  QWidget& form = Tool("PrefForm");
  auto& tabs = In<QTabWidget>(form, "PageControl1");
  // The page's enum value serves as the tab index, so the order of PrefPage must match the order
  // of the tabs.
  tabs.setCurrentIndex(static_cast<int>(PrefPage::Velocities));
  auto& method = In<QComboBox>(form, "VelMethodBox");
  ASSERT_EQ(method.count(), 4);
  EXPECT_EQ(method.currentText(), "2 x 2 squares");
  EXPECT_EQ(In<QLineEdit>(form, "EditFitRadius").text(), "3");
  method.setCurrentIndex(1);
  Type(In<QLineEdit>(form, "EditFitRadius"), "2");
  Type(In<QLineEdit>(form, "EditFitQuality"), "80");
  In<QCheckBox>(form, "FitPoorGreyCheckBox").setChecked(true);
  QTest::mouseClick(&In<QPushButton>(form, "OKbutton"), Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(ws_->Maps.VelocityMethod, VelMethod::PlaneFit);
  EXPECT_EQ(ws_->Maps.FitRadius, 2);
  EXPECT_EQ(ws_->Maps.FitMinQuality, 80);
  EXPECT_TRUE(ws_->Maps.FitPoorGrey);
  // The form is hidden, not destroyed, when it closes, so the reference to the combo box still
  // holds after reopening and shows the stored method.
  window_->MenuClick(MenuId::Preferences);
  EXPECT_EQ(method.currentText(), "plane fit");
}

TEST_F(Forms, TheVelocitiesPageOffersTheAdaptiveFitBesideTheDefaultSquares) {
  EXPECT_EQ(ws_->Maps.VelocityMethod, VelMethod::Squares);
  window_->MenuClick(MenuId::Preferences);
  QWidget& form = Tool("PrefForm");
  In<QTabWidget>(form, "PageControl1").setCurrentIndex(static_cast<int>(PrefPage::Velocities));
  auto& method = In<QComboBox>(form, "VelMethodBox");
  // The entry's text is checked before its index is used, so a changed order of the list shows up
  // here and not only as a wrong method below.
  EXPECT_EQ(method.itemText(3), "adaptive fit");
  method.setCurrentIndex(3);
  QTest::mouseClick(&In<QPushButton>(form, "OKbutton"), Qt::LeftButton);
  EXPECT_EQ(ws_->Maps.VelocityMethod, VelMethod::Adaptive);
  window_->MenuClick(MenuId::Preferences);
  EXPECT_EQ(method.currentText(), "adaptive fit");
}

// The Automatic Markings page chooses the detector; the adaptive one's settings sit below it.
TEST_F(Forms, TheAutomaticMarkingsPageChoosesTheDetectorAndItsSettings) {
  EXPECT_EQ(ws_->Detector.Method, DetectorMethod::Specified);
  window_->MenuClick(MenuId::Preferences);
  QWidget& form = Tool("PrefForm");
  In<QTabWidget>(form, "PageControl1").setCurrentIndex(static_cast<int>(PrefPage::AutomaticMarkings));
  auto& detector = In<QComboBox>(form, "DetectorBox");
  ASSERT_EQ(detector.count(), 2);
  EXPECT_EQ(detector.currentText(), "as specified");
  EXPECT_EQ(detector.itemText(1), "adaptive (wander removed, own noise level)");
  // The values a new workspace starts with, as the edits must show them before anything is typed.
  const std::pair<const char*, const char*> shown[] = {{"EditSlopeSpan", "40"},
                                                       {"EditWanderSpan", "600"},
                                                       {"EditThreshold", "5"},
                                                       {"EditRefractory", "0"},
                                                       {"EditSlowestSpeed", "1"}};
  for (const auto& [name, text] : shown)
    EXPECT_EQ(In<QLineEdit>(form, name).text().toStdString(), text) << name;
  detector.setCurrentIndex(1);
  // The whole form is passed here, which checks the page in front together with the buttons
  // outside the tabs; pages behind it do not count as visible.
  ExpectNothingClippedOrOverlapping(form, "Preferences, Automatic Markings");
  ASSERT_TRUE(form.grab().save(VELMORA_RENDER_DIR "/preferences_detector.png"));

  Type(In<QLineEdit>(form, "EditThreshold"), "6");
  Type(In<QLineEdit>(form, "EditRefractory"), "8000");
  Type(In<QLineEdit>(form, "EditSlowestSpeed"), "2");
  QTest::mouseClick(&In<QPushButton>(form, "OKbutton"), Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(ws_->Detector.Method, DetectorMethod::Adaptive);
  EXPECT_EQ(ws_->Detector.Adaptive.Threshold, 6);
  EXPECT_EQ(ws_->Detector.Adaptive.Refractory, 8000);
  EXPECT_EQ(ws_->Detector.Adaptive.SlowestSpeed, 2);
  // The slope span was not typed, so OK must hand back the 40 it showed.
  EXPECT_EQ(ws_->Detector.Adaptive.SlopeSpan, 40);
  window_->MenuClick(MenuId::Preferences);
  EXPECT_EQ(detector.currentText(), "adaptive (wander removed, own noise level)");

  // A threshold below one noise level is refused at its edit.
  Type(In<QLineEdit>(form, "EditThreshold"), "0");
  // Zero is a valid number, so it is the range that refuses it. The dialog stays open on this page
  // and the threshold accepted before, 6, remains in use.
  QTest::mouseClick(&In<QPushButton>(form, "OKbutton"), Qt::LeftButton);
  EXPECT_TRUE(form.isVisible());
  ASSERT_EQ(dialogs_.Errors.size(), 1u);
  EXPECT_NE(dialogs_.Errors[0].find("Threshold (x noise level) must be 1 or more, not 0."), std::string::npos)
      << dialogs_.Errors[0];
  EXPECT_TRUE(In<QLineEdit>(form, "EditThreshold").hasFocus() || !form.isActiveWindow());
  EXPECT_EQ(In<QTabWidget>(form, "PageControl1").currentIndex(),
            static_cast<int>(PrefPage::AutomaticMarkings));
  EXPECT_EQ(ws_->Detector.Adaptive.Threshold, 6);
}

TEST_F(Forms, ThePreferencesSaveAndLoadSettingsFiles) {
  window_->MenuClick(MenuId::Preferences);
  QWidget& form = Tool("PrefForm");
  auto& tabs = In<QTabWidget>(form, "PageControl1");
  tabs.setCurrentIndex(static_cast<int>(PrefPage::Map));
  auto& save = In<QPushButton>(form, "SaveSettingsButton");
  auto& load = In<QPushButton>(form, "LoadSettingsButton");
  EXPECT_EQ(save.text(), "Save settings ...");
  EXPECT_EQ(load.text(), "Load settings ...");
  ExpectNothingClippedOrOverlapping(form, "Preferences with the settings-file buttons");
  ASSERT_TRUE(form.grab().save(VELMORA_RENDER_DIR "/preferences_settings_files.png"));

  // The value is put into use with OK before saving, so the file is sure to hold 3.
  Type(In<QLineEdit>(form, "EditDigitType"), "3");
  QTest::mouseClick(&In<QPushButton>(form, "OKbutton"), Qt::LeftButton);
  window_->MenuClick(MenuId::Preferences);
  const std::string path = home_.File("lab.toml");
  // The file dialog's answer is queued before the click, because the click itself asks for the
  // name.
  dialogs_.SaveFiles.push_back(path);
  QTest::mouseClick(&save, Qt::LeftButton);
  // The message after an assertion is evaluated only when it fails, so front() is never called on
  // an empty list.
  ASSERT_TRUE(dialogs_.Errors.empty()) << dialogs_.Errors.front();
  ASSERT_TRUE(FileExists(path));

  // Loaded, the file's settings are in use and the open dialog shows them.
  Type(In<QLineEdit>(form, "EditDigitType"), "1");
  // The setting is moved to 1 first; otherwise finding 3 after loading would prove nothing.
  QTest::mouseClick(&In<QPushButton>(form, "OKbutton"), Qt::LeftButton);
  EXPECT_EQ(ws_->Maps.DigitType, 1);
  window_->MenuClick(MenuId::Preferences);
  dialogs_.Files.push_back(path);
  QTest::mouseClick(&load, Qt::LeftButton);
  ASSERT_TRUE(dialogs_.Errors.empty()) << dialogs_.Errors.front();
  EXPECT_EQ(ws_->Maps.DigitType, 3);
  EXPECT_EQ(In<QLineEdit>(form, "EditDigitType").text(), "3");
  EXPECT_TRUE(form.isVisible());

  // A refused file names where and changes nothing.
  const std::string typo = testing::WriteTextFile(home_, "typo.toml", "[map]\ndigit_display = 9\n");
  dialogs_.Files.push_back(typo);
  QTest::mouseClick(&load, Qt::LeftButton);
  ASSERT_EQ(dialogs_.Errors.size(), 1u);
  EXPECT_NE(dialogs_.Errors[0].find(typo + ", line 2, key map.digit_display: "), std::string::npos)
      << dialogs_.Errors[0];
  EXPECT_EQ(ws_->Maps.DigitType, 3);
  EXPECT_EQ(In<QLineEdit>(form, "EditDigitType").text(), "3");
}

TEST_F(Forms, TheHelpPanelShowsItsLinesOverTheDisplays) {
  window_->MenuClick(MenuId::FrequentCommands);
  auto* help = window_->findChild<QWidget*>("HelpPanel");
  ASSERT_TRUE(help->isVisible());
  // A block is one line of the text however it is wrapped on screen, so the count does not depend
  // on the panel's width.
  EXPECT_EQ(help->findChild<QPlainTextEdit*>()->document()->blockCount(), 29);
  ExpectNothingClippedOrOverlapping(*help, "help panel");
  ASSERT_TRUE(window_->grab().save(VELMORA_RENDER_DIR "/help_panel.png"));
}

TEST_F(Forms, TheFileInfoPanelTakesTypedTextAndOkSavesIt) {
  window_->MenuClick(MenuId::FileInfo);
  auto* panel = window_->findChild<QWidget*>("InfoPanel");
  ASSERT_TRUE(panel->isVisible());
  auto& edit = In<QLineEdit>(*panel, "FileInfoEdit1");
  EXPECT_EQ(edit.width(), 776);
  Type(edit, "tile test");  // letters that are commands over a display are text here
  EXPECT_FALSE(ws_->Display.TileOn);
  // The workspace follows the typing at once, before OK is pressed; OK is what writes the text to
  // disk.
  EXPECT_EQ(ws_->MarkFile.FileInfo, "tile test");
  ExpectNothingClippedOrOverlapping(*panel, "File Info");
  ASSERT_TRUE(window_->grab().save(VELMORA_RENDER_DIR "/file_info.png"));
  QTest::mouseClick(&In<QPushButton>(*panel, "FileInfoOk"), Qt::LeftButton);
  EXPECT_FALSE(panel->isVisible());
  // The mark file is read into a fresh state and table, so the text found can only come from the
  // file and not from the workspace.
  MarkFileState stored;
  MarkTable marks;
  ReadMarkFile(stored, marks, ws_->Store.MarkFileName);
  EXPECT_EQ(stored.FileInfo, "tile test");
}

}  // namespace
}  // namespace velmora
