/*
 * A scroll area that paints a grid cell by cell through PaintCellAt of a subclass, which also
 * supplies the column and row counts. Column widths live in widths_; the header rows and column 0
 * stay in place, the horizontal scroll is counted in pixels and the vertical scroll in data rows.
 * Presses on a header border start a width drag handled here; every other press or move goes to
 * CellPress or CellHover. Subclasses call UpdateScrollBars after changing rows or widths.
 */
#include "results/UnitCellGrid.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace mlb::results {

TCellGrid::TCellGrid(int fixedRows, QWidget* parent)
    : QAbstractScrollArea(parent), fixedRows_(fixedRows) {
  // Moves without a button must arrive too, for the border cursor and CellHover.
  viewport()->setMouseTracking(true);
}

int TCellGrid::ColumnWidth(int c) const {
  // A column outside widths_ has width 0 and takes no space.
  return c >= 0 && c < static_cast<int>(widths_.size()) ? widths_[static_cast<std::size_t>(c)] : 0;
}

void TCellGrid::SetColumnWidth(int c, int w) {
  if (c < 0) return;
  // New columns get 64 pixels: SetColumnWidth(5, 100) with three widths sets columns 3 and 4 to 64
  // and column 5 to 100; widths below 1 become 1.
  if (c >= static_cast<int>(widths_.size())) widths_.resize(static_cast<std::size_t>(c) + 1, 64);
  widths_[static_cast<std::size_t>(c)] = std::max(1, w);
}

QRect TCellGrid::CellRect(int c, int r) const {
  int x = 0;
  if (c > 0) {
    // With widths {100, 80, 80} and a horizontal scroll of 30, column 2 starts at 100 - 30 + 80 =
    // 150.
    x = ColumnWidth(0) - horizontalScrollBar()->value();
    for (int i = 1; i < c; ++i) x += ColumnWidth(i);
  }
  // With 3 header rows of 22 pixels and a scroll of 5, the first data row shown is row 8 at (8 -
  // 5) * 22 = 66, just below the headers.
  const int y = r < fixedRows_ ? r * rowHeight_ : (r - verticalScrollBar()->value()) * rowHeight_;
  return QRect(x, y, ColumnWidth(c), rowHeight_);
}

int TCellGrid::ColumnAt(int x) const {
  if (Columns() <= 0) return -1;
  // x within column 0 always gives 0, so a scrolled column lying under it is never returned; y = 1
  // lies inside row 0 for the other tests.
  if (x < ColumnWidth(0)) return 0;
  for (int c = 1; c < Columns(); ++c)
    if (CellRect(c, 0).contains(x, 1)) return c;
  return -1;
}

int TCellGrid::RowAt(int y) const {
  if (y < fixedRows_ * rowHeight_) return y / rowHeight_;
  // With 3 header rows, height 22 and a scroll of 5, y = 100 gives 100 / 22 + 5 = 9, the row
  // CellRect draws from 88 to 110.
  return y / rowHeight_ + verticalScrollBar()->value();
}

void TCellGrid::UpdateScrollBars() {
  int total = 0;
  for (int c = 0; c < Columns(); ++c) total += ColumnWidth(c);
  horizontalScrollBar()->setRange(0, std::max(0, total - viewport()->width()));
  // A page step moves by the width beside the fixed column.
  horizontalScrollBar()->setPageStep(std::max(1, viewport()->width() - ColumnWidth(0)));
  const int dataRows = std::max(0, Rows() - fixedRows_);
  const int visibleRows =
      std::max(1, (viewport()->height() - fixedRows_ * rowHeight_) / rowHeight_);
  // With 50 data rows, a 300-pixel viewport and 3 header rows of 22: (300 - 66) / 22 = 10 rows are
  // visible, so the range is 0 to 40.
  verticalScrollBar()->setRange(0, std::max(0, dataRows - visibleRows));
  verticalScrollBar()->setPageStep(visibleRows);
}

