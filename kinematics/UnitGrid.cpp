/*
 * Turns the results of one calculator into the cells of a table and its exports. Logical columns
 * follow a fixed layout per mark (time, then x and y, then the velocity, acceleration and polar
 * groups). FColumns keeps visibility and precision for each logical column, and UpdateSize
 * rebuilds the list of shown columns and the row and column counts that CellText and the exports
 * read, so it must follow every change of visibility. TResGrid owns one grid per frame of
 * reference and picks one by the data's work mode at each call; TResMem does the same for the
 * remembered selections.
 */
#include "kinematics/UnitGrid.h"

#include <QCoreApplication>
#include <QLocale>

#include "common/UnitLanguage.h"
#include "common/UnitNumberFormat.h"
#include "kinematics/UnitResultats.h"
#include "measurement/UnitData.h"

namespace mlb {

namespace {

// Returns the source text only marked for translation; Descriptor translates it with Tr, and an
// unknown code gives an empty text.
const char* LongName(int code) {
  switch (code) {
    case grTemps:
      return QT_TRANSLATE_NOOP("Motilab", "čas");
    case grX:
      return QT_TRANSLATE_NOOP("Motilab", "x-ová souřadnice");
    case grY:
      return QT_TRANSLATE_NOOP("Motilab", "Y-ová souřadnice");
    case grVx:
      return QT_TRANSLATE_NOOP("Motilab", "X-ová složka rychlosti");
    case grVy:
      return QT_TRANSLATE_NOOP("Motilab", "Y-ová složka rychlosti");
    case grV:
      return QT_TRANSLATE_NOOP("Motilab", "Hodnota rychlosti");
    case grAx:
      return QT_TRANSLATE_NOOP("Motilab", "X-ová složka zrychlení");
    case grAy:
      return QT_TRANSLATE_NOOP("Motilab", "Y-ová složka zrychlení");
    case grA:
      return QT_TRANSLATE_NOOP("Motilab", "Hodnota zrychlení");
    case grTheta:
      return QT_TRANSLATE_NOOP("Motilab", "Úhlová souřadnice");
    case grR:
      return QT_TRANSLATE_NOOP("Motilab", "Radiální souřadnice");
    case grOmega:
      return QT_TRANSLATE_NOOP("Motilab", "Hodnota úhlové rychlosti");
    default:
      return "";
  }
}

// The two exports fill the three placeholders differently: ":", the angle and "rad" for the text
// line; "(rad)", ":" and nothing for the spreadsheet cell.
QString kAngleText() {
  return Tr("Úhel otočení soustavy souřadné ve směru trigonometrickém %1 %2 %3");
}

}  // namespace

QString Shortest(double v) {
  return FormatGeneral(v, 15, 0);
}

QString ExportAngleLine(double angle) {
  return kAngleText().arg(QStringLiteral(":"), Shortest(angle), QStringLiteral("rad"));
}

// ExportMatrix gives row 0 one cell per shown column, so with a single shown column the angle is
// not written.
void ExportAngleCells(TMatriceStr& m, double angle) {
  if (m.empty() || m[0].size() < 2) return;
  m[0][0] = kAngleText().arg(QStringLiteral("(rad)"), QStringLiteral(":"), QString());
  m[0][1] = Shortest(angle);
}

TColor ColumnGroupColour(int code) {
  // Packs the channels as 0x00BBGGRR: rgb(255, 250, 240) gives 0x00F0FAFF. Polar quantities and
  // unknown codes fall to the grey default.
  auto rgb = [](int r, int g, int b) { return static_cast<TColor>(r | (g << 8) | (b << 16)); };
  switch (code) {
    case grTemps:
      return rgb(255, 255, 255);
    case grX:
    case grY:
      return rgb(248, 248, 255);
    case grVx:
    case grVy:
    case grV:
      return rgb(255, 250, 250);
    case grAx:
    case grAy:
    case grA:
      return rgb(255, 250, 240);
    default:
      return rgb(245, 245, 245);
  }
}

TGrid::TGrid(const TCalcul& calc, std::function<QString(int)> pointName)
    : calc_(calc), pointName_(std::move(pointName)) {
  // ResetColumns must come first, since UpdateSize reads FColumns; the grid keeps calc by
  // reference, so the calculator must outlive it.
  ResetColumns();
  UpdateSize();
}

int TGrid::MarkCount() const {
  // Clamped so a negative count still leaves the single time column.
  return std::max(0, calc_.MarkCount());
}

void TGrid::ResetColumns() {
  // Eleven columns per mark (x, y, three velocity, three acceleration, three polar) plus time: two
  // marks give 23. resize keeps the visibility and precision of existing entries and adds hidden
  // ones with precision 0.
  const std::size_t n = static_cast<std::size_t>(11 * MarkCount() + 1);
  FColumns.resize(n);
  if (!FColumns.empty()) FColumns[0].Visible = true;  // time is always shown
}

void TGrid::UpdateSize() {
  shown_.clear();
  for (std::size_t i = 0; i < FColumns.size(); ++i)
    if (FColumns[i].Visible) shown_.push_back(static_cast<int>(i));
  // The sample-number column plus the shown columns, counted as one even when none is shown; rows
  // are the samples plus the four header rows.
  FColCount = std::max(1, static_cast<int>(shown_.size())) + 1;
  FRowCount = calc_.SampleCount() + FFixedRows;
}

// The quantity and the mark rank of a logical column: time, then x and y of
// every mark, then the velocity, acceleration and polar groups.
void TGrid::Locate(int logical, int& code, int& rank) const {
  const int N = MarkCount();
  rank = 0;
  if (logical <= 0 || N == 0) {
    code = grTemps;
  } else if (logical <= 2 * N) {
    // Coordinates come in pairs per mark: logical 3 is x of rank 1.
    rank = (logical - 1) / 2;
    code = (logical - 1) % 2 == 0 ? grX : grY;
  } else {
    // With two marks, logical 5 to 10 are the velocities (Vx, Vy, V of rank 0, then of rank 1),
    // and logical 11 gives group (11 - 4 - 1) / 6 = 1, within 0: grAx of rank 0. std::min keeps
    // any larger group inside the table.
    const int group = (logical - 2 * N - 1) / (3 * N);  // 0 velocity, 1 acceleration, 2 polar
    const int within = (logical - 2 * N - 1) % (3 * N);
    rank = within / 3;
    static const int codes[3][3] = {{grVx, grVy, grV}, {grAx, grAy, grA}, {grTheta, grR, grOmega}};
    code = codes[std::min(group, 2)][within % 3];
  }
}

TColumnDescriptor TGrid::Descriptor(int logical) const {
  TColumnDescriptor d;
  Locate(logical, d.code, d.rank);
  d.symbol = QuantitySymbol(d.code);
  // Marks after the first get their number appended: rank 1 gives the symbol followed by "2",
  // while rank 0 keeps the bare symbol.
  if (d.code != grTemps && d.rank >= 1) d.symbol += QString::number(d.rank + 1);
  d.unit = QuantityUnit(d.code);
  d.description = Tr(LongName(d.code));
  if (d.code != grTemps) {
    // The quantity of a point as one phrase ("x-ová souřadnice míček",
    // "x-coordinate of ball").
    const QString point = pointName_ ? pointName_(d.rank) : QString();
    // Without a point name the description is kept, followed by a space.
    d.description =
        point.isEmpty() ? d.description + QLatin1Char(' ') : Tr("%1 %2").arg(d.description, point);
  }
  return d;
}

int TGrid::LogicalColumn(int c) const {
  return c >= 1 && c <= static_cast<int>(shown_.size()) ? shown_[static_cast<std::size_t>(c - 1)]
                                                        : -1;
}

QString TGrid::Symbol(int c) const {
  const int l = LogicalColumn(c);
  return l < 0 ? QString() : Descriptor(l).symbol;
}
QString TGrid::UnitText(int c) const {
  const int l = LogicalColumn(c);
  return l < 0 ? QString() : Descriptor(l).unit;
}
QString TGrid::Description(int c) const {
  const int l = LogicalColumn(c);
  return l < 0 ? QString() : Descriptor(l).description;
}
TColor TGrid::ColumnColour(int c) const {
  const int l = LogicalColumn(c);
  return ColumnGroupColour(l < 0 ? grTemps : Descriptor(l).code);
}

QString TGrid::CellText(int c, int r, bool formatted) const {
  // Rows 0 to 3 are the header (empty, symbol, unit, description); j is the sample index of a data
  // row, negative in the header.
  if (c < 0 || c >= FColCount || r < 0 || r >= FRowCount) return QString();
  const int j = r - FFixedRows;
  // Samples are numbered from 1, or from 0 with startByZero: sample index 4 shows "5" by default.
  if (c == 0) return j < 0 ? QString() : QString::number(j + (Settings.startByZero ? 0 : 1));
  const int l = LogicalColumn(c);
  if (l < 0) return QString();
  switch (r) {
    case 0:
      return QString();
    case 1:
      return Descriptor(l).symbol;
    case 2:
      return Descriptor(l).unit;
    case 3:
      return Descriptor(l).description;
    default:
      break;
  }
  struct {
    int code, rank;
  } d;
  Locate(l, d.code, d.rank);
  const int precision = FColumns[static_cast<std::size_t>(l)].Precision;
  auto text = [&](double v) { return formatted ? FormatTable(v, precision) : Shortest(v); };
  if (d.code == grTemps) return text(calc_.Times()[static_cast<std::size_t>(j)]);
  if (!calc_.Present(d.rank, j)) return QString();
  const bool velocity = d.code == grVx || d.code == grVy || d.code == grV;
  const bool acceleration = d.code == grAx || d.code == grAy || d.code == grA;
  if ((velocity && Settings.hideEdgeV) || (acceleration && Settings.hideEdgeA)) {
    // Edge values: the first and last samples of the mark (two of them for
    // accelerations). Each scan stops at the nearest sample with the mark,
    // so a whole column costs one pass.
    const int reach = velocity ? 1 : 2;
    bool before = false, after = false;
    for (int k = j - reach; k >= 0 && !before; --k) before = calc_.Present(d.rank, k);
    for (int k = j + reach; k < calc_.SampleCount() && !after; ++k)
      after = calc_.Present(d.rank, k);
    if (!before || !after) return QString();
  }
  return text(calc_.ValueAt(avAxes, d.rank, d.code, j));
}

void TGrid::SetGroupVisible(bool visible, std::initializer_list<int> codes) {
  // Starts at 1 so the time column is never hidden; the columns of every mark whose quantity is
  // listed change.
  for (std::size_t l = 1; l < FColumns.size(); ++l) {
    int code = 0, rank = 0;
    Locate(static_cast<int>(l), code, rank);
    for (int c : codes)
      if (code == c) FColumns[l].Visible = visible;
  }
  UpdateSize();
}

void TGrid::SetColumnVisible(bool visible, int c) {
  const int l = visible ? c : LogicalColumn(c);  // showing names a logical column
  // Index 0 is refused either way, so time stays shown; hiding a table column that is not shown
  // gives -1 and does nothing.
  if (l <= 0 || l >= static_cast<int>(FColumns.size())) return;
  FColumns[static_cast<std::size_t>(l)].Visible = visible;
  UpdateSize();
}

void TGrid::DecreasePrecision(int c) {
  const int l = LogicalColumn(c);
  if (l >= 0)
    FColumns[static_cast<std::size_t>(l)].Precision =
        std::max(0, FColumns[static_cast<std::size_t>(l)].Precision - 1);
}

void TGrid::IncreasePrecision(int c) {
  const int l = LogicalColumn(c);
  if (l >= 0)
    FColumns[static_cast<std::size_t>(l)].Precision =
        std::min(8, FColumns[static_cast<std::size_t>(l)].Precision + 1);
}

void TGrid::ResetPrecision() {
  for (TColumn& c : FColumns) c.Precision = 0;
}

QStringList TGrid::ExportLines(const QString& title, const QDateTime& when) const {
  QStringList lines;
  lines << title;
  lines << QLocale().toString(when, QLocale::ShortFormat);
  lines << ExportAngleLine(calc_.AxisAngle());
  // Starting at row 1 drops the empty row 0, and starting at column 1 leaves out the sample
  // numbers; cells are unformatted.
  for (int r = 1; r < FRowCount; ++r) {
    QStringList cells;
    for (int c = 1; c < FColCount; ++c) cells << CellText(c, r, false);
    lines << cells.join(QLatin1Char('\t'));
  }
  return lines;
}

TMatriceStr TGrid::ExportMatrix() const {
  // Unlike the text export, row 0 is kept so ExportAngleCells can fill it; each row has ColCount -
  // 1 cells.
  TMatriceStr m(static_cast<std::size_t>(FRowCount));
  for (int r = 0; r < FRowCount; ++r)
    for (int c = 1; c < FColCount; ++c)
      m[static_cast<std::size_t>(r)].push_back(CellText(c, r, false));
  ExportAngleCells(m, calc_.AxisAngle());
  return m;
}

// ---------------------------------------------------------------- TResGrid

TResGrid::TResGrid(TResCalc& results, const TData& data) : data_(data) {
  // The lambdas hold data by reference, as data_ does, so data must outlive this object; a rank
  // with no stored name gives an empty name.
  fixed_ = std::make_unique<TGrid>(results.Fixed(), [&data](int k) {
    return k >= 0 && k < data.FixedStore().Names.size() ? data.FixedStore().Names[k] : QString();
  });
  transparent_ = std::make_unique<TGrid>(results.Transparent(), [&data](int k) {
    return k >= 0 && k < data.TransparentStore().Names.size() ? data.TransparentStore().Names[k]
                                                              : QString();
  });
}

TGrid& TResGrid::Current() {
  // Chosen again at every call, so a change of work mode needs no notice to the grids.
  return data_.TransparentMode() ? *transparent_ : *fixed_;
}

void TResGrid::ResetColumns(TRefChoice which) {
  // rcCurrent resolves to a single grid by the work mode, rcBoth to both.
  if (which == rcBoth || which == rcFixed || (which == rcCurrent && !data_.TransparentMode()))
    fixed_->ResetColumns();
  if (which == rcBoth || which == rcTransparent || (which == rcCurrent && data_.TransparentMode()))
    transparent_->ResetColumns();
}

void TResGrid::ResetPrecision(TRefChoice which) {
  if (which == rcBoth || which == rcFixed || (which == rcCurrent && !data_.TransparentMode()))
    fixed_->ResetPrecision();
  if (which == rcBoth || which == rcTransparent || (which == rcCurrent && data_.TransparentMode()))
    transparent_->ResetPrecision();
}

void TResGrid::ApplySettings(const TGridSettings& s) {
  fixed_->Settings = s;
  transparent_->Settings = s;
}

void TResMem::Reset(TRefChoice which) {
  // Without a callback the fixed frame counts as the current one.
  const bool tsp = transparentMode_ && transparentMode_();
  if (which == rcBoth || which == rcFixed || (which == rcCurrent && !tsp)) fixed_.Reset();
  if (which == rcBoth || which == rcTransparent || (which == rcCurrent && tsp))
    transparent_.Reset();
}

}  // namespace mlb
