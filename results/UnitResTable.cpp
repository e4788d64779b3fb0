#include "results/UnitResTable.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include "common/UnitGraphUtils.h"
#include "kinematics/UnitGrid.h"

namespace mlb::results {

namespace {
constexpr int kFixedRows = TGrid::FFixedRows;
constexpr TColor kFixedColour = 0xE2DFDB;
}  // namespace

TResTable::TResTable(QWidget* parent) : QAbstractScrollArea(parent) {
  setObjectName(QStringLiteral("Grid"));
  viewport()->setMouseTracking(true);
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
    int w = c == 1 ? fm.horizontalAdvance(QStringLiteral("čas")) + 18 : 40;
    for (int r = 0; r < kFixedRows && c > 1; ++r)
      w = std::max(w, fm.horizontalAdvance(grid_->CellText(c, r, true)) + 12);
    for (int r = kFixedRows; r < std::min(rows, kFixedRows + 200); ++r)
      w = std::max(w, fm.horizontalAdvance(grid_->CellText(c, r, true)) + 12);
    widths_[static_cast<std::size_t>(c)] = std::min(w, 260);
  }
  int total = 0;
  for (int w : widths_) total += w;
  const int fixedW = widths_.empty() ? 0 : widths_[0];
  horizontalScrollBar()->setRange(0, std::max(0, total - viewport()->width()));
  horizontalScrollBar()->setPageStep(std::max(1, viewport()->width() - fixedW));
  const int dataRows = std::max(0, rows - kFixedRows);
  const int visibleRows = std::max(1, (viewport()->height() - kFixedRows * rowHeight_) / rowHeight_);
  verticalScrollBar()->setRange(0, std::max(0, dataRows - visibleRows));
  verticalScrollBar()->setPageStep(visibleRows);
}

int TResTable::ColumnWidth(int c) const {
  return c >= 0 && c < static_cast<int>(widths_.size()) ? widths_[static_cast<std::size_t>(c)] : 0;
}

QRect TResTable::CellRect(int c, int r) const {
  int x = 0;
  if (c == 0) {
    x = 0;
  } else {
    x = ColumnWidth(0) - horizontalScrollBar()->value();
    for (int i = 1; i < c; ++i) x += ColumnWidth(i);
  }
  const int y = r < kFixedRows ? r * rowHeight_
                               : (r - verticalScrollBar()->value()) * rowHeight_;
  return QRect(x, y, ColumnWidth(c), rowHeight_);
}

int TResTable::ColumnAt(int x) const {
  if (!grid_) return -1;
  if (x < ColumnWidth(0)) return 0;
  for (int c = 1; c < grid_->ColCount(); ++c)
    if (CellRect(c, 0).contains(x, 1)) return c;
  return -1;
}

int TResTable::RowAt(int y) const {
  if (y < kFixedRows * rowHeight_) return y / rowHeight_;
  return y / rowHeight_ + verticalScrollBar()->value();
}

void TResTable::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  p.fillRect(viewport()->rect(), palette().color(QPalette::Base));
  if (!grid_) return;
  TGraphUtils& u = GraphUtils();
  const int cols = grid_->ColCount(), rows = grid_->RowCount();
  const int first = kFixedRows + verticalScrollBar()->value();
  const int last = std::min(rows - 1, first + viewport()->height() / rowHeight_ + 1);
  auto paintCell = [&](int c, int r) {
    const QRect cell = CellRect(c, r);
    if (cell.right() < 0 || cell.left() > viewport()->width()) return;
    const QString text = grid_->CellText(c, r, true);
    if (c == 0) {
      u.PaintCell(p, cell, kFixedColour, r < kFixedRows ? QString() : text,
                  r < kFixedRows ? 2 : 3, 0, 0);
    } else if (r == 0) {
      u.PaintCell(p, cell, 0xEBEBEB, text, c == 1 ? 11 : 27, 1, 0);
    } else if (r == 1) {
      u.PaintCell(p, cell, 0xE2DBE2, text, 3, 1, 0);
    } else if (r < kFixedRows) {
      u.PaintCell(p, cell, kFixedColour, text, 3, 0, 0);
    } else {
      u.PaintCell(p, cell, grid_->ColumnColour(c), text, 0, 0, 0);
    }
  };
  // Data cells, then the first column and the header rows over them.
  p.save();
  p.setClipRect(QRect(ColumnWidth(0), kFixedRows * rowHeight_, viewport()->width(),
                      viewport()->height()));
  for (int r = first; r <= last; ++r)
    for (int c = 1; c < cols; ++c) paintCell(c, r);
  p.restore();
  p.save();
  p.setClipRect(QRect(0, kFixedRows * rowHeight_, ColumnWidth(0), viewport()->height()));
  for (int r = first; r <= last; ++r) paintCell(0, r);
  p.restore();
  p.save();
  p.setClipRect(QRect(ColumnWidth(0), 0, viewport()->width(), kFixedRows * rowHeight_));
  for (int r = 0; r < kFixedRows; ++r)
    for (int c = 1; c < cols; ++c) paintCell(c, r);
  p.restore();
  for (int r = 0; r < kFixedRows; ++r) paintCell(0, r);
}

void TResTable::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  Layout();
}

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

void TResTable::mousePressEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (e->button() == Qt::LeftButton && RowAt(p.y()) == 0 && p.y() < rowHeight_)
    HeaderClick(ColumnAt(p.x()), p.x());
}

void TResTable::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  const bool header = p.y() < rowHeight_ && ColumnAt(p.x()) >= 1;
  viewport()->setCursor(header ? Qt::PointingHandCursor : Qt::ArrowCursor);
  if (header)
    QToolTip::showText(e->globalPosition().toPoint(),
                       QStringLiteral("Skrýt sloupec nebo změnit počet platných číslic"), this);
}

QImage TResTable::Picture() {
  QImage img(viewport()->size(), QImage::Format_RGB32);
  viewport()->render(&img);
  return img;
}

}  // namespace mlb::results