void TCellGrid::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  p.fillRect(viewport()->rect(), palette().color(QPalette::Base));
  const int cols = Columns(), rows = Rows();
  if (cols <= 0) return;
  const int first = fixedRows_ + verticalScrollBar()->value();
  // One row more than fits is painted to cover a partly visible row at the bottom, but never past
  // the last row.
  const int last = std::min(rows - 1, first + viewport()->height() / rowHeight_ + 1);
  auto paintCell = [&](int c, int r) {
    const QRect cell = CellRect(c, r);
    if (cell.right() < 0 || cell.left() > viewport()->width()) return;
    PaintCellAt(p, c, r, cell);
  };
  const int top = fixedRows_ * rowHeight_, left = ColumnWidth(0);
  // Data cells, then the first column and the header rows over them.
  p.save();
  // Each part is clipped to its own region so that scrolled cells never draw over the fixed column
  // or the header rows.
  p.setClipRect(QRect(left, top, viewport()->width(), viewport()->height()));
  for (int r = first; r <= last; ++r)
    for (int c = 1; c < cols; ++c) paintCell(c, r);
  p.restore();
  p.save();
  p.setClipRect(QRect(0, top, left, viewport()->height()));
  for (int r = first; r <= last; ++r) paintCell(0, r);
  p.restore();
  p.save();
  p.setClipRect(QRect(left, 0, viewport()->width(), top));
  for (int r = 0; r < fixedRows_ && r < rows; ++r)
    for (int c = 1; c < cols; ++c) paintCell(c, r);
  p.restore();
  // The corner cells of column 0 in the header rows are painted last and unclipped, above
  // everything.
  for (int r = 0; r < fixedRows_ && r < rows; ++r) paintCell(0, r);
}

void TCellGrid::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  UpdateScrollBars();
}

void TCellGrid::scrollContentsBy(int, int) {
  // CellRect reads the scroll values at paint time, so a repaint is all scrolling needs.
  viewport()->update();
}

int TCellGrid::BorderAt(const QPoint& p) const {
  if (!resizable_ || p.y() >= fixedRows_ * rowHeight_) return -1;
  for (int c = 1; c < Columns(); ++c) {
    const int edge = CellRect(c, 0).right() + 1;
    // A border counts within 3 pixels and only when it lies right of column 0, so borders scrolled
    // under the fixed column cannot be grabbed; column 0 itself is never dragged.
    if (std::abs(p.x() - edge) <= 3 && edge > ColumnWidth(0)) return c;
  }
  return -1;
}

void TCellGrid::mousePressEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  const int border = e->button() == Qt::LeftButton ? BorderAt(p) : -1;
  if (border >= 0) {
    // A drag that starts on a border is not passed to CellPress.
    dragged_ = border, dragStart_ = p.x(), dragWidth_ = ColumnWidth(border);
    return;
  }
  CellPress(e);
}

void TCellGrid::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (dragged_ >= 0) {
    // The width follows the mouse from its start: an 80-pixel column dragged 100 pixels left stays
    // at 8.
    SetColumnWidth(dragged_, std::max(8, dragWidth_ + p.x() - dragStart_));
    UpdateScrollBars();
    viewport()->update();
    return;
  }
  if (BorderAt(p) >= 0) {
    viewport()->setCursor(Qt::SplitHCursor);
    return;
  }
  CellHover(e);
}

void TCellGrid::mouseReleaseEvent(QMouseEvent*) {
  if (dragged_ < 0) return;
  const int c = dragged_;
  dragged_ = -1;
  // The callback runs once per drag, at release, with the final width.
  if (OnColumnResized) OnColumnResized(c, ColumnWidth(c));
}

QImage TCellGrid::Picture() {
  // Only the viewport is rendered, so the picture holds the visible cells only.
  QImage img(viewport()->size(), QImage::Format_RGB32);
  viewport()->render(&img);
  return img;
}

}  // namespace mlb::results
