/*
 * A calculator dialog in which both the tool buttons and the keyboard edit one QPlainTextEdit.
 * Compute hands the field's text to a TParser and replaces it with the result or with the parser's
 * error message. resultShown_ is set only for an error message, so that the next input empties the
 * field first, while a numeric result stays and can be extended. current_ mirrors the text being
 * typed so that browsing history_ downwards can return to it, and position_ points into history_,
 * one past its end after each computation. The radio buttons set the parser's angle mode, and the
 * arc toggle turns sin, cos and tan into their Arc forms.
 */
#include "utility/UnitCalculatrice.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/UnitLanguage.h"
#include "common/UnitNumberFormat.h"
#include "common/widgets/UnitDialogParts.h"
#include "kinematics/UnitParser.h"
#include "utility/UnitEntryField.h"

namespace mlb {

namespace {

const QChar kDivision(0x00F7);

}  // namespace

TCalculatrice::TCalculatrice(QWidget* parent)
    : QDialog(parent), parser_(std::make_unique<TParser>()) {
  setObjectName(QStringLiteral("Calculatrice"));
  setWindowTitle(QStringLiteral("Motilab"));
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  SetDialogFont(this);
  auto* layout = new QVBoxLayout(this);
  memo_ = new QPlainTextEdit(this);
  memo_->setFixedHeight(58);
  memo_->installEventFilter(this);
  layout->addWidget(memo_);
  auto* angle = new QGroupBox(this);
  auto* al = new QHBoxLayout(angle);
  radians_ = new QRadioButton(Tr("Radiány"), angle);
  degrees_ = new QRadioButton(Tr("Stupně"), angle);
  radians_->setChecked(true);
  al->addWidget(radians_);
  al->addWidget(degrees_);
  layout->addWidget(angle);
  connect(radians_, &QRadioButton::clicked, this, [this] {
    parser_->SetRadians(true);
    memo_->setFocus();
  });
  connect(degrees_, &QRadioButton::clicked, this, [this] {
    parser_->SetRadians(false);
    memo_->setFocus();
  });
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  // Buttons take no focus, so the caret and the keyboard focus stay in the field while buttons are
  // clicked.
  const auto add = [&](const QString& name, const QString& caption, int row, int col,
                       std::function<void()> act, const QString& hint = {}) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(caption);
    b->setMinimumSize(44, 28);
    b->setFocusPolicy(Qt::NoFocus);
    if (!hint.isEmpty()) b->setToolTip(hint);
    grid->addWidget(b, row, col);
    connect(b, &QToolButton::clicked, this, act);
    return b;
  };
  // Makes an action that inserts t and leaves the caret just after its last character.
  const auto text = [this](const QString& t) { return [this, t] { Insert(t, t.size()); }; };
  // Digits, keypad style.
  for (int d = 0; d <= 9; ++d) {
    // Keypad layout: 7, 8 and 9 sit on row 2, and 1, 2 and 3 on row 2 + 8/3 = 4, with 1 in column
    // (1-1)%3 = 0 and 9 in column 8%3 = 2. Zero gets row 5, column 0.
    const int row = d == 0 ? 5 : 2 + (9 - d) / 3;
    const int col = d == 0 ? 0 : (d - 1) % 3;
    add(QStringLiteral("SpeedButton%1").arg(d), QString::number(d), row, col,
        text(QString::number(d)));
  }
  add(QStringLiteral("SpeedButtonSeparator"), QString(DecimalSeparator()), 5, 1,
      [this] { Insert(QString(DecimalSeparator()), 1); });
  add(QStringLiteral("SpeedButtonE"), QStringLiteral("E"), 5, 2, text(QStringLiteral("E")));
  add(QStringLiteral("SpeedButtonOP"), QStringLiteral("("), 1, 0, text(QStringLiteral("(")));
  add(QStringLiteral("SpeedButtonFP"), QStringLiteral(")"), 1, 1, text(QStringLiteral(")")));
  add(QStringLiteral("SpeedButtonPuissance"), QStringLiteral("x^y"), 1, 2,
      text(QStringLiteral("^")));
  add(QStringLiteral("SpeedButtonDiv"), QString(kDivision), 1, 3, text(QString(kDivision)));
  add(QStringLiteral("SpeedButtonMult"), QStringLiteral("*"), 2, 3, text(QStringLiteral("*")));
  add(QStringLiteral("SpeedButtonMinus"), QStringLiteral("-"), 3, 3, text(QStringLiteral("-")));
  add(QStringLiteral("SpeedButtonAdd"), QStringLiteral("+"), 4, 3, text(QStringLiteral("+")));
  add(QStringLiteral("SpeedButtonEgal"), QStringLiteral("="), 5, 3, [this] { Compute(); });
  add(QStringLiteral("SpeedButtonSin"), QStringLiteral("sin"), 1, 4,
      [this] { InsertFunction(QStringLiteral("Sin")); });
  add(QStringLiteral("SpeedButtonCos"), QStringLiteral("cos"), 2, 4,
      [this] { InsertFunction(QStringLiteral("Cos")); });
  add(QStringLiteral("SpeedButtonTan"), QStringLiteral("tan"), 3, 4,
      [this] { InsertFunction(QStringLiteral("Tan")); });
  // The arc button does nothing on click; only its checked state, copied into inverse_, matters.
  QToolButton* arc = add(QStringLiteral("SpeedButtonArc"), QStringLiteral("arc"), 4, 4, [] {});
  arc->setCheckable(true);
  connect(arc, &QToolButton::toggled, this, [this](bool on) { inverse_ = on; });
  // "Pi" is inserted with the caret after both of its characters.
  add(QStringLiteral("SpeedButtonPi"), Tr("π"), 5, 4, [this] { Insert(QStringLiteral("Pi"), 2); });
  add(QStringLiteral("SpeedButtonLn"), QStringLiteral("ln"), 1, 5,
      [this] { InsertFunction(QStringLiteral("Ln")); });
  add(QStringLiteral("SpeedButtonLog"), QStringLiteral("log"), 2, 5,
      [this] { InsertFunction(QStringLiteral("Log")); });
  add(QStringLiteral("SpeedButtonExp"), QStringLiteral("exp"), 3, 5,
      [this] { InsertFunction(QStringLiteral("Exp")); });
  add(QStringLiteral("SpeedButtonPuissance10"), QStringLiteral("10^x"), 4, 5,
      [this] { InsertFunction(QStringLiteral("10^")); });
  add(QStringLiteral("SpeedButtonRacine"), Tr("√"), 5, 5,
      [this] { InsertFunction(QStringLiteral("Sqrt")); });
  add(QStringLiteral("SpeedButtonCarre"), Tr("x²"), 0, 5,
      [this] { Insert(QStringLiteral("^2"), 2); });
  add(QStringLiteral("SpeedButtonAC"), QStringLiteral("AC"), 0, 0, [this] {
    // AC also forgets the typed text and the error state, so history browsing then returns to an
    // empty field.
    memo_->clear();
    current_.clear();
    resultShown_ = false;
  });
  add(QStringLiteral("SpeedButtonEffacer"), Tr("←"), 0, 1, [this] {
    ClearIfResult();
    QTextCursor c = memo_->textCursor();
    // The character before the caret is removed only when the caret is not at the very start.
    if (c.position() > 0) c.deletePreviousChar();
    memo_->setTextCursor(c);
    current_ = memo_->toPlainText();
  });
  const auto caret = [this](QTextCursor::MoveOperation op) {
    return [this, op] {
      QTextCursor c = memo_->textCursor();
      c.movePosition(op);
      memo_->setTextCursor(c);
    };
  };
  add(QStringLiteral("SpeedButtonDebut"), Tr("|◀"), 0, 2, caret(QTextCursor::Start));
  add(QStringLiteral("SpeedButtonDecSelStart"), Tr("◀"), 0, 3, caret(QTextCursor::Left));
  add(QStringLiteral("SpeedButtonIncSelStart"), Tr("▶"), 0, 4, caret(QTextCursor::Right));
  add(QStringLiteral("SpeedButtonFin"), Tr("▶|"), 6, 5, caret(QTextCursor::End));
  add(
      QStringLiteral("SpeedButtonPred"), Tr("▲"), 6, 3, [this] { ShowHistory(-1); },
      Tr("Předchozí zadávání"));
  add(
      QStringLiteral("SpeedButtonSucc"), Tr("▼"), 6, 4, [this] { ShowHistory(+1); },
      Tr("Následující zadávání"));
  // The window is fixed at the size the layout asks for.
  setFixedSize(sizeHint());
}

