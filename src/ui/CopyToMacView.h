#pragma once

#include <QObject>

#include "mainwindow/SmallWindows.h"

class QButtonGroup;
class QWidget;

namespace velmora {

// The controls of the "CopyToMac" window, which owns them: the warning, the radio group "Copy to
// Mac facility", OK and Cancel.
class CopyToMacView : public QObject {
  Q_OBJECT

 public:
  explicit CopyToMacView(QWidget& window);

  void Sync(const CopyToMacWindow& state);
  // Closing the window from its title bar is its Cancel.
  bool eventFilter(QObject* watched, QEvent* event) override;

 signals:
  // The item chosen, -1 for none.
  void OkClicked(int itemIndex);
  void CancelClicked();

 private:
  QWidget& window_;
  QButtonGroup* items_;
};

}  // namespace velmora
