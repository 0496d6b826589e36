/*
 * Translates Qt key events into the core's terms and helps to settle which widget acts on a key,
 * so that a press climbing from child to parent can be handled once.
 */
#include "ui/KeyPreview.h"

#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace velmora {

KeyCode ToKeyCode(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Up:
      return KeyCode::Up;
    case Qt::Key_Down:
      return KeyCode::Down;
    case Qt::Key_Left:
      return KeyCode::Left;
    case Qt::Key_Right:
      return KeyCode::Right;
    case Qt::Key_PageUp:
      return KeyCode::PageUp;
    case Qt::Key_PageDown:
      return KeyCode::PageDown;
    case Qt::Key_Shift:
      return KeyCode::Shift;
    case Qt::Key_Control:
      return KeyCode::Control;
    default:
      return KeyCode::Other;
  }
}

KeyModifiers ToModifiers(const QKeyEvent& event) {
  const Qt::KeyboardModifiers m = event.modifiers();
  return {m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier), m.testFlag(Qt::AltModifier)};
}

std::optional<char> TypedCharacter(const QKeyEvent& event) {
  // Shift is left out on purpose of the test: Shift with a still types A.
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return std::nullopt;
  const QString text = event.text();
  if (text.size() != 1) return std::nullopt;
  const QChar c = text.at(0);
  // Space (0x20) and control characters such as Return fall below the range.
  if (c.unicode() < 0x21 || c.unicode() > 0x7e) return std::nullopt;
  return static_cast<char>(c.unicode());
}

bool TakesText(const QWidget* widget) {
  return qobject_cast<const QLineEdit*>(widget) != nullptr ||
         qobject_cast<const QPlainTextEdit*>(widget) != nullptr ||
         qobject_cast<const QTextEdit*>(widget) != nullptr ||
         qobject_cast<const QAbstractSpinBox*>(widget) != nullptr;
}

bool KeyRoute::Enters(const QEvent& event, QWidget& receiver) {
  // A later event can reuse the same address, so type and ancestry must fit too. A destroyed
  // receiver reads as null, and the event then counts as new.
  const bool passedUp = &event == event_ && event.type() == type_ && receiver_ != nullptr &&
                        receiver_ != &receiver && receiver.isAncestorOf(receiver_);
  // Remembering each receiver follows the climb: true for an edit, then false for its frame and
  // for the window.
  event_ = &event;
  type_ = event.type();
  receiver_ = &receiver;
  return !passedUp;
}

}  // namespace velmora
