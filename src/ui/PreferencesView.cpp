#include "ui/PreferencesView.h"

#include <QCheckBox>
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

namespace velmora {
namespace {

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

std::string S(const QLineEdit* edit) {
  return edit->text().toStdString();
}

QLabel* Heading(const char* text) {
  auto* label = new QLabel(text);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

// A page whose rows stack from the top.
QWidget* Page(QVBoxLayout*& rows) {
  auto* page = new QWidget;
  rows = new QVBoxLayout(page);
  return page;
}

}  // namespace

PreferencesView::PreferencesView(QWidget& window) : QObject(&window), window_(window) {
  window.installEventFilter(this);
  auto* layout = new QVBoxLayout(&window);
  tabs_ = new QTabWidget(&window);
  tabs_->setObjectName("PageControl1");
  tabs_->addTab(AutomaticMarkingsPage(), "Automatic Markings");
  tabs_->addTab(ElectrogramsPage(), "Electrograms");
  tabs_->addTab(MapPage(), "Map");
  tabs_->addTab(VelocitiesPage(), "Velocities");
  tabs_->addTab(AnimationPage(), "Animation");
  tabs_->addTab(IntervalsPage(), "Intervals");
  layout->addWidget(tabs_);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton("OK");
  ok->setObjectName("OKbutton");
  ok->setDefault(true);
  auto* cancel = new QPushButton("Cancel");
  cancel->setObjectName("CancelButton");
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  // Wide enough for every tab's caption, so that the tab bar needs no scroll buttons.
  window.resize(std::max(560, tabs_->tabBar()->sizeHint().width() + 40), 420);

  byOrder_ = {minDiffVal_[1],    minDiffVal_[2],    minDiffVal_[3],  width_[1],       width_[2],
              width_[3],         diffDist_[1],      diffDist_[2],    diffDist_[3],    searchMinimum_,
              plotOnlyPoints_,   smooth_,           doubleMarks_,    doubleWidth_,    intervalRange_,
              minIntervalRange_, maxIntervalRange_, digitType_,      nrExpCycles_,    nrNeighbours_,
              incVel_,           maxCondVel_,       maxCondVelEdit_, arrowSize_,      swDuration_,
              stepTime_,         begSim_,           endSim_,         limitIntervals_, maxIntervalVal_};

  connect(ok, &QPushButton::clicked, this, [this] { emit OkClicked(Controls()); });
  connect(cancel, &QPushButton::clicked, this, &PreferencesView::CancelClicked);
  connect(tabs_, &QTabWidget::currentChanged, this,
          [this](int index) { emit PageShown(static_cast<PrefPage>(index)); });
}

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

QWidget* PreferencesView::AutomaticMarkingsPage() {
  QVBoxLayout* rows = nullptr;
  QWidget* page = Page(rows);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Minimal Differentiated level"), 0, 1);
  grid->addWidget(new QLabel("Search Width (msec)"), 0, 2);
  grid->addWidget(new QLabel("Diff Dist (samples)"), 0, 3);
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
      for (QWidget* w : {static_cast<QWidget*>(caption), static_cast<QWidget*>(minDiffVal_[t]),
                         static_cast<QWidget*>(width_[t]), static_cast<QWidget*>(diffDist_[t])})
        w->setVisible(false);
    }
  }
  rows->addLayout(grid);

