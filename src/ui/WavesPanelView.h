#pragma once

#include <QFrame>

#include "mainwindow/WavePanel.h"

class QLabel;

namespace velmora {

// The panel shown while the waves are calculated, with the number of the wave being sought.
class WavesPanelView : public QFrame {
  Q_OBJECT

 public:
  explicit WavesPanelView(QWidget* parent);

  void Sync(const WavesPanel& panel);

 private:
  QLabel* caption_;
  QLabel* waveNr_;
};

}  // namespace velmora
