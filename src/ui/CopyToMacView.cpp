/*
 * Offers a choice of three copy actions and reports the outcome as signals; the copying itself is
 * not done here. OK sends the chosen item's number, while Cancel and closing the window send the
 * same signal. Visibility is set from outside through Sync.
 */
#include "ui/CopyToMacView.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWidget>

#include "ui/Fonts.h"

namespace velmora {

CopyToMacView::CopyToMacView(QWidget& window)
    : QObject(&window), window_(window), items_(new QButtonGroup(this)) {
  window.resize(400, 300);
  auto* warning = new QLabel("WARNING; only content of Display A is copied!", &window);
  warning->setFont(PixelFont(13, true));
  warning->setGeometry(16, 12, 370, 24);
  auto* group = new QGroupBox("Copy to Mac facility", &window);
  group->setObjectName("CopyToMacGroup");
  group->setGeometry(40, 48, 220, 130);
  auto* layout = new QVBoxLayout(group);
  int id = 0;
  for (const char* text : {"Copy Map", "Copy Electrograms", "Copy EleMap"}) {
    auto* item = new QRadioButton(text, group);
    layout->addWidget(item);
    // Ids run 0, 1, 2 in the order of the list and become the signal's itemIndex, so reordering
    // the texts changes what receivers get.
    items_->addButton(item, id++);
  }
  auto* ok = new QPushButton("OK", &window);
  ok->setObjectName("OKbutton");
  ok->setDefault(true);
  ok->setGeometry(80, 220, 75, 27);
  auto* cancel = new QPushButton("Cancel", &window);
  cancel->setObjectName("CancelButton");
  cancel->setGeometry(200, 220, 75, 27);
  connect(ok, &QPushButton::clicked, this, [this] { emit OkClicked(items_->checkedId()); });
  connect(cancel, &QPushButton::clicked, this, &CopyToMacView::CancelClicked);
  window.installEventFilter(this);
}

// Returning false lets the close event go on to the window, which still handles it itself.
bool CopyToMacView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_ && event->type() == QEvent::Close) emit CancelClicked();
  return false;
}

void CopyToMacView::Sync(const CopyToMacWindow& state) {
  // Compares with the window's real state, so if the state still says visible after a close, the
  // next Sync shows it again.
  if (window_.isVisible() != state.Visible) window_.setVisible(state.Visible);
}

}  // namespace velmora
