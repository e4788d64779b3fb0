/*
 * Builds the two editing windows. In TBoiteBasculer the user picks hide or show and types a frame
 * series. Both its Ok button and Enter in the combo go through TryAccept, which stores the action
 * in a static flag and parses the text into set_ with ParseFrameSet; on failure the window stays
 * open. TBoiteInstant shows the previous, current and next times and steps the current frame
 * through the shift callback. After each accepted step it reads the times back through the times
 * callback. Neither window can be closed by Escape or the close button, since reject does nothing.
 */
#include "editing/widgets/UnitBoiteMontage.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/UnitLanguage.h"
#include "common/UnitMessageBox.h"
#include "common/UnitNumberFormat.h"

namespace mlb {

// A function-local static, so the last choice lasts for the whole program and is shared by every
// instance. It starts as hide.
bool& TBoiteBasculer::HideLast() {
  static bool hide = true;
  return hide;
}

TBoiteBasculer::TBoiteBasculer(int frameCount, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      count_(frameCount) {
  setObjectName(QStringLiteral("BoiteBasculer"));
  setWindowTitle(Tr("Zobrazit nebo skrýt řadu obrázků"));
  auto* l = new QVBoxLayout(this);
  l->addWidget(new QLabel(Tr("Toto okno dovoluje vybrat potřebnou část videosekvence "
                             "nebo změnit předchozí výběr."),
                          this));
  l->addWidget(new QLabel(Tr("Skryté snímky se zobrazují ve střihu negativně."), this));
  auto* group = new QGroupBox(Tr("Akce"), this);
  auto* gl = new QVBoxLayout(group);
  hide_ = new QRadioButton(Tr("Skrýt snímky"), group);
  auto* show = new QRadioButton(Tr("Zobrazit snímky"), group);
  (HideLast() ? hide_ : show)->setChecked(true);
  gl->addWidget(hide_);
  gl->addWidget(show);
  l->addWidget(group);
  l->addWidget(new QLabel(Tr("Zadat číslo snímku nebo skupin snímků oddělených "
                             "středníkem (příklad: 1-55 ; 58 ; 73-165) :"),
                          this));
  text_ = new QComboBox(this);
  text_->setObjectName(QStringLiteral("ComboFrames"));
  text_->setEditable(true);
  // Two ready-made entries. eventFilter compares the current text against these same strings to
  // tell a chosen entry from a typed series.
  text_->addItems({AllEven(), AllOdd()});
  // Index -1 leaves the edit empty instead of showing the first entry.
  text_->setCurrentIndex(-1);
  text_->lineEdit()->setMaxLength(100);
  // The keys reach the drop-down list itself (it passes them on to its
  // line edit directly), and a click may give the line edit the focus.
  text_->installEventFilter(this);
  text_->lineEdit()->installEventFilter(this);
  l->addWidget(text_);
  auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
  ok->setObjectName(QStringLiteral("ButtonOk"));
  l->addWidget(ok, 0, Qt::AlignHCenter);
  auto* status = new QLabel(Tr("Značky umístěné na skrytých snímcích budou odstraněny"), this);
  l->addWidget(status);
  // Closes only when the text parses. Otherwise TryAccept has already shown the message and
  // emptied the text.
  connect(ok, &QPushButton::clicked, this, [this] {
    if (TryAccept()) accept();
  });
}

bool TBoiteBasculer::Hide() const {
  return hide_->isChecked();
}

bool TBoiteBasculer::eventFilter(QObject* o, QEvent* e) {
  // Only key presses on the combo or its line edit are filtered. Every other event goes to
  // QDialog's handling.
  if ((o == text_ || o == text_->lineEdit()) && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    // Moving the focus on stays possible.
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) return false;
    // While a list entry is chosen every key is dropped, Enter too.
    const bool entry = text_->currentText() == AllEven() || text_->currentText() == AllOdd();
    if (entry) return true;
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      if (TryAccept()) accept();
      return true;
    }
    // Only digits, spaces, "-" and ";" (and erasing) while typing a series.
    const QString t = k->text();
    // Example: '7', '-', ';', a space and Backspace reach the edit, while 'a' or ',' is swallowed.
    // Arrow keys, whose text is empty, are swallowed too.
    const bool allowed = k->key() == Qt::Key_Backspace ||
                         (t.size() == 1 && (t[0].isDigit() || t[0] == QLatin1Char(' ') ||
                                            t[0] == QLatin1Char('-') || t[0] == QLatin1Char(';')));
    if (!allowed) return true;
  }
  return QDialog::eventFilter(o, e);
}

