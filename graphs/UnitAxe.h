// One axis of a graph: its band beside the plot, the graduations with their
// labels, marks and grid lines, the zero line and the titles. Drawn with a
// painter on any device (the control's bitmap, an exported picture).
#pragma once

#include <algorithm>

#include <QColor>
#include <QRect>
#include <QStringList>

#include "graphs/UnitGraphAxis.h"

class QFontMetrics;
class QPainter;

namespace mlb::graph {

// The control's size and the four bands around the plot.
struct TGraphFrame {
  int width = 0, height = 0;
  int fromLeft = 75, fromRight = 20, fromTop = 20, fromBottom = 45;
  int PlotWidth() const { return std::max(0, width - fromLeft - fromRight); }
  int PlotHeight() const { return std::max(0, height - fromTop - fromBottom); }
  int PlotBottom() const { return fromTop + PlotHeight(); }
};

class TAxe {
 public:
  explicit TAxe(bool horizontal) : horizontal_(horizontal) {}

  bool Visible = true;
  QColor Band{240, 240, 240};  // the band's colour (button face)
  QStringList Titles{QString()};
  int TitleFromEdge = 14;
  int NbSousGraduations = 5;

  // The range shown; the graduations are computed from it.
  void SetRange(double min, double max);
  double Min() const { return min_; }
  double Max() const { return max_; }
  const TGraduation& Graduation() const { return graduation_; }
  int NbGraduations() const { return graduation_.valid ? graduation_.count : 0; }
  // The band's rectangle: under the plot across the whole width (X), left
  // of the plot down to the X band (Y).
  QRect BandRect(const TGraphFrame& f) const;
  // Pixel of the i-th major graduation (from the plot's left edge for X,
  // upwards from its bottom for Y, as a control coordinate).
  int GraduationPixel(const TGraphFrame& f, int i) const;

  // Draws the band, labels, marks, grid, zero line and titles. Nothing but
  // the band when the axis is hidden or its range cannot be graduated.
  void Draw(QPainter& p, const TGraphFrame& f) const;

 private:
  double Length(const TGraphFrame& f) const;
  void DrawTitles(QPainter& p, const TGraphFrame& f) const;

  bool horizontal_;
  double min_ = 0, max_ = 100;
  TGraduation graduation_ = Graduer(0, 100);
};

// A title line longer than `width` pixels of the painter's font, cut with
// "..." at its end.
QString ClippedTitle(const QString& text, const QFontMetrics& fm, int width);

}  // namespace mlb::graph
