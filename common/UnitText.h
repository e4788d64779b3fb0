// Comparison of names typed by the user (points, formulas, constants,
// functions): without regard to case, Czech letters included.
#pragma once

#include <QSet>
#include <QString>

namespace mlb {

bool SameText(const QString& a, const QString& b);

// A caption with an accelerator letter (an "&" before it) for a menu or a
// row of buttons: one it already has, else its first letter or digit not in
// `used`; the letter joins `used`. The caption's text stays as it is.
QString WithAccelerator(QString caption, QSet<QChar>& used);

// Letters A..Z, a..z and digits 0..9 only (names of the formula language).
inline bool IsAsciiLetter(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}
inline bool IsAsciiDigit(QChar c) {
  return c.unicode() >= '0' && c.unicode() <= '9';
}

}  // namespace mlb
