/*
 * Presents a TFormules set and a TResCalc result as a read-only grid of strings. The grid has four
 * header rows over one row per sample, and its columns are a row-number column, a time column, one
 * column per formula and a trailing entry column. CellText derives every cell on demand from the
 * two referenced objects, which must outlive the table. ExportLines and ExportMatrix reuse
 * CellText with unformatted numbers, over the time column and the formulas marked for the table.
 */
#include "kinematics/UnitFormulaTable.h"

#include <algorithm>

#include <QCoreApplication>
#include <QLocale>

#include "common/UnitLanguage.h"
#include "common/UnitNumberFormat.h"
#include "kinematics/UnitFormules.h"
#include "kinematics/UnitResultats.h"

namespace mlb {

const QString TFormulaTable::kEntryHeader = Tr("Zadat vzorec");

TFormulaTable::TFormulaTable(const TFormules& formules, const TResCalc& results)
    : formules_(formules), results_(results) {}

void TFormulaTable::SetTimeDecimals(int level) {
  // Levels outside 0..8 are pinned to the nearest end, e.g. 12 becomes 8.
  timeDecimals_ = std::clamp(level, 0, 8);
}

int TFormulaTable::ColCount() const {
  return formules_.Count() + 3;
}

int TFormulaTable::RowCount() const {
  // A negative sample count counts as none, leaving only the four header rows.
  return FFixedRows + std::max(0, results_.SampleCount());
}

int TFormulaTable::FormulaOf(int c) const {
  // With 3 formulas ColCount() is 6: columns 2, 3 and 4 give formulas 0, 1 and 2, while columns 0,
  // 1 and the entry column 5 give -1.
  return c >= 2 && c < ColCount() - 1 ? c - 2 : -1;
}

QString TFormulaTable::CellText(int c, int r, bool formatted) const {
  if (c < 0 || c >= ColCount() || r < 0 || r >= RowCount()) return QString();
  // j is the sample index; it is negative in the four header rows.
  const int j = r - FFixedRows;
  if (c == 0) return j < 0 ? QString() : QString::number(j + (Settings.startByZero ? 0 : 1));
  if (c == 1) {
    static const char* const header[] = {"", "t", "s", QT_TRANSLATE_NOOP("Motilab", "čas")};
    // Header rows 0..3 index the header array directly.
    if (j < 0) return Tr(header[r]);
    const double t = results_.TimeAt(j);
    return formatted ? FormatTable(t, timeDecimals_) : Shortest(t);
  }
  const int f = FormulaOf(c);
  // The entry column shows its prompt in row 0 and nothing below it.
  if (f < 0) return r == 0 ? kEntryHeader : QString();
  const TRec& rec = formules_.Formula(f);
  const TCurve& curve = rec.FCurve;
  switch (r) {
    case 0:
      return QString();
    case 1:
      return formules_.DisplayText(f);
    case 2:
      return curve.FInTable ? rec.FUnit : QString();
    case 3:
      return curve.FInTable ? rec.FComment : QString();
    default:
      break;
  }
  if (!curve.FInTable) return QString();
  if (curve.FInvalid) return QStringLiteral("#Nombre!");
  // A row has a value only where FPresent holds 0; rows past the curve or marked otherwise stay
  // blank.
  if (j >= static_cast<int>(curve.FPresent.size()) ||
      curve.FPresent[static_cast<std::size_t>(j)] != 0)
    return QString();
  // With the edge options set, curves built on speed blank their first and last valued rows, and
  // curves built on acceleration blank two rows at each end. For example, FFirst 0 and FLast 9
  // blank rows 0, 1, 8 and 9.
  if (Settings.hideEdgeV && curve.FUsesSpeed && (j == curve.FFirst || j == curve.FLast))
    return QString();
  if (Settings.hideEdgeA && curve.FUsesAccel && (j <= curve.FFirst + 1 || j >= curve.FLast - 1))
    return QString();
  const double v = curve.FValues[static_cast<std::size_t>(j)];
  return formatted ? FormatTable(v, curve.FDecimals) : Shortest(v);
}

TIntegerDynArray TFormulaTable::ExportedColumns() const {
  // Column 1 (time) always leads; formula columns follow only when their curve is marked for the
  // table.
  TIntegerDynArray columns{1};
  for (int c = 2; c < ColCount() - 1; ++c)
    if (formules_.Formula(FormulaOf(c)).FCurve.FInTable) columns.push_back(c);
  return columns;
}

int TFormulaTable::ExportColumnCount() const {
  // Counts every formula, shown in the table or not.
  return formules_.Count() + 1;
}

QStringList TFormulaTable::ExportLines(const QString& title, const QDateTime& when) const {
  QStringList lines;
  lines << title << QLocale().toString(when, QLocale::ShortFormat)
        << ExportAngleLine(results_.CurrentCalcul().AxisAngle());
  const TIntegerDynArray columns = ExportedColumns();
  // A tab follows every column but the grid's last formula position: a line
  // ends with a tab when hidden formulas stand after the last one shown.
  const int last = std::max(1, ColCount() - 2);
  // Row 0 is skipped, so the export starts with the formula headers of row 1.
  for (int r = 1; r < RowCount(); ++r) {
    QString line;
    for (int c : columns) {
      QString text = CellText(c, r, false);
      // The header keeps the expression: what follows the first "=".
      if (r == 1) {
        const int eq = text.indexOf(QLatin1Char('='));
        if (eq >= 0) text = text.mid(eq + 1);
      }
      line += text;
      if (c != last) line += QLatin1Char('\t');
    }
    lines << line;
  }
  return lines;
}

TMatriceStr TFormulaTable::ExportMatrix() const {
  const TIntegerDynArray columns = ExportedColumns();
  // Unlike ExportLines, every row from 0 is kept before the angle cells are added.
  TMatriceStr m(static_cast<std::size_t>(RowCount()));
  for (int r = 0; r < RowCount(); ++r)
    for (int c : columns) m[static_cast<std::size_t>(r)].push_back(CellText(c, r, false));
  ExportAngleCells(m, results_.CurrentCalcul().AxisAngle());
  return m;
}

}  // namespace mlb
