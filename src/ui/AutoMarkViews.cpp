/*
 * Builds the panel shown during automatic marking and the controls of the analysis window, and
 * keeps both in step with state held elsewhere. State comes in through Sync, which copies texts
 * and visibility from plain structs into the widgets; button presses, typed parameters and mouse
 * moves go out as signals, so the form is not altered here. Nothing watches the state, so a change
 * shows only after the next Sync. The controls sit at fixed pixel positions and belong to their
 * parent widgets.
 */
#include "ui/AutoMarkViews.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "ui/DisplayWidget.h"
#include "ui/Fonts.h"

namespace velmora {
namespace {

QLabel* AddLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text = {}) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(geometry);
  return label;
}

QLineEdit* AddEdit(QWidget* parent, const char* name, const QRect& geometry) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setGeometry(geometry);
  return edit;
}

}  // namespace

// The label fills the whole 464 x 73 frame, so its size and the panel's have to change together.
// The panel starts hidden explicitly, since Qt would otherwise show it along with its parent.
SWAutoMarkPanelView::SWAutoMarkPanelView(QWidget* parent)
    : QFrame(parent), caption_(AddLabel(this, "SWAutoMarkCaption", {0, 0, 464, 73})) {
  setObjectName("SWAutoMarkPanel");
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setAutoFillBackground(true);
  setGeometry(302, 209, 464, 73);
  caption_->setAlignment(Qt::AlignCenter);
  caption_->setFont(StandardFont());
  hide();
}

void SWAutoMarkPanelView::Sync(const SWAutoMarkPanel& panel) {
  const QString caption = QString::fromStdString(panel.Caption);
  if (caption_->text() != caption) caption_->setText(caption);
  // Asks for the panel's own setting relative to its parent: isVisible() is false while the main
  // window is hidden, even for a panel that is set to show.
  if (isVisibleTo(parentWidget()) != panel.Visible) setVisible(panel.Visible);
  // Repeated at each Sync while shown, so that a sibling raised in the meantime does not stay on
  // top of it.
  if (panel.Visible) raise();
}

AnalyseWindowView::AnalyseWindowView(QWidget& window)
    : QObject(&window),
      window_(window),
      paint_(new DisplayWidget(&window)),
      sample_(AddLabel(&window, "SampleLabel", {16, 8, 170, 18})),
      time_(AddLabel(&window, "TimeLabel", {196, 8, 170, 18})),
      amplitude_(AddLabel(&window, "AnalyseAmplitudeLabel", {376, 8, 170, 18})),
      millivolts_(AddLabel(&window, "VLabel", {556, 8, 200, 18})),
      type_(AddLabel(&window, "TypeLabel1", {16, 300, 100, 18})) {
  // No layout manages these controls: the lowest button ends at y = 360 + 28 = 388 and the
  // rightmost at x = 660 + 90 = 750, both inside 782 x 411.
  window.resize(782, 411);
  window.setFont(StandardFont());
  paint_->setObjectName("AlyPaint");
  paint_->setGeometry(16, 32, AlyPaintWidth, AlyPaintHeight);
  paint_->Canvas().Resize(AlyPaintWidth, AlyPaintHeight);
  AddLabel(&window, "MinDiffValCaption", {130, 274, 190, 18}, "Minimal Differentiated level");
  AddLabel(&window, "WidthCaption", {330, 274, 150, 18}, "Search Width (msec)");
  AddLabel(&window, "DiffDistCaption", {490, 274, 150, 18}, "Diff Dist (samples)");
  minDiffVal_.Edit = AddEdit(&window, "MinDiffValEdit1", {130, 296, 120, 24});
  width_.Edit = AddEdit(&window, "WidthEdit1", {330, 296, 120, 24});
  diffDist_.Edit = AddEdit(&window, "DiffDistEdit1", {490, 296, 120, 24});

  // The up/down control lies on its side: the left arrow steps down, the right one up.
  auto* down = new QToolButton(&window);
  down->setObjectName("UpDown1Left");
  down->setArrowType(Qt::LeftArrow);
  down->setGeometry(16, 330, 24, 24);
  auto* up = new QToolButton(&window);
  up->setObjectName("UpDown1Right");
  up->setArrowType(Qt::RightArrow);
  up->setGeometry(40, 330, 24, 24);
  auto* update = new QPushButton("Update", &window);
  update->setObjectName("Update1");
  update->setDefault(true);
  update->setAutoDefault(true);
  update->setGeometry(560, 360, 90, 28);
  auto* quit = new QPushButton("Quit", &window);
  quit->setObjectName("Quit1");
  quit->setGeometry(660, 360, 90, 28);

  connect(down, &QToolButton::clicked, this, [this] { emit UpDownClicked(-1); });
  connect(up, &QToolButton::clicked, this, [this] { emit UpDownClicked(1); });
  connect(update, &QPushButton::clicked, this, [this] {
    // The texts are read at the moment of the click and sent as typed; whether they are numbers is
    // left to the receiver.
    emit UpdateClicked(minDiffVal_.Edit->text().toStdString(), width_.Edit->text().toStdString(),
                       diffDist_.Edit->text().toStdString());
  });
  // Enter in an edit presses the default button, as in a dialog.
  for (QLineEdit* edit : {minDiffVal_.Edit, width_.Edit, diffDist_.Edit})
    connect(edit, &QLineEdit::returnPressed, update, &QPushButton::click);
  connect(quit, &QPushButton::clicked, this, &AnalyseWindowView::QuitClicked);
  connect(paint_, &DisplayWidget::MouseMoved, this, [this](int x, int) { emit MouseMoved(x); });
}

// Compares with the text the core set last, not with what the edit holds. With "5" shown and "7"
// typed over it, a Sync with "5" leaves "7" standing, while one with "6" replaces it.
void AnalyseWindowView::SyncEdit(SyncedEdit& edit, const std::string& text) {
  if (edit.Shown == text) return;
  edit.Shown = text;
  edit.Edit->setText(QString::fromStdString(text));
}

void AnalyseWindowView::Sync(const AnalyseElgForm& form) {
  sample_->setText(QString::fromStdString(form.SampleLabel));
  time_->setText(QString::fromStdString(form.TimeLabel));
  amplitude_->setText(QString::fromStdString(form.AmplitudeLabel));
  millivolts_->setText(QString::fromStdString(form.VLabel));
  type_->setText(QString::fromStdString(form.TypeLabel1));
  SyncEdit(minDiffVal_, form.MinDiffValEdit1);
  SyncEdit(width_, form.WidthEdit1);
  SyncEdit(diffDist_, form.DiffDistEdit1);
  // Called without a test for change, and before the window is shown.
  paint_->ShowDrawn();
  if (window_.isVisible() != form.Visible) window_.setVisible(form.Visible);
}

}  // namespace velmora
