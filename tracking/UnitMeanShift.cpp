#include "tracking/UnitMeanShift.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPolygonF>

namespace mlb {

namespace {

constexpr double kUn = 0.19784977571475, kVn = 0.46834507665248;
constexpr double kRangeL = 100, kRangeU = 258.343113734, kRangeV = 241.51879024;
constexpr double kTiny = 1e-100;

}  // namespace

TLuv RgbToLuv(int r, int g, int b) {
  const double X = 0.4125 * r + 0.3576 * g + 0.1804 * b;
  const double Y = 0.2125 * r + 0.7154 * g + 0.0721 * b;
  const double Z = 0.0193 * r + 0.1192 * g + 0.9502 * b;
  const double y = Y / 255;
  TLuv c;
  c.L = y <= 0.008856 ? 903.3 * y : 116 * std::cbrt(y) - 16;
  const double D = X + 15 * Y + 3 * Z;
  double u = 4, v = 0.6;
  if (std::abs(D) >= kTiny) {
    u = 4 * X / D;
    v = 9 * Y / D;
  }
  c.u = 13 * c.L * (u - kUn);
  c.v = 13 * c.L * (v - kVn);
  return c;
}

QRgb LuvToRgb(double L, double u, double v) {
  if (L < 0.1) return qRgb(0, 0, 0);
  const double Y = L >= 8 ? std::pow((L + 16) / 116, 3) : L / 903.3;
  const double up = u / (13 * L) + kUn, vp = v / (13 * L) + kVn;
  const double X = 9 * up * Y / (4 * vp);
  const double Z = (12 - 3 * up - 20 * vp) * Y / (4 * vp);
  auto channel = [](double c) {
    return static_cast<int>(std::clamp(std::round(c * 255), 0.0, 255.0));
  };
  return qRgb(channel(3.2405 * X - 1.5371 * Y - 0.4985 * Z),
              channel(-0.9693 * X + 1.876 * Y + 0.0416 * Z),
              channel(0.0556 * X - 0.204 * Y + 1.0573 * Z));
}

void TMeanShift::SetBins(int n) {
  n_ = std::clamp(n, 1, 64);
}

int TMeanShift::Bin(const TLuv& c) const {
  auto axis = [this](double value, double range) {
    return std::clamp(static_cast<int>(std::trunc(value * n_ / range)), 0, n_ - 1);
  };
  return (axis(c.L, kRangeL) * n_ + axis(c.u, kRangeU)) * n_ + axis(c.v, kRangeV);
}

void TMeanShift::Histogram(const std::vector<TLuv>& colours, int rows, int columns,
                           const std::vector<int>& mask, bool kernel,
                           std::vector<double>& out) const {
  out.assign(static_cast<std::size_t>(n_) * n_ * n_, 0.0);
  const double cx = (columns - 1) / 2.0, cy = (rows - 1) / 2.0;
  // A one-pixel region has no extent: nothing is counted.
  if (cx == 0 && cy == 0) return;
  const double r2 = cx * cx + cy * cy;
  double sum = 0;
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < columns; ++col) {
      const std::size_t i = static_cast<std::size_t>(row) * columns + col;
      if (mask[i] == 0) continue;
      const double w =
          kernel ? 1 - ((row - cy) * (row - cy) + (col - cx) * (col - cx)) / r2 : 1.0;
      out[static_cast<std::size_t>(Bin(colours[i]))] += w;
      sum += w;
    }
  if (std::abs(sum) < kTiny) return;
  for (double& b : out)
    if (b > 0) b /= sum;
}

void TMeanShift::Colours(const QImage& img, std::vector<TLuv>& out) const {
  out.resize(static_cast<std::size_t>(img.width()) * img.height());
  for (int y = 0; y < img.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x)
      out[static_cast<std::size_t>(y) * img.width() + x] =
          RgbToLuv(qRed(line[x]), qGreen(line[x]), qBlue(line[x]));
  }
}

void TMeanShift::SetForbiddenZones(const std::vector<std::vector<QPointF>>& zones, int width,
                                   int height) {
  zones_.clear();
  for (const auto& z : zones) {
    std::vector<QPoint> pixels;
    for (const QPointF& p : z)
      pixels.emplace_back(static_cast<int>(std::lround(p.x() * width)),
                          static_cast<int>(std::lround(p.y() * height)));
    zones_.push_back(std::move(pixels));
  }
}

