/*
 * Ties the widgets of the main window and its tool windows to the core, where mainF_ carries out
 * commands and ws_ holds the state they change. A signal from a view becomes a core call inside
 * Run, and when the outermost Run ends, Sync copies ws_ back into the views. busy_ counts the
 * commands under way; while it is above zero, resizes are put off and dropped files refused. Keys
 * come in through eventFilter, which sees them before the widget they are meant for. The views
 * must exist before the first Run, since Sync touches them without checks.
 */
#include "ui/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <exception>
#include <utility>

#include "mainwindow/Panels.h"
#include "mainwindow/SelectionRectangle.h"
#include "mainwindow/TimeBar.h"
#include "recording/Files.h"
#include "ui/AutoMarkViews.h"
#include "ui/ClientArea.h"
#include "ui/CopyToMacView.h"
#include "ui/DisplayPanel.h"
#include "ui/DisplayWidget.h"
#include "ui/ElectrodePanel.h"
#include "ui/FileInfoView.h"
#include "ui/Fonts.h"
#include "ui/ImportView.h"
#include "ui/KeyPreview.h"
#include "ui/LoadingPanel.h"
#include "ui/LocaleFormat.h"
#include "ui/MarkStatisticsView.h"
#include "ui/MenuView.h"
#include "ui/MiniMapView.h"
#include "ui/PreferencesView.h"
#include "ui/PrintFormView.h"
#include "ui/ReferenceTableView.h"
#include "ui/StatisticsView.h"
#include "ui/StatusView.h"
#include "ui/TextPanel.h"
#include "ui/TitleBarView.h"
#include "ui/ToolWindows.h"
#include "ui/WaveFormView.h"
#include "ui/WavesPanelView.h"

