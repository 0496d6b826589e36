/*
 * Builds the import window's four panels, one each for the Nashville, Auckland, Manchester and EDF
 * formats, and keeps them in step with the core's ImportForm. The constructor creates the widgets
 * once and leaves the panels hidden. From then on, what the user types or clicks leaves as
 * signals, while Sync copies the form's texts into the widgets and shows the panel that matches
 * ImportType. Because Sync may follow a keystroke, texts are written only where they differ, and
 * the connections use signals that a write from code does not set off.
 */
#include "ui/ImportView.h"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

#include "ui/Fonts.h"
#include "ui/ToolWindows.h"

namespace velmora {
namespace {

constexpr int kPanelWidth = 460;
constexpr int kRowHeight = 24;
// The fields start below the three heading rows of AddPanel, the last of which ends at 56 + 18 =
// 74.
constexpr int kFieldsTop = 84;

QLabel* AddLabel(QWidget* parent, const QString& text, const QRect& geometry, bool bold = false) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(geometry);
  QFont font = StandardFont();
  font.setBold(bold);
  label->setFont(font);
  return label;
}

// A warning starts hidden, and SyncPanel shows it when the form says so. Its object name lets it
// be found among a panel's labels.
QLabel* AddWarning(QWidget* parent, const char* name, int top) {
  QLabel* label = AddLabel(parent, "", {8, top, kPanelWidth - 16, 18}, true);
  label->setObjectName(name);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, ToQColor(clRed));
  label->setPalette(palette);
  label->hide();
  return label;
}

// This table and the next must together fill all eight slots of edits_, because Sync dereferences
// each slot without a check. Each Field may therefore appear in only one row.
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

constexpr int kEdfWindowHeight = 720;
constexpr int kTextWindowHeight = 520;

// The EDF panel's edit fields, in the order of EdfField.
struct EdfEditRow {
  const char* Caption;
  const char* Name;
};
// A row's index is cast to EdfField in AddEdfPanel and SyncEdf, so reordering these rows without
// the enum would tie a caption to the wrong value.
constexpr EdfEditRow kEdfEdits[] = {
    {"Channels: ", "EdfEditChannels"},
    {"From (ms): ", "EdfEditFromMs"},
    {"To (ms): ", "EdfEditToMs"},
    {"Target rate (Hz): ", "EdfEditTargetRate"},
};

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

void SetText(QLabel* label, const std::string& text) {
  if (label->text() != Q(text)) label->setText(Q(text));
}

}  // namespace

// The window is this object's QObject parent and so deletes it. Each AddPanel call must come
// before the call that fills that panel's frame with fields.
ImportView::ImportView(QWidget& window) : QObject(&window), window_(window) {
  // Closing the window by its title bar gives up the import as "Cancel" does.
  CloseAsCancel(window, [this] { emit CancelClicked(); });
  window_.resize(kPanelWidth + 140, kTextWindowHeight);
  // Five rows are reserved: four for the edits and one for the note about converting the files,
  // which starts at 84 + 4 * 24 = 180.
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
  AddEdfPanel();
}

// Makes the parts common to all panels. The caller says how much height its own fields need, and
// the warnings, the question and the buttons are placed under that space.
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
  // For Manchester's four rows this is 84 + 96 + 8 = 188, which puts the warnings at 188 and 208,
  // the question at 236 and the buttons at 264.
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
  // The buttons of all four panels lead to the same two signals, which do not tell the panels
  // apart. The receiver has to know which import is under way.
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
    // The field is copied because the lambda lives as long as the edit, long after the loop's row
    // reference is gone.
    const ImportField field = row.Field;
    // textEdited reports only the user's typing. With textChanged, the setText in Sync would be
    // sent back to the core as if it had been typed.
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
  // All ten rows get a caption, but only the first seven get a value label, so names and
  // aucklandValues_ end at seven. Their order must match the values array in Sync.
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
  // The frame comes last, so a panel that appears already carries its new texts and warnings.
  labels.Frame->setVisible(visible);
}

