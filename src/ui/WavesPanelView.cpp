/*
 * Lays out a framed message panel with two centred lines, a red caption and a wave label, and
 * copies their texts and the visibility from the state at each Sync.
 */
#include "ui/WavesPanelView.h"

#include <QLabel>

#include "ui/Fonts.h"

namespace velmora {

WavesPanelView::WavesPanelView(QWidget* parent)
    : QFrame(parent), caption_(new QLabel(this)), waveNr_(new QLabel(this)) {
  setObjectName("MessagePanelWaves");
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(2);
  // A child widget does not fill its background by default; what lies beneath would show through.
  setAutoFillBackground(true);
  setGeometry(354, 207, 297, 139);
  caption_->setObjectName("WavesCaption");
  caption_->setGeometry(0, 30, 297, 24);
  caption_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  caption_->setFont(DisplayFont(15, true));
  QPalette palette = caption_->palette();
  palette.setColor(QPalette::WindowText, ToQColor(clRed));
  caption_->setPalette(palette);
  waveNr_->setObjectName("LabelWaveNr");
  waveNr_->setGeometry(0, 74, 297, 24);
  waveNr_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  waveNr_->setFont(StandardFont());
  // An explicit hide keeps the panel hidden when its parent is shown.
  hide();
}

void WavesPanelView::Sync(const WavesPanel& panel) {
  caption_->setText(QString::fromStdString(panel.Caption));
  waveNr_->setText(QString::fromStdString(panel.LabelWaveNr));
  setVisible(panel.Visible);
  // Siblings created or raised later would otherwise cover the panel.
  if (panel.Visible) raise();
}

}  // namespace velmora
