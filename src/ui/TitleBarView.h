#pragma once

#include <QFont>
#include <QStaticText>
#include <QWidget>
#include <string>
#include <vector>

#include "mainwindow/DisplayState.h"
#include "mainwindow/MainF.h"

class QButtonGroup;
class QComboBox;
class QPushButton;

namespace velmora {

// The 25-pixel bar on top of a display: "T" (display A only), "Map"/"Ele"/"Wav", the arrangement
// combo box, the caption, and the buttons on the right placed by the core.
class TitleBarView : public QWidget {
  Q_OBJECT

 public:
  TitleBarView(QWidget* parent, bool displayA);

  void Sync(const TitleBar& bar, const StatusBar& hints);

  // Where the caption is written: from after the left-hand controls up to a gap before the first
  // right-hand button shown. The caption is cut to it.
  QRect CaptionArea() const;

 signals:
  void Clicked(velmora::TitleControl control);
  void ComboChanged(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct PlacedButton {
    QPushButton* Button;
    TitleButton TitleBar::*Placement;
  };

  QPushButton* AddButton(const char* caption, int left, int width, TitleControl control);
  void ShowCaption(const TitleBar& bar);
  QRect ChangedPart(const QString& before, const QString& after, const QRect& area);
  const QStaticText* Shaped(const QString& text);
  qreal StartAdvance(const QString& start);

  bool displayA_;
  QPushButton* tile_ = nullptr;
  QPushButton* map_;
  QPushButton* ele_;
  QPushButton* wav_;
  QButtonGroup* kinds_;
  QComboBox* combo_;
  std::vector<PlacedButton> right_;
  std::string shownCaption_;  // the caption as the core gave it
  QString caption_;
  QRect captionArea_;  // where it was written
  QColor barColor_;
  QFont captionFont_;
  std::vector<QStaticText> shaped_;  // captions drawn more than once, the latest first
  std::vector<QString> seen_;        // captions drawn once, the latest first
  QString start_;                    // the start of a caption last measured
  qreal startAdvance_ = 0;
};

}  // namespace velmora
