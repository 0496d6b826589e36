#pragma once

#include <QObject>
#include <string>

#include "electrograms/ReferenceTable.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace velmora {

// The controls of the "Reference Table" window, which owns them: the picked reference, the grid of
// references, the edits to pick by number and to insert, and the buttons.
class ReferenceTableView : public QObject {
  Q_OBJECT

 public:
  explicit ReferenceTableView(QWidget& window);

  void Sync(const ReferenceForm& form);

 signals:
  void RowClicked(int row);
  void NumberEdited(const std::string& text);
  void ElectrodeEdited(const std::string& text);
  void TimeEdited(const std::string& text);
  void InsertClicked();
  void DeleteClicked();
  void OkClicked();
  void CancelClicked();

 private:
  void SyncGrid(const ReferenceForm& form);

  QWidget& window_;
  QLabel* curRefEle_;
  QLabel* curRefTime_;
  QTableWidget* grid_;
  QLineEdit* insertRefNr_;
  QLineEdit* insertRefEle_;
  QLineEdit* insertRefTime_;
  QPushButton* insertButton_;
};

}  // namespace velmora