// Brings all panels up to date, the hidden ones included. ImportType is compared with one kind per
// panel, so a value that matches none of them hides all four.
void ImportView::Sync(const ImportForm& form) {
  SyncPanel(nashville_, form.Nashville, form.ImportType == static_cast<int32_t>(InputKind::Nashville));
  SyncPanel(auckland_, form.Auckland, form.ImportType == static_cast<int32_t>(InputKind::Auckland));
  SyncPanel(manchester_, form.Manchester, form.ImportType == static_cast<int32_t>(InputKind::Manchester));
  for (std::size_t i = 0; i < edits_.size(); ++i) {
    const QString text = Q(form.Field(static_cast<ImportField>(i)));
    // Setting a line edit's text moves the cursor to the end, so a field that already holds the
    // text is left alone. Otherwise, typing in the middle of a word would throw the cursor out of
    // place.
    if (edits_[i]->text() != text) edits_[i]->setText(text);
  }
  // The entries follow the row order of AddAucklandRows, and there must be at least as many as
  // aucklandValues_ has labels.
  const std::string* values[] = {&form.NrLinesLabel,      &form.NrChannelsLabel,  &form.NrSamplesLabel,
                                 &form.SamplingRateLabel, &form.CalibrationLabel, &form.MatrixFileNameLabel,
                                 &form.CommentsLabel};
  for (std::size_t i = 0; i < aucklandValues_.size(); ++i)
    SetText(aucklandValues_[i], *values[i]);
  SyncEdf(form.Edf, form.ImportType == static_cast<int32_t>(InputKind::Edf));
  SyncPanel(edf_.Labels, form.EdfInfo, form.ImportType == static_cast<int32_t>(InputKind::Edf));
  // The window is shown after its panels are filled and, for EDF, after it has its new height.
  if (window_.isVisible() != form.Visible) window_.setVisible(form.Visible);
}

void ImportView::AddEdfPanel() {
  // Rows below the file name: length, channel list, scaling, the four fields, rows, annotations.
  constexpr int top = kFieldsTop;
  edf_.Labels = AddPanel({"EdfInfoPanel", "EdfWarning1", "EdfWarning2"},
                         {70, 0, kPanelWidth, kEdfWindowHeight - 10}, 500);
  QFrame* panel = edf_.Labels.Frame;
  edf_.Duration = AddLabel(panel, "", {8, top, kPanelWidth - 16, 18});
  edf_.Duration->setObjectName("EdfDurationLabel");
  edf_.Channels = new QPlainTextEdit(panel);
  edf_.Channels->setObjectName("EdfChannelList");
  edf_.Channels->setReadOnly(true);
  edf_.Channels->setFont(StandardFont());
  edf_.Channels->setGeometry(8, top + 22, kPanelWidth - 16, 120);
  edf_.Scaling = AddLabel(panel, "", {8, top + 146, kPanelWidth - 16, 36});
  edf_.Scaling->setObjectName("EdfScalingLabel");
  edf_.Scaling->setWordWrap(true);
  for (std::size_t i = 0; i < std::size(kEdfEdits); ++i) {
    // The four edits stand at 270, 294, 318 and 342, counted from the panel's top.
    const int y = top + 186 + static_cast<int>(i) * kRowHeight;
    AddLabel(panel, kEdfEdits[i].Caption, {8, y + 3, 130, 18});
    auto* edit = new QLineEdit(panel);
    edit->setObjectName(kEdfEdits[i].Name);
    edit->setGeometry(140, y, 200, 22);
    const auto field = static_cast<EdfField>(i);
    connect(edit, &QLineEdit::textEdited, this,
            [this, field](const QString& text) { emit EdfFieldEdited(field, text.toStdString()); });
    edf_.Edits[i] = edit;
  }
  // One row height below the last edit plus a gap of 4: 84 + 186 + 96 + 4 = 370.
  edf_.Rows = AddLabel(panel, "", {8, top + 186 + 4 * kRowHeight + 4, kPanelWidth - 16, 18}, true);
  edf_.Rows->setObjectName("EdfRowsLabel");
  AddLabel(panel, "Annotations as marks:", {8, top + 310, kPanelWidth - 16, 18});
  edf_.Annotations = new QTableWidget(0, 3, panel);
  edf_.Annotations->setObjectName("EdfAnnotations");
  edf_.Annotations->setFont(StandardFont());
  edf_.Annotations->setHorizontalHeaderLabels({"Annotation", "Count", "Mark type"});
  edf_.Annotations->verticalHeader()->hide();
  // The three columns take 250 + 50 + 120 = 420 of the table's 444 pixels, which leaves 24 for its
  // frame and a scroll bar.
  edf_.Annotations->setColumnWidth(0, 250);
  edf_.Annotations->setColumnWidth(1, 50);
  edf_.Annotations->setColumnWidth(2, 120);
  edf_.Annotations->setGeometry(8, top + 330, kPanelWidth - 16, 120);
  edf_.MarkAnnotations = AddLabel(panel, "", {8, top + 454, kPanelWidth - 16, 72});
  edf_.MarkAnnotations->setObjectName("EdfMarkAnnotationsLabel");
  edf_.MarkAnnotations->setWordWrap(true);
}

