#pragma once

#include <QFrame>

class QLineEdit;

namespace velmora {

// The panel of "All Marks in One Electrogram" in the main window: which electrode to export.
class ElectrodePanel : public QFrame {
  Q_OBJECT

 public:
  explicit ElectrodePanel(QWidget* parent);

  QString Typed() const;

 signals:
  void OkClicked();
  void CancelClicked();

 private:
  QLineEdit* edit_;
};

}  // namespace velmora
