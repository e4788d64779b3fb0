// mlbtool table: a project's result table as the export lines a user gets on
// the clipboard, or its formula table, to which constants and formulas can be
// added or taken away (checked as the formula window checks them) and written
// back into a project.
#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryFile>

#include "common/UnitMessageBox.h"
#include "measurement/UnitMlb.h"

#include "cli/Commands.h"
#include "cli/ProjectLoad.h"
#include "common/UnitNumberFormat.h"
#include "kinematics/UnitFormulaTable.h"
#include "kinematics/UnitFormules.h"
#include "kinematics/UnitGrid.h"

namespace mlb::cli {

namespace {

// A change of the formula set asked on the command line.
struct TEntry {
  // `text` is the formula for --add, NAME=VALUE or NAME=EXPRESSION for --constant, or a name for
  // --delete. `unit` and `comment` are attached only to the first two kinds.
  enum { kConstant, kFormula, kDelete } kind;
  QString text, unit, comment;
};

// Applies the entries in order; false (with the reason) at the first refused.
bool ApplyEntries(TFormules& set, const std::vector<TEntry>& entries, QTextStream& err) {
  // Each entry is checked, and the set recomputed, before the next one, so a later entry is
  // checked against a set that already holds the earlier ones.
  for (const TEntry& e : entries) {
    if (e.kind == TEntry::kDelete) {
      TRec* found = nullptr;
      // Formulas are searched before constants, case-insensitively, and only the first match is
      // removed. If a formula and a constant share a name, the formula goes.
      for (int i = 0; i < set.Count() && !found; ++i)
        if (set.Formula(i).FName.compare(e.text, Qt::CaseInsensitive) == 0) found = &set.Formula(i);
      for (int i = 0; i < set.ConstantCount() && !found; ++i)
        if (set.Constant(i).FIdentifier.compare(e.text, Qt::CaseInsensitive) == 0)
          found = &set.Constant(i);
      if (!found) {
        err << "mlbtool table: " << Tr("vzorec ani konstanta \"%1\" není").arg(e.text) << "\n";
        return false;
      }
      set.Remove(found);
      continue;
    }
    TRec* rec = nullptr;
    if (e.kind == TEntry::kFormula) {
      rec = set.AddFormula(e.text, e.comment, e.unit);
    } else {
      // "NAME=VALUE": a number is the value, anything else its expression.
      const qsizetype eq = e.text.indexOf(QLatin1Char('='));
      // For example, "g=9,81" gives id "g" and the numeric value "9,81", stored as the value with
      // an empty expression. "v=g*2" gives the expression "g*2" with the value "0".
      const QString id = e.text.left(eq), value = eq < 0 ? QString() : e.text.mid(eq + 1).trimmed();
      double number = 0;
      const bool numeric = TryParseFloat(NormalizeDecimalSeparators(value), number);
      rec = set.AddConstant(id, numeric ? QString() : value, e.unit,
                            numeric ? value : QStringLiteral("0"));
    }
    // A non-zero check result means refused. The new record is taken out again and the remaining
    // entries are not applied.
    if (set.CheckInSet(rec) != 0) {
      set.Remove(rec);
      err << "mlbtool table: " << Tr("odmítnuto: %1").arg(e.text) << "\n";
      return false;
    }
    set.ComputeConstants();
    set.ComputeFormulas();
  }
  return true;
}

// The project file with the set's formulas and constants, everything else as
// it was; written beside the target and put in its place whole.
bool WriteFormulas(const QString& source, const QString& target, const TFormules& set,
                   QString& why) {
  // The source is reopened rather than rebuilt from the loaded project, so every other section
  // stays as it was and only the formula records are replaced. The result is saved to the target,
  // leaving the source unchanged when the two differ.
  TMlb mlb;
  if (!mlb.Open(source, &why) || !mlb.ConvertOldFormat(&why, false)) return false;
  TProjectData records;
  set.SaveToRecords(records.formulas, records.constants);
  WriteFormulaRecords(mlb.Ini(), records);
  if (!mlb.Ini().SaveToFile(target, &why)) {
    why = target + QStringLiteral(": ") + why;
    return false;
  }
  return true;
}

}  // namespace

// args[0] is the project and the options follow it. It returns 2 on wrong usage, 1 on load,
// position, entry or write failures, and 0 after printing the table.
int RunTable(const QStringList& args, QTextStream& out, QTextStream& err) {
  if (args.isEmpty()) {
    err << Usage(
        "mlbtool table FILE.mlb [--frame fixed|transparent] "
        "[--smooth none|speed|acceleration|both] [--size WxH]\n"
        "       [--formulas [--constant NAME=VALUE|NAME=EXPRESSION [--unit U]]...\n"
        "        [--add FORMULA [--unit U] [--comment C]]... [--delete NAME]...\n"
        "        [--project OUT.mlb]]\n");
    return 2;
  }
  QString frame, size, project;
  int flags = smoothSpeed | smoothAcceleration;
  bool formulas = false;
  std::vector<TEntry> entries;
  for (int i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    const QString next = i + 1 < args.size() ? args[i + 1] : QString();
    // `hasNext` is checked separately from `next` because an empty string is a valid following
    // argument for the entry options.
    const bool hasNext = i + 1 < args.size();
    if (a == QLatin1String("--formulas")) {
      formulas = true;
    } else if ((a == QLatin1String("--constant") || a == QLatin1String("--add") ||
                a == QLatin1String("--delete")) &&
               hasNext) {
      // Entries keep their command-line order, which is the order ApplyEntries uses.
      entries.push_back({a == QLatin1String("--constant") ? TEntry::kConstant
                         : a == QLatin1String("--add")    ? TEntry::kFormula
                                                          : TEntry::kDelete,
                         next, QString(), QString()});
      ++i;
    } else if ((a == QLatin1String("--unit") || a == QLatin1String("--comment")) && hasNext &&
               !entries.empty() && entries.back().kind != TEntry::kDelete) {
      (a == QLatin1String("--unit") ? entries.back().unit : entries.back().comment) = next;
      // --unit and --comment apply to the latest --constant or --add. After a --delete, or before
      // any entry, they fall through to the unexpected-argument error.
      ++i;
    } else if (a == QLatin1String("--project") && !next.isEmpty()) {
      project = next, ++i;
    } else if (a == QLatin1String("--frame") &&
               (next == QLatin1String("fixed") || next == QLatin1String("transparent"))) {
      frame = next, ++i;
    } else if (a == QLatin1String("--size") && !next.isEmpty()) {
      size = next, ++i;
    } else if (a == QLatin1String("--smooth") && !next.isEmpty()) {
      // The default, when --smooth is absent, is both kinds of smoothing.
      if (next == QLatin1String("none"))
        flags = 0;
      else if (next == QLatin1String("speed"))
        flags = smoothSpeed;
      else if (next == QLatin1String("acceleration"))
        flags = smoothAcceleration;
      else if (next == QLatin1String("both"))
        flags = smoothSpeed | smoothAcceleration;
      else {
        err << "mlbtool table: " << Tr("neznámé vyhlazení \"%1\"").arg(next) << "\n";
        return 2;
      }
      ++i;
    } else {
      err << "mlbtool table: " << UnexpectedArgument(a) << "\n";
      return 2;
    }
  }
  // Entries and --project change only the formula table, so they are refused without --formulas.
  if (!formulas && (!entries.empty() || !project.isEmpty())) {
    err << "mlbtool table: " << Tr("--constant, --add, --delete a --project patří k --formulas")
        << "\n";
    return 2;
  }
  QString why;
  auto p = LoadHeadless(args[0], size, why);
  if (!p) {
    err << "mlbtool table: " << args[0] << ": " << why << "\n";
    return 1;
  }
  // --frame overrides the frame mode stored in the project; it is set before positions are built
  // from the current frame.
  if (!frame.isEmpty())
    p->view->mode = frame == QLatin1String("transparent") ? mvTransparent : mvRepereFixe;
  TResCalc& results = *p->results;
  // A non-zero status means no positions. Status 4 gets the message saying the scale is not set.
  if (const int s = results.BuildPositions(rcCurrent)) {
    err << "mlbtool table: "
        << (s == 4 ? Tr("polohy nelze spočítat (stav %1: měřítko není určeno)")
                   : Tr("polohy nelze spočítat (stav %1)"))
               .arg(s)
        << "\n";
    return 1;
  }
  // Compute's result decides whether speed, acceleration and angle columns are shown, or only
  // positions with a warning.
  const bool derived = results.Compute(rcCurrent, flags);
  if (formulas) {
    // The set is built on the computed results and loaded from the project's records before the
    // command-line entries change it.
    TFormules set(results);
    set.LoadFromRecords(p->project.formulas, p->project.constants);
    // The formula set's messages go to standard error.
    TStreamMessageBox messages;
    TMessageBoxGuard guard(&messages);
    if (!ApplyEntries(set, entries, err)) return 1;
    // The project file is written before any table is printed, so a write failure leaves standard
    // output empty.
    if (!project.isEmpty() && !WriteFormulas(args[0], project, set, why)) {
      err << "mlbtool table: " << why << "\n";
      return 1;
    }
    // The formula window's export lines: headers (the expression part),
    // units, comments, one line per sample.
    const TFormulaTable table(set, results);
    for (const QString& line : table.ExportLines(QCoreApplication::applicationFilePath()))
      out << line << "\n";
    return 0;
  }
  TResGrid grids(results, *p->data);
  // X and Y are always shown; the derived groups are shown only when Compute succeeded.
  grids.ResetColumns(rcCurrent);
  TGrid& grid = grids.Current();
  grid.SetGroupVisible(true, {grX, grY});
  if (derived) {
    grid.SetGroupVisible(true, {grVx, grVy, grV});
    grid.SetGroupVisible(true, {grAx, grAy, grA});
    grid.SetGroupVisible(true, {grTheta, grR, grOmega});
  } else {
    err << "mlbtool table: "
        << Tr("rychlosti a zrychlení potřebují tři značky každého bodu; jen polohy") << "\n";
  }
  // The size is updated after the visibility changes so the export includes the columns just
  // shown.
  grid.UpdateSize();
  for (const QString& line : grid.ExportLines(QCoreApplication::applicationFilePath()))
    out << line << "\n";
  return 0;
}

}  // namespace mlb::cli
