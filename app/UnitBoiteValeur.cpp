/*
 * Gathers the single-value input dialog and its helpers: a key filter for numeric fields, messages
 * for non-numbers and out-of-range values, and TCheckedDialog, which refuses to close until its
 * validator accepts the field. TBoiteValeur::SetTypeSaisie must run before Execute. It chooses the
 * kind, stores the context, and fills the caption, range text, initial text and integer bounds
 * from that context. Execute builds a TCheckedDialog around one field. Ok then passes through
 * Validate, which checks the range, converts the value and sets RealValue or IntValue and
 * Confirmed.
 */
#include "app/UnitBoiteValeur.h"

#include <climits>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/UnitLanguage.h"
#include "common/UnitMessageBox.h"
#include "common/UnitNumberFormat.h"

namespace mlb {

namespace {

// Degrees-to-radians factor (π/180). Angles are typed in degrees and stored in radians.
constexpr double kDegToRad = 0.017453292519943295769;

QString Range(const char* text, int a, int b) {
  // The text is marked with QT_TRANSLATE_NOOP at each call so it can be found for translation. Tr
  // translates it here before the two bounds fill %1 and %2.
  return Tr(text).arg(a).arg(b);
}

}  // namespace

void ShowNotANumber(const QString& text, bool real) {
  TMessage m(icWarning);
  m.AddButton(QStringLiteral("Ok"), btOk)
      .AddSingleLine(Tr("Zadaná hodnota je: ") + text, kMessageBlue)
      .AddParagraph(QString())
      .AddParagraph(real ? Tr("Tento řetězec znaků nepředstavuje přijatelné reálné číslo.")
                         : Tr("Tento řetězec znaků nepředstavuje přijatelný celistvý násobek."))
      .AddParagraph(QString())
      .AddParagraph(Tr("Řetězec znaků musí být tvořen znaménkem (výběrově), číslicemi, "
                       "desetinnou čárkou (výběrově) a mantisou (výběrově)."))
      .AddParagraph(
          Tr("Mantisa obsahuje \"E\" nebo \"e\" následuje znaménko (výběrově) a celé číslo."));
  m.Execute();
}

void TBoiteValeur::SetTypeSaisie(TTypeSaisie kind, const TValueContext& c) {
  kind_ = kind;
  context_ = c;
  Explanation.clear();
  intMin_ = 0;
  intMax_ = 0;
  // n is the marks per frame and v the number of visible frames; several integer bounds depend on
  // them.
  const int n = c.marksPerFrame, v = c.visibleCount;
  switch (kind) {
    case tsAngle:
      Caption = Tr("Zadat úhel otočení soustavy souřadnic");
      FieldLabel = Tr("Úhel otočení soustavy souřadnic ve stupních");
      RangeText = Tr("-180° <= úhel <= +180° v trigonometrickém směru");
      InitialText = FormatGeneral(c.axisAngle / kDegToRad, 6, 0);
      break;
    case tsCadence:
      Caption = Tr("Počet obrázků za sekundu");
      FieldLabel = Tr("Počet obrázků za sekundu");
      RangeText = Tr("1 <= počet obrázků za sekundu <= 100 obrázků za sekundu");
      InitialText = FormatGeneral(c.writerRate, 6, 0);
      break;
    case tsLongueur:
      Caption = Tr("Zadat velikost úseku");
      FieldLabel = Tr("Délka úseku v metrech");
      RangeText = Tr("1 mm < délka úseku < 15 Tm");
      InitialText = FormatGeneral(c.scaleLength[slLongueurN], 10, 0);
      break;
    case tsDMax:
      Caption = Tr("Poloměr hledání terče");
      FieldLabel = Tr("Poloměr hledání (v pixelech)");
      Explanation =
          Tr("Maximální vzdálenost mezi dvěma po sobě jdoucími pozicemi terče je vyjádřena v počtu "
             "pixelů nezměněného obrazu.");
      intMin_ = 10, intMax_ = 100;
      RangeText =
          Range(QT_TRANSLATE_NOOP("Motilab", "%1 <= maximální vzdálenost <= %2"), intMin_, intMax_);
      InitialText = QString::number(c.searchRadius);
      break;
    case tsLastImg:
      Caption = Tr("Zadat číslo posledního sledovaného snímku");
      FieldLabel = Tr("Číslo posledního snímku");
      Explanation = Tr("První obrázek videosekvence ukazuje obrys předmětu.");
      // Frame numbers are shown 1-based. The minimum first+2 is one past the first tracked frame
      // in 1-based terms: with trackerFirstFrame = 4 the smallest accepted entry is 6, stored as
      // 5.
      intMin_ = c.trackerFirstFrame + 2, intMax_ = v;
      RangeText = Range(QT_TRANSLATE_NOOP("Motilab", "%1 <= číslo <= %2"), intMin_, intMax_);
      InitialText = QString::number(c.trackerLastFrame + 1);
      break;
    case tsNbMqDrawn:
      Caption = Tr("Nakreslit poslední umístěné značky");
      FieldLabel = Tr("Počet značek k nakreslení");
      intMin_ = 1, intMax_ = INT_MAX;
      RangeText = Tr("číslo >= 1");
      InitialText = QString::number(c.marksToDraw);
      break;
    case tsNbMqParImg:
      Caption = Tr("Zadat počet sledovaných bodů");
      FieldLabel = Tr("Počet značek na snímku");
      intMin_ = 1, intMax_ = 32;
      RangeText = Range(QT_TRANSLATE_NOOP("Motilab", "%1 <= číslo <= %2"), intMin_, intMax_);
      InitialText = QString::number(n);
      break;
    case tsNumImg:
      Caption = Tr("Vyhledat snímek podle jeho čísla");
      FieldLabel = Tr("Číslo nového snímku");
      intMin_ = 1, intMax_ = v;
      RangeText = Range(QT_TRANSLATE_NOOP("Motilab", "%1 <= číslo <= %2"), intMin_, intMax_);
      InitialText = QString::number(c.visibleIndex + 1);
      break;
    case tsNumOrdre:
      Caption = Tr("zadat číslo sledovaného předmětu");
      FieldLabel = Tr("Číslo předmětu");
      Explanation = Tr("Sledování lze provádět na jednom předmětu.");
      intMin_ = 1, intMax_ = n;
      RangeText = Range(QT_TRANSLATE_NOOP("Motilab", "%1 <= číslo <= %2"), intMin_, intMax_);
      InitialText = QString::number(c.trackerCurrentObject + 1);
      break;
    case tsNbImgStep:
      Caption = Tr("Počet snímků oddělujících dvě podobné značky");
      FieldLabel = Tr("Počet snímků, o které se sekvence posune");
      Explanation =
          Tr("Video se automaticky posune o jeden nebo o více snímků po položení poslední značky.");
      // The step can be at most one less than the visible frame count, so v = 10 allows 1 to 9.
      intMin_ = 1, intMax_ = v - 1;
      RangeText = Range(QT_TRANSLATE_NOOP("Motilab", "%1 <= číslo <= %2"), intMin_, intMax_);
      InitialText = QString::number(c.framesBetweenMarks);
      break;
  }
  // Real kinds check their own bounds in Validate, so their integer bounds are zeroed.
  if (IsReal()) intMin_ = 0, intMax_ = 0;
}

void TBoiteValeur::SetTypeSaisieLongueur(TTypeSaisieLongueur which) {
  // Only the initial text changes; the kind stays tsLongueur. It reads context_, so SetTypeSaisie
  // must come first.
  InitialText = FormatGeneral(context_.scaleLength[static_cast<std::size_t>(which)], 10, 0);
}

QChar FilterNumberKey(QChar c, bool real) {
  // Only ASCII digits are accepted, not other Unicode digits. Backspace (8) and carriage return
  // (13) always pass.
  if (c.isDigit() && c.unicode() < 128) return c;
  if (c == QChar(8) || c == QChar(13)) return c;
  if (!real) return QChar();
  // Both '.' and ',' produce the locale's decimal separator, whichever key was pressed.
  if (c == QLatin1Char('.') || c == QLatin1Char(',')) return DecimalSeparator();
  if (c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('E') ||
      c == QLatin1Char('e'))
    return c;
  return QChar();
}

QChar TBoiteValeur::FilterKey(QChar c) const {
  return FilterNumberKey(c, IsReal());
}

void ShowOutOfRange(const QString& shown, const QString& range) {
  TMessage m(icInformation);
  m.AddButton(QStringLiteral("Ok"), btOk)
      .AddSingleLine(Tr("Zadaná hodnota je: ") + shown, kMessageBlue)
      .AddParagraph(QString())
      .AddParagraph(Tr("Zadat hodnotu ležící v následujícím intervalu:"))
      .AddParagraph(QString())
      .AddParagraph(range);
  m.Execute();
}

TCheckedDialog::TCheckedDialog(QLineEdit* field, bool real,
                               std::function<bool(const QString&)> validate, QWidget* parent)
    : QDialog(parent), field_(field), real_(real), validate_(std::move(validate)) {
  // The filter lets eventFilter vet each typed character before the field sees it.
  field_->installEventFilter(this);
}

void TCheckedDialog::AddOkAndStatus(QBoxLayout* layout, const QString& status) {
  auto* ok = new QPushButton(QStringLiteral("&Ok"));
  ok->setDefault(true);
  ok->setFixedSize(75, 25);
  QObject::connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  auto* bar = new QStatusBar;
  bar->setSizeGripEnabled(false);
  bar->showMessage(status);
  layout->addWidget(bar);
  // A fixed size constraint makes the dialog take its layout's size and not be resizable.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TCheckedDialog::done(int r) {
  // Every close except a reject on a cancelable dialog goes through validation. Esc on a
  // non-cancelable dialog therefore accepts when the text is valid.
  if (cancelable && r == QDialog::Rejected) return QDialog::done(r);
  if (!validate_(field_->text())) {
    // On failure the dialog stays open with the bad text selected, ready to be retyped.
    field_->setFocus();
    field_->selectAll();
    return;
  }
  QDialog::done(QDialog::Accepted);
}

bool TCheckedDialog::eventFilter(QObject* o, QEvent* e) {
  if (o != field_ || e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
  auto* k = static_cast<QKeyEvent*>(e);
  // Keys with no text, or a control character such as Tab, Enter or Backspace, go to the field
  // unchanged.
  if (k->text().isEmpty() || k->text().at(0).unicode() < 32) return false;  // navigation
  const QChar c = FilterNumberKey(k->text().at(0), real_);
  if (c.isNull())
    QApplication::beep();  // a character the field does not take
  else
    field_->insert(QString(c));
  return true;
}

bool TBoiteValeur::Validate(const QString& text) {
  double x = 0;
  bool ok = false;
  if (IsReal()) {
    ok = TryParseFloat(text, x);
  } else {
    // Integer kinds accept only a plain integer after trimming; exponents and decimals fail as not
    // a number.
    const int n = text.trimmed().toInt(&ok);
    x = n;
  }
  if (!ok) {
    ShowNotANumber(text, IsReal());
    return false;
  }
  bool inRange = false;
  switch (kind_) {
    case tsAngle:
      inRange = x >= -180 && x <= 180;
      break;
    case tsCadence:
      inRange = x >= 1 && x <= 100;
      break;
    case tsLongueur:
      inRange = x > 0.001 && x < 1.5e13;
      break;
    default:
      // Integer kinds use the bounds chosen in SetTypeSaisie, inclusive at both ends.
      inRange = x >= intMin_ && x <= intMax_;
      break;
  }
  if (!inRange) {
    QString shown = text;
    if (kind_ == tsAngle) shown += Tr("°");
    if (kind_ == tsLongueur) shown += QStringLiteral(" m");
    ShowOutOfRange(shown, RangeText);
    return false;
  }
  switch (kind_) {
    case tsAngle:
      // The angle is stored in radians, so 90 becomes about 1.5708.
      RealValue = x * kDegToRad;
      break;
    case tsCadence:
    case tsLongueur:
      RealValue = x;
      break;
    case tsLastImg:
    case tsNumImg:
    case tsNumOrdre:
      // These three kinds are typed 1-based and stored 0-based, so typing 1 gives IntValue 0.
      IntValue = static_cast<int>(x) - 1;
      break;
    default:
      IntValue = static_cast<int>(x);
      break;
  }
  Confirmed = true;
  return true;
}

void TBoiteValeur::Execute(QWidget* parent) {
  Confirmed = false;
  // Without a video, no dialog appears and Confirmed stays false.
  if (!context_.videoOpened) return;
  auto* field = new QLineEdit(InitialText);
  TCheckedDialog dialog(
      field, IsReal(), [this](const QString& text) { return Validate(text); }, parent);
  // The dialog can be cancelled only when RangeEmpty reports that no value could be accepted.
  // Otherwise it stays until a value passes.
  dialog.cancelable = RangeEmpty();  // nothing could be accepted
  dialog.setWindowTitle(Caption);
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* layout = new QVBoxLayout(&dialog);
  layout->setContentsMargins(12, 14, 12, 0);
  if (!Explanation.isEmpty()) {
    auto* text = new QLabel(Explanation);
    text->setWordWrap(true);
    layout->addWidget(text);
  }
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(FieldLabel + QStringLiteral(" :")));
  field->setObjectName(QStringLiteral("value"));
  field->setMaxLength(16);
  field->setFixedWidth(120);
  row->addWidget(field);
  layout->addLayout(row);
  auto* line = new QFrame;
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  layout->addWidget(line);
  dialog.AddOkAndStatus(layout, RangeText);
  // The initial text is selected so the first keystroke replaces it.
  field->selectAll();
  field->setFocus();
  dialog.exec();
}

}  // namespace mlb
