/*
 * Builds the input pad, with a formula page holding a grid of insert keys and a texts page holding
 * the unit and comment fields. Each of the three fields has a combo box of favourites and its own
 * history, browsed with ▲ and ▼. The favourites are read from the settings file in the constructor
 * and written back by SaveFavourites, which the destructor also calls. Confirm adds the formula to
 * its history, calls OnConfirm and accepts. done adds the unit and the comment to theirs, so every
 * way of closing, Confirm included, records them. Prepare sets the page and the favourites'
 * buttons for each showing.
 */
#include "utility/UnitClavier.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/UnitIniFile.h"
#include "common/UnitLanguage.h"
#include "common/UnitNumberFormat.h"
#include "common/UnitOptions.h"
#include "common/widgets/UnitDialogParts.h"
#include "utility/UnitEntryField.h"

namespace mlb {

namespace {

// Section and key prefix of each favourites list.
const char* const kSections[3] = {"Formulae", "Units", "Comments"};
// Index w of kKeys goes with index w of kSections. Keys are the prefix plus a running number:
// "Formula0", "Formula1", and so on.
const char* const kKeys[3] = {"Formula", "Unit", "Comment"};

// A short wrapping field in which Tab moves the focus instead of inserting a tab character.
QPlainTextEdit* OneLine(QWidget* parent) {
  auto* f = new QPlainTextEdit(parent);
  f->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  f->setFixedHeight(44);
  f->setTabChangesFocus(true);
  return f;
}

}  // namespace

TClavier::TClavier(const QString& settingsFile, QWidget* parent)
    : QDialog(parent), settings_(settingsFile) {
  setObjectName(QStringLiteral("Clavier"));
  setWindowTitle(Tr("Pomoc k zadávání"));
  SetDialogFont(this);
  auto* layout = new QVBoxLayout(this);
  pages_ = new QTabWidget(this);
  layout->addWidget(pages_);

  const auto tool = [this](QWidget* parent, const QString& name, const QString& caption,
                           const QString& hint, std::function<void()> act) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(hint);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumSize(34, 26);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(b, &QToolButton::clicked, this, act);
    return b;
  };
  // The favourites and history row of a field.
  const auto favouritesRow = [&](QWidget* page, QGridLayout* g, int row, int which,
                                 const QString& suffix, const QString& listHint,
                                 const QString& addHint) {
    lists_[which] = new QComboBox(page);
    lists_[which]->setToolTip(listHint);
    lists_[which]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    g->addWidget(lists_[which], row, 0, 1, 3);
    add_[which] = tool(page, QStringLiteral("ButtonAdd") + suffix, QStringLiteral("+"), addHint,
                       [this, which] {
                         // "+" adds the trimmed field text unless it is empty or already listed.
                         // MatchFixedString compares without regard to case.
                         const QString t = fields_[which]->toPlainText().trimmed();
                         if (t.isEmpty() || lists_[which]->findText(t, Qt::MatchFixedString) >= 0)
                           return;
                         lists_[which]->addItem(t);
                       });
    remove_[which] = tool(page, QStringLiteral("ButtonSuppr") + suffix, Tr("−"),
                          Tr("Odstranit pomůcku vybranou ze seznamu"), [this, which] {
                            // "−" removes only the selected favourite, and does nothing when none
                            // is selected.
                            if (lists_[which]->currentIndex() >= 0)
                              lists_[which]->removeItem(lists_[which]->currentIndex());
                          });
    g->addWidget(add_[which], row, 3);
    g->addWidget(remove_[which], row, 4);
    g->addWidget(tool(page, QStringLiteral("ButtonPred") + suffix, Tr("▲"),
                      Tr("Předchozí zadávání"), [this, which] { StepHistory(which, -1); }),
                 row, 5);
    g->addWidget(tool(page, QStringLiteral("ButtonSucc") + suffix, Tr("▼"),
                      Tr("Následující zadávání"), [this, which] { StepHistory(which, +1); }),
                 row, 6);
    // Picking a favourite replaces the field's text with it and puts the focus back in the field
    // with the caret at the end.
    connect(lists_[which], &QComboBox::activated, this, [this, which](int i) {
      fields_[which]->setPlainText(lists_[which]->itemText(i));
      CaretToEnd(fields_[which]);
      fields_[which]->setFocus();
    });
  };