  auto* criteria = new QGroupBox("Search Criteria");
  criteria->setObjectName("SearchCriteria1");
  auto* items = new QVBoxLayout(criteria);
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

QWidget* PreferencesView::MapPage() {
  QVBoxLayout* rows = nullptr;
  QWidget* page = Page(rows);
  rows->addWidget(Heading("Digit Display:"));
  for (const char* legend : {"0 = xxxxxx msec", "1 = x.xxx sec", "2 = x.xx sec", "3 = x.x sec", "4 = x sec"})
    rows->addWidget(new QLabel(legend));
  auto* digits = new QFormLayout;
  digitType_ = Edit("EditDigitType");
  digits->addRow("current Digit Display:", digitType_);
  rows->addLayout(digits);
  rows->addSpacing(8);
  rows->addWidget(Heading("Expand:"));
  auto* expand = new QFormLayout;
  nrExpCycles_ = Edit("NrExpCyclesEdit");
  nrNeighbours_ = Edit("NrNeighbours1");
  expand->addRow("Nr of Expand Cycles: ", nrExpCycles_);
  expand->addRow("Nr of Neighbours required ", nrNeighbours_);
  rows->addLayout(expand);
  rows->addStretch();
  return page;
}

QWidget* PreferencesView::VelocitiesPage() {
  QVBoxLayout* rows = nullptr;
  QWidget* page = Page(rows);
  auto* form = new QFormLayout;
  incVel_ = Edit("EditIncVel");
  maxCondVel_ = Check("MaxCondVelCheckBox1", "Set Max Conduction Velocity?");
  maxCondVelEdit_ = Edit("MaxCondVelEdit");
  arrowSize_ = Edit("EditArrowSize");
  form->addRow("Calc to next electrode:", incVel_);
  form->addRow(maxCondVel_);
  form->addRow("Maximum Conduction Velocity allowed (cm/sec):", maxCondVelEdit_);
  form->addRow("Arrow size for plotting:", arrowSize_);
  rows->addLayout(form);
  rows->addStretch();
  return page;
}

QWidget* PreferencesView::AnimationPage() {
  QVBoxLayout* rows = nullptr;
  QWidget* page = Page(rows);
  auto* form = new QFormLayout;
  swDuration_ = Edit("SWDurationEdit");
  stepTime_ = Edit("StepTimeEdit");
  begSim_ = Edit("begSimEdit");
  endSim_ = Edit("EndSimEdit");
  form->addRow("SW duration:", swDuration_);
  form->addRow("Step Time:", stepTime_);
  form->addRow("BegTime:", begSim_);
  form->addRow("EndTime:", endSim_);
  rows->addLayout(form);
  rows->addStretch();
  return page;
}

QWidget* PreferencesView::IntervalsPage() {
  QVBoxLayout* rows = nullptr;
  QWidget* page = Page(rows);
  limitIntervals_ = Check("CheckLimitIntervals", "limit intervals?");
  maxIntervalVal_ = Edit("EditMaxIntervalVal");
  rows->addWidget(limitIntervals_);
  auto* form = new QFormLayout;
  form->addRow("Maximal Interval Value", maxIntervalVal_);
  rows->addLayout(form);
  rows->addStretch();
  return page;
}

// Closing the window by its title bar is Cancel.
bool PreferencesView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_ && event->type() == QEvent::Close) {
    event->ignore();
    emit CancelClicked();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

PrefControls PreferencesView::Controls() const {
  PrefControls c;
  for (std::size_t t = 1; t <= 3; ++t) {
    c.MinDiffValEdit[t] = S(minDiffVal_[t]);
    c.WidthEdit[t] = S(width_[t]);
    c.DiffDistEdit[t] = S(diffDist_[t]);
  }
  c.SearchCriteria1 = searchFirstBelow_->isChecked() ? 1 : 0;
  c.PlotOnlyPoints1 = plotOnlyPoints_->isChecked();
  c.SmoothElectrograms1 = smooth_->isChecked();
  c.DoubleMarks1 = doubleMarks_->isChecked();
  c.DoubleWidth1 = S(doubleWidth_);
  c.IntervalRange1 = intervalRange_->isChecked();
  c.MinIntervalRange1 = S(minIntervalRange_);
  c.maxIntervalRange1 = S(maxIntervalRange_);
  c.EditDigitType = S(digitType_);
  c.NrExpCyclesEdit = S(nrExpCycles_);
  c.NrNeighbours1 = S(nrNeighbours_);
  c.EditIncVel = S(incVel_);
  c.MaxCondVelCheckBox1 = maxCondVel_->isChecked();
  c.MaxCondVelEdit = S(maxCondVelEdit_);
  c.EditArrowSize = S(arrowSize_);
  c.SWDurationEdit = S(swDuration_);
  c.StepTimeEdit = S(stepTime_);
  c.begSimEdit = S(begSim_);
  c.EndSimEdit = S(endSim_);
  c.CheckLimitIntervals = limitIntervals_->isChecked();
  c.EditMaxIntervalVal = S(maxIntervalVal_);
  return c;
}

void PreferencesView::Sync(const PrefForm& form) {
  if (form.Loads != shownLoads_) {
    shownLoads_ = form.Loads;
    const PrefControls& c = form.Controls;
    for (std::size_t t = 1; t <= 3; ++t) {
      minDiffVal_[t]->setText(Q(c.MinDiffValEdit[t]));
      width_[t]->setText(Q(c.WidthEdit[t]));
      diffDist_[t]->setText(Q(c.DiffDistEdit[t]));
    }
    (c.SearchCriteria1 == 1 ? searchFirstBelow_ : searchMinimum_)->setChecked(true);
    const std::pair<QCheckBox*, bool> checks[] = {
        {plotOnlyPoints_, c.PlotOnlyPoints1}, {smooth_, c.SmoothElectrograms1},
        {doubleMarks_, c.DoubleMarks1},       {intervalRange_, c.IntervalRange1},
        {maxCondVel_, c.MaxCondVelCheckBox1}, {limitIntervals_, c.CheckLimitIntervals}};
    for (const auto& [check, on] : checks)
      check->setChecked(on);
    const std::pair<QLineEdit*, const std::string*> edits[] = {{doubleWidth_, &c.DoubleWidth1},
                                                               {minIntervalRange_, &c.MinIntervalRange1},
                                                               {maxIntervalRange_, &c.maxIntervalRange1},
                                                               {digitType_, &c.EditDigitType},
                                                               {nrExpCycles_, &c.NrExpCyclesEdit},
                                                               {nrNeighbours_, &c.NrNeighbours1},
                                                               {incVel_, &c.EditIncVel},
                                                               {maxCondVelEdit_, &c.MaxCondVelEdit},
                                                               {arrowSize_, &c.EditArrowSize},
                                                               {swDuration_, &c.SWDurationEdit},
                                                               {stepTime_, &c.StepTimeEdit},
                                                               {begSim_, &c.begSimEdit},
                                                               {endSim_, &c.EndSimEdit},
                                                               {maxIntervalVal_, &c.EditMaxIntervalVal}};
    for (const auto& [edit, text] : edits)
      edit->setText(Q(*text));
    const QSignalBlocker quiet(tabs_);  // the core chose this page: nothing to report back
    tabs_->setCurrentIndex(static_cast<int>(form.Page));
    shownFailure_ = 0;
  }
  if (window_.isVisible() != form.Visible) window_.setVisible(form.Visible);
  if (form.FailedControl != shownFailure_) {
    shownFailure_ = form.FailedControl;
    if (form.Visible && shownFailure_ > 0) FocusFailedControl(shownFailure_);
  }
}

void PreferencesView::FocusFailedControl(int32_t order) {
  QWidget* control = byOrder_[static_cast<std::size_t>(order - 1)];
  for (int page = 0; page < tabs_->count(); ++page) {
    if (tabs_->widget(page)->isAncestorOf(control)) tabs_->setCurrentIndex(page);
  }
  control->setFocus();
  if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->selectAll();
}

}  // namespace velmora
