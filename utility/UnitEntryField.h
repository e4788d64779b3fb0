// What the calculator and the formula entry pad share: inserting a text at
// the caret of an entry field, a function call with the caret after its
// opening parenthesis (both parentheses at the end of the text, the opening
// one inside it), and the keys typed into a formula: "," and "." as the
// decimal separator, "/" as the division sign.
#pragma once

#include <QString>

class QKeyEvent;
class QPlainTextEdit;

namespace mlb {

void InsertAtCaret(QPlainTextEdit* field, const QString& text, int caretAfter);
void InsertFunction(QPlainTextEdit* field, const QString& name);
// The text a key puts into a formula instead of its own (empty: its own).
QString FormulaKeyText(const QKeyEvent& key);
void CaretToEnd(QPlainTextEdit* field);

}  // namespace mlb
