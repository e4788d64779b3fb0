/*
 * Shows and checks the frame period used for measured times. The user either keeps the video's own
 * frame duration or types another. Execute builds a modal TTimeDialog around one line edit. Its Ok
 * passes through Validate, which sets Period and Confirmed. Clicking or typing into the field
 * selects the "other" choice. The preset choice applies the video period at once through
 * OnApplyVideoPeriod.
 */
#include "app/UnitBoiteTemps.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/UnitBoiteValeur.h"
#include "common/UnitLanguage.h"
#include "common/UnitMessageBox.h"
#include "common/UnitNumberFormat.h"

namespace mlb {

QString TBoiteTemps::HeaderText(double d, double captureRate) {
  // Lines are separated by carriage returns; Execute converts them to newlines before showing the
  // text.
  const QChar br(13);
  // With a known capture rate, the header gives both the capture rate and the playback rate 1/d.
  // Otherwise it gives 1/d rounded to a whole number, so d = 0.04 shows 25.
  if (captureRate > 0)
    return Tr("Videosekvence byla zachycena s frekvencí") + br + FormatGeneral(captureRate, 6, 0) +
           Tr(" obrázků / sekunda") + br +
           Tr("a přehrává se %1 obrázků / sekunda.").arg(FormatGeneral(1 / d, 6, 0)) + br +
           Tr("Čas mezi dvěma po sobě jdoucími snímky je ") + br + QStringLiteral("T = ") +
           FormatGeneral(d, 3, 0) + QStringLiteral(" s.");
  return Tr("Videosekvence byla zachycena s frekvencí") + br + QString::number(std::lround(1 / d)) +
         Tr(" obrázků / sekunda.") + br + Tr("Čas mezi dvěma po sobě jdoucími snímky je ") + br +
         QStringLiteral("T = ") + FormatGeneral(d, 3, 0) + QStringLiteral(" s.");
}

bool TBoiteTemps::Validate(const QString& text) {
  double x = 0;
  if (!TryParseFloat(text, x)) {
    ShowNotANumber(text, true);
    return false;
  }
  // Both bounds are exclusive: 0.000001 itself and 1e9 are refused with the range message.
  if (x <= 0.000001 || x >= 1000000000) {
    ShowOutOfRange(text + QStringLiteral(" s"), Tr("1 µs < dt < 1 Gs"));
    return false;
  }
  Period = x;
  Confirmed = true;
  return true;
}

namespace {

// The typed period wins as soon as the user clicks into its field.
class TTimeDialog : public TCheckedDialog {
 public:
  using TCheckedDialog::TCheckedDialog;
  QRadioButton* other = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    // Only the first click switches the choice; once "other" is checked, clicks behave normally.
    if (o == field_ && e->type() == QEvent::MouseButtonPress && !other->isChecked()) {
      other->setChecked(true);
      // Queued, so the select-all runs after the line edit handles the press that would otherwise
      // place the cursor and drop the selection.
      QMetaObject::invokeMethod(field_, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    return TCheckedDialog::eventFilter(o, e);
  }
};

}  // namespace

void TBoiteTemps::Execute(bool videoOpened, double d, double r, QWidget* parent) {
  // Reset first, so a call without a video leaves Confirmed false.
  Confirmed = false;
  if (!videoOpened) return;
  auto* edit = new QLineEdit;
  TTimeDialog dialog(
      edit, true, [this](const QString& text) { return Validate(text); }, parent);
  dialog.setWindowTitle(Tr("Interval mezi dvěma obrázky"));
  // These window flags give a title bar without a close button. The dialog ends through Ok, which
  // validates.
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* layout = new QVBoxLayout(&dialog);
  layout->setContentsMargins(12, 14, 12, 0);
  QString header = HeaderText(d, CaptureRate);
  header.replace(QChar(13), QLatin1Char('\n'));
  auto* label = new QLabel(header);
  label->setAlignment(Qt::AlignHCenter);
  layout->addWidget(label);
  auto* group = new QGroupBox(Tr("Výběr doby dt"));
  auto* g = new QVBoxLayout(group);
  auto* preset = new QRadioButton(Tr("Použít přednastavenou hodnotu dt = ") +
                                  FormatGeneral(d, 3, 0) + QStringLiteral(" s"));
  preset->setObjectName(QStringLiteral("preset"));
  dialog.other = new QRadioButton(Tr("Vybrat jinou hodnotu:"));
  dialog.other->setObjectName(QStringLiteral("other"));
  g->addWidget(preset);
  g->addWidget(dialog.other);
  auto* row = new QHBoxLayout;
  row->addSpacing(18);
  if (OnCalculator) {
    auto* calc = new QToolButton;
    calc->setObjectName(QStringLiteral("calculator"));
    calc->setText(QStringLiteral("="));
    calc->setToolTip(Tr("Kalkulačka"));
    QObject::connect(calc, &QToolButton::clicked, &dialog,
                     [this, &dialog] { OnCalculator(&dialog); });
    row->addWidget(calc);
  }
  edit->setObjectName(QStringLiteral("period"));
  edit->setMaxLength(16);
  // Wide enough for the longest value it may show (ten significant digits
  // after "0,0000"), so the start of a period is never cut off.
  edit->setFixedWidth(
      std::max(85, edit->fontMetrics().horizontalAdvance(QStringLiteral("0,00000000000000")) + 14));
  row->addWidget(edit);
  row->addWidget(new QLabel(Tr("sekund")));
  row->addStretch(1);
  g->addLayout(row);
  layout->addWidget(group);
  // Exact comparison: the preset is selected only when the period in use equals the video's frame
  // duration.
  const bool same = r == d;
  (same ? preset : dialog.other)->setChecked(true);
  edit->setText(FormatGeneral(same ? d : r, 10, 0));
  QObject::connect(preset, &QRadioButton::clicked, &dialog, [this, edit, d] {
    if (OnApplyVideoPeriod) OnApplyVideoPeriod(d);
    // The blocker keeps the field's signals from firing while its text is reset to d.
    const QSignalBlocker block(edit);
    edit->setText(FormatGeneral(d, 10, 0));
  });
  QObject::connect(dialog.other, &QRadioButton::clicked, &dialog, [edit, r] {
    edit->setFocus();
    edit->setText(FormatGeneral(r, 10, 0));
    edit->selectAll();
  });
  QObject::connect(edit, &QLineEdit::textEdited, &dialog,
                   [&dialog](const QString&) { dialog.other->setChecked(true); });
  // Ok validates the field's text whichever button is checked. With the preset chosen the field
  // holds d, so Period becomes d.
  dialog.AddOkAndStatus(layout, Tr("1 µs < dt < 1 Gs"));
  dialog.exec();
}

}  // namespace mlb
