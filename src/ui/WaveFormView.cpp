/*
 * Fills an existing window with the wave form settings and carries values both ways. Sync writes
 * the state into the controls when the window opens; OK, or Enter in the length field, reads them
 * back through Fields and emits them. Neither OK nor Cancel hides the window here: that waits for
 * a Sync whose state is no longer visible.
 */
#include "ui/WaveFormView.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace velmora {
namespace {

QCheckBox* CheckBox(QWidget& window, const char* name, const char* text, int y) {
  auto* box = new QCheckBox(text, &window);
  box->setObjectName(name);
  box->setLayoutDirection(Qt::RightToLeft);  // the text left of the box
  box->setGeometry(40, y, 160, 24);
  return box;
}

}  // namespace

WaveFormView::WaveFormView(QWidget& window)
    : QObject(&window),
      window_(window),
      signalLength_(new QLineEdit(&window)),
      grid_(CheckBox(window, "CheckGrid", "Grid?", 110)),
      markAlign_(CheckBox(window, "CheckMarkAlign", "Mark align?", 150)),
      elgNr_(CheckBox(window, "CheckElgNr", "Plot Elg nr?", 190)),
      gridLabel_(CheckBox(window, "CheckGridLabel", "Grid label?", 230)) {
  window.resize(457, 405);
  auto* label = new QLabel("Signal length:", &window);
  label->setGeometry(40, 64, 110, 24);
  signalLength_->setObjectName("EditSignalLength");
  signalLength_->setGeometry(160, 64, 100, 24);
  auto* ok = new QPushButton("OK", &window);
  ok->setObjectName("OKButton");
  ok->setDefault(true);
  ok->setGeometry(120, 320, 75, 27);
  auto* cancel = new QPushButton("Cancel", &window);
  cancel->setObjectName("CancelButton");
  cancel->setGeometry(240, 320, 75, 27);
  connect(ok, &QPushButton::clicked, this, [this] { emit OkClicked(Fields()); });
  // Qt acts on a default button only in a QDialog; in a plain QWidget, Enter in this field needs
  // its own connection.
  connect(signalLength_, &QLineEdit::returnPressed, this, [this] { emit OkClicked(Fields()); });
  connect(cancel, &QPushButton::clicked, this, &WaveFormView::CancelClicked);
  window.installEventFilter(this);
}

bool WaveFormView::eventFilter(QObject* watched, QEvent* event) {
  // Returning false lets the close go on, so Qt hides the window itself. If the state still says
  // visible at the next Sync, the window opens again with the state's fields.
  if (watched == &window_ && event->type() == QEvent::Close) emit CancelClicked();
  return false;
}

WaveFormFields WaveFormView::Fields() const {
  // Filled by position: four bools in a row mean that a swapped pair would compile unnoticed.
  return {signalLength_->text().toStdString(), grid_->isChecked(), markAlign_->isChecked(),
          elgNr_->isChecked(), gridLabel_->isChecked()};
}

void WaveFormView::Sync(const WaveFormWindow& state) {
  // Only a change of visibility gets past this line, so new field values for an open window are
  // not shown.
  if (state.Visible == window_.isVisible()) return;
  if (state.Visible) {
    signalLength_->setText(QString::fromStdString(state.Fields.SignalLength));
    grid_->setChecked(state.Fields.Grid);
    markAlign_->setChecked(state.Fields.MarkAlign);
    elgNr_->setChecked(state.Fields.ElgNr);
    gridLabel_->setChecked(state.Fields.GridLabel);
  }
  window_.setVisible(state.Visible);
}

}  // namespace velmora
