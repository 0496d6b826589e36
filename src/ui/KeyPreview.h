#pragma once

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "mainwindow/MainF.h"

class QKeyEvent;

namespace velmora {

// The key of a Qt key event as the core knows it.
KeyCode ToKeyCode(int qtKey);
KeyModifiers ToModifiers(const QKeyEvent& event);
// The character a key press types when it is one the displays react to: a printable ASCII
// character typed without Ctrl or Alt.
std::optional<char> TypedCharacter(const QKeyEvent& event);
// Text fields keep their keys; every other control of the window leaves them to the displays.
bool TakesText(const QWidget* widget);

// Qt hands a key event to one widget (the window's focus widget, which it keeps even after that
// widget was hidden, or whichever widget the event was sent to) and, while nobody accepts it, to
// each parent in turn. KeyRoute tells the delivery where a key enters from those on its way up.
class KeyRoute {
 public:
  // A shortcut check comes before every key press: what follows is a new key.
  void NewKey() { event_ = nullptr; }
  // True unless this is the key last delivered, passed on from a child of the receiver.
  bool Enters(const QEvent& event, QWidget& receiver);

 private:
  const QEvent* event_ = nullptr;
  QEvent::Type type_ = QEvent::None;
  QPointer<QWidget> receiver_;
};

}  // namespace velmora
