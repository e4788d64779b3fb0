// The files of the exports: tab-separated text (UTF-8, CRLF), an Excel
// workbook (.xlsx) and an OpenDocument spreadsheet (.ods) of a text matrix.
// Header rows 0..3 are text; from row 4 on a value is a number, and an empty
// text, "#Nombre!" or a text that is not a number is an empty cell. Every
// file is written beside its target and renamed over it only when complete.
#pragma once

#include <QString>
#include <QStringList>

#include "common/UnitTypes.h"

namespace mlb::results {

// The number of a value cell; false for an empty or non-numeric text.
bool CellNumber(const QString& text, double& value);

bool WriteTextLines(const QStringList& lines, const QString& path, QString* why = nullptr);
bool WriteXlsx(const TMatriceStr& m, const QString& path, QString* why = nullptr);
bool WriteOds(const TMatriceStr& m, const QString& path, QString* why = nullptr);
// The matrix as comma-separated values for the locale: ";" between cells
// where the decimal separator is ",", else ","; cells holding the separator,
// a quote or a line break quoted. UTF-8, CR LF.
bool WriteCsv(const TMatriceStr& m, const QString& path, QString* why = nullptr);

// Lines for the analysis program: whether a data line holds an undefined
// value (two tabs in a row), and the lines from `from` on with every such
// empty value replaced by "0".
bool HasUndefined(const QString& line);
void ReplaceUndefined(QStringList& lines, int from);

}  // namespace mlb::results