namespace velmora {
namespace {

const TextPanelLayout kHelpPanel = {
    "HelpPanel", {433, 89, 474, 611}, {40, 16, 395, 542}, {200, 572, 75, 27}, true, false};
// Beside the help panel, wide enough for a line per key.
const TextPanelLayout kKeysPanel = {
    "KeysPanel", {100, 60, 940, 640}, {16, 16, 908, 570}, {432, 600, 75, 27}, true, false};
const TextPanelLayout kAboutPanel = {
    "AboutPanel", {155, 97, 433, 512}, {40, 48, 353, 318}, {179, 420, 75, 27}, false, true};

QStringList HelpText() {
  QStringList lines;
  for (const std::string& line : MainF::HelpLines())
    lines << QString::fromStdString(line);
  return lines;
}

QStringList KeysText() {
  QStringList lines;
  for (const std::string& line : MainF::KeysLines())
    lines << QString::fromStdString(line);
  return lines;
}

QStringList AboutText() {
  return {"Velmora",
          "",
          "Software to analyze multiple smooth muscle",
          "electrograms",
          "and create propagation maps of the",
          "electrical activities"};
}

QRect ToQRect(const Rect& r) {
  return QRect(r.Left, r.Top, r.Width, r.Height);
}

// The bar shows the display's window over the recording; setting it reports nothing back.
void ShowTimeBar(QScrollBar& bar, const TimeBarRange& range) {
  // valueChanged is connected to TimeBarMoved. Without the blocker, showing a new position would
  // start another command, whose Sync would come back here.
  const QSignalBlocker quiet(bar);
  bar.setEnabled(range.Enabled);
  // The range goes before the value because a scroll bar clamps its value to the current range.
  // With an old maximum of 100, a value of 300 set first would end up as 100.
  bar.setRange(0, range.Maximum);
  bar.setPageStep(range.Page);
  bar.setSingleStep(range.Step);
  bar.setValue(range.Value);
}

// The selection rectangle over a display, corners included.
std::optional<QRect> SelectionOf(const DisplayState& d, DisplayId id) {
  // A QRect made from two points includes both of them, so X1 = 10 and X2 = 20 give a width of 11.
  const std::optional<PixelRect> rect = RectangleOf(d, id);
  if (!rect) return std::nullopt;
  return QRect(QPoint(rect->X1, rect->Y1), QPoint(rect->X2, rect->Y2));
}

// Setting a cursor reaches the window system even when the shape stays.
void ShowCursor(QWidget& display, bool iBeam) {
  const Qt::CursorShape shape = iBeam ? Qt::IBeamCursor : Qt::ArrowCursor;
  if (display.cursor().shape() != shape) display.setCursor(shape);
}

}  // namespace

// mainF_ receives this window while no view exists yet. The work that needs views is therefore
// left to FormCreate, called further down once the panels, the menu and the connections are in
// place.
MainWindow::MainWindow(Workspace& ws, Dialogs& dialogs)
    : ws_(ws), dialogs_(dialogs), mainF_(ws, dialogs, *this) {
  setWindowTitle("Velmora303 (9 February 2009)");
  setFont(StandardFont());
  setAcceptDrops(true);
  // The window opens maximised, which the window system may do only after the first commands
  // ran: starting at that size, a recording opened at start-up is laid out and loaded in it.
  resize(screen()->availableGeometry().size());
  // The tool windows are looked up by object name right after this, and each result is
  // dereferenced at once. A name changed there has to change here too.
  CreateToolWindows(*this);
  markStats_ = new MarkStatisticsView(*findChild<QWidget*>("MarkStatForm"));
  analyse_ = new AnalyseWindowView(*findChild<QWidget*>("AnalyseForm"));
  // The canvas belongs to the view, and ws_ only borrows a pointer to it. The destructor takes
  // back this pointer and the ones for the displays and the mini map.
  ws_.AutoMark.Analyse.AlyPaint = &analyse_->PaintBox().Canvas();
  waveForm_ = new WaveFormView(*findChild<QWidget*>("WaveF"));
  miniMap_ = new MiniMapView(*findChild<QWidget*>("MiniMap"));
  copyToMac_ = new CopyToMacView(*findChild<QWidget*>("CopyToMac"));
  statistics_ = new StatisticsView(*findChild<QWidget*>("EleF"));
  dataPad_ = new DataPadView(*findChild<QWidget*>("DataPad"));
  import_ = new ImportView(*findChild<QWidget*>("ImportF"));
  refTable_ = new ReferenceTableView(*findChild<QWidget*>("RefTableForm"));
  prefs_ = new PreferencesView(*findChild<QWidget*>("PrefForm"));
  printForm_ = new PrintFormView(*findChild<QWidget*>("PrintForm"));
  printing_ = std::make_unique<QtPrinting>(this);
  CreatePanels();
  menu_ = std::make_unique<MenuView>(*menuBar(), ws_.Menu, [this](MenuId id) { MenuClick(id); });
  Connect();

  // The number format, the folders and the canvases are set before FormCreate, so the core has
  // them from its first command on.
  ws_.Format = SystemNumberFormat();
  ws_.Folders = HomeFolders();
  ws_.Dsp.SetCanvases(&panelA_->Display().Canvas(), &panelB_->Display().Canvas());
  ws_.MiniMap.PaintBox = &miniMap_->PaintBox();
  ws_.MiniMap.FaceColor = miniMap_->FaceColor();
  // One Run covers both calls, so the views are synced once, after the first layout, and not in
  // between.
  Run([this] {
    mainF_.FormCreate();
    ApplyClientSize();
  });
  // A filter on the application sees the events of every widget, which is how keys reach the
  // displays whatever has the focus. It is installed last, when all that eventFilter uses exists.
  qApp->installEventFilter(this);
}

// The workspace is held by reference and outlives this window, while the canvases go with their
// widgets. The pointers are cleared so that ws_ keeps none to a deleted canvas. The filter goes
// first because eventFilter uses members that are about to be destroyed.
MainWindow::~MainWindow() {
  qApp->removeEventFilter(this);
  ws_.Dsp.SetCanvases(nullptr, nullptr);
  ws_.AutoMark.Analyse.AlyPaint = nullptr;
  ws_.MiniMap.PaintBox = nullptr;
}

// Qt stacks a new child above its older siblings, so the order of creation matters: the overlay
// panels come after the two display panels and lie over them.
void MainWindow::CreatePanels() {
  client_ = new ClientArea(this);
  setCentralWidget(client_);
  panelA_ = new DisplayPanel(client_, true);
  panelA_->setObjectName("PanelA");
  panelB_ = new DisplayPanel(client_, false);
  panelB_->setObjectName("PanelB");
  panelB_->hide();

  // As a child of panel A, the memo moves with that panel and is placed relative to its corner.
  memo1_ = new QPlainTextEdit(panelA_);
  memo1_->setObjectName("Memo1");
  memo1_->setGeometry(49, 69, 405, 326);
  memo1_->setReadOnly(true);
  memo1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo1_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo1_->hide();

  loading_ = new LoadingPanel(client_);
  wavesPanel_ = new WavesPanelView(client_);
  swAutoMark_ = new SWAutoMarkPanelView(client_);
  help_ = new TextPanel(client_, kHelpPanel, HelpText());
  keys_ = new TextPanel(client_, kKeysPanel, KeysText());
  // The keys are padded into columns, which a fixed pitch lines up.
  QFont fixed("DejaVu Sans Mono");
  fixed.setPixelSize(12);
  // The search gives no name and takes the text edit it finds in the panel. The result is used
  // unchecked, so the panel must contain one.
  keys_->findChild<QPlainTextEdit*>()->setFont(fixed);
  about_ = new TextPanel(client_, kAboutPanel, AboutText());
  electrodePanel_ = new ElectrodePanel(client_);
  fileInfo_ = new FileInfoView(client_);

  status_ = new StatusView(statusBar());
  // The stretch of 1 lets the status view take the whole width of the bar.
  statusBar()->addWidget(status_, 1);
  statusBar()->setSizeGripEnabled(false);
}

// Run carries out its command before it returns, so the inner lambdas may hold signal arguments by
// reference. The outer lambdas live as long as the connection and capture only this and the
// display's id.
void MainWindow::Connect() {
  for (const DisplayId id : {DisplayId::A, DisplayId::B}) {
    DisplayPanel* panel = id == DisplayId::A ? panelA_ : panelB_;
    connect(&panel->Bar(), &TitleBarView::Clicked, this, [this, id](TitleControl control) {
      Run([this, id, control] { mainF_.TitleBarClick(id, control); });
    });
    connect(&panel->Bar(), &TitleBarView::ComboChanged, this,
            [this, id](int index) { Run([this, id, index] { mainF_.ComboBoxChange(id, index); }); });
    // Display A checks the mouse against the screen, display B against the main window.
    connect(&panel->Display(), &DisplayWidget::MouseMoved, this, [this, id](int x, int y) {
      // The area is read at each move and not once at connection, since the window may have been
      // resized or taken to another screen.
      const QSize area = id == DisplayId::A ? screen()->size() : size();
      Run([this, id, x, y, area] { mainF_.PaintMouseMove(id, x, y, area.width(), area.height()); });
    });
    connect(&panel->Display(), &DisplayWidget::Wheeled, this,
            [this, id](int x, int y, int notches, KeyModifiers modifiers) {
              const QSize area = id == DisplayId::A ? screen()->size() : size();
              Run([&] { mainF_.PaintWheel(id, x, y, notches, modifiers, area.width(), area.height()); });
            });
    // This fires for the user's scrolling only, as ShowTimeBar blocks the bar's signals while it
    // sets the position.
    connect(&panel->TimeBar(), &QScrollBar::valueChanged, this,
            [this, id](int value) { Run([&] { mainF_.TimeBarMoved(id, value); }); });
    connect(&panel->Display(), &DisplayWidget::Clicked, this,
            [this, id] { Run([this, id] { mainF_.PaintClick(id); }); });
    connect(&panel->Display(), &DisplayWidget::DoubleClicked, this,
            [this, id] { Run([this, id] { mainF_.PaintDblClick(id); }); });
  }
  connect(markStats_, &MarkStatisticsView::OkClicked, this,
          [this] { Run([this] { mainF_.MarkStatisticsOk(); }); });
  connect(printForm_, &PrintFormView::OkClicked, this,
          [this](const PrintForm& fields) { Run([this, fields] { mainF_.PrintOkClick(fields); }); });
  connect(printForm_, &PrintFormView::CancelClicked, this,
          [this](const PrintForm& fields) { Run([this, fields] { mainF_.PrintCancelClick(fields); }); });
  connect(analyse_, &AnalyseWindowView::UpdateClicked, this,
          [this](const std::string& minDiffVal, const std::string& width, const std::string& diffDist) {
            Run([&] { mainF_.AnalyseUpdate(minDiffVal, width, diffDist); });
          });
  connect(analyse_, &AnalyseWindowView::UpDownClicked, this,
          [this](int direction) { Run([this, direction] { mainF_.AnalyseUpDown(direction); }); });
  connect(analyse_, &AnalyseWindowView::MouseMoved, this,
          [this](int x) { Run([this, x] { mainF_.AnalyseMouseMove(x); }); });
  connect(analyse_, &AnalyseWindowView::QuitClicked, this, [this] { Run([this] { mainF_.AnalyseQuit(); }); });
  // Typing changes only the field's text, which the window shows already.
  connect(import_, &ImportView::FieldEdited, this,
          [this](ImportField field, const std::string& text) { mainF_.ImportFieldEdited(field, text); });
  // Unlike the text fields above, an EDF edit goes through Run, so the labels that SyncEdf fills
  // are brought up to date while the user types.
  connect(import_, &ImportView::EdfFieldEdited, this, [this](EdfField field, const std::string& text) {
    Run([&] { mainF_.ImportEdfFieldEdited(field, text); });
  });
  connect(import_, &ImportView::EdfAnnotationTypeChosen, this, [this](int annotation, int type) {
    Run([&] { mainF_.ImportEdfAnnotationType(annotation, type); });
  });
  connect(import_, &ImportView::OkClicked, this, [this] { Run([this] { mainF_.ImportOkClick(); }); });
  connect(import_, &ImportView::CancelClicked, this, [this] { Run([this] { mainF_.ImportCancelClick(); }); });
  connect(help_, &TextPanel::CloseRequested, this, [this] { Run([this] { mainF_.CloseHelpPanel(); }); });
  connect(about_, &TextPanel::CloseRequested, this, [this] { Run([this] { mainF_.CloseAboutPanel(); }); });
  connect(keys_, &TextPanel::CloseRequested, this, [this] { Run([this] { mainF_.CloseKeysPanel(); }); });
  connect(client_, &ClientArea::Resized, this, &MainWindow::ClientResized);
  ConnectStatistics();
  ConnectForms();
  ConnectToolWindows();
}

void MainWindow::ConnectStatistics() {
  connect(statistics_, &StatisticsView::OkClicked, this, [this] { Run([this] { mainF_.StatisticsOk(); }); });
  connect(statistics_, &StatisticsView::SaveClicked, this,
          [this] { Run([this] { mainF_.StatisticsSaveAsText(); }); });
  connect(dataPad_, &DataPadView::OkClicked, this, [this] { Run([this] { mainF_.DataPadOk(); }); });
  connect(electrodePanel_, &ElectrodePanel::OkClicked, this, [this] {
    // The panel does not report typing, so its text is fetched when "Ok" is clicked.
    const std::string typed = electrodePanel_->Typed().toStdString();
    Run([this, typed] { mainF_.ElectrodePanelOk(typed); });
  });
  connect(electrodePanel_, &ElectrodePanel::CancelClicked, this,
          [this] { Run([this] { mainF_.ElectrodePanelCancel(); }); });
}

void MainWindow::ConnectForms() {
  auto* r = refTable_;
  connect(r, &ReferenceTableView::RowClicked, this,
          [this](int row) { Run([&] { mainF_.RefGridSelectCell(row); }); });
  connect(r, &ReferenceTableView::NumberEdited, this,
          [this](const std::string& text) { Run([&] { mainF_.InsertRefNrChange(text); }); });
  connect(r, &ReferenceTableView::ElectrodeEdited, this,
          [this](const std::string& text) { Run([&] { mainF_.InsertRefEleChange(text); }); });
  connect(r, &ReferenceTableView::TimeEdited, this,
          [this](const std::string& text) { Run([&] { mainF_.InsertRefTimeChange(text); }); });
  connect(r, &ReferenceTableView::InsertClicked, this, [this] { Run([this] { mainF_.RefInsertClick(); }); });
  connect(r, &ReferenceTableView::DeleteClicked, this, [this] { Run([this] { mainF_.RefDeleteClick(); }); });
  connect(r, &ReferenceTableView::OkClicked, this, [this] { Run([this] { mainF_.RefOkClick(); }); });
  connect(r, &ReferenceTableView::CancelClicked, this, [this] { Run([this] { mainF_.RefCancelClick(); }); });

  connect(prefs_, &PreferencesView::OkClicked, this,
          [this](const PrefControls& controls) { Run([&] { mainF_.PrefOkClick(controls); }); });
  connect(prefs_, &PreferencesView::CancelClicked, this,
          [this] { Run([this] { mainF_.PrefCancelClick(); }); });
  connect(prefs_, &PreferencesView::PageShown, this,
          [this](PrefPage page) { Run([&] { mainF_.PrefPageShown(page); }); });
  connect(prefs_, &PreferencesView::SaveSettingsClicked, this,
          [this] { Run([this] { mainF_.PrefSaveSettingsClick(); }); });
  connect(prefs_, &PreferencesView::LoadSettingsClicked, this,
          [this] { Run([this] { mainF_.PrefLoadSettingsClick(); }); });

  connect(fileInfo_, &FileInfoView::Edited, this,
          [this](const std::string& text) { Run([&] { mainF_.FileInfoEditChange(text); }); });
  connect(fileInfo_, &FileInfoView::OkClicked, this,
          [this](const std::string& text) { Run([&] { mainF_.FileInfoOkClick(text); }); });
  connect(fileInfo_, &FileInfoView::CancelClicked, this,
          [this] { Run([this] { mainF_.FileInfoCancelClick(); }); });
}

void MainWindow::ConnectToolWindows() {
  connect(waveForm_, &WaveFormView::OkClicked, this,
          [this](const WaveFormFields& fields) { Run([this, fields] { mainF_.WaveFormOk(fields); }); });
  connect(waveForm_, &WaveFormView::CancelClicked, this,
          [this] { Run([this] { mainF_.WaveFormCancel(); }); });
  connect(miniMap_, &MiniMapView::MouseMoved, this,
          [this](int x, int y) { Run([this, x, y] { mainF_.MiniMapMouseMove(x, y); }); });
  connect(miniMap_, &MiniMapView::Clicked, this, [this] { Run([this] { mainF_.MiniMapClick(); }); });
  // The mini map reports its own keys because eventFilter passes over widgets whose window is not
  // this one.
  connect(miniMap_, &MiniMapView::KeyPressed, this,
          [this](int key) { Run([this, key] { mainF_.MiniMapKeyDown(ToKeyCode(key)); }); });
  connect(miniMap_, &MiniMapView::Closed, this, [this] { Run([this] { mainF_.MiniMapClosed(); }); });
  connect(copyToMac_, &CopyToMacView::OkClicked, this,
          [this](int item) { Run([this, item] { mainF_.CopyToMacOk(item); }); });
  connect(copyToMac_, &CopyToMacView::CancelClicked, this,
          [this] { Run([this] { mainF_.CopyToMacCancel(); }); });
}

// The waiting events are handled before Run is entered. With no other command under way, a resize
// among them is applied at once instead of being deferred until after the recording was opened.
bool MainWindow::OpenFromCommandLine(const CommandLine& args) {
  // A maximise the window system has under way takes effect before the recording is laid out.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  bool opened = false;
  Run([&] { opened = mainF_.OpenFromCommandLine(args); });
  return opened;
}

// Run takes a command without a result, so the answer comes out through a local variable captured
// by reference. It is set by the time Run returns.
bool MainWindow::MarkFromCommandLine(const CommandLine& args) {
  bool marked = false;
  Run([&] { marked = mainF_.MarkFromCommandLine(args); });
  return marked;
}

bool MainWindow::WriteDisplayImage(DisplayId id, const std::string& path, FigureFormat format) {
  bool written = false;
  Run([&] { written = mainF_.WriteDisplayImage(id, path, format); });
  return written;
}

void MainWindow::MenuClick(MenuId id) {
  Run([this, id] { mainF_.MenuClick(id); });
}

// Carries out a core command and then brings the views up to date. Commands can nest: an inner Run
// takes busy_ from 1 to 2 and back to 1 and returns early, and only the outer one, back at 0, goes
// on to the resize and the Sync.
void MainWindow::Run(const std::function<void()>& command) {
  ++busy_;
  command();
  --busy_;
  if (busy_ > 0) return;
  // The flag is cleared before the size is applied, so several resizes during one command lead to
  // a single layout at the final size.
  if (std::exchange(resizePending_, false)) ApplyClientSize();
  Sync();
}

// A resize that arrives while a call runs (while a recording loads) waits until the call ends, so
// the core never sees its panels change in the middle of a command.
void MainWindow::ClientResized() {
  if (busy_ > 0) {
    resizePending_ = true;
    return;
  }
  // Going through Run also syncs the views, which moves the panels to their new places.
  Run([this] { ApplyClientSize(); });
}

// The order matters: ResizeImages reads its size from ws_.Panels, so the core must have the new
// client size first, and drawing has to wait until the images have their new size.
void MainWindow::ApplyClientSize() {
  mainF_.SetClientSize(client_->width(), client_->height(), panelA_->TimeBarHeight());
  ResizeImages();
  mainF_.UpdateDisplay();
}

// Both backing images take display A's paint-box size, the size the core draws both displays in.
bool MainWindow::ResizeImages() {
  const int w = PaintWidth(ws_.Panels);
  const int h = PaintHeight(ws_.Panels);
  QtCanvas& a = panelA_->Display().Canvas();
  // Checking display A is enough because both images are resized together here. The result tells
  // Sync whether the core has to draw again.
  if (a.Width() == w && a.Height() == h) return false;
  a.Resize(w, h);
  panelB_->Display().Canvas().Resize(w, h);
  return true;
}

// Copies state one way, from ws_ into the widgets. The image size is settled first, so that
// SyncPanels shows pictures drawn at the size the panels now have.
void MainWindow::Sync() {
  // A command that moved the panels drew into images of the old size: draw again at the new one.
  if (ResizeImages()) mainF_.UpdateDisplay();
  menu_->Sync(ws_.Menu);
  status_->Sync(ws_.Status);
  SyncPanels();
  SyncMemo();
  loading_->Sync(ws_.Message);
  wavesPanel_->Sync(ws_.WavePanel);
  help_->setVisible(ws_.Texts.HelpVisible);
  about_->setVisible(ws_.Texts.AboutVisible);
  keys_->setVisible(ws_.Texts.KeysVisible);
  markStats_->Sync(ws_.MarkStatistics, ws_.Texts.MarkStatisticsVisible);
  analyse_->Sync(ws_.AutoMark.Analyse);
  swAutoMark_->Sync(ws_.AutoMark.SWAutoMarkPanel);
  waveForm_->Sync(ws_.WaveF);
  miniMap_->Sync(ws_.MiniMap);
  copyToMac_->Sync(ws_.CopyToMac);
  import_->Sync(ws_.Import);
  refTable_->Sync(ws_.RefForm);
  prefs_->Sync(ws_.Pref);
  fileInfo_->Sync(ws_.FileInfoEdit);
  printForm_->Sync(ws_.Printing.Form);
  SyncStatistics();
  // Raised after SyncStatistics, so an open text panel also covers the electrode panel.
  // isVisibleTo holds even before the main window itself is shown, and if several are open, about_
  // ends on top.
  for (TextPanel* panel : {help_, keys_, about_}) {
    if (panel->isVisibleTo(this)) panel->raise();
  }
}

// A display repaints only what the core drew into its image since the last time.
void MainWindow::SyncPanels() {
  // Panel B is kept up to date while it is hidden too, so it is right as soon as BVisible turns
  // true.
  const PanelState& p = ws_.Panels;
  panelA_->setGeometry(ToQRect(p.PanelA));
  panelA_->Bar().Sync(ws_.Display.A().Bar, ws_.Status);
  panelA_->Display().ShowDrawn();
  ShowTimeBar(panelA_->TimeBar(), TimeBarOf(ws_, DisplayId::A));
  panelA_->Display().SetSelection(SelectionOf(ws_.Display, DisplayId::A));
  panelB_->Display().SetSelection(SelectionOf(ws_.Display, DisplayId::B));
  ShowCursor(panelA_->Display(), ws_.Display.A().IBeam);
  ShowCursor(panelB_->Display(), ws_.Display.B().IBeam);
  panelB_->setGeometry(ToQRect(p.PanelB));
  panelB_->setVisible(p.BVisible);
  panelB_->setEnabled(p.BEnabled);
  panelB_->Bar().Sync(ws_.Display.B().Bar, ws_.Status);
  panelB_->Display().ShowDrawn();
  ShowTimeBar(panelB_->TimeBar(), TimeBarOf(ws_, DisplayId::B));
}

void MainWindow::SyncStatistics() {
  statistics_->Sync(ws_.Stats.Statistics.StatsMemo, ws_.Stats.Statistics.Visible);
  dataPad_->Sync(ws_.Stats.DataPad.Grid, ws_.Stats.DataPad.Visible);
  electrodePanel_->setVisible(ws_.Stats.ElectrodePanel.Visible);
  if (ws_.Stats.ElectrodePanel.Visible) electrodePanel_->raise();
}

void MainWindow::SyncMemo() {
  // Visibility is set before the early return, as it can change while the text stays the same.
  memo1_->setVisible(ws_.Display.ShowMemo);
  // memoLines_ holds the lines last shown. Comparing with it avoids refilling the memo on every
  // Sync, which would also undo the user's scrolling.
  if (ws_.Texts.Memo1 == memoLines_) return;
  memoLines_ = ws_.Texts.Memo1;
  QStringList lines;
  for (const std::string& line : memoLines_)
    lines << QString::fromStdString(line);
  memo1_->setPlainText(lines.join('\n'));
  // New text scrolls to the end, so the latest lines are in sight.
  memo1_->verticalScrollBar()->setValue(memo1_->verticalScrollBar()->maximum());
}

// Clicks and keys wait in the queue until the running command ends; repaints, timers and resizes
// (which Run defers) go on.
void MainWindow::ProcessEvents() {
  // Only the views that show progress are synced here. The full Sync can resize the images and
  // have the core draw, which must not happen in the middle of its own command.
  loading_->Sync(ws_.Message);
  wavesPanel_->Sync(ws_.WavePanel);
  swAutoMark_->Sync(ws_.AutoMark.SWAutoMarkPanel);
  status_->Sync(ws_.Status);
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Measures with StandardFont itself and not with a widget's font, so the result does not depend on
// which widget has been given another face or size.
int MainWindow::MainFontTextWidth(const std::string& text) {
  return QFontMetrics(StandardFont()).horizontalAdvance(QString::fromStdString(text));
}

void MainWindow::CloseMainWindow() {
  // Set before close(), which calls closeEvent before it returns. Otherwise FormCloseQuery would
  // be asked there.
  closeConfirmed_ = true;
  close();
}

namespace {

// The one local file a drag carries, in the file system's encoding; empty for anything else
// (several files, a web address, text).
std::string DraggedFile(const QMimeData* mime) {
  if (mime == nullptr || !mime->hasUrls()) return {};
  const QList<QUrl> urls = mime->urls();
  if (urls.size() != 1 || !urls.front().isLocalFile()) return {};
  return QFile::encodeName(urls.front().toLocalFile()).toStdString();
}

}  // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  // A running command may let events through by ProcessEvents, so a drag can arrive in the middle
  // of one. It is then not accepted.
  if (!DraggedFile(event->mimeData()).empty() && busy_ == 0) event->acceptProposedAction();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
  // Checked again on each move because a command may have started or ended since the drag entered
  // the window.
  if (!DraggedFile(event->mimeData()).empty() && busy_ == 0) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  // The path is copied out of the event, whose data is not kept after the drag, and the timer's
  // lambda carries its own copy.
  const std::string path = DraggedFile(event->mimeData());
  if (path.empty() || busy_ != 0) return;
  event->acceptProposedAction();
  // The file manager waits until the drop is taken: the open, which may ask questions in windows
  // of its own, runs once the drag has ended.
  QTimer::singleShot(0, this, [this, path] { Run([this, &path] { mainF_.FileDropped(path); }); });
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // CloseMainWindow has set closeConfirmed_ when the core itself closes the window, and the
  // question is then skipped.
  if (closeConfirmed_ || mainF_.FormCloseQuery()) {
    event->accept();
  } else {
    event->ignore();
    // FormCloseQuery is called outside Run, so a refused close has to sync by hand whatever the
    // question changed.
    Sync();
  }
}

}  // namespace velmora

