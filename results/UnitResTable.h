// The table view of the results window: the result table of the current
// frame of reference, painted cell by cell with the shared cell painter; the
// four header rows and the first column stay in place while scrolling; the
// header row's arrows change a column's precision and its button hides it.
#pragma once

#include <functional>
#include <vector>

#include <QAbstractScrollArea>

namespace mlb {
class TGrid;
}

namespace mlb::results {

class TResTable : public QAbstractScrollArea {
 public:
  explicit TResTable(QWidget* parent = nullptr);
  // The table shown (not owned); refilled after each change.
  void SetGrid(TGrid* grid);
  TGrid* Grid() const { return grid_; }
  void Refill();
  int ColumnWidth(int c) const;
  int RowHeight() const { return rowHeight_; }
  // The cell rectangle of column c, row r in viewport pixels (fixed parts
  // not scrolled).
  QRect CellRect(int c, int r) const;
  // Header row click at x inside column c: lower / raise the precision or
  // hide the column, as the mouse does.
  void HeaderClick(int c, int x);
  // The picture of the whole visible table.
  QImage Picture();
  std::function<void()> OnChange;

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void scrollContentsBy(int, int) override { viewport()->update(); }

 private:
  void Layout();
  int ColumnAt(int x) const;
  int RowAt(int y) const;
  TGrid* grid_ = nullptr;
  std::vector<int> widths_;
  int rowHeight_ = 22;
};

}  // namespace mlb::results