  // "Vzorec"
  auto* formula = new QWidget;
  auto* fg = new QGridLayout(formula);
  fg->setSpacing(2);
  fields_[0] = OneLine(formula);
  fields_[0]->installEventFilter(this);
  fg->addWidget(fields_[0], 0, 0, 1, 7);
  favouritesRow(formula, fg, 1, 0, QStringLiteral("F"), Tr("Oblíbené vzorce"),
                Tr("Přidat vzorec zadanou v seznamu"));
  QPlainTextEdit* f = fields_[0];
  const auto put = [this, f](const QString& t) {
    // Inserts t and leaves the caret after its last character.
    return [f, t] { InsertAtCaret(f, t, static_cast<int>(t.size())); };
  };
  const auto call = [this, f](const QString& name) {
    return [this, f, name] {
      const bool trig = name == QLatin1String("Sin") || name == QLatin1String("Cos") ||
                        name == QLatin1String("Tan");
      // The Arc prefix applies only to Sin, Cos and Tan, and only while the arc toggle is on.
      mlb::InsertFunction(f, (inverse_ && trig ? QStringLiteral("Arc") : QString()) + name);
    };
  };
  struct TKey {
    const char* name;
    const char* caption;
    std::function<void()> act;
  };
  const QString div(QChar(0x00F7));
  // The keys are laid out in this order. Captions pass through Tr when the grid is built; the π
  // caption is also marked for translation here.
  const std::vector<TKey> keys = {
      {"SpeedButtonOP", "(", put(QStringLiteral("("))},
      {"SpeedButtonFP", ")", put(QStringLiteral(")"))},
      {"SpeedButtonCrochetOuvert", "[", put(QStringLiteral("["))},
      {"SpeedButtonCrochetFerme", "]", put(QStringLiteral("]"))},
      {"SpeedButtonEgal", "=", put(QStringLiteral("="))},
      {"SpeedButtonAdd", "+", put(QStringLiteral("+"))},
      {"SpeedButtonMinus", "-", put(QStringLiteral("-"))},
      {"SpeedButtonMult", "*", put(QStringLiteral("*"))},
      {"SpeedButtonDiv", "÷", put(div)},
      {"SpeedButtonPuissance", "^", put(QStringLiteral("^"))},
      {"SpeedButtonE", "E", put(QStringLiteral("E"))},
      {"SpeedButtonPi", QT_TRANSLATE_NOOP("Motilab", "π"), put(QStringLiteral("Pi"))},
      {"SpeedButtonCarre", "x²", put(QStringLiteral("^2"))},
      {"SpeedButtonInvX", "1/x", put(QStringLiteral("^(-1)"))},
      {"SpeedButtonSin", "sin", call(QStringLiteral("Sin"))},
      {"SpeedButtonCos", "cos", call(QStringLiteral("Cos"))},
      {"SpeedButtonTan", "tan", call(QStringLiteral("Tan"))},
      {"SpeedButtonLn", "ln", call(QStringLiteral("Ln"))},
      {"SpeedButtonLog", "log", call(QStringLiteral("Log"))},
      {"SpeedButtonExp", "exp", call(QStringLiteral("Exp"))},
      {"SpeedButtonPuissance10", "10^x", call(QStringLiteral("10^"))},
      {"SpeedButtonRacine", "√", call(QStringLiteral("Sqrt"))},
      {"SpeedButtonAbs", "|x|", call(QStringLiteral("Abs"))},
      {"SpeedButtonI", "[i]", put(QStringLiteral("[i]"))},
      {"SpeedButtonIMoins1", "[i-1]", put(QStringLiteral("[i-1]"))},
      {"SpeedButtonIPlus1", "[i+1]", put(QStringLiteral("[i+1]"))},
      {"SpeedButtonDebut", "|◀",
       [f] {
         QTextCursor c = f->textCursor();
         c.movePosition(QTextCursor::Start);
         f->setTextCursor(c);
       }},
      {"SpeedButtonDecSelStart", "◀", [f] { f->moveCursor(QTextCursor::Left); }},
      {"SpeedButtonIncSelStart", "▶", [f] { f->moveCursor(QTextCursor::Right); }},
      {"SpeedButtonFin", "▶|", [f] { CaretToEnd(f); }},
      {"SpeedButtonEffacer", "←", [f] { f->textCursor().deletePreviousChar(); }},
      {"SpeedButtonAC", "AC", [f] { f->clear(); }},
  };
  int k = 0;
  for (const TKey& key : keys) {
    // Six keys per row, starting at row 2: key k goes to row 2 + k/6, column k%6.
    fg->addWidget(tool(formula, QLatin1String(key.name), Tr(key.caption), {}, key.act), 2 + k / 6,
                  k % 6);
    ++k;
  }
  QToolButton* arc =
      tool(formula, QStringLiteral("SpeedButtonArc"), QStringLiteral("arc"), {}, [] {});
  arc->setCheckable(true);
  connect(arc, &QToolButton::toggled, this, [this](bool on) { inverse_ = on; });
  // After the 32 keys, arc is key 32 and lands in row 7, column 2.
  fg->addWidget(arc, 2 + k / 6, k % 6);
  ++k;
  // (k + 5) / 6 rounds the count up to whole rows. With k = 33 that is 38/6 = 6, so the clipboard
  // row is row 8, just below the keys.
  const int last = 2 + (k + 5) / 6;
  fg->addWidget(tool(formula, QStringLiteral("ButtonCouper"), Tr("Vyjmout"), Tr("Vyjmout"),
                     [f] {
                       // Cut and Copy take the whole field, not just a selection. Paste inserts at
                       // the caret.
                       QApplication::clipboard()->setText(f->toPlainText());
                       f->clear();
                     }),
                last, 0);
  fg->addWidget(tool(formula, QStringLiteral("ButtonCopier"), Tr("Kopírovat"), Tr("Kopírovat"),
                     [f] { QApplication::clipboard()->setText(f->toPlainText()); }),
                last, 1);
  fg->addWidget(tool(formula, QStringLiteral("ButtonColler"), Tr("Vložit"), Tr("Vložit"),
                     [f] { f->insertPlainText(QApplication::clipboard()->text()); }),
                last, 2);
  QToolButton* exe = tool(formula, QStringLiteral("SpeedButtonExe"), QStringLiteral("OK"),
                          Tr("Potvrdit zadávání"), [this] { Confirm(); });
  fg->addWidget(exe, last, 4, 1, 3);
  pages_->addTab(formula, Tr("Vzorec"));

