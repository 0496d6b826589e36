#pragma once

#include <QObject>

#include "mainwindow/SmallWindows.h"

class QCheckBox;
class QLineEdit;
class QWidget;

namespace velmora {

// The controls of the "WaveF" window, which owns them: the signal length, the four check boxes
// with their text left of the box, OK and Cancel.
class WaveFormView : public QObject {
  Q_OBJECT

 public:
  explicit WaveFormView(QWidget& window);

  // Shows the window with the fields of the state when it opens, hides it when it closes; an open
  // window keeps what the user typed.
  void Sync(const WaveFormWindow& state);
  WaveFormFields Fields() const;
  // Closing the window from its title bar is its Cancel.
  bool eventFilter(QObject* watched, QEvent* event) override;

 signals:
  void OkClicked(const velmora::WaveFormFields& fields);
  void CancelClicked();

 private:
  QWidget& window_;
  QLineEdit* signalLength_;
  QCheckBox* grid_;
  QCheckBox* markAlign_;
  QCheckBox* elgNr_;
  QCheckBox* gridLabel_;
};

}  // namespace velmora