bool TMeanShift::SetModel(const QImage& frame, const std::vector<QPointF>& contour,
                          QPoint& centre) {
  // Frame pixels, consecutive repeats dropped.
  std::vector<QPoint> pts;
  for (const QPointF& p : contour) {
    const QPoint q(static_cast<int>(std::lround(p.x() * frame.width())),
                   static_cast<int>(std::lround(p.y() * frame.height())));
    if (pts.empty() || pts.back() != q) pts.push_back(q);
  }
  if (pts.size() > 1 && pts.back() == pts.front()) pts.pop_back();
  if (pts.size() < 2) return false;
  int left = pts[0].x(), right = left, top = pts[0].y(), bottom = top;
  for (const QPoint& p : pts) {
    left = std::min(left, p.x());
    right = std::max(right, p.x());
    top = std::min(top, p.y());
    bottom = std::max(bottom, p.y());
  }
  const int w = right - left + 1, h = bottom - top + 1;
  // The polygon filled with its outline, each vertex on its pixel's centre.
  QImage mask(w, h, QImage::Format_Grayscale8);
  mask.fill(0);
  {
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::white, 0));
    p.setBrush(Qt::white);
    QPolygonF poly;
    for (const QPoint& q : pts) poly << QPointF(q.x() - left + 0.5, q.y() - top + 0.5);
    p.drawPolygon(poly);
  }
  modelMask_.assign(static_cast<std::size_t>(w) * h, 0);
  long long count = 0, sx = 0, sy = 0;
  for (int y = 0; y < h; ++y) {
    const uchar* line = mask.constScanLine(y);
    for (int x = 0; x < w; ++x)
      if (line[x]) {
        modelMask_[static_cast<std::size_t>(y) * w + x] = 1;
        ++count;
        sx += x;
        sy += y;
      }
  }
  if (count == 0) return false;
  centre = QPoint(left + static_cast<int>(std::lround(static_cast<double>(sx) / count)),
                  top + static_cast<int>(std::lround(static_cast<double>(sy) / count)));
  // The frame's rectangle (parts outside the frame black).
  model_ = QImage(w, h, QImage::Format_RGB32);
  model_.fill(Qt::black);
  const QImage rgb = frame.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (rgb.valid(left + x, top + y)) model_.setPixel(x, y, rgb.pixel(left + x, top + y));
  return true;
}

void TMeanShift::ComputeModel() {
  std::vector<TLuv> colours;
  Colours(model_, colours);
  Histogram(colours, model_.height(), model_.width(), modelMask_, false, q_);
  // The first empty bin's colour, white when every bin is used.
  absent_ = qRgb(255, 255, 255);
  for (int bl = 0; bl < n_; ++bl)
    for (int bu = 0; bu < n_; ++bu)
      for (int bv = 0; bv < n_; ++bv)
        if (q_[static_cast<std::size_t>((bl * n_ + bu) * n_ + bv)] == 0) {
          absent_ = LuvToRgb((bl + 0.5) * kRangeL / n_, (bu + 0.5) * kRangeU / n_,
                             (bv + 0.5) * kRangeV / n_);
          return;
        }
}

int TMeanShift::WindowSize() const {
  const int side = std::max(model_.width(), model_.height());
  int s = std::max(static_cast<int>(std::trunc(side * 1.2)), 2 * SearchRadius + 1);
  if (s % 2 == 0) ++s;
  return s;
}

QImage TMeanShift::Window(const QImage& frame, QPoint c, int s) const {
  // The rectangle c ± s div 2 stretched over s × s (nearest pixel).
  const int left = c.x() - s / 2, top = c.y() - s / 2;
  const int span = 2 * (s / 2) + 1;
  QImage win(s, s, QImage::Format_RGB32);
  for (int row = 0; row < s; ++row) {
    auto* line = reinterpret_cast<QRgb*>(win.scanLine(row));
    const int y = top + row * span / s;
    const bool inY = y >= 0 && y < frame.height();
    const auto* src = inY ? reinterpret_cast<const QRgb*>(frame.constScanLine(y)) : nullptr;
    for (int col = 0; col < s; ++col) {
      const int x = left + col * span / s;
      line[col] = inY && x >= 0 && x < frame.width() ? src[x] : absent_;
    }
  }
  return win;
}

