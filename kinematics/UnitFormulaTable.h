// The formula table of the formula window: a row-number column, the time
// column, one column per user formula (header rows: formula, unit, comment)
// and an empty last column where a new formula is typed; one row per sample.
// Also its text lines and string matrix for the exports.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "common/UnitTypes.h"
#include "kinematics/UnitGrid.h"

namespace mlb {

class TFormules;
class TResCalc;

class TFormulaTable {
 public:
  static constexpr int FFixedRows = 4;
  static const QString kEntryHeader;  // "Zadat vzorec"

  TFormulaTable(const TFormules& formules, const TResCalc& results);

  TGridSettings Settings;  // row numbering and the hidden edge values
  // Precision level of the time column (0..8).
  int TimeDecimals() const { return timeDecimals_; }
  void SetTimeDecimals(int level);

  int ColCount() const;  // formulas + 3
  int RowCount() const;  // 4 + samples
  // The formula of table column c, -1 for the other columns.
  int FormulaOf(int c) const;
  bool IsEntryColumn(int c) const { return c == ColCount() - 1; }
  QString CellText(int c, int r, bool formatted = true) const;

  // The export lines: title, date and time, axis angle, then the headers
  // (expression part), units, comments and one line per sample over the
  // time column and every formula column shown in the table.
  QStringList ExportLines(const QString& title,
                          const QDateTime& when = QDateTime::currentDateTime()) const;
  // Every table row over the same columns (row 1 with the whole header).
  TMatriceStr ExportMatrix() const;
  // The data columns counted for the analysis program: formulas + time.
  int ExportColumnCount() const;

 private:
  TIntegerDynArray ExportedColumns() const;
  const TFormules& formules_;
  const TResCalc& results_;
  int timeDecimals_ = 0;
};

}  // namespace mlb
