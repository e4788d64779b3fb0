/*
 * Draws the TGrid given to SetGrid, which it does not own, as a scrolling table of cells. SetGrid
 * and Refill ask the grid to update its size, then Layout measures a row height and a width for
 * each column before the scroll bars are updated, and every resize lays the table out again.
 * PaintCellAt colours each cell by its row and column with the shared cell painter. A left press
 * in the header row goes to HeaderClick, which changes the grid, refills the table and calls
 * OnChange.
 */
#include "results/UnitResTable.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include "common/UnitGraphUtils.h"
#include "common/UnitLanguage.h"
#include "kinematics/UnitGrid.h"

namespace mlb::results {

namespace {
constexpr int kFixedRows = TGrid::FFixedRows;
constexpr TColor kFixedColour = 0xE2DFDB;
}  // namespace

TResTable::TResTable(QWidget* parent) : TCellGrid(kFixedRows, parent) {
  setObjectName(QStringLiteral("Grid"));
  QFont f(QStringLiteral("Arial"));
  f.setPointSize(10);
  setFont(f);
}

void TResTable::SetGrid(TGrid* grid) {
  grid_ = grid;
  Refill();
}

void TResTable::Refill() {
  if (grid_) grid_->UpdateSize();
  Layout();
  viewport()->update();
}

int TResTable::Columns() const {
  return grid_ ? grid_->ColCount() : 0;
}

int TResTable::Rows() const {
  return grid_ ? grid_->RowCount() : 0;
}

// Row height is the font height plus 6. Column 0 is 30 pixels; column 1 is at least its time
// heading plus 18 and the others at least 40, widened to fit the header rows (not for column 1)
// and the first 200 data rows with 12 pixels spare, then capped at 260.
void TResTable::Layout() {
  const QFontMetrics fm(font());
  rowHeight_ = fm.height() + 6;
  widths_.clear();
  if (!grid_) return;
  const int cols = grid_->ColCount(), rows = grid_->RowCount();
  widths_.resize(static_cast<std::size_t>(cols), 64);
  if (cols > 0) widths_[0] = 30;
  // Each data column as wide as its widest header and a sample of values.
  for (int c = 1; c < cols; ++c) {
    int w = c == 1 ? fm.horizontalAdvance(Tr("čas")) + 18 : 40;
    for (int r = 0; r < kFixedRows && c > 1; ++r)
      w = std::max(w, fm.horizontalAdvance(grid_->CellText(c, r, true)) + 12);
    for (int r = kFixedRows; r < std::min(rows, kFixedRows + 200); ++r)
      w = std::max(w, fm.horizontalAdvance(grid_->CellText(c, r, true)) + 12);
    widths_[static_cast<std::size_t>(c)] = std::min(w, 260);
  }
  UpdateScrollBars();
}

void TResTable::PaintCellAt(QPainter& p, int c, int r, const QRect& cell) {
  TGraphUtils& u = GraphUtils();
  const QString text = grid_->CellText(c, r, true);
  if (c == 0) {
    // Fixed rows of column 0 show no text.
    u.PaintCell(p, cell, kFixedColour, r < kFixedRows ? QString() : text, r < kFixedRows ? 2 : 3, 0,
                0);
  } else if (r == 0) {
    u.PaintCell(p, cell, 0xEBEBEB, text, c == 1 ? 11 : 27, 1, 0);
  } else if (r == 1) {
    u.PaintCell(p, cell, 0xE2DBE2, text, 3, 1, 0);
  } else if (r < kFixedRows) {
    u.PaintCell(p, cell, kFixedColour, text, 3, 0, 0);
  } else {
    u.PaintCell(p, cell, grid_->ColumnColour(c), text, 0, 0, 0);
  }
}

void TResTable::resizeEvent(QResizeEvent* e) {
  TCellGrid::resizeEvent(e);
  Layout();
}

// Only data columns count. Cells wider than 24 pixels have 12-pixel edge zones: the left lowers
// and the right raises the precision; elsewhere the click hides the column, except column 1, which
// returns with no refill or OnChange.
void TResTable::HeaderClick(int c, int x) {
  if (!grid_ || c < 1 || c >= grid_->ColCount()) return;
  const QRect cell = CellRect(c, 0);
  const int half = cell.width() / 2;
  if (half > 12 && x - cell.left() < 12) {
    grid_->DecreasePrecision(c);
  } else if (half > 12 && cell.right() - x < 12) {
    grid_->IncreasePrecision(c);
  } else if (c > 1) {
    grid_->SetColumnVisible(false, c);
  } else {
    return;
  }
  Refill();
  if (OnChange) OnChange();
}

void TResTable::CellPress(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  // Only presses within the first rowHeight_ pixels of row 0 reach HeaderClick.
  if (e->button() == Qt::LeftButton && RowAt(p.y()) == 0 && p.y() < rowHeight_)
    HeaderClick(ColumnAt(p.x()), p.x());
}

void TResTable::CellHover(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  const bool header = p.y() < rowHeight_ && ColumnAt(p.x()) >= 1;
  viewport()->setCursor(header ? Qt::PointingHandCursor : Qt::ArrowCursor);
  if (header)
    QToolTip::showText(e->globalPosition().toPoint(),
                       Tr("Skrýt sloupec nebo změnit počet platných číslic"), this);
}

}  // namespace mlb::results