void TMeanShift::BackgroundWeights(const std::vector<TLuv>& colours, int s) {
  // The four corner areas of the window, outside 1.2 × the object's size.
  std::vector<int> counts(static_cast<std::size_t>(n_) * n_ * n_, 0);
  const double cx = (s - 1) / 2.0, cy = (s - 1) / 2.0;
  const int c0 = static_cast<int>(std::trunc(cx - (model_.width() / 2) * 1.2));
  const int c1 = static_cast<int>(std::trunc(cx + (model_.width() / 2) * 1.2));
  const int r0 = static_cast<int>(std::trunc(cy - (model_.height() / 2) * 1.2));
  const int r1 = static_cast<int>(std::trunc(cy + (model_.height() / 2) * 1.2));
  for (int row = 0; row < s; ++row) {
    if (row >= r0 && row <= r1) continue;
    for (int col = 0; col < s; ++col)
      if (col < c0 || col > c1)
        ++counts[static_cast<std::size_t>(Bin(colours[static_cast<std::size_t>(row) * s + col]))];
  }
  v_.resize(counts.size());
  for (std::size_t i = 0; i < counts.size(); ++i) v_[i] = counts[i] == 0 ? 1.0 : 1.0 / counts[i];
}

void TMeanShift::Track(QPoint& c, QImage frame, int maxIterations) {
  sizes_.clear();
  similarity_ = 0;
  if (model_.isNull() || q_.empty()) return;
  frame = frame.convertToFormat(QImage::Format_RGB32);
  // Forbidden zones painted over in the absent colour (the frame is a copy).
  if (!zones_.empty()) {
    QPainter p(&frame);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(absent_), 0));
    p.setBrush(QColor(absent_));
    for (const auto& z : zones_) {
      QPolygonF poly;
      for (const QPoint& q : z) poly << QPointF(q.x() + 0.5, q.y() + 0.5);
      p.drawPolygon(poly);
    }
  }
  const int side = std::max(model_.width(), model_.height());
  int s = WindowSize();
  const double ratio =
      std::min(static_cast<double>(s) / model_.height(), static_cast<double>(s) / model_.width());
  std::vector<TLuv> colours;
  const int m = std::max(1, maxIterations);
  for (int k = 1; k <= m; ++k) {
    sizes_.push_back(s);
    const QImage win = Window(frame, c, s);
    Colours(win, colours);
    if (k == 1) BackgroundWeights(colours, s);
    const std::vector<int> mask(static_cast<std::size_t>(s) * s, 1);
    Histogram(colours, s, s, mask, true, p_);
    double S = 0, Sx = 0, Sy = 0;
    for (int row = 0; row < s; ++row)
      for (int col = 0; col < s; ++col) {
        const std::size_t b =
            static_cast<std::size_t>(Bin(colours[static_cast<std::size_t>(row) * s + col]));
        if (!(q_[b] > 0 && p_[b] > 0 && v_[b] > 0)) continue;
        const double w = std::sqrt(q_[b] * v_[b] / p_[b]);
        S += w;
        Sx += w * (col - s / 2.0);
        Sy += w * (row - s / 2.0);
      }
    if (S < kTiny) break;
    const double dx = Sx / S, dy = Sy / S;
    c += QPoint(static_cast<int>(std::lround(dx)), static_cast<int>(std::lround(dy)));
    if (ratio > 4) {
      // A window much larger than the object shrinks towards its size.
      if (side == s) break;
      s = std::max(side, static_cast<int>(std::trunc(static_cast<double>(s) * (m - k) / m)));
    } else if (std::abs(dx) < 1 && std::abs(dy) < 1) {
      break;
    }
  }
  // How well the window at the final place matches the model, both
  // histograms weighted by the background weights: a contour always takes
  // some background in, which alone must not look like the object.
  const int fs = std::max(3, side | 1);
  const QImage win = Window(frame, c, fs);
  Colours(win, colours);
  const std::vector<int> mask(static_cast<std::size_t>(fs) * fs, 1);
  std::vector<double> p;
  Histogram(colours, fs, fs, mask, true, p);
  double sq = 0, sp = 0;
  for (std::size_t b = 0; b < p.size(); ++b) {
    sq += q_[b] * v_[b];
    sp += p[b] * v_[b];
  }
  double rho = 0;
  if (sq > kTiny && sp > kTiny)
    for (std::size_t b = 0; b < p.size(); ++b)
      rho += std::sqrt(std::max(0.0, (q_[b] * v_[b] / sq) * (p[b] * v_[b] / sp)));
  similarity_ = std::min(1.0, rho);
}

}  // namespace mlb
