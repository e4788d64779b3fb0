// Pieces the program's windows share: the dialog font (Arial 10) and the
// read-only text panels that explain a page.
#pragma once

#include <QFont>
#include <QPlainTextEdit>
#include <QStringList>
#include <QWidget>

namespace mlb {

inline void SetDialogFont(QWidget* w) {
  QFont font(QStringLiteral("Arial"));
  font.setPointSize(10);
  w->setFont(font);
}

// A panel of lines the user reads but does not edit or focus.
inline QPlainTextEdit* TextPanel(const QStringList& lines, QWidget* parent) {
  auto* p = new QPlainTextEdit(lines.join(QLatin1Char('\n')), parent);
  p->setReadOnly(true);
  p->setFocusPolicy(Qt::NoFocus);
  return p;
}

// The advice under a list of compressors.
inline QStringList CodecAdvice() {
  return {QStringLiteral("Různé kodeky nejsou normalizovány. Postupně se vyvíjí a představují "
                         "postupné verze."),
          QString(), QStringLiteral("Výběr kodeku si často vyžaduje tápání.")};
}

}  // namespace mlb
