/*
 * Builds a panel with a memo and a button from a layout; the panel only asks to be closed, through
 * CloseRequested, and leaves the hiding to the listener.
 */
#include "ui/TextPanel.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace velmora {

TextPanel::TextPanel(QWidget* parent, const TextPanelLayout& layout, const QStringList& lines)
    : QFrame(parent), closeOnClick_(layout.CloseOnClick) {
  setObjectName(layout.Name);
  setGeometry(layout.Geometry);
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setAutoFillBackground(true);

  auto* memo = new QPlainTextEdit(this);
  memo->setGeometry(layout.Memo);
  memo->setReadOnly(true);
  memo->setPlainText(lines.join('\n'));
  memo->setVerticalScrollBarPolicy(layout.VerticalScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);

  auto* close = new QPushButton("close", this);
  close->setGeometry(layout.CloseButton);
  connect(close, &QPushButton::clicked, this, &TextPanel::CloseRequested);
  // A child would otherwise appear together with its parent; the panel waits until it is shown
  // explicitly.
  hide();
}

void TextPanel::mousePressEvent(QMouseEvent* event) {
  if (closeOnClick_) emit CloseRequested();
  QFrame::mousePressEvent(event);
}

}  // namespace velmora
