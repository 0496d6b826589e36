/*
 * Lays out a fixed-size question panel that starts hidden. Its signals carry no text, so whoever
 * handles OkClicked fetches the entry through Typed().
 */
#include "ui/ElectrodePanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velmora {

ElectrodePanel::ElectrodePanel(QWidget* parent) : QFrame(parent), edit_(new QLineEdit(this)) {
  setObjectName("WhichElectrodePanel");
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  setAutoFillBackground(true);
  setGeometry(400, 300, 345, 145);
  auto* heading = new QLabel("Make connections between neighbouring marks", this);
  heading->setGeometry(16, 12, 320, 20);
  auto* question = new QLabel("Which electrode number?", this);
  question->setGeometry(16, 48, 170, 20);
  edit_->setObjectName("EditWhichEle");
  edit_->setGeometry(192, 46, 81, 24);
  auto* ok = new QPushButton("Ok", this);
  ok->setGeometry(68, 100, 75, 27);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setGeometry(196, 100, 75, 27);
  connect(ok, &QPushButton::clicked, this, &ElectrodePanel::OkClicked);
  connect(cancel, &QPushButton::clicked, this, &ElectrodePanel::CancelClicked);
  hide();
}

// Returns the field's text as it stands: no validator limits it to digits, so it can be empty or
// not a number at all.
QString ElectrodePanel::Typed() const {
  return edit_->text();
}

}  // namespace velmora