  // "Texty"
  auto* texts = new QWidget;
  auto* tg = new QGridLayout(texts);
  tg->addWidget(new QLabel(Tr("Jednotka"), texts), 0, 0, 1, 7);
  fields_[1] = OneLine(texts);
  tg->addWidget(fields_[1], 1, 0, 1, 7);
  favouritesRow(texts, tg, 2, 1, QStringLiteral("U"), Tr("Často používané jednotky"),
                Tr("Přidat jednotku zadanou v seznamu"));
  tg->addWidget(new QLabel(Tr("Komentář"), texts), 3, 0, 1, 7);
  fields_[2] = OneLine(texts);
  tg->addWidget(fields_[2], 4, 0, 1, 7);
  favouritesRow(texts, tg, 5, 2, QStringLiteral("C"), Tr("Běžné komentáře"),
                Tr("Přidat komentář zadaný v seznamu"));
  // The OK of the texts page also goes through Confirm, so it too records the formula's history
  // and calls OnConfirm.
  auto* ok = new QPushButton(QStringLiteral("OK"), texts);
  ok->setObjectName(QStringLiteral("BitBtnUC"));
  tg->addWidget(ok, 6, 4, 1, 3);
  tg->setRowStretch(7, 1);
  connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
  pages_->addTab(texts, Tr("Texty"));

  // The favourites of earlier runs, each list until its first gap.
  if (!settings_.isEmpty()) {
    TIniFile ini;
    if (ini.LoadFromFile(settings_))
      for (int w = 0; w < 3; ++w)
        for (int i = 0;; ++i) {
          QString t = ini.ReadString(QLatin1String(kSections[w]),
                                     QLatin1String(kKeys[w]) + QString::number(i), QString());
          if (t.isEmpty()) break;
          if (w == 0) t = NormalizeDecimalSeparators(t);
          lists_[w]->addItem(t);
        }
  }
  // No favourite starts selected, so each combo box is blank until the user picks one.
  for (QComboBox* l : lists_) l->setCurrentIndex(-1);
}

TClavier::~TClavier() {
  // The favourites are saved whenever the pad is destroyed.
  SaveFavourites();
}

void TClavier::SaveFavourites() const {
  if (settings_.isEmpty()) return;
  (void)UpdateSettingsFile(settings_, [this](TIniFile& ini) {
    for (int w = 0; w < 3; ++w) {
      ini.EraseSection(QLatin1String(kSections[w]));
      for (int i = 0; i < lists_[w]->count(); ++i)
        ini.WriteString(QLatin1String(kSections[w]), QLatin1String(kKeys[w]) + QString::number(i),
                        lists_[w]->itemText(i));
    }
  });
}

