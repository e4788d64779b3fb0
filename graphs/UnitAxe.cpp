/*
 * Draws one axis of a graph and maps its graduations to pixels. SetRange stores the range and asks
 * Graduer for the graduation (its first value, step and count), which NbGraduations exposes only
 * when it is valid. GraduationPixel and Draw both turn that graduation into pixels with the same
 * scale: s, the pixels per step, and o, the pixel distance from min_ to the first graduation. Draw
 * paints in layers inside one save/restore pair: band, dotted grid, zero line, minor then major
 * marks, labels, then titles through DrawTitles.
 */
#include "graphs/UnitAxe.h"

#include <algorithm>
#include <cmath>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include "common/UnitElide.h"

namespace mlb::graph {

namespace {

const QColor kLabel(20, 20, 100);
const QColor kTitle(0, 0, 255);

// Each call builds a new font: 10-point plain for labels, 14 bold or 12 plain for titles.
QFont AxisFont(int size, bool bold) {
  QFont f(QStringLiteral("Arial"));
  f.setPointSize(size);
  f.setBold(bold);
  return f;
}

}  // namespace

QString ClippedTitle(const QString& text, const QFontMetrics& fm, int width) {
  return ElideToWidth(text, fm, width, TElide::End);
}

void TAxe::SetRange(double min, double max) {
  min_ = min;
  max_ = max;
  graduation_ = Graduer(min, max);
}

QRect TAxe::BandRect(const TGraphFrame& f) const {
  if (horizontal_) return QRect(0, f.height - f.fromBottom, f.width, f.fromBottom);
  return QRect(0, 0, f.fromLeft, f.height - f.fromBottom);
}

double TAxe::Length(const TGraphFrame& f) const {
  return horizontal_ ? f.PlotWidth() : f.PlotHeight();
}

int TAxe::GraduationPixel(const TGraphFrame& f, int i) const {
  const TGraduation& g = graduation_;
  // Example: Length 400, step 20, range 0..100 gives s = 400*20/100 = 80; with first = 10, o =
  // 10*80/20 = 40, so i = 2 lands 200 pixels along.
  const double s = Length(f) * g.step / (max_ - min_);
  const double o = (g.first - min_) * s / g.step;
  const int d = static_cast<int>(std::lround(i * s + o));
  // A Y pixel is measured up from the plot's bottom, so the offset is subtracted.
  return horizontal_ ? f.fromLeft + d : f.PlotBottom() - d;
}

void TAxe::Draw(QPainter& p, const TGraphFrame& f) const {
  // Returns before painting anything, the band included, and before any division by a zero-width
  // range.
  if (!Visible || NbGraduations() == 0 || NbSousGraduations <= 0 || !(max_ - min_ != 0)) return;
  p.save();
  p.fillRect(BandRect(f), Band);
  const TGraduation& g = graduation_;
  const double s = Length(f) * g.step / (max_ - min_);
  const double o = (g.first - min_) * s / g.step;
  const int plotTop = f.fromTop, plotBottom = f.PlotBottom();
  const int plotLeft = f.fromLeft, plotRight = f.fromLeft + f.PlotWidth();
  // Half-open on both axes: a pixel equal to plotRight or plotBottom counts as outside, so no mark
  // or grid line is drawn on that edge.
  const auto inside = [&](int px) {
    return horizontal_ ? px >= plotLeft && px < plotRight : px >= plotTop && px < plotBottom;
  };
  const auto at = [&](double d) {
    const int r = static_cast<int>(std::lround(d));
    return horizontal_ ? plotLeft + r : plotBottom - r;
  };
  const auto line = [&](int px, int from, int to) {
    if (horizontal_)
      p.drawLine(px, from, px, to);
    else
      p.drawLine(from, px, to, px);
  };
  // Grid, then the zero line, under the marks and labels.
  p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
  for (int i = 0; i < g.count; ++i) {
    const int px = at(i * s + o);
    if (!inside(px)) continue;
    if (horizontal_)
      line(px, plotTop, plotBottom - 1);
    else
      line(px, plotLeft, plotRight - 1);
  }
  if (min_ < 0 && 0 < max_) {
    // The zero's pixel scales -min_ over the range. Example: range -50..150, Length 400 gives
    // 50/200*400 = 100 pixels.
    const int px = at(-min_ / (max_ - min_) * Length(f));
    // Strict bounds keep the 3-pixel zero line off the plot's border lines.
    const bool within =
        horizontal_ ? px > plotLeft && px < plotRight - 1 : px > plotTop && px < plotBottom - 1;
    if (within) {
      p.setPen(QPen(Qt::gray, 3, Qt::SolidLine, Qt::FlatCap));
      if (horizontal_)
        line(px, plotTop, plotBottom - 1);
      else
        line(px, plotLeft, plotRight - 1);
    }
  }
  // Minor marks (3 pixels, gray), then major marks (4 pixels, black), outward.
  const int edge = horizontal_ ? plotBottom : plotLeft;
  // X marks point down from the plot's bottom; Y marks point left from its left edge.
  const int out = horizontal_ ? 1 : -1;
  p.setPen(QPen(Qt::gray, 1));
  // Starts at -1 so the minor marks between min_ and the first major graduation are drawn too. The
  // inside test drops those that fall off the plot.
  for (int i = -1; i < g.count; ++i)
    for (int j = 0; j < NbSousGraduations; ++j) {
      // Where j is 0, the minor mark sits on a major graduation, and the black major mark is drawn
      // over it afterwards.
      const int px = at(i * s + o + j * s / NbSousGraduations);
      if (inside(px)) line(px, edge, edge + out * 3);
    }
  p.setPen(QPen(Qt::black, 1));
  for (int i = 0; i < g.count; ++i) {
    const int px = at(i * s + o);
    if (inside(px)) line(px, edge, edge + out * 4);
  }
  // Labels.
  p.setFont(AxisFont(10, false));
  p.setPen(kLabel);
  const QFontMetrics fm = p.fontMetrics();
  for (int i = 0; i < g.count; ++i) {
    const int px = at(i * s + o);
    const QString text = AxisLabel(g.first + i * g.step, min_, max_, g.step, i == 0);
    const int w = fm.horizontalAdvance(text);
    if (horizontal_) {
      // X labels are centred under their mark, 6 pixels below the plot, and skipped only past the
      // right edge.
      if (px >= plotRight) continue;
      p.drawText(px - w / 2, plotBottom + 6 + fm.ascent(), text);
    } else {
      if (px < plotTop) continue;
      // Y labels end 6 pixels left of the plot and are vertically centred on the mark.
      p.drawText(f.fromLeft - w - 6, px - 1 - fm.height() / 2 + fm.ascent(), text);
    }
  }
  DrawTitles(p, f);
  p.restore();
}

void TAxe::DrawTitles(QPainter& p, const TGraphFrame& f) const {
  p.setPen(kTitle);
  if (horizontal_) {
    // From the last line up: the last sits on Height - TitleFromEdge.
    const int left = f.fromLeft + 12, right = f.width - f.fromRight - 12;
    const int centre = f.fromLeft + f.PlotWidth() / 2;
    int bottom = f.height - TitleFromEdge;
    // Walks the titles backwards so the last line sits lowest and each earlier line is stacked
    // above it. The first title is 14-point bold and the others are 12-point plain.
    for (int k = static_cast<int>(Titles.size()) - 1; k >= 0; --k) {
      p.setFont(AxisFont(k == 0 ? 14 : 12, k == 0));
      const QFontMetrics fm = p.fontMetrics();
      const QString t = ClippedTitle(Titles[k], fm, std::max(0, right - left));
      const int w = fm.horizontalAdvance(t);
      // max(left, …) keeps the clamp's lower bound at or below its upper bound when the text fills
      // the width, so the text then starts at left.
      const int x = std::clamp(centre - w / 2, left, std::max(left, right - w));
      p.drawText(x, bottom - fm.descent(), t);
      bottom -= fm.height() + 2;
    }
  } else {
    // Turned to read upwards, centred on the plot's vertical centre.
    const int top = f.fromTop + 14, bottom = f.PlotBottom() - 14;
    const int centre = f.fromTop + f.PlotHeight() / 2;
    int x = TitleFromEdge;
    for (int k = 0; k < Titles.size(); ++k) {
      p.setFont(AxisFont(k == 0 ? 14 : 12, k == 0));
      const QFontMetrics fm = p.fontMetrics();
      const QString t = ClippedTitle(Titles[k], fm, std::max(0, bottom - top));
      const int w = fm.horizontalAdvance(t);
      // y is where the upward-reading text starts, at its lower end. min(bottom, …) keeps the
      // clamp's lower bound at or below its upper bound when the text fills the height.
      const int y = std::clamp(centre + w / 2, std::min(bottom, top + w), bottom);
      p.save();
      p.translate(x + fm.ascent(), y);
      p.rotate(-90);
      p.drawText(0, 0, t);
      p.restore();
      // Later title lines move away from the control's left edge.
      x += fm.height() + 2;
    }
  }
}

}  // namespace mlb::graph
