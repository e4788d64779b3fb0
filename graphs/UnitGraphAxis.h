// The arithmetic of the graph control that needs no widget: the world window
// and its automatic choice, equal scales, the graduation of an axis and the
// format of its labels, the zoom levels, and the world/pixel mapping of the
// plot area. The control draws with what these compute.
#pragma once

#include <QString>

#include "common/UnitTypes.h"

namespace mlb::graph {

// The world window of a graph.
struct TLimites {
  double XMin = 0, XMax = 100, YMin = 0, YMax = 100;
  friend bool operator==(const TLimites&, const TLimites&) = default;
};

// Whether a window can be drawn: finite bounds and non-zero ranges.
bool Drawable(const TLimites& l);

// The window around data extremes: a zero range is opened, zero is taken in
// on request (`zeroX`/`zeroY`: when the data stay on one side of it;
// `fromZeroX`/`fromZeroY`: the axis starts at 0), and a margin of k times the
// range is added on both sides. Data that are not finite, or any arithmetic
// failure, give (0, 100, 0, 100).
TLimites AutoLimites(TLimites box, bool zeroX, bool zeroY, bool fromZeroY, bool fromZeroX,
                     double k);

// Widens one range about its centre so that both axes have the same units
// per pixel on a plot of w x h pixels (nothing when either is not positive).
TLimites EqualiserLimites(TLimites box, int h, int w);

// The graduations of an axis from min to max: the first and last major
// values, the step and their count. `valid` is false (nothing to draw) when
// the range is zero, not finite, or too small against its values for the
// steps to move them.
struct TGraduation {
  double first = 0, last = 0, step = 1;
  int count = 0;
  bool valid = false;
};
TGraduation Graduer(double min, double max);

// The text of a label of an axis from min to max: scientific with 3 digits
// when the larger magnitude is at least 10000 or at most 0.1, otherwise fixed
// with 4 digits and 3 decimals (2 from 10, 1 from 100, 0 from 1000). From the
// second label on (`first` false), a value below a millionth of the step is
// shown as 0.
QString AxisLabel(double value, double min, double max, double step, bool first);

// The zoom factors of the graph: 17 levels from 0.0625 to 10.
inline constexpr double kZoomLevels[17] = {0.0625, 0.0833, 0.125, 0.167, 0.25, 0.333, 0.5, 0.667, 1,
                                           1.5,    2,      2.5,   3,     3.5,  4,     6,   10};
// One step in (or out); `fine` moves a tenth of the gap to the next level.
double ZoomIn(double factor, bool fine);
double ZoomOut(double factor, bool fine);
// A factor multiplied (rectangle zoom), kept within the levels.
double ZoomMultiply(double factor, double by);
// The window after a click zoom about the world point p, with the ratio of
// the old factor to the new one on each axis.
TLimites ZoomAbout(const TLimites& l, TPointD p, double rx, double ry);

// The plot area of a graph and its world window: pixels to world and back.
struct TPlotMapping {
  int left = 0, top = 0, width = 0, height = 0;
  TLimites window;
  // World point of a pixel (the window must be drawable and the plot sized).
  TPointD PixelToValeur(double px, double py) const;
  // Pixel of a world point; false (out unchanged) when the window or the
  // plot cannot map it.
  bool ValeurToPixel(TPointD v, double& px, double& py) const;
};

}  // namespace mlb::graph
