/*
 * Shows the names of the files being loaded and a progress bar. The constructor creates the parts,
 * and each Sync copies the whole message state into them, including the positions that depend on
 * it.
 */
#include "ui/LoadingPanel.h"

#include <QLabel>
#include <QProgressBar>

#include "ui/Fonts.h"

namespace velmora {
namespace {

constexpr int kLeft = 297;
constexpr int kTop = 121;
constexpr int kHeight = 188;

QLabel* AddLabel(QWidget* parent, const char* name, const QFont& font, Color color, const QRect& geometry) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setGeometry(geometry);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, ToQColor(color));
  label->setPalette(palette);
  return label;
}

}  // namespace

// The caption and file name get empty rectangles here because Sync places them from the message's
// width and left edge.
LoadingPanel::LoadingPanel(QWidget* parent)
    : QFrame(parent),
      caption_(AddLabel(this, "MessageCaption", DisplayFont(15, true), clRed, {})),
      fileName_(AddLabel(this, "InputFileName1", StandardFont(), clBlack, {})),
      matrixName_(AddLabel(this, "InputMatrixName1", StandardFont(), clBlack, {169, 57, 288, 16})),
      progress_(new QProgressBar(this)) {
  setObjectName("MessagePanel");
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setAutoFillBackground(true);
  AddLabel(this, "FileNameCaption", DisplayFont(18), clBlack, {24, 22, 130, 24})->setText("File  Name:");
  AddLabel(this, "MatrixNameCaption", DisplayFont(18), clBlack, {24, 53, 130, 24})->setText("Matrix Name:");
  caption_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  progress_->setObjectName("ProgressBar1");
  progress_->setGeometry(161, 114, 185, 20);
  progress_->setTextVisible(false);
  hide();
}

void LoadingPanel::Sync(const MessagePanel& message) {
  setGeometry(kLeft, kTop, message.Width, kHeight);
  // Spans the full panel width, so the centred text stays in the middle when the width changes.
  caption_->setGeometry(0, 86, message.Width, 22);
  caption_->setText(QString::fromStdString(message.Caption));
  fileName_->setGeometry(message.FileNameLeft, 26, 266, 16);
  fileName_->setText(QString::fromStdString(message.InputFileName1));
  matrixName_->setText(QString::fromStdString(message.InputMatrixName1));
  // The maximum goes first because QProgressBar ignores a value beyond its range: with an old
  // maximum of 100, position 300 of 500 would be dropped.
  progress_->setMaximum(message.ProgressMax);
  progress_->setValue(message.ProgressPosition);
  setVisible(message.Visible);
  // Brings the panel above sibling widgets that would otherwise cover it.
  if (message.Visible) raise();
}

}  // namespace velmora