QToolButton* TClavier::Button(const QString& name) const {
  return findChild<QToolButton*>(name);
}

void TClavier::SetTexts(const QString& formula, const QString& unit, const QString& comment) {
  // All three fields are overwritten, each with its caret at the end.
  const QString t[3] = {formula, unit, comment};
  for (int w = 0; w < 3; ++w) {
    fields_[w]->setPlainText(t[w]);
    CaretToEnd(fields_[w]);
  }
}

QString TClavier::Formula() const {
  return fields_[0]->toPlainText().trimmed();
}
QString TClavier::Unit() const {
  return fields_[1]->toPlainText().trimmed();
}
QString TClavier::Comment() const {
  return fields_[2]->toPlainText().trimmed();
}

void TClavier::SetPositionFenetre(const QRect& cell) {
  // Without a primary screen a 1024 × 768 area is assumed.
  const QRect screen = QApplication::primaryScreen() ? QApplication::primaryScreen()->geometry()
                                                     : QRect(0, 0, 1024, 768);
  int left = x();
  // The pad goes to the right of the cell when it fits, otherwise to its left, otherwise it keeps
  // its x. With a 1920-pixel screen, a 400-pixel pad and a cell spanning 1500–1600, 2000 > 1920,
  // so left becomes 1500 − 400 = 1100.
  if (cell.right() + width() <= screen.width())
    left = cell.right();
  else if (cell.left() - width() > 0)
    left = cell.left() - width();
  // The top is 90 pixels above the cell, kept between 0 and the screen height minus the pad's
  // height.
  const int top = std::min(screen.height() - height(), std::max(0, cell.top() - 90));
  move(left, top);
}

void TClavier::Prepare(TPage page, bool changeFavourites) {
  for (int w = 0; w < 3; ++w) {
    // "+" and "−" are shown only when favourites may be changed; the lists themselves stay usable.
    add_[w]->setVisible(changeFavourites);
    remove_[w]->setVisible(changeFavourites);
    lists_[w]->setCurrentIndex(-1);
  }
  // The TPage values are the tab indices.
  pages_->setCurrentIndex(page);
}

void TClavier::AddToHistory(int which) {
  const QString t = fields_[which]->toPlainText().trimmed();
  if (t.isEmpty()) return;
  QStringList& h = history_[which];
  // As in the calculator, earlier copies are dropped without regard to case, and the entry goes to
  // the end.
  for (int i = static_cast<int>(h.size()) - 1; i >= 0; --i)
    if (h[i].compare(t, Qt::CaseInsensitive) == 0) h.removeAt(i);
  h << t;
  // One past the last entry.
  position_[which] = static_cast<int>(h.size());
}

void TClavier::StepHistory(int which, int step) {
  const QStringList& h = history_[which];
  const int count = static_cast<int>(h.size());
  int p;
  if (step < 0) {
    // History [a, b, c] with c still in the field and position 3: p becomes 2, which matches the
    // field, so ▲ shows b.
    p = std::max(0, position_[which] - 1);
    // The entry still in the field is skipped.
    if (p == count - 1 && count > 0 &&
        h[p].compare(fields_[which]->toPlainText().trimmed(), Qt::CaseInsensitive) == 0)
      p = std::max(0, p - 1);
  } else {
    // ▼ stops at the last entry. With an empty history p becomes −1, and the field is left as it
    // is.
    p = std::min(position_[which] + 1, count - 1);
  }
  // The field changes only for an index inside the history.
  if (count > 0 && p >= 0 && p < count) fields_[which]->setPlainText(h[p]);
  CaretToEnd(fields_[which]);
  position_[which] = p;
}

void TClavier::Confirm() {
  // The formula enters its history before OnConfirm runs, and accept then leads through done.
  AddToHistory(0);
  if (OnConfirm) OnConfirm();
  accept();
}

void TClavier::done(int r) {
  // Hiding: the unit and the comment join their histories.
  AddToHistory(1);
  AddToHistory(2);
  QDialog::done(r);
}

bool TClavier::eventFilter(QObject* o, QEvent* e) {
  // Only the formula field has this filter; the unit and comment fields get their keys as usual.
  if (o == fields_[0] && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      Confirm();
      return true;
    }
    // A key that FormulaKeyText maps to text inserts that text and is consumed.
    const QString replaced = FormulaKeyText(*k);
    if (!replaced.isEmpty()) {
      fields_[0]->insertPlainText(replaced);
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

}  // namespace mlb
