#pragma once

#include <QFrame>
#include <QRect>
#include <QStringList>

namespace velmora {

// Where a text panel sits in the client area and where its memo and "close" button sit in it.
struct TextPanelLayout {
  const char* Name;
  QRect Geometry;
  QRect Memo;
  QRect CloseButton;
  bool VerticalScrollBar;
  bool CloseOnClick;  // a click anywhere on the panel closes it too
};

// A raised panel with a read-only memo and a "close" button: the help and the about panels.
class TextPanel : public QFrame {
  Q_OBJECT

 public:
  TextPanel(QWidget* parent, const TextPanelLayout& layout, const QStringList& lines);

 signals:
  void CloseRequested();

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  bool closeOnClick_;
};

}  // namespace velmora
