/*
 * Builds the controls of the reference window at fixed pixel positions and keeps them in step with
 * a form. Control runs in a loop: a click or a typed text leaves as a signal, the form is changed
 * elsewhere, and Sync copies it back into the widgets. The view holds no references of its own and
 * checks no input. Sync may be called as often as needed, because texts are compared before they
 * are written, so a repeated form disturbs nothing.
 */
#include "ui/ReferenceTableView.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "ui/ToolWindows.h"

namespace velmora {
namespace {

// The parent given to new owns the panel, so the returned pointer needs no delete.
QFrame* AddPanel(QWidget& window, const char* name, const QRect& geometry) {
  auto* panel = new QFrame(&window);
  panel->setObjectName(name);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setGeometry(geometry);
  return panel;
}

QLabel* AddLabel(QWidget* parent, const QString& text, int x, int y, const char* name = nullptr) {
  auto* label = new QLabel(text, parent);
  if (name != nullptr) label->setObjectName(name);
  label->move(x, y);
  label->adjustSize();
  return label;
}

QLineEdit* AddEdit(QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(name);
  edit->setGeometry(geometry);
  return edit;
}

QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption, const QRect& geometry) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setGeometry(geometry);
  return button;
}

}  // namespace

// The window is parent to the view as well as to the controls, so Qt deletes them all with it.
ReferenceTableView::ReferenceTableView(QWidget& window) : QObject(&window), window_(window) {
  window.resize(299, 493);
  // This callback emits the same signal as the Cancel button, so a listener handles both in one
  // place.
  CloseAsCancel(window, [this] { emit CancelClicked(); });

  QFrame* current = AddPanel(window, "Panel3", {8, 8, 283, 52});
  AddLabel(current, "Current: ", 8, 18);
  AddLabel(current, "Electrode:", 90, 6);
  curRefEle_ = AddLabel(current, "0", 90, 26, "CurRefEle");
  AddLabel(current, "Time:", 190, 6);
  curRefTime_ = AddLabel(current, "0", 190, 26, "CurRefTime");
  // adjustSize fitted these labels to "0", and a later setText does not widen them. Without a
  // minimum width a longer value would be cut off; 80 pixels from x = 90 end at 170, short of the
  // time column at 190.
  curRefEle_->setMinimumWidth(80);
  curRefTime_->setMinimumWidth(80);

  QFrame* list = AddPanel(window, "Panel2", {8, 66, 283, 236});
  AddLabel(list, "Click on reference time :", 8, 6);
  AddLabel(list, "Nr:", 12, 28);
  AddLabel(list, "Electrode:", 63, 28);
  AddLabel(list, "Time:", 139, 28);
  // The grid starts without rows, which SyncGrid adds; its three columns must match the loops over
  // columns here and there.
  grid_ = new QTableWidget(0, 3, list);
  grid_->setObjectName("RefGrid");
  grid_->setGeometry(8, 48, 230, 180);
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  grid_->verticalHeader()->setDefaultSectionSize(20);
  // The widths line the columns up with the captions above: 12 + 51 = 63 and 63 + 76 = 139.
  // Together they take 191 of the grid's 230 pixels, leaving room for the scroll bar that always
  // shows.
  const int widths[] = {51, 76, 64};
  for (int col = 0; col < 3; ++col)
    grid_->setColumnWidth(col, widths[col]);

  QFrame* byNumber = AddPanel(window, "Panel4", {8, 308, 283, 36});
  AddLabel(byNumber, "or give the new reference nr: ", 8, 10);
  insertRefNr_ = AddEdit(byNumber, "InsertRefNr", "1", {205, 6, 60, 24});

  QFrame* insert = AddPanel(window, "Panel1", {8, 350, 283, 90});
  AddLabel(insert, "or insert a new reference time:", 8, 6);
  AddLabel(insert, "Electrode:", 8, 34);
  insertRefEle_ = AddEdit(insert, "InsertRefEle", "0", {80, 30, 60, 24});
  AddLabel(insert, "Time:", 150, 34);
  insertRefTime_ = AddEdit(insert, "InsertRefTime", "0", {193, 30, 72, 24});
  insertButton_ = AddButton(insert, "InsertButton", "Insert", {190, 60, 75, 25});
  // Stays disabled until a Sync brings a form with InsertEnabled set.
  insertButton_->setEnabled(false);

  QPushButton* ok = AddButton(&window, "Okbutton", "OK", {8, 452, 75, 27});
  ok->setDefault(true);
  QPushButton* remove = AddButton(&window, "DeleteButton", "Delete Reference", {91, 452, 117, 27});
  QPushButton* cancel = AddButton(&window, "CancelButton", "Cancel", {216, 452, 75, 27});

  // The row is zero-based, and the column is dropped because a click anywhere in the row picks it.
  connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int) { emit RowClicked(row); });
  // textEdited fires for the user's typing but not for setText, so the texts Sync writes do not
  // come back as edits.
  connect(insertRefNr_, &QLineEdit::textEdited, this,
          [this](const QString& text) { emit NumberEdited(text.toStdString()); });
  connect(insertRefEle_, &QLineEdit::textEdited, this,
          [this](const QString& text) { emit ElectrodeEdited(text.toStdString()); });
  connect(insertRefTime_, &QLineEdit::textEdited, this,
          [this](const QString& text) { emit TimeEdited(text.toStdString()); });
  connect(insertButton_, &QPushButton::clicked, this, &ReferenceTableView::InsertClicked);
  connect(remove, &QPushButton::clicked, this, &ReferenceTableView::DeleteClicked);
  connect(ok, &QPushButton::clicked, this, &ReferenceTableView::OkClicked);
  connect(cancel, &QPushButton::clicked, this, &ReferenceTableView::CancelClicked);
}

// Visibility is set last, so a window that opens already shows the new contents.
void ReferenceTableView::Sync(const ReferenceForm& form) {
  curRefEle_->setText(QString::fromStdString(form.CurRefEle));
  curRefTime_->setText(QString::fromStdString(form.CurRefTime));
  SyncGrid(form);
  // An edit shows what the user typed; only a text the program changed is set again.
  const std::pair<QLineEdit*, const std::string*> edits[] = {{insertRefNr_, &form.InsertRefNr},
                                                             {insertRefEle_, &form.InsertRefEle},
                                                             {insertRefTime_, &form.InsertRefTime}};
  for (const auto& [edit, text] : edits) {
    const QString shown = QString::fromStdString(*text);
    // setText would move the cursor to the end and drop the undo history, which would disturb
    // typing in the middle of a text.
    if (edit->text() != shown) edit->setText(shown);
  }
  insertButton_->setEnabled(form.InsertEnabled);
  if (window_.isVisible() != form.Visible) window_.setVisible(form.Visible);
}

// Fits the row count first, then fills the cells; shrinking deletes the surplus rows with their
// items. Each row of the form's grid must hold at least three texts.
void ReferenceTableView::SyncGrid(const ReferenceForm& form) {
  const int rows = static_cast<int>(form.Grid.size());
  if (grid_->rowCount() != rows) grid_->setRowCount(rows);
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < 3; ++col) {
      const QString text =
          QString::fromStdString(form.Grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]);
      QTableWidgetItem* item = grid_->item(row, col);
      // Rows just added have no items yet, so the first pass creates them; the table takes
      // ownership in setItem.
      if (item == nullptr) {
        grid_->setItem(row, col, new QTableWidgetItem(text));
      } else if (item->text() != text) {
        item->setText(text);
      }
    }
  }
}

}  // namespace velmora
