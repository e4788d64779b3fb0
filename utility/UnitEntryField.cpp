/*
 * Inserts text into a QPlainTextEdit at the caret, places the caret at a chosen offset inside what
 * was inserted, and maps formula keys to the characters they stand for.
 */
#include "utility/UnitEntryField.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "common/UnitNumberFormat.h"

namespace mlb {

void InsertAtCaret(QPlainTextEdit* field, const QString& text, int caretAfter) {
  QTextCursor c = field->textCursor();
  const int at = c.position();
  c.insertText(text);
  // The caret lands `caretAfter` characters past where the text began: name "sin" at the end
  // inserts "sin()" with offset 4, leaving the caret between the parentheses.
  c.setPosition(at + caretAfter);
  field->setTextCursor(c);
}

void InsertFunction(QPlainTextEdit* field, const QString& name) {
  // At the end of the text both parentheses go in; elsewhere only "(" does, and in both cases the
  // caret sits just after it.
  const bool atEnd = field->textCursor().position() == field->toPlainText().size();
  InsertAtCaret(field, name + (atEnd ? QStringLiteral("()") : QStringLiteral("(")),
                static_cast<int>(name.size()) + 1);
}

QString FormulaKeyText(const QKeyEvent& key) {
  const QString t = key.text();
  if (t == QLatin1String(",") || t == QLatin1String(".")) return QString(DecimalSeparator());
  if (t == QLatin1String("/")) return QString(QChar(0x00F7));
  return QString();
}

void CaretToEnd(QPlainTextEdit* field) {
  QTextCursor c = field->textCursor();
  c.movePosition(QTextCursor::End);
  field->setTextCursor(c);
}

}  // namespace mlb