TCalculatrice::~TCalculatrice() = default;

QToolButton* TCalculatrice::SpeedButton(const QString& name) const {
  return findChild<QToolButton*>(name);
}

void TCalculatrice::ClearIfResult() {
  if (!resultShown_) return;
  memo_->clear();
  resultShown_ = false;
}

void TCalculatrice::Insert(const QString& text, int caretAfter) {
  ClearIfResult();
  // caretAfter tells InsertAtCaret where the caret goes, counted from the start of the inserted
  // text.
  InsertAtCaret(memo_, text, caretAfter);
  current_ = memo_->toPlainText();
}

void TCalculatrice::InsertFunction(const QString& name) {
  ClearIfResult();
  // Only the three trigonometric functions take the Arc prefix: with arc on, "Sin" becomes
  // "ArcSin" while "Ln" stays "Ln".
  const bool trig =
      name == QLatin1String("Sin") || name == QLatin1String("Cos") || name == QLatin1String("Tan");
  mlb::InsertFunction(memo_, (inverse_ && trig ? QStringLiteral("Arc") : QString()) + name);
  current_ = memo_->toPlainText();
}

void TCalculatrice::Compute() {
  // A message is shown: Enter (or "=") only empties the field, as any key.
  if (resultShown_) {
    ClearIfResult();
    return;
  }
  QString expression = memo_->toPlainText();
  // Spaces, newlines and tabs are removed only from the text given to the parser. The history
  // keeps the field's text merely trimmed.
  expression.remove(QLatin1Char(' ')).remove(QLatin1Char('\n')).remove(QLatin1Char('\t'));
  // A blank field computes nothing and adds nothing to the history.
  if (expression.isEmpty()) return;
  parser_->SetFormula(expression);
  const bool ok = parser_->Evaluate();
  const QString entry = memo_->toPlainText().trimmed();
  // Earlier copies of the entry are dropped without regard to case, so it appears once, at the
  // end. History [sin(1), 2+2] followed by "SIN(1)" becomes [2+2, SIN(1)]. The entry is recorded
  // even when evaluation fails.
  for (int i = static_cast<int>(history_.size()) - 1; i >= 0; --i)
    if (history_[i].compare(entry, Qt::CaseInsensitive) == 0) history_.removeAt(i);
  history_ << entry;
  // One past the last entry, so the first ▲ shows the newest one.
  position_ = static_cast<int>(history_.size());
  if (!ok) {
    memo_->setPlainText(parser_->ErrorText());
    resultShown_ = true;
  } else {
    // Fifteen significant digits. The caret goes to the end so that typing continues after the
    // result.
    memo_->setPlainText(FormatGeneral(parser_->Result(), 15, 0));
    CaretToEnd(memo_);
    resultShown_ = false;
  }
  current_.clear();
}

