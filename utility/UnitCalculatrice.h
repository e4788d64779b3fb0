// The calculator: one expression of the formula language at a time
// (numbers, Pi, operators, parentheses, functions; no variables), its
// history of expressions, degrees or radians, and buttons that insert text
// at the caret. It hides itself when it loses the focus.
#pragma once

#include <memory>

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QRadioButton;
class QToolButton;

namespace mlb {

class TParser;

class TCalculatrice : public QDialog {
 public:
  explicit TCalculatrice(QWidget* parent = nullptr);
  ~TCalculatrice() override;

  QPlainTextEdit* Memo() const { return memo_; }
  QToolButton* SpeedButton(const QString& name) const;
  QRadioButton* Degrees() const { return degrees_; }
  const QStringList& History() const { return history_; }
  // The field's text computed: the result, or the error's message.
  void Compute();
  // Hiding on focus loss can be switched off (tests drive it off screen).
  bool HideOnDeactivate = true;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void Insert(const QString& text, int caretAfter);
  void InsertFunction(const QString& name);
  void ShowHistory(int step);
  void ClearIfResult();

  std::unique_ptr<TParser> parser_;
  QPlainTextEdit* memo_ = nullptr;
  QRadioButton *radians_ = nullptr, *degrees_ = nullptr;
  QStringList history_;
  int position_ = 0;
  QString current_;
  bool resultShown_ = false, inverse_ = false;
};

}  // namespace mlb