bool TBoiteBasculer::TryAccept() {
  // The action is stored even when parsing fails, so the next window opens with it.
  HideLast() = Hide();
  // ParseFrameSet gets the frame count and the action and fills set_. On failure the message shown
  // comes from set_.error.
  if (!ParseFrameSet(text_->currentText(), count_, Hide(), set_)) {
    TMessage m(icWarning);
    m.AddButton(QStringLiteral("Ok"), btOk).AddParagraph(set_.error);
    m.Execute();
    // Emptying the text lets the user type the series again from the start.
    text_->setEditText(QString());
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------

TBoiteInstant::TBoiteInstant(double period, std::function<bool(int)> shift,
                             std::function<void(double&, double&, double&)> times, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      shift_(std::move(shift)),
      times_(std::move(times)) {
  setObjectName(QStringLiteral("BoiteInstant"));
  setWindowTitle(Tr("Ve videosekvenci chybí obrázek"));
  auto* l = new QVBoxLayout(this);
  l->addWidget(new QLabel(Tr("Je nutné změnit dobu mezi dvěma obrázky, které sousedí "
                             "s chybějícím obrázkem."),
                          this));
  l->addWidget(new QLabel(
      Tr("Interval mezi dvěma po sobě jdoucími obrázky je T = %1 s.").arg(FormatTable(period, 0)),
      this));
  l->addWidget(new QLabel(Tr("Počáteční časový okamžik odpovídá prvnímu viditelnému "
                             "obrázku videosekvence."),
                          this));
  auto* box = new QGroupBox(this);
  auto* bl = new QVBoxLayout(box);
  previous_ = new QLabel(box);
  previous_->setTextFormat(Qt::PlainText);  // it may quote a name or a path
  auto* row = new QHBoxLayout;
  current_ = new QLabel(box);
  current_->setTextFormat(Qt::PlainText);  // it may quote a name or a path
  current_->setObjectName(QStringLiteral("EditInstant"));
  auto* up = new QToolButton(box);
  up->setObjectName(QStringLiteral("UpInstant"));
  up->setArrowType(Qt::UpArrow);
  auto* down = new QToolButton(box);
  down->setObjectName(QStringLiteral("DownInstant"));
  down->setArrowType(Qt::DownArrow);
  row->addWidget(new QLabel(Tr("čas odpovídající vybranému obrázku t ="), box));
  row->addWidget(current_);
  row->addWidget(up);
  row->addWidget(down);
  next_ = new QLabel(box);
  next_->setTextFormat(Qt::PlainText);  // it may quote a name or a path
  bl->addWidget(previous_);
  bl->addLayout(row);
  bl->addWidget(next_);
  l->addWidget(box);
  auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
  l->addWidget(ok, 0, Qt::AlignHCenter);
  l->addWidget(new QLabel(Tr("Rada: ihned po chybějícím obrázku se zorientujte"), this));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(up, &QToolButton::clicked, this, [this] { Step(+1); });
  connect(down, &QToolButton::clicked, this, [this] { Step(-1); });
  // Fills the three labels once, before any step.
  Refresh();
}

void TBoiteInstant::Step(int d) {
  // A missing callback or a refused step leaves the labels as they are.
  if (shift_ && shift_(d)) Refresh();
}

QString TBoiteInstant::CurrentText() const {
  return current_->text();
}

void TBoiteInstant::Refresh() {
  // -1 means no neighbour. If times_ is missing, all three values stay -1.
  double p = -1, c = -1, n = -1;
  if (times_) times_(p, c, n);
  // The previous and next lines are blanked when their time is negative. The current time is
  // always written.
  previous_->setText(p < 0 ? QString()
                           : Tr("předchozí viditelný obrázek t = %1 s").arg(FormatTable(p, 0)));
  current_->setText(FormatTable(c, 0) + QStringLiteral(" s"));
  next_->setText(n < 0 ? QString()
                       : Tr("následující viditelný obrázek t = %1 s").arg(FormatTable(n, 0)));
}

}  // namespace mlb
