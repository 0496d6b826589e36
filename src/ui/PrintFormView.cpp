/*
 * Builds the controls of the print window once, fills them from a PrintForm when the window opens
 * and reads them back when the user answers. Sync compares the wanted visibility with the window's
 * own, so loading happens only on the change from hidden to shown. The OK and Cancel handlers just
 * emit the current fields; hiding the window is left to a later Sync.
 */
#include "ui/PrintFormView.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/Fonts.h"
#include "ui/ToolWindows.h"

namespace velmora {
namespace {

// The buttons are children of the group, so Qt keeps at most one of them checked, and a button's
// place in the array is the index that Selected and Select use.
template <std::size_t N>
QGroupBox* RadioGroup(QWidget& window, const char* name, const char* title,
                      const std::array<const char*, N>& items, std::array<QRadioButton*, N>& buttons) {
  auto* group = new QGroupBox(title, &window);
  group->setObjectName(name);
  auto* layout = new QVBoxLayout(group);
  for (std::size_t i = 0; i < N; ++i) {
    buttons[i] = new QRadioButton(items[i], group);
    layout->addWidget(buttons[i]);
  }
  return group;
}

// With no button checked the answer is 0, the first item.
template <std::size_t N>
int32_t Selected(const std::array<QRadioButton*, N>& buttons) {
  for (std::size_t i = 0; i < N; ++i) {
    if (buttons[i]->isChecked()) return static_cast<int32_t>(i);
  }
  return 0;
}

// An index outside the array picks the first item: with three buttons, 3 and -1 both become 0.
template <std::size_t N>
void Select(const std::array<QRadioButton*, N>& buttons, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(N)) index = 0;
  buttons[static_cast<std::size_t>(index)]->setChecked(true);
}

}  // namespace

PrintFormView::PrintFormView(QWidget& window) : QObject(&window), window_(window) {
  window.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  window.resize(420, 420);
  // The search comes before the Caption label is made, so it can only find a label the window
  // already had.
  if (auto* heading = window.findChild<QLabel*>()) {
    heading->setFont(PixelFont(28, true));
    heading->adjustSize();
  }
  rectangleGroup_ = RadioGroup<3>(
      window, "RadioGroupRectangle",
      "Panel to print:", {"Print Top Panel", "Print Bottom Panel", "Print Both Panels"}, rectangleItems_);
  squareGroup_ = RadioGroup<3>(window, "RadioGroupSquare", "Panel to print:",
                               {"Print Left Panel", "Print Right Panel", "Print Both Panels"}, squareItems_);
  rectangleGroup_->setGeometry(16, 56, 190, 120);
  squareGroup_->setGeometry(16, 56, 190, 120);
  QGroupBox* orientation = RadioGroup<2>(window, "OrientationGroup",
                                         "Paper Orientation:", {"Landscape", "Portrait"}, orientationItems_);
  orientation->setGeometry(220, 56, 180, 90);
  auto* label = new QLabel("Caption:", &window);
  label->setGeometry(16, 196, 80, 24);
  caption_ = new QLineEdit(&window);
  caption_->setObjectName("EditCaption");
  caption_->setGeometry(96, 196, 304, 24);
  onlyMarks_ = new QCheckBox("Do not print electrograms?", &window);
  onlyMarks_->setObjectName("CheckPrintOnlyMarks");
  QFont bold = onlyMarks_->font();
  bold.setBold(true);
  onlyMarks_->setFont(bold);
  onlyMarks_->setGeometry(16, 236, 384, 24);
  auto* ok = new QPushButton("OK", &window);
  ok->setObjectName("Ok");
  ok->setDefault(true);
  ok->setGeometry(110, 300, 90, 30);
  auto* cancel = new QPushButton("Cancel", &window);
  cancel->setObjectName("Cancel");
  cancel->setGeometry(220, 300, 90, 30);
  connect(ok, &QPushButton::clicked, this, [this] { emit OkClicked(Fields()); });
  connect(cancel, &QPushButton::clicked, this, [this] { emit CancelClicked(Fields()); });
  CloseAsCancel(window, [this] { emit CancelClicked(Fields()); });
}

void PrintFormView::Load(const PrintForm& form) {
  rectangleGroup_->setVisible(form.RectangleShown);
  squareGroup_->setVisible(!form.RectangleShown);
  // Only the shown group takes the index: 1 is the bottom panel in one group and the right panel
  // in the other.
  Select(form.RectangleShown ? rectangleItems_ : squareItems_, form.PanelIndex);
  Select(orientationItems_, form.OrientationIndex);
  caption_->setText(QString::fromStdString(form.Caption));
  onlyMarks_->setChecked(form.OnlyMarks);
}

void PrintFormView::Sync(const PrintForm& form) {
  // An open window that should stay open matches neither branch, so repeated calls leave the
  // user's edits alone.
  if (form.Visible && !window_.isVisible()) {
    Load(form);
    window_.show();
    window_.raise();
  } else if (!form.Visible && window_.isVisible()) {
    window_.hide();
  }
}

PrintForm PrintFormView::Fields() const {
  PrintForm form;
  form.Visible = window_.isVisible();
  // isHidden tells what Load set on the group itself; isVisible would be false for both groups
  // while the window is hidden.
  form.RectangleShown = !rectangleGroup_->isHidden();
  form.PanelIndex = Selected(form.RectangleShown ? rectangleItems_ : squareItems_);
  form.OrientationIndex = Selected(orientationItems_);
  form.Caption = caption_->text().toStdString();
  form.OnlyMarks = onlyMarks_->isChecked();
  return form;
}

}  // namespace velmora
