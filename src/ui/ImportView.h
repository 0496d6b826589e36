#pragma once

#include <QObject>
#include <array>
#include <string>

#include "mainwindow/ImportForm.h"

class QFrame;
class QLabel;
class QLineEdit;
class QWidget;

namespace velmora {

// The three panels of the import window "ImportF", which owns them: only the panel of the import
// under way is shown. The edit fields report what is typed; Ok and Cancel report their clicks.
class ImportView : public QObject {
  Q_OBJECT

 public:
  explicit ImportView(QWidget& window);

  void Sync(const ImportForm& form);

 signals:
  void FieldEdited(ImportField field, const std::string& text);
  void OkClicked();
  void CancelClicked();

 private:
  // The labels every panel has, in the order they are shown from the top.
  struct PanelLabels {
    QFrame* Frame = nullptr;
    QLabel* FormatName = nullptr;
    QLabel* Maximum = nullptr;
    QLabel* FileName = nullptr;
    QLabel* Warning1 = nullptr;
    QLabel* Warning2 = nullptr;
  };
  PanelLabels AddPanel(const char* name, const QRect& geometry, int fieldsHeight);
  QLineEdit* AddEdit(QFrame* panel, int top, const char* caption, const char* name, ImportField field);
  void AddAucklandRows(QFrame* panel);
  static void SyncPanel(PanelLabels& labels, const ImportPanel& panel, bool visible);

  QWidget& window_;
  PanelLabels nashville_;
  PanelLabels auckland_;
  PanelLabels manchester_;
  std::array<QLineEdit*, 8> edits_{};  // by ImportField
  std::array<QLabel*, 7> aucklandValues_{};
};

}  // namespace velmora
