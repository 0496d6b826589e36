#pragma once

#include <QObject>
#include <array>

#include "output/PrintState.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace velmora {

// The controls of the "Print Menu" window ("PrintForm"), which owns them.
class PrintFormView : public QObject {
  Q_OBJECT

 public:
  explicit PrintFormView(QWidget& window);

  // Shows the window with the form's fields when the core opens it, hides it when the core closes
  // it; while it is open the fields are the user's.
  void Sync(const PrintForm& form);
  // The fields as they are now.
  PrintForm Fields() const;

 signals:
  void OkClicked(const velmora::PrintForm& fields);
  void CancelClicked(const velmora::PrintForm& fields);

 private:
  void Load(const PrintForm& form);

  QWidget& window_;
  QGroupBox* rectangleGroup_;
  QGroupBox* squareGroup_;
  std::array<QRadioButton*, 3> rectangleItems_{};
  std::array<QRadioButton*, 3> squareItems_{};
  std::array<QRadioButton*, 2> orientationItems_{};
  QLineEdit* caption_;
  QCheckBox* onlyMarks_;
};

}  // namespace velmora
