/*
 * Builds the tabbed settings dialog in code and carries its values to and from the core as plain
 * PrefControls records, mostly as raw text. The constructor creates the pages first, then fills
 * two lookup tables from the finished widgets: one pairs widgets with record fields, the other
 * numbers them for error reporting. Sync moves data from the core into the widgets, but only when
 * the load counter has changed, so typing in progress survives other updates. Controls reads
 * everything back, and OK sends that snapshot out as a signal. The buttons only report clicks;
 * Sync alone shows or hides the window.
 */
#include "ui/PreferencesView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/ToolWindows.h"

namespace velmora {
namespace {

// The label's font is copied, made bold and set again, because a label's own font can't be changed
// in place. The label has no parent until a layout takes it.
QLabel* Heading(const char* text) {
  auto* label = new QLabel(text);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

// A page whose rows stack from the top.
QWidget* Page(QVBoxLayout*& rows) {
  // The page has no parent here; addTab gives it to the tab widget, which then owns it and
  // everything laid out on it. The layout comes back through the reference so that the caller can
  // add rows.
  auto* page = new QWidget;
  rows = new QVBoxLayout(page);
  return page;
}

// A page of labelled rows from the top.
QWidget* FormPage(QFormLayout*& form) {
  QVBoxLayout* rows = nullptr;
  QWidget* page = Page(rows);
  // The stretch goes in below the form straight away. Rows the caller adds later land inside the
  // form and so stay above the stretch, packed at the top.
  form = new QFormLayout;
  rows->addLayout(form);
  rows->addStretch();
  return page;
}

}  // namespace

// The order of the steps matters: the page functions assign the control members, and byOrder_ and
// Bind copy those pointers, so both must come after the last addTab.
PreferencesView::PreferencesView(QWidget& window) : QObject(&window), window_(window) {
  CloseAsCancel(window, [this] { emit CancelClicked(); });
  auto* layout = new QVBoxLayout(&window);
  tabs_ = new QTabWidget(&window);
  tabs_->setObjectName("PageControl1");
  // The tab order must match the values of PrefPage, since the tab index is cast to that type when
  // the user changes page and back from it in Sync.
  tabs_->addTab(AutomaticMarkingsPage(), "Automatic Markings");
  tabs_->addTab(ElectrogramsPage(), "Electrograms");
  tabs_->addTab(MapPage(), "Map");
  tabs_->addTab(VelocitiesPage(), "Velocities");
  tabs_->addTab(AnimationPage(), "Animation");
  tabs_->addTab(IntervalsPage(), "Intervals");
  layout->addWidget(tabs_);
  auto* buttons = new QHBoxLayout;
  // The settings files, apart from the dialog's own OK and Cancel.
  auto* save = new QPushButton("Save settings ...");
  save->setObjectName("SaveSettingsButton");
  auto* load = new QPushButton("Load settings ...");
  load->setObjectName("LoadSettingsButton");
  // The buttons are measured with their own font: a caption 100 pixels wide gives a minimum of
  // 124.
  for (QPushButton* button : {save, load}) {
    // Room for the caption and the style's margins on both sides.
    button->setMinimumWidth(button->fontMetrics().horizontalAdvance(button->text()) + 24);
    buttons->addWidget(button);
  }
  auto* ok = new QPushButton("OK");
  ok->setObjectName("OKbutton");
  // Enter in one of the edits presses this button.
  ok->setDefault(true);
  auto* cancel = new QPushButton("Cancel");
  cancel->setObjectName("CancelButton");
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  // Wide enough for every tab's caption, so that the tab bar needs no scroll buttons, and for the
  // whole captions of the buttons.
  window.resize(std::max({560, tabs_->tabBar()->sizeHint().width() + 40, buttons->sizeHint().width() + 40}),
                520);

  // FailedControl counts from 1 in this order, so the sequence must agree with the core's
  // numbering: 10 is the first search radio button, 14 the avoidance width, 41 the slowest speed.
  // The radio pair has one number, held by its first button. A control inserted in the middle
  // shifts every number after it.
  byOrder_ = {
      minDiffVal_[1], minDiffVal_[2], minDiffVal_[3], width_[1],         width_[2],         width_[3],
      diffDist_[1],   diffDist_[2],   diffDist_[3],   searchMinimum_,    plotOnlyPoints_,   smooth_,
      doubleMarks_,   doubleWidth_,   intervalRange_, minIntervalRange_, maxIntervalRange_, digitType_,
      nrExpCycles_,   nrNeighbours_,  incVel_,        maxCondVel_,       maxCondVelEdit_,   arrowSize_,
      swDuration_,    stepTime_,      begSim_,        endSim_,           limitIntervals_,   maxIntervalVal_,
      velMethod_,     fitRadius_,     fitNeighbours_, fitQuality_,       fitPoorGrey_,      detectorBox_,
      slopeSpan_,     wanderSpan_,    threshold_,     refractory_,       slowestSpeed_};

  // Must run once: it appends to edits_, so a second call would enter each edit twice.
  Bind();
  // The fields are read at the moment of the click. The window stays open until a later Sync says
  // otherwise, which lets the core refuse the values and name the failing control.
  connect(ok, &QPushButton::clicked, this, [this] { emit OkClicked(Controls()); });
  connect(cancel, &QPushButton::clicked, this, &PreferencesView::CancelClicked);
  connect(save, &QPushButton::clicked, this, &PreferencesView::SaveSettingsClicked);
  connect(load, &QPushButton::clicked, this, &PreferencesView::LoadSettingsClicked);
  // Connected only after the pages are in, because adding the first tab already changes the
  // current index from -1 to 0 and would be reported as a page the user chose.
  connect(tabs_, &QTabWidget::currentChanged, this,
          [this](int index) { emit PageShown(static_cast<PrefPage>(index)); });
}

// The edit gets its parent from the layout it is put in. The width is only capped here; rows that
// would squeeze it raise the minimum to the same 90 pixels.
QLineEdit* PreferencesView::Edit(const char* name) {
  auto* edit = new QLineEdit;
  edit->setObjectName(name);
  edit->setMaximumWidth(90);
  return edit;
}

QCheckBox* PreferencesView::Check(const char* name, const char* caption) {
  auto* check = new QCheckBox(caption);
  check->setObjectName(name);
  return check;
}

// Mark types count from 1 here, as in PrefControls, so entry 0 of the three edit arrays stays null
// and must not be used.
QWidget* PreferencesView::AutomaticMarkingsPage() {
  QVBoxLayout* rows = nullptr;
  QWidget* page = Page(rows);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Minimal Differentiated level"), 0, 1);
  grid->addWidget(new QLabel("Search Width (msec)"), 0, 2);
  grid->addWidget(new QLabel("Diff Dist (samples)"), 0, 3);
  // Row 0 is empty so that the mark type indexes the names directly; the same number is also the
  // grid row, below the headings in row 0.
  const char* names[4][3] = {{},
                             {"MinDiffValEdit1", "WidthEdit1", "DiffDistEdit1"},
                             {"MinDiffValEdit2", "WidthEdit2", "DiffDistEdit2"},
                             {"MinDiffValEdit3", "WidthEdit3", "DiffDistEdit3"}};
  const char* captions[4] = {"", "Slow Waves:", "Spikes:", "Type 3:"};
  for (std::size_t t = 1; t <= 3; ++t) {
    auto* caption = new QLabel(captions[t]);
    minDiffVal_[t] = Edit(names[t][0]);
    width_[t] = Edit(names[t][1]);
    diffDist_[t] = Edit(names[t][2]);
    const int row = static_cast<int>(t);
    grid->addWidget(caption, row, 0);
    grid->addWidget(minDiffVal_[t], row, 1);
    grid->addWidget(width_[t], row, 2);
    grid->addWidget(diffDist_[t], row, 3);
    // The third mark type has no detector of its own yet: its row is kept but not shown.
    if (t == 3) {
      // The casts give the list a single element type, without which the loop would not compile. A
      // widget hidden explicitly stays hidden when its window is shown. The three edits are still
      // bound, so their texts pass through Sync and Controls unchanged.
      for (QWidget* w : {static_cast<QWidget*>(caption), static_cast<QWidget*>(minDiffVal_[t]),
                         static_cast<QWidget*>(width_[t]), static_cast<QWidget*>(diffDist_[t])})
        w->setVisible(false);
    }
  }
  rows->addLayout(grid);

  auto* criteria = new QGroupBox("Search Criteria");
  criteria->setObjectName("SearchCriteria1");
  auto* items = new QVBoxLayout(criteria);
  // Both buttons become children of the group box through its layout, and radio buttons with the
  // same parent exclude each other, so no button group is needed.
  searchMinimum_ = new QRadioButton("Search time of the minival value");
  searchFirstBelow_ = new QRadioButton("Search time of first value below minimal level");
  items->addWidget(searchMinimum_);
  items->addWidget(searchFirstBelow_);
  rows->addWidget(criteria);

  auto* twice = new QGroupBox;
  auto* twiceRow = new QHBoxLayout(twice);
  doubleMarks_ = Check("DoubleMarks1", "Avoid marking twice?");
  doubleWidth_ = Edit("DoubleWidth1");
  twiceRow->addWidget(doubleMarks_);
  twiceRow->addSpacing(16);
  twiceRow->addWidget(new QLabel("Avoidance width:"));
  twiceRow->addWidget(doubleWidth_);
  twiceRow->addWidget(new QLabel("(msec)"));
  twiceRow->addStretch();
  rows->addWidget(twice);

  // The detector of "Automatic SW marking", Shift-click and W; the settings below it are the
  // adaptive one's.
  auto* detector = new QGroupBox;
  auto* detectorRows = new QGridLayout(detector);
  detectorBox_ = new QComboBox;
  detectorBox_->setObjectName("DetectorBox");
  // The position in this list is the stored value of DetectorBox: 0 is "as specified", 1
  // "adaptive". New entries belong at the end, or saved numbers change their meaning.
  detectorBox_->addItems({"as specified", "adaptive (wander removed, own noise level)"});
  detectorRows->addWidget(new QLabel("Detector:"), 0, 0);
  // The box spans four columns so that its long entries don't widen the column of edits below it.
  detectorRows->addWidget(detectorBox_, 0, 1, 1, 4, Qt::AlignLeft);
  slopeSpan_ = Edit("EditSlopeSpan");
  wanderSpan_ = Edit("EditWanderSpan");
  threshold_ = Edit("EditThreshold");
  refractory_ = Edit("EditRefractory");
  slowestSpeed_ = Edit("EditSlowestSpeed");
  const std::pair<const char*, QLineEdit*> adaptive[] = {
      {"Slope span (msec):", slopeSpan_},
      {"Wander span (msec):", wanderSpan_},
      {"Threshold (x noise level):", threshold_},
      {"Refractory (msec, 0 = half the rhythm):", refractory_},
      {"Slowest propagation for W (mm/s):", slowestSpeed_},
  };
  // Two label and edit pairs fit on a row: i = 3 gives row 1 + 3 / 2 = 2 and column 2 * (3 % 2) =
  // 2, with its edit in column 3. The fifth pair stands alone on row 3.
  for (std::size_t i = 0; i < std::size(adaptive); ++i) {
    const int row = 1 + static_cast<int>(i / 2);
    const int column = 2 * static_cast<int>(i % 2);
    adaptive[i].second->setMinimumWidth(adaptive[i].second->maximumWidth());
    detectorRows->addWidget(new QLabel(adaptive[i].first), row, column);
    detectorRows->addWidget(adaptive[i].second, row, column + 1);
  }
  detectorRows->setColumnMinimumWidth(2, 0);
  // The empty last column takes the spare width and keeps the pairs together at the left.
  detectorRows->setColumnStretch(4, 1);
  rows->addWidget(detector);
  rows->addStretch();
  return page;
}

QWidget* PreferencesView::ElectrogramsPage() {
  QVBoxLayout* rows = nullptr;
  QWidget* page = Page(rows);
  plotOnlyPoints_ = Check("PlotOnlyPoints1", "Plot only points?");
  smooth_ = Check("SmoothElectrograms1", "Smooth Electrograms?");
  intervalRange_ = Check("IntervalRange1", "Expected Interval Range");
  minIntervalRange_ = Edit("MinIntervalRange1");
  maxIntervalRange_ = Edit("maxIntervalRange1");
  rows->addWidget(plotOnlyPoints_);
  rows->addWidget(smooth_);
  auto* range = new QHBoxLayout;
  range->addWidget(intervalRange_);
  range->addWidget(minIntervalRange_);
  range->addWidget(new QLabel("-"));
  range->addWidget(maxIntervalRange_);
  range->addStretch();
  rows->addLayout(range);
  rows->addStretch();
  return page;
}

// The form takes ownership of both the edit and the label it makes from the text.
QLineEdit* PreferencesView::FormEdit(QFormLayout& form, const char* label, const char* name) {
  QLineEdit* edit = Edit(name);
  form.addRow(label, edit);
  return edit;
}

QWidget* PreferencesView::MapPage() {
  QVBoxLayout* rows = nullptr;
  QWidget* page = Page(rows);
  rows->addWidget(Heading("Digit Display:"));
  for (const char* legend : {"0 = xxxxxx msec", "1 = x.xxx sec", "2 = x.xx sec", "3 = x.x sec", "4 = x sec"})
    rows->addWidget(new QLabel(legend));
  auto* digits = new QFormLayout;
  // The digit type is typed as a number from the legend above and kept as text; nothing here
  // checks its range.
  digitType_ = FormEdit(*digits, "current Digit Display:", "EditDigitType");
  rows->addLayout(digits);
  rows->addSpacing(8);
  rows->addWidget(Heading("Expand:"));
  auto* expand = new QFormLayout;
  nrExpCycles_ = FormEdit(*expand, "Nr of Expand Cycles: ", "NrExpCyclesEdit");
  nrNeighbours_ = FormEdit(*expand, "Nr of Neighbours required ", "NrNeighbours1");
  rows->addLayout(expand);
  rows->addStretch();
  return page;
}

QWidget* PreferencesView::VelocitiesPage() {
  QFormLayout* form = nullptr;
  QWidget* page = FormPage(form);
  // The method sits beside the step of the squares, which it replaces when it fits surfaces.
  incVel_ = Edit("EditIncVel");
  incVel_->setMinimumWidth(incVel_->maximumWidth());  // as wide as the edits of the rows below
  velMethod_ = new QComboBox;
  velMethod_->setObjectName("VelMethodBox");
  // The index is stored as VelMethodBox, so the order of the entries is part of the settings.
  velMethod_->addItems({"2 x 2 squares", "plane fit", "quadratic fit", "adaptive fit"});
  auto* step = new QHBoxLayout;
  step->addWidget(incVel_);
  step->addSpacing(16);
  step->addWidget(new QLabel("Method:"));
  step->addWidget(velMethod_);
  step->addStretch();
  form->addRow("Calc to next electrode:", step);
  fitRadius_ = FormEdit(*form, "Fit radius (electrodes):", "EditFitRadius");
  fitNeighbours_ = FormEdit(*form, "Neighbours required for a fit:", "EditFitNeighbours");
  // QString reads this literal as UTF-8, so the superscript two needs a compiler that encodes
  // narrow strings that way.
  fitQuality_ = FormEdit(*form, "Minimal fit quality R\u00b2 (%):", "EditFitQuality");
  fitPoorGrey_ = Check("FitPoorGreyCheckBox", "Draw poorer fits in grey?");
  form->addRow(fitPoorGrey_);
  maxCondVel_ = Check("MaxCondVelCheckBox1", "Set Max Conduction Velocity?");
  form->addRow(maxCondVel_);
  maxCondVelEdit_ = FormEdit(*form, "Maximum Conduction Velocity allowed (cm/sec):", "MaxCondVelEdit");
  arrowSize_ = FormEdit(*form, "Arrow size for plotting:", "EditArrowSize");
  return page;
}

QWidget* PreferencesView::AnimationPage() {
  QFormLayout* form = nullptr;
  QWidget* page = FormPage(form);
  swDuration_ = FormEdit(*form, "SW duration:", "SWDurationEdit");
  stepTime_ = FormEdit(*form, "Step Time:", "StepTimeEdit");
  begSim_ = FormEdit(*form, "BegTime:", "begSimEdit");
  endSim_ = FormEdit(*form, "EndTime:", "EndSimEdit");
  return page;
}

QWidget* PreferencesView::IntervalsPage() {
  QFormLayout* form = nullptr;
  QWidget* page = FormPage(form);
  limitIntervals_ = Check("CheckLimitIntervals", "limit intervals?");
  form->addRow(limitIntervals_);
  maxIntervalVal_ = FormEdit(*form, "Maximal Interval Value", "EditMaxIntervalVal");
  return page;
}

// Edits are reached through functions rather than member pointers, because a member pointer can't
// name one element of an array such as WidthEdit[2]. The radio pair and the two combo boxes are in
// neither table; Controls and Sync each handle them by hand, so a new control of that kind needs a
// line in both.
void PreferencesView::Bind() {
  for (std::size_t t = 1; t <= 3; ++t) {
    edits_.push_back({minDiffVal_[t], [t](PrefControls& c) -> std::string& { return c.MinDiffValEdit[t]; }});
    edits_.push_back({width_[t], [t](PrefControls& c) -> std::string& { return c.WidthEdit[t]; }});
    edits_.push_back({diffDist_[t], [t](PrefControls& c) -> std::string& { return c.DiffDistEdit[t]; }});
  }
  const std::pair<QLineEdit*, std::string PrefControls::*> edits[] = {
      {doubleWidth_, &PrefControls::DoubleWidth1},
      {minIntervalRange_, &PrefControls::MinIntervalRange1},
      {maxIntervalRange_, &PrefControls::maxIntervalRange1},
      {digitType_, &PrefControls::EditDigitType},
      {nrExpCycles_, &PrefControls::NrExpCyclesEdit},
      {nrNeighbours_, &PrefControls::NrNeighbours1},
      {incVel_, &PrefControls::EditIncVel},
      {maxCondVelEdit_, &PrefControls::MaxCondVelEdit},
      {arrowSize_, &PrefControls::EditArrowSize},
      {swDuration_, &PrefControls::SWDurationEdit},
      {stepTime_, &PrefControls::StepTimeEdit},
      {begSim_, &PrefControls::begSimEdit},
      {endSim_, &PrefControls::EndSimEdit},
      {maxIntervalVal_, &PrefControls::EditMaxIntervalVal},
      {fitRadius_, &PrefControls::EditFitRadius},
      {fitNeighbours_, &PrefControls::EditFitNeighbours},
      {fitQuality_, &PrefControls::EditFitQuality},
      {slopeSpan_, &PrefControls::EditSlopeSpan},
      {wanderSpan_, &PrefControls::EditWanderSpan},
      {threshold_, &PrefControls::EditThreshold},
      {refractory_, &PrefControls::EditRefractory},
      {slowestSpeed_, &PrefControls::EditSlowestSpeed}};
  // The lambda keeps its own copy of the member pointer, since the local array is gone when Bind
  // returns.
  for (const auto& [edit, text] : edits)
    edits_.push_back({edit, [text](PrefControls& c) -> std::string& { return c.*text; }});
  checks_ = {{plotOnlyPoints_, &PrefControls::PlotOnlyPoints1},
             {smooth_, &PrefControls::SmoothElectrograms1},
             {doubleMarks_, &PrefControls::DoubleMarks1},
             {intervalRange_, &PrefControls::IntervalRange1},
             {maxCondVel_, &PrefControls::MaxCondVelCheckBox1},
             {limitIntervals_, &PrefControls::CheckLimitIntervals},
             {fitPoorGrey_, &PrefControls::FitPoorGreyCheckBox}};
}

// Texts are passed on exactly as typed, empty or not numeric included. Each accessor returns a
// reference into c, so the assignment fills the record directly.
PrefControls PreferencesView::Controls() const {
  PrefControls c;
  for (const auto& [edit, text] : edits_)
    text(c) = edit->text().toStdString();
  for (const auto& [check, checked] : checks_)
    c.*checked = check->isChecked();
  c.SearchCriteria1 = searchFirstBelow_->isChecked() ? 1 : 0;
  c.VelMethodBox = velMethod_->currentIndex();
  c.DetectorBox = detectorBox_->currentIndex();
  return c;
}

// Safe to call repeatedly with the same form: each part compares with what was last shown and acts
// only on a difference. The load counter starts at -1, so a first form with a count of 0 or more
// fills the controls.
void PreferencesView::Sync(const PrefForm& form) {
  if (form.Loads != shownLoads_) {
    shownLoads_ = form.Loads;
    // A copy, because the accessors take a record they could change and the form is const.
    PrefControls c = form.Controls;
    for (const auto& [edit, text] : edits_)
      edit->setText(QString::fromStdString(text(c)));
    for (const auto& [check, checked] : checks_)
      check->setChecked(c.*checked);
    (c.SearchCriteria1 == 1 ? searchFirstBelow_ : searchMinimum_)->setChecked(true);
    velMethod_->setCurrentIndex(c.VelMethodBox);
    detectorBox_->setCurrentIndex(c.DetectorBox);
    // Only the tab widget's own signals are held back; its inner tab bar and page stack still
    // switch the page. The block ends with these braces.
    const QSignalBlocker quiet(tabs_);  // the core chose this page: nothing to report back
    tabs_->setCurrentIndex(static_cast<int>(form.Page));
    // A fresh load forgets the last failure, so the same control number is acted on again if it
    // comes with or after this load.
    shownFailure_ = 0;
  }
  // Comes before the focus step, so that the cursor is placed in a window already on screen.
  if (window_.isVisible() != form.Visible) window_.setVisible(form.Visible);
  // The cursor moves only when the number changes. While 14 stays set, further calls leave the
  // user's cursor alone; 14, then 0, then 14 again moves it twice.
  if (form.FailedControl != shownFailure_) {
    shownFailure_ = form.FailedControl;
    if (form.Visible && shownFailure_ > 0) FocusFailedControl(shownFailure_);
  }
}

// The order must lie between 1 and the size of byOrder_, as it is used as an index without a
// check; Sync filters out 0 and negative numbers.
void PreferencesView::FocusFailedControl(int32_t order) {
  QWidget* control = byOrder_[static_cast<std::size_t>(order - 1)];
  for (int page = 0; page < tabs_->count(); ++page) {
    // The page is found by asking each one whether it contains the control, so no table of pages
    // is needed. Unlike in Sync, the signal isn't blocked, and a change of page is reported to the
    // core through PageShown.
    if (tabs_->widget(page)->isAncestorOf(control)) tabs_->setCurrentIndex(page);
  }
  control->setFocus();
  // With the whole text selected, typing replaces the rejected value. Check boxes, radio buttons
  // and combo boxes only get the focus.
  if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->selectAll();
}

}  // namespace velmora
