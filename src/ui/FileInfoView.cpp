/*
 * Shows the mark file's information for editing. Sync brings the panel's state in, and typing and
 * button clicks go out as signals.
 */
#include "ui/FileInfoView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/Fonts.h"

namespace velmora {

FileInfoView::FileInfoView(QWidget* parent) : QFrame(parent), edit_(new QLineEdit(this)) {
  setObjectName("InfoPanel");
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setAutoFillBackground(true);
  setGeometry(100, 150, 800, 120);

  auto* heading = new QLabel("File  Information: ", this);
  heading->setFont(DisplayFont(15, true));
  heading->move(12, 10);
  heading->adjustSize();

  edit_->setObjectName("FileInfoEdit1");
  edit_->setGeometry(12, 40, 776, 26);
  edit_->setMaxLength(MaxFileInfoChars);

  auto* ok = new QPushButton("Ok", this);
  ok->setObjectName("FileInfoOk");
  ok->setGeometry(300, 80, 75, 27);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("FileInfoCancel");
  cancel->setGeometry(425, 80, 75, 27);

  // textEdited is sent for user edits only, so the setText in Sync is not reported back as typing.
  connect(edit_, &QLineEdit::textEdited, this,
          [this](const QString& text) { emit Edited(text.toStdString()); });
  connect(ok, &QPushButton::clicked, this, [this] { emit OkClicked(edit_->text().toStdString()); });
  connect(cancel, &QPushButton::clicked, this, &FileInfoView::CancelClicked);
  hide();
}

void FileInfoView::Sync(const FileInfoPanel& panel) {
  // The text is replaced only when the load counter changes, which keeps later Sync calls from
  // overwriting what is being typed.
  if (panel.Loads != shownLoads_) {
    shownLoads_ = panel.Loads;
    edit_->setText(QString::fromStdString(panel.Text));
  }
  // isVisibleTo ignores a hidden parent, so raising and focusing happen only when the panel itself
  // is switched on.
  if (isVisibleTo(parentWidget()) != panel.Visible) {
    setVisible(panel.Visible);
    if (panel.Visible) {
      raise();
      edit_->setFocus();
    }
  }
}

}  // namespace velmora