void TCalculatrice::ShowHistory(int step) {
  resultShown_ = false;
  const int count = static_cast<int>(history_.size());
  // position_ stays within [0, count]. With three entries at position 3, ▲ moves to 2 and shows
  // history_[2]; at 0, ▲ stays there and shows history_[0] again.
  position_ = std::clamp(position_ + step, 0, count);
  if (step < 0) {
    if (count > 0 && position_ < count) memo_->setPlainText(history_[position_]);
  } else {
    // Reaching one past the end with ▼ brings back the text that was being typed before browsing
    // began.
    memo_->setPlainText(position_ >= count || count == 0 ? current_ : history_[position_]);
  }
  CaretToEnd(memo_);
}

bool TCalculatrice::eventFilter(QObject* o, QEvent* e) {
  if (o == memo_ && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    // Enter computes instead of inserting a line break, and the key is consumed.
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      Compute();
      return true;
    }
    // Any other key first removes a shown error message.
    ClearIfResult();
    const QString replaced = FormulaKeyText(*k);
    // When FormulaKeyText gives text for the key, that text is inserted in place of the key's own
    // character.
    if (!replaced.isEmpty()) {
      memo_->insertPlainText(replaced);
      current_ = memo_->toPlainText();
      return true;
    }
    const bool handled = QDialog::eventFilter(o, e);
    return handled;
  }
  // On key release current_ catches up with characters that the field typed itself.
  if (o == memo_ && e->type() == QEvent::KeyRelease) current_ = memo_->toPlainText();
  return QDialog::eventFilter(o, e);
}

void TCalculatrice::changeEvent(QEvent* e) {
  // A side window: it goes away as soon as the user works elsewhere.
  if (e->type() == QEvent::ActivationChange && !isActiveWindow() && HideOnDeactivate && isVisible())
    hide();
  QDialog::changeEvent(e);
}

}  // namespace mlb
