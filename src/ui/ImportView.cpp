#include "ui/ImportView.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/Fonts.h"
#include "ui/ToolWindows.h"

namespace velmora {
namespace {

constexpr int kPanelWidth = 460;
constexpr int kRowHeight = 24;
constexpr int kFieldsTop = 84;

QLabel* AddLabel(QWidget* parent, const QString& text, const QRect& geometry, bool bold = false) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(geometry);
  QFont font = StandardFont();
  font.setBold(bold);
  label->setFont(font);
  return label;
}

QLabel* AddWarning(QWidget* parent, const char* name, int top) {
  QLabel* label = AddLabel(parent, "", {8, top, kPanelWidth - 16, 18}, true);
  label->setObjectName(name);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, ToQColor(clRed));
  label->setPalette(palette);
  label->hide();
  return label;
}

constexpr ImportView::EditRow kNashvilleEdits[] = {
    {"Nr Channels: ", "NashEditNrChannels", ImportField::NashNrChannels},
    {"Nr Samples: ", "NashEditNrSamples", ImportField::NashNrSamples},
    {"Sampling rate: ", "NashEditSamplingRate", ImportField::NashSamplingRate},
    {"Matrix file name: ", "NashEditMatrixName", ImportField::NashMatrixName},
};
constexpr ImportView::EditRow kManchesterEdits[] = {
    {"Nr Channels: ", "EditNrChannels", ImportField::NrChannels},
    {"Nr Samples: ", "EditNrSamples", ImportField::NrSamples},
    {"Sampling rate: ", "EditSamplingRate", ImportField::SamplingRate},
    {"Matrix file name: ", "EditMatrixName", ImportField::MatrixName},
};

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

void SetText(QLabel* label, const std::string& text) {
  if (label->text() != Q(text)) label->setText(Q(text));
}

}  // namespace

ImportView::ImportView(QWidget& window) : QObject(&window), window_(window) {
  // Closing the window by its title bar gives up the import as "Cancel" does.
  CloseAsCancel(window, [this] { emit CancelClicked(); });
  window_.resize(kPanelWidth + 140, 520);
  nashville_ =
      AddPanel({"NashvilleInfoPanel", "NWarning1", "NWarning2"}, {0, 40, kPanelWidth, 420}, 5 * kRowHeight);
  AddEdits(nashville_.Frame, kNashvilleEdits);
  AddLabel(nashville_.Frame,
           "(don't forget to convert the original files, through Excel, into tab delimited text files)",
           {8, kFieldsTop + 4 * kRowHeight, kPanelWidth - 16, 36})
      ->setWordWrap(true);

  auckland_ = AddPanel({"AucklandInfoPanel", "WarningLabel1", "WarningLabel2"}, {100, 0, kPanelWidth, 500},
                       10 * kRowHeight);
  AddAucklandRows(auckland_.Frame);

  manchester_ =
      AddPanel({"ManchesterInfoPanel", "MWarning1", "MWarning2"}, {100, 0, kPanelWidth, 420}, 4 * kRowHeight);
  AddEdits(manchester_.Frame, kManchesterEdits);
}

ImportView::PanelLabels ImportView::AddPanel(const PanelNames& names, const QRect& geometry,
                                             int fieldsHeight) {
  PanelLabels labels;
  labels.Frame = new QFrame(&window_);
  labels.Frame->setObjectName(names.Panel);
  labels.Frame->setGeometry(geometry);
  labels.Frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
  AddLabel(labels.Frame, "Import Function: ", {8, 8, 120, 18}, true);
  labels.FormatName = AddLabel(labels.Frame, "", {128, 8, kPanelWidth - 136, 18});
  labels.Maximum = AddLabel(labels.Frame, "", {8, 32, kPanelWidth - 16, 18});
  labels.FileName = AddLabel(labels.Frame, "", {8, 56, kPanelWidth - 16, 18}, true);
  const int below = kFieldsTop + fieldsHeight + 8;
  labels.Warning1 = AddWarning(labels.Frame, names.Warning1, below);
  labels.Warning2 = AddWarning(labels.Frame, names.Warning2, below + 20);
  AddLabel(labels.Frame, "Do you want to proceed (load the file) ?", {8, below + 48, kPanelWidth - 16, 18});
  auto* ok = new QPushButton("Ok", labels.Frame);
  ok->setObjectName("Ok");
  ok->setGeometry(kPanelWidth / 2 - 100, below + 76, 75, 27);
  auto* cancel = new QPushButton("Cancel", labels.Frame);
  cancel->setObjectName("Cancel");
  cancel->setGeometry(kPanelWidth / 2 + 25, below + 76, 75, 27);
  connect(ok, &QPushButton::clicked, this, &ImportView::OkClicked);
  connect(cancel, &QPushButton::clicked, this, &ImportView::CancelClicked);
  labels.Frame->hide();
  return labels;
}

