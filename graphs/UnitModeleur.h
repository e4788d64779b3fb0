// The small floating panel shown next to a model on a graph: the model's
// equation and statistics lines and, for each parameter, four buttons that
// scale it down or up (fast or slowly). The graph element that holds the
// model fills it and receives the changes.
#pragma once

#include <functional>

#include <QStringList>
#include <QWidget>

#include "common/UnitTypes.h"

class QToolButton;

namespace mlb::graph {

class TModeleur : public QWidget {
 public:
  static constexpr int kMaxParams = 5;

  explicit TModeleur(QWidget* parent = nullptr);

  // The factor a button (column 0 fast decrease, 1 decrease, 2 increase,
  // 3 fast increase) multiplies the value v by: an increase always raises the
  // signed value and a decrease lowers it, proportionally; Ctrl makes the
  // slow steps ten times finer.
  static double StepFactor(int column, double v, bool ctrl);

  // Shows one row of buttons per value (at most five) and lays the panel out.
  void SetParams(const TDoubleDynArray& values);
  const TDoubleDynArray& Params() const { return params_; }
  void SetEquation(const QStringList& lines);
  void SetStatistics(const QStringList& lines);
  void ShowButtons(bool on);
  void EnableButtons(bool on);
  // A button of the panel (parameter row, column 0..3), for tests.
  QToolButton* Button(int row, int column) const;
  QRect DragRect() const;
  // Moves the panel, kept one pixel inside its parent.
  void PlaceAt(int left, int top);

  // The parameter changed by a button (index, new value); the drag ended.
  std::function<void(TModeleur&, int, double)> OnParamChange;
  std::function<void(TModeleur&)> OnDragEnd;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  void Step(int row, int column);
  void Layout();
  int RowsTop() const;

  TDoubleDynArray params_;
  QStringList equation_, statistics_;
  QToolButton* buttons_[kMaxParams][4] = {};
  bool shown_ = true, enabled_ = true, dragging_ = false;
  QPoint dragFrom_;
};

}  // namespace mlb::graph
