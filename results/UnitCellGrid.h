// A grid of cells painted one by one, with header rows at the top and a
// first column that stay in place while the rest scrolls; the widths of the
// other columns may be dragged at the header's column borders. The result
// table and the formula window's table are built on it.
#pragma once

#include <functional>
#include <vector>

#include <QAbstractScrollArea>

namespace mlb::results {

class TCellGrid : public QAbstractScrollArea {
 public:
  explicit TCellGrid(int fixedRows, QWidget* parent = nullptr);
  int ColumnWidth(int c) const;
  void SetColumnWidth(int c, int w);
  int RowHeight() const { return rowHeight_; }
  // The cell rectangle of column c, row r in viewport pixels (fixed parts
  // not scrolled).
  QRect CellRect(int c, int r) const;
  int ColumnAt(int x) const;
  int RowAt(int y) const;
  // The picture of the whole visible grid.
  QImage Picture();
  // Called after the user dragged a column border.
  std::function<void(int column, int width)> OnColumnResized;

 protected:
  virtual int Columns() const = 0;
  virtual int Rows() const = 0;
  virtual void PaintCellAt(QPainter& p, int c, int r, const QRect& cell) = 0;
  // The mouse outside a border drag.
  virtual void CellPress(QMouseEvent*) {}
  virtual void CellHover(QMouseEvent*) {}
  // Scroll ranges from the widths and the row count.
  void UpdateScrollBars();
  // Borders between header cells can be dragged.
  bool resizable_ = false;
  std::vector<int> widths_;
  int rowHeight_ = 22;
  int fixedRows_;

  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void scrollContentsBy(int, int) override;

 private:
  int BorderAt(const QPoint& p) const;
  int dragged_ = -1, dragStart_ = 0, dragWidth_ = 0;
};

}  // namespace mlb::results
