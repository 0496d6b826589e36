#pragma once

#include <QObject>
#include <array>
#include <span>
#include <string>

#include "mainwindow/ImportForm.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;
class QWidget;

namespace velmora {

// The panels of the import window "ImportF", which owns them: only the panel of the import
// under way is shown. The edit fields report what is typed; Ok and Cancel report their clicks.
class ImportView : public QObject {
  Q_OBJECT

 public:
  // An edit field of a panel and its label.
  struct EditRow {
    const char* Caption;
    const char* Name;
    ImportField Field;
  };

  explicit ImportView(QWidget& window);

  void Sync(const ImportForm& form);

 signals:
  void FieldEdited(ImportField field, const std::string& text);
  void EdfFieldEdited(EdfField field, const std::string& text);
  void EdfAnnotationTypeChosen(int annotation, int type);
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
  // The object names of a panel and of its two warnings.
  struct PanelNames {
    const char* Panel;
    const char* Warning1;
    const char* Warning2;
  };
  PanelLabels AddPanel(const PanelNames& names, const QRect& geometry, int fieldsHeight);
  // The fields one below the other, from the top of the panel's fields.
  void AddEdits(QFrame* panel, std::span<const EditRow> rows);
  void AddAucklandRows(QFrame* panel);
  static void SyncPanel(PanelLabels& labels, const ImportPanel& panel, bool visible);
  // The EDF / BDF panel: the file's channels, the choice and the annotations as marks.
  void AddEdfPanel();
  void SyncEdf(const EdfImportPanel& panel, bool visible);
  void SyncEdfAnnotations(const std::vector<EdfAnnotationChoice>& texts);

  // The widgets of the EDF panel beyond those every panel has.
  struct EdfWidgets {
    PanelLabels Labels;
    QLabel* Duration = nullptr;
    QPlainTextEdit* Channels = nullptr;
    QLabel* Scaling = nullptr;
    std::array<QLineEdit*, 4> Edits{};  // by EdfField
    QLabel* Rows = nullptr;
    QTableWidget* Annotations = nullptr;
    QLabel* MarkAnnotations = nullptr;
  };

  QWidget& window_;
  PanelLabels nashville_;
  PanelLabels auckland_;
  PanelLabels manchester_;
  std::array<QLineEdit*, 8> edits_{};  // by ImportField
  std::array<QLabel*, 7> aucklandValues_{};
  EdfWidgets edf_;
  bool edfShown_ = false;
};

}  // namespace velmora