void ImportView::SyncEdfAnnotations(const std::vector<EdfAnnotationChoice>& texts) {
  QTableWidget* table = edf_.Annotations;
  // Rows are compared by text and in order. The chosen type is left out on purpose: choosing one
  // leads back here through Sync, and a rebuild would replace the combo box that is still sending
  // its signal.
  bool same = table->rowCount() == static_cast<int>(texts.size());
  for (int r = 0; same && r < table->rowCount(); ++r)
    same = table->item(r, 0)->text() == Q(texts[static_cast<std::size_t>(r)].Text);
  if (!same) {
    table->setRowCount(static_cast<int>(texts.size()));
    for (int r = 0; r < table->rowCount(); ++r) {
      const EdfAnnotationChoice& c = texts[static_cast<std::size_t>(r)];
      table->setItem(r, 0, new QTableWidgetItem(Q(c.Text)));
      table->setItem(r, 1, new QTableWidgetItem(QString::number(c.Count)));
      auto* types = new QComboBox;
      types->setObjectName("EdfMarkType" + QString::number(r));
      for (const char* name : EdfMarkTypeNames)
        types->addItem(name);
      // The row number doubles as the annotation's index in the form. The type sent is the
      // position in the list of names, not the int16_t code stored in the choice.
      connect(types, &QComboBox::activated, this,
              [this, r](int type) { emit EdfAnnotationTypeChosen(r, type); });
      table->setCellWidget(r, 2, types);
    }
  }
  for (int r = 0; r < table->rowCount(); ++r) {
    // The cast holds because the rebuild above puts a combo box into column 2 of every row it
    // makes.
    auto* types = static_cast<QComboBox*>(table->cellWidget(r, 2));
    const int16_t type = texts[static_cast<std::size_t>(r)].Type;
    // The position of the code in EdfMarkTypes is used as the combo box entry, so that table and
    // EdfMarkTypeNames must list the types in the same order.
    const auto* at = std::find(std::begin(EdfMarkTypes), std::end(EdfMarkTypes), type);
    const QSignalBlocker quiet(types);
    types->setCurrentIndex(static_cast<int>(at - std::begin(EdfMarkTypes)));
  }
}

void ImportView::SyncEdf(const EdfImportPanel& panel, bool visible) {
  // The window grows for the EDF panel and shrinks back when a text panel follows; in between it
  // keeps whatever size the user gave it.
  if (visible != edfShown_) window_.resize(window_.width(), visible ? kEdfWindowHeight : kTextWindowHeight);
  // edfShown_ remembers the last call, so the height changes only on a switch to or from EDF.
  edfShown_ = visible;
  if (!visible) return;
  SetText(edf_.Duration, panel.DurationLabel);
  QString lines;
  for (const std::string& line : panel.ChannelLines)
    lines += Q(line) + "\n";
  // Each line ends in a newline, the last one too, and toPlainText gives that back, so an
  // unchanged list compares equal. Setting it again would scroll the list back to its top.
  if (edf_.Channels->toPlainText() != lines) edf_.Channels->setPlainText(lines);
  SetText(edf_.Scaling, panel.ScalingLabel);
  for (std::size_t i = 0; i < edf_.Edits.size(); ++i) {
    const QString text = Q(panel.Field(static_cast<EdfField>(i)));
    if (edf_.Edits[i]->text() != text) edf_.Edits[i]->setText(text);
  }
  SetText(edf_.Rows, panel.RowsLabel);
  // The colour is set on every call, so the red of one file with too many rows does not stay for
  // the next.
  QPalette palette = edf_.Rows->palette();
  palette.setColor(QPalette::WindowText, ToQColor(panel.RowsTooMany ? clRed : clBlack));
  edf_.Rows->setPalette(palette);
  SyncEdfAnnotations(panel.Annotations);
  SetText(edf_.MarkAnnotations, panel.MarkAnnotationsLabel);
}

}  // namespace velmora
