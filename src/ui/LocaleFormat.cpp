/*
 * Turns the system locale's separators into the single characters that number formatting takes.
 */
#include "ui/LocaleFormat.h"

#include <QLocale>

namespace velmora {
namespace {

char AsciiOf(const QString& symbol, char fallback) {
  // An empty or longer symbol cannot fit one char, so the fallback replaces it.
  if (symbol.size() != 1) return fallback;
  const QChar c = symbol.front();
  if (c.unicode() < 0x80) return static_cast<char>(c.unicode());
  return c.isSpace() ? ' ' : fallback;
}

}  // namespace

NumberFormat SystemNumberFormat() {
  const QLocale locale = QLocale::system();
  return {AsciiOf(locale.decimalPoint(), '.'), AsciiOf(locale.groupSeparator(), ',')};
}

}  // namespace velmora