void ImportView::AddEdits(QFrame* panel, std::span<const EditRow> rows) {
  int top = kFieldsTop;
  for (const EditRow& row : rows) {
    AddLabel(panel, row.Caption, {8, top + 3, 130, 18});
    auto* edit = new QLineEdit(panel);
    edit->setObjectName(row.Name);
    edit->setGeometry(140, top, 200, 22);
    const ImportField field = row.Field;
    connect(edit, &QLineEdit::textEdited, this,
            [this, field](const QString& text) { emit FieldEdited(field, text.toStdString()); });
    edits_[static_cast<std::size_t>(field)] = edit;
    top += kRowHeight;
  }
}

void ImportView::AddAucklandRows(QFrame* panel) {
  static constexpr const char* captions[] = {
      "1. Nr Header Lines: ", "2. Nr Channels: ", "3. Nr Samples: ",
      "4. Sampling rate: ",   "5. Calibration: ", "6. Matrix File name: ",
      "7. Comments:",         "8. (empty)",       "9. (empty)",
      "10. (empty)"};
  static constexpr const char* names[] = {"NrLinesLabel",      "NrChannelsLabel",  "NrSamplesLabel",
                                          "SamplingRateLabel", "CalibrationLabel", "MatrixFileNameLabel",
                                          "CommentsLabel"};
  for (int row = 0; row < 10; ++row) {
    const int top = kFieldsTop + row * kRowHeight;
    AddLabel(panel, captions[row], {8, top, 150, 18});
    if (row < 7) {
      aucklandValues_[static_cast<std::size_t>(row)] = AddLabel(panel, "", {160, top, kPanelWidth - 168, 18});
      aucklandValues_[static_cast<std::size_t>(row)]->setObjectName(names[row]);
    }
  }
}

void ImportView::SyncPanel(PanelLabels& labels, const ImportPanel& panel, bool visible) {
  SetText(labels.FormatName, panel.FormatName);
  SetText(labels.Maximum, panel.MaximumLabel);
  SetText(labels.FileName, panel.FileNameLabel);
  SetText(labels.Warning1, panel.Warning1);
  SetText(labels.Warning2, panel.Warning2);
  labels.Warning1->setVisible(panel.WarningsVisible);
  labels.Warning2->setVisible(panel.WarningsVisible);
  labels.Frame->setVisible(visible);
}

void ImportView::Sync(const ImportForm& form) {
  SyncPanel(nashville_, form.Nashville, form.ImportType == static_cast<int32_t>(InputKind::Nashville));
  SyncPanel(auckland_, form.Auckland, form.ImportType == static_cast<int32_t>(InputKind::Auckland));
  SyncPanel(manchester_, form.Manchester, form.ImportType == static_cast<int32_t>(InputKind::Manchester));
  for (std::size_t i = 0; i < edits_.size(); ++i) {
    const QString text = Q(form.Field(static_cast<ImportField>(i)));
    if (edits_[i]->text() != text) edits_[i]->setText(text);
  }
  const std::string* values[] = {&form.NrLinesLabel,      &form.NrChannelsLabel,  &form.NrSamplesLabel,
                                 &form.SamplingRateLabel, &form.CalibrationLabel, &form.MatrixFileNameLabel,
                                 &form.CommentsLabel};
  for (std::size_t i = 0; i < aucklandValues_.size(); ++i)
    SetText(aucklandValues_[i], *values[i]);
  if (window_.isVisible() != form.Visible) window_.setVisible(form.Visible);
}

}  // namespace velmora
