/*
 * Pure arithmetic for the graph control; its only shared data is the constant zoom table. Finite
 * and Drawable check a window, AutoLimites builds one around data by running AutoRange on the Y
 * axis and then the X axis, and EqualiserLimites gives both axes the same units per pixel. Graduer
 * picks a step of 0.2, 0.4, 0.6, 0.8, 1 or 2 times a power of ten, and AxisLabel formats the
 * values. The zoom functions move a factor along kZoomLevels, and TPlotMapping converts between
 * pixels and world values. On non-finite or degenerate input, most functions give back their
 * input, a default or false.
 */
#include "graphs/UnitGraphAxis.h"

#include <algorithm>
#include <cmath>

#include "common/UnitNumberFormat.h"

namespace mlb::graph {

namespace {

bool Finite(const TLimites& l) {
  return std::isfinite(l.XMin) && std::isfinite(l.XMax) && std::isfinite(l.YMin) &&
         std::isfinite(l.YMax);
}

// The four steps of one axis; false on an arithmetic failure.
bool AutoRange(double& lo, double& hi, bool zero, bool fromZero, double k) {
  // Both ends are next to zero, so a margin proportional to them would stay zero; a fixed 1e-50 is
  // opened on each side instead.
  if (std::abs(hi) < 1e-100 && std::abs(lo) < 1e-100) {
    hi += 1e-50;
    lo -= 1e-50;
  } else if (hi - lo == 0) {
    // For equal non-zero ends the gap is proportional to the value: hi = lo = 5 with k = 0.1
    // becomes 4.5 to 5.5.
    const double o = std::abs(hi * k);
    hi += o;
    lo -= o;
  }
  // Only a range lying wholly on one side of zero is stretched to reach it; a range that already
  // straddles zero is left as it is.
  if (zero || fromZero) {
    if (lo > 0)
      lo = 0;
    else if (hi < 0)
      hi = 0;
  }
  // Example: 0 to 10 with k = 0.05 gives u = 0.5, so -0.5 to 10.5; with fromZero the low end is
  // then reset, giving 0 to 10.5.
  const double u = k * (hi - lo);
  lo -= u;
  hi += u;
  if (fromZero) lo = 0;
  // A range the margin cannot open (a value too large for its own spacing)
  // is as unusable as an overflow.
  return std::isfinite(lo) && std::isfinite(hi) && hi - lo > 0 && std::isfinite(hi - lo);
}

}  // namespace

bool Drawable(const TLimites& l) {
  return Finite(l) && l.XMax - l.XMin != 0 && l.YMax - l.YMin != 0 &&
         std::isfinite(l.XMax - l.XMin) && std::isfinite(l.YMax - l.YMin);
}

TLimites AutoLimites(TLimites b, bool zeroX, bool zeroY, bool fromZeroY, bool fromZeroX, double k) {
  // Y is processed before X, and a failure on either axis discards both, giving the default
  // window.
  if (!Finite(b) || !std::isfinite(k) || !AutoRange(b.YMin, b.YMax, zeroY, fromZeroY, k) ||
      !AutoRange(b.XMin, b.XMax, zeroX, fromZeroX, k))
    return TLimites{};
  return b;
}

TLimites EqualiserLimites(TLimites b, int h, int w) {
  if (h <= 0 || w <= 0 || !Finite(b)) return b;
  // The two units per pixel, (YMax-YMin)/h and (XMax-XMin)/w, are compared cross-multiplied.
  // Example: w = 200, h = 100, both ranges 0 to 10 gives f = 2000 and l = 1000, so X is widened to
  // half = 10 about 5, giving -5 to 15 (0.1 units per pixel on each axis).
  const double f = w * (b.YMax - b.YMin), l = h * (b.XMax - b.XMin);
  if (!std::isfinite(f) || !std::isfinite(l)) return b;
  if (f > l) {
    const double c = (b.XMin + b.XMax) / 2, half = f / h / 2;
    b.XMin = c - half;
    b.XMax = c + half;
  } else {
    const double c = (b.YMin + b.YMax) / 2, half = l / w / 2;
    b.YMin = c - half;
    b.YMax = c + half;
  }
  return b;
}

TGraduation Graduer(double min, double max) {
  TGraduation g;
  const double r = max - min;
  if (!std::isfinite(min) || !std::isfinite(max) || !std::isfinite(r) || r < 0) return g;
  // e is the decade of the range and h its mantissa, in [1, 10). Example: 0 to 37 gives p = 10 and
  // h = 3.7, so the factor is 0.8 and the step 8; first = 0, last = 32 and count = 5.
  const double e = r == 0 ? 0 : std::floor(std::log10(r));
  const double p = std::pow(10.0, e);
  const double h = r / p;
  const double factor = h <= 1.2   ? 0.2
                        : h <= 2.4 ? 0.4
                        : h <= 3.6 ? 0.6
                        : h < 4    ? 0.8
                        : h <= 6   ? 1
                                   : 2;
  const double step = factor * p;
  if (!(step > 0) || !std::isfinite(step) || !std::isfinite(min / step)) return g;
  double first = std::trunc(min / step);
  // trunc rounds toward zero, so a negative quotient is moved one step lower to stay at or below
  // min: min = -5 with step 2 gives -2, then -3, then -6, which the catch-up below raises to -4.
  if (first < 0) first -= 1;
  first *= step;
  // A step too small to move the values (a range tiny against them) leaves
  // nothing to graduate; the catch-up then ends in a couple of steps.
  if (first + step == first || max - step == max) return g;
  if (first != min)
    for (int guard = 0; first < min && guard < 4; ++guard) first += step;
  const double count = std::trunc(r / step) + 1;
  double last = first;
  // The walk is bounded to 64 steps, matching the clamp on count; a last value past max is taken
  // back one step.
  for (int guard = 0; last < max && guard < 64; ++guard) last += step;
  if (last != max) last -= step;
  g.first = first;
  g.last = last;
  g.step = step;
  g.count = static_cast<int>(std::clamp(count, 0.0, 64.0));
  g.valid = r > 0 && g.count > 0;
  return g;
}

QString AxisLabel(double value, double min, double max, double step, bool first) {
  // Except on the first label, a value tiny against the step prints as 0, so rounding left over
  // from adding steps never shows.
  if (!first && std::abs(value) * 1048576 < step) value = 0;
  const double m = std::max(std::abs(max), std::abs(min));
  // The format depends on the larger end of the axis, not on the value itself, so all labels of
  // one axis share it.
  if (m >= 10000 || m <= 0.1) return FormatScientific(value, 3, 1);
  const int decimals = m >= 1000 ? 0 : m >= 100 ? 1 : m >= 10 ? 2 : 3;
  return FormatFixed(value, 4, decimals);
}

double ZoomIn(double factor, bool fine) {
  int i = 0;
  // i becomes the highest level not above factor, within 1e-5; k stops at 15, so next is at most
  // 10. Example: factor 1 gives i = 8 and next 1.5, or 1.05 when fine.
  for (int k = 0; k < 16; ++k)
    if (kZoomLevels[k] < factor + 0.00001) i = k;
  const double next = kZoomLevels[i + 1];
  if (!fine) return next;
  return std::min(10.0, factor + (next - kZoomLevels[i]) / 10);
}

double ZoomOut(double factor, bool fine) {
  int i = 16;
  // i becomes the lowest level from index 1 up that lies above factor - 1e-5. Example: factor 1
  // gives i = 8, so previous is 0.667, or 1 - 0.333/10 ≈ 0.967 when fine.
  for (int k = 16; k >= 1; --k)
    if (kZoomLevels[k] > factor - 0.00001) i = k;
  const double previous = kZoomLevels[i - 1];
  if (!fine) return previous;
  return std::max(0.0625, factor - (kZoomLevels[i] - previous) / 10);
}

double ZoomMultiply(double factor, double by) {
  const double f = factor * by;
  // A product that is not finite leaves the factor unchanged, and any other result is kept within
  // 0.0625 to 10.
  return std::isfinite(f) ? std::clamp(f, 0.0625, 10.0) : factor;
}

TLimites ZoomAbout(const TLimites& l, TPointD p, double rx, double ry) {
  // Every bound keeps its side of p and is scaled by the ratio, so p stays in place; going from
  // factor 1 to 1.5 gives r ≈ 0.667 and a smaller window. An undrawable result keeps the old
  // window.
  TLimites z{p.x + (l.XMin - p.x) * rx, p.x + (l.XMax - p.x) * rx, p.y + (l.YMin - p.y) * ry,
             p.y + (l.YMax - p.y) * ry};
  return Drawable(z) ? z : l;
}

TPointD TPlotMapping::PixelToValeur(double px, double py) const {
  if (width <= 0 || height <= 0 || !Drawable(window)) return {window.XMin, window.YMin};
  // The pixel y axis points down, so the pixel row top + height maps to YMin and row top maps to
  // YMax.
  return {window.XMin + (px - left) / width * (window.XMax - window.XMin),
          window.YMin + (height + top - py) / height * (window.YMax - window.YMin)};
}

bool TPlotMapping::ValeurToPixel(TPointD v, double& px, double& py) const {
  if (width <= 0 || height <= 0 || !Drawable(window) || !std::isfinite(v.x) || !std::isfinite(v.y))
    return false;
  const double x = left + (v.x - window.XMin) / (window.XMax - window.XMin) * width;
  // Inverse of PixelToValeur. On any failure px and py are not written.
  const double y = top + height - (v.y - window.YMin) / (window.YMax - window.YMin) * height;
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  px = x;
  py = y;
  return true;
}

}  // namespace mlb::graph