namespace velmora {

// Sends the main window's keys to the core before the widget they were meant for sees them.
// Returning true stops a key here; false lets it go on to that widget.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // KeyRoute remembers the last event by its address, which a later event can reuse. Forgetting it
  // here keeps a fresh press from being taken for the old one on its way up.
  if (type == QEvent::ShortcutOverride) keyRoute_.NewKey();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  // Keys meant for a dialog or another window are theirs; a key passed up from a child was seen
  // where it entered.
  if (widget == nullptr || widget->window() != this || QApplication::activeModalWidget() != nullptr)
    return false;
  // Text typed into the File Info panel is the file's information, not commands for the displays.
  if (fileInfo_->isAncestorOf(widget)) return false;
  // A release that no widget accepts is seen here once for the widget and again for each parent,
  // as this filter never stops releases. Only the first sighting may run a command.
  if (!keyRoute_.Enters(*event, *widget)) return false;
  const auto& key = static_cast<const QKeyEvent&>(*event);
  if (type == QEvent::KeyRelease) {
    // A key held down produces a stream of releases marked as auto-repeat. Only the real one at
    // the end counts as letting go.
    if (!key.isAutoRepeat()) Run([this] { mainF_.FormKeyUp(); });
    return false;
  }
  const KeyCode code = ToKeyCode(key.key());
  const std::optional<char> typed = TypedCharacter(key);
  // Both calls share one Run, so a key that types a character leads to one Sync. An arrow key
  // gives only FormKeyDown, while a typed letter gives FormKeyDown and then FormKeyPress.
  Run([this, code, &key, typed] {
    mainF_.FormKeyDown(code, ToModifiers(key));
    if (typed) mainF_.FormKeyPress(*typed);
  });
  // Shift and Control are reported to the core but do not count as handled. Pressed alone they
  // type nothing, so the result is false and Qt still delivers them.
  const bool handled =
      typed.has_value() || (code != KeyCode::Other && code != KeyCode::Shift && code != KeyCode::Control);
  // A text field gets its key even when the core has reacted to it, since stopping the key here
  // would make typing impossible.
  return handled && !TakesText(widget);
}

}  // namespace velmora
