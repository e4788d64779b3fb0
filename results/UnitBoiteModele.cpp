/*
 * A dialog in which the user types a model equation in t and gives its parameters' values, then
 * closes it either to fit the model or to draw it with those values. Prepare must run before each
 * showing: it stores the curve's points, fills the history and sets the equation. Every edit of
 * the equation calls Refresh, which parses it with a fresh TUserModel and rebuilds the parameter
 * table, keeping values already typed for names that remain and guessing the others from the
 * stored points. Both buttons go through Accept, which checks the equation and every value again
 * and shows the first problem in the red label instead of closing.
 */
#include "results/UnitBoiteModele.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/UnitLanguage.h"
#include "common/UnitNumberFormat.h"
#include "models/UnitUserModel.h"

namespace mlb::results {

TBoiteModele::TBoiteModele(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("BoiteModele"));
  setWindowTitle(Tr("Vlastní model"));
  auto* layout = new QVBoxLayout(this);
  auto* intro = new QLabel(
      Tr("Rovnice modelu ve tvaru vzorce, nezávisle proměnná je t (například "
         "y = A*exp(-k*t)*sin(w*t+f) + C). Goniometrické funkce počítají v radiánech. "
         "Parametry jsou všechny ostatní názvy. „Proložit“ je hledá od hodnot v tabulce, "
         "„Použít hodnoty“ nakreslí model přímo s nimi."),
      this);
  intro->setWordWrap(true);
  layout->addWidget(intro);
  equation_ = new QComboBox(this);
  equation_->setObjectName(QStringLiteral("Equation"));
  equation_->setEditable(true);
  // Typed equations are never added to the list; the list holds only the history given to Prepare.
  equation_->setInsertPolicy(QComboBox::NoInsert);
  layout->addWidget(equation_);
  table_ = new QTableWidget(0, 2, this);
  table_->setObjectName(QStringLiteral("Parameters"));
  table_->setHorizontalHeaderLabels({Tr("Parametr"), Tr("Hodnota")});
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->verticalHeader()->hide();
  layout->addWidget(table_, 1);
  problem_ = new QLabel(this);
  problem_->setTextFormat(Qt::PlainText);  // it may quote a name or a path
  problem_->setObjectName(QStringLiteral("Problem"));
  problem_->setWordWrap(true);
  problem_->setStyleSheet(QStringLiteral("color: #b00000"));
  layout->addWidget(problem_);
  auto* buttons = new QDialogButtonBox(this);
  fit_ = buttons->addButton(Tr("Proložit"), QDialogButtonBox::AcceptRole);
  fit_->setObjectName(QStringLiteral("ButtonProlozit"));
  QPushButton* cancel = buttons->addButton(Tr("Zrušit"), QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);
  // Any change of the equation text, typed or chosen from the list, rebuilds the parameter rows at
  // once.
  connect(equation_, &QComboBox::editTextChanged, this, [this] { Refresh(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  use_ = buttons->addButton(Tr("Použít hodnoty"), QDialogButtonBox::ActionRole);
  use_->setObjectName(QStringLiteral("ButtonPouzitHodnoty"));
  use_->setToolTip(Tr("Nakreslit model s hodnotami z tabulky, bez proložení"));
  fit_->setToolTip(Tr("Proložit model daty; hodnoty v tabulce jsou počáteční"));
  // The button box's own accepted signal is not connected, so "Proložit" closes the window only
  // through Accept and its checks.
  connect(fit_, &QPushButton::clicked, this, [this] { Accept(false); });
  connect(use_, &QPushButton::clicked, this, [this] { Accept(true); });
  resize(460, 360);
}

void TBoiteModele::Accept(bool byHand) {
  TUserModel m;
  QString why;
  // The equation is parsed again here, because the table may be out of step with text that failed
  // to parse in Refresh.
  if (!m.SetEquation(Equation(), &why)) {
    problem_->setText(Tr("Rovnici nelze použít: %1").arg(why));
    return;
  }
  for (int r = 0; r < table_->rowCount(); ++r) {
    double v = 0;
    // Column 0 always has an item set by Refresh, so the name of the first row whose value does
    // not parse can be quoted, and the window stays open.
    if (!TryParseFloat(table_->item(r, 1) ? table_->item(r, 1)->text() : QString(), v)) {
      problem_->setText(Tr("Hodnota parametru %1 není číslo.").arg(table_->item(r, 0)->text()));
      return;
    }
  }
  // byHand_ changes only on a successful accept, so ByHand() reports the button that actually
  // closed the window.
  byHand_ = byHand;
  accept();
}

void TBoiteModele::Prepare(const QStringList& history, const QString& equation,
                           const std::vector<double>& start, const std::vector<double>& X,
                           const std::vector<double>& Y, bool byHand) {
  X_ = X, Y_ = Y;
  byHand_ = byHand;
  // A window closed without Accept then reads as rejected, even when the previous showing was
  // accepted.
  setResult(QDialog::Rejected);
  // With signals blocked, clearing and refilling the list runs no Refresh; the table is rebuilt
  // once, after it is emptied.
  equation_->blockSignals(true);
  equation_->clear();
  equation_->addItems(history);
  // With no equation given, the newest history entry is shown: equation "" and history {"y=a*t",
  // "y=b"} shows "y=a*t".
  equation_->setEditText(equation.isEmpty() && !history.isEmpty() ? history.front() : equation);
  equation_->blockSignals(false);
  // Emptied first, so Refresh finds no earlier names and every row starts from a guess before
  // start overwrites them.
  table_->setRowCount(0);
  problem_->clear();
  Refresh();
  // The values the model was last drawn with (fitted or given by hand).
  for (int r = 0; r < table_->rowCount() && r < static_cast<int>(start.size()); ++r)
    if (!equation.isEmpty())
      table_->item(r, 1)->setText(FormatGeneral(start[static_cast<std::size_t>(r)], 10, 0));
}

QString TBoiteModele::Equation() const {
  return equation_->currentText().trimmed();
}

std::vector<double> TBoiteModele::Start() const {
  std::vector<double> out;
  for (int r = 0; r < table_->rowCount(); ++r) {
    double v = 1;
    TryParseFloat(table_->item(r, 1) ? table_->item(r, 1)->text() : QString(), v);
    out.push_back(v);
  }
  return out;
}

void TBoiteModele::Refresh() {
  TUserModel m;
  QString why;
  if (!m.SetEquation(Equation(), &why)) {
    // When the text does not parse, the old rows stay; the reason is shown only for non-empty
    // text, so an empty box shows no error.
    problem_->setText(Equation().isEmpty() ? QString() : why);
    return;
  }
  problem_->clear();
  // Values typed before stay with their names.
  QStringList names;
  QStringList values;
  for (int r = 0; r < table_->rowCount(); ++r) {
    names << table_->item(r, 0)->text();
    values << table_->item(r, 1)->text();
  }
  // The guesses come from the points stored by Prepare and are used only for names not seen
  // before.
  const std::vector<double> guess = m.StartValues(X_, Y_);
  table_->setRowCount(static_cast<int>(m.Parameters().size()));
  for (int r = 0; r < m.Parameters().size(); ++r) {
    const QString& name = m.Parameters()[r];
    auto* key = new QTableWidgetItem(name);
    // The name column is read-only, so the names read back on the next Refresh are always the
    // parser's own names.
    key->setFlags(key->flags() & ~Qt::ItemIsEditable);
    table_->setItem(r, 0, key);
    // With old rows {A: "2", k: "0.5"} and new parameters {A, w}, A keeps "2", w gets its guess,
    // and k's value is dropped.
    const int before = static_cast<int>(names.indexOf(name));
    table_->setItem(r, 1,
                    new QTableWidgetItem(
                        before >= 0 ? values[before]
                                    : FormatGeneral(guess[static_cast<std::size_t>(r)], 10, 0)));
  }
}

}  // namespace mlb::results
