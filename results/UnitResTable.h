// The table view of the results window: the result table of the current
// frame of reference, painted cell by cell with the shared cell painter; the
// four header rows and the first column stay in place while scrolling; the
// header row's arrows change a column's precision and its button hides it.
#pragma once

#include <functional>
#include <vector>

#include "results/UnitCellGrid.h"

namespace mlb {
class TGrid;
}

namespace mlb::results {

class TResTable : public TCellGrid {
 public:
  explicit TResTable(QWidget* parent = nullptr);
  // The table shown (not owned); refilled after each change.
  void SetGrid(TGrid* grid);
  TGrid* Grid() const { return grid_; }
  void Refill();
  // Header row click at x inside column c: lower / raise the precision or
  // hide the column, as the mouse does.
  void HeaderClick(int c, int x);
  std::function<void()> OnChange;

 protected:
  int Columns() const override;
  int Rows() const override;
  void PaintCellAt(QPainter& p, int c, int r, const QRect& cell) override;
  void CellPress(QMouseEvent* e) override;
  void CellHover(QMouseEvent* e) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  void Layout();
  TGrid* grid_ = nullptr;
};

}  // namespace mlb::results
