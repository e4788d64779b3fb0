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
      const double w = kernel ? 1 - ((row - cy) * (row - cy) + (col - cx) * (col - cx)) / r2 : 1.0;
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
                          QPointF& centre) {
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
  modelCentre_ = QPointF(static_cast<double>(sx) / count, static_cast<double>(sy) / count);
  // The contour's own centroid where it encloses an area: the pixels'
  // centroid moves by up to half a pixel with the rounding of the points.
  double area = 0, ax = 0, ay = 0;
  for (std::size_t i = 0; i < contour.size(); ++i) {
    const QPointF a(contour[i].x() * frame.width(), contour[i].y() * frame.height());
    const QPointF& nb = contour[(i + 1) % contour.size()];
    const QPointF b(nb.x() * frame.width(), nb.y() * frame.height());
    const double cross = a.x() * b.y() - b.x() * a.y();
    area += cross;
    ax += (a.x() + b.x()) * cross;
    ay += (a.y() + b.y()) * cross;
  }
  if (std::abs(area) > 4) {
    const QPointF exact(ax / (3 * area) - left, ay / (3 * area) - top);
    // Kept only when it lies within the pixels' rectangle (a sound polygon).
    if (exact.x() >= 0 && exact.y() >= 0 && exact.x() <= w - 1 && exact.y() <= h - 1)
      modelCentre_ = exact;
  }
  centre = QPointF(left, top) + modelCentre_;
  // The frame's rectangle (parts outside the frame black).
  model_ = QImage(w, h, QImage::Format_RGB32);
  model_.fill(Qt::black);
  const QImage rgb = frame.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (rgb.valid(left + x, top + y)) model_.setPixel(x, y, rgb.pixel(left + x, top + y));
  // The picture to match: the contour widened by a margin, so the object's
  // edge is in it (a plain-coloured object has its shape there only).
  const int margin = std::max(2, std::max(w, h) / 6);
  const int tw = w + 2 * margin, th = h + 2 * margin;
  QImage wide(tw, th, QImage::Format_Grayscale8);
  wide.fill(0);
  {
    QPainter p(&wide);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::white, 2 * margin, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    QPolygonF poly;
    for (const QPoint& q : pts)
      poly << QPointF(q.x() - left + margin + 0.5, q.y() - top + margin + 0.5);
    p.drawPolygon(poly);
  }
  templMask_.assign(static_cast<std::size_t>(tw) * th, 0);
  for (int y = 0; y < th; ++y) {
    const uchar* line = wide.constScanLine(y);
    for (int x = 0; x < tw; ++x) templMask_[static_cast<std::size_t>(y) * tw + x] = line[x] != 0;
  }
  templImage_ = QImage(tw, th, QImage::Format_RGB32);
  templImage_.fill(Qt::black);
  for (int y = 0; y < th; ++y)
    for (int x = 0; x < tw; ++x)
      if (rgb.valid(left - margin + x, top - margin + y))
        templImage_.setPixel(x, y, rgb.pixel(left - margin + x, top - margin + y));
  templCentre_ = modelCentre_ + QPointF(margin, margin);
  return true;
}

void TMeanShift::ComputeModel() {
  std::vector<TLuv> colours;
  Colours(model_, colours);
  Histogram(colours, model_.height(), model_.width(), modelMask_, false, q_);
  // The picture to match: the mask's pixels, thinned to a few hundred on a
  // regular grid for a large object.
  samples_.clear();
  templ_.clear();
  templNorm_ = 0;
  const int w = templImage_.width(), h = templImage_.height();
  long long inside = 0;
  for (int v : templMask_) inside += v != 0;
  const int stride = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(inside) / 600)));
  for (int y = stride / 2; y < h; y += stride)
    for (int x = stride / 2; x < w; x += stride)
      if (templMask_[static_cast<std::size_t>(y) * w + x]) samples_.emplace_back(x, y);
  if (!samples_.empty()) {
    double mean[3] = {0, 0, 0};
    for (const QPoint& p : samples_) {
      const QRgb c = templImage_.pixel(p);
      mean[0] += qRed(c), mean[1] += qGreen(c), mean[2] += qBlue(c);
    }
    for (double& m : mean) m /= static_cast<double>(samples_.size());
    for (const QPoint& p : samples_) {
      const QRgb c = templImage_.pixel(p);
      for (const double t : {qRed(c) - mean[0], qGreen(c) - mean[1], qBlue(c) - mean[2]}) {
        templ_.push_back(t);
        templNorm_ += t * t;
      }
    }
    templNorm_ = std::sqrt(templNorm_);
  }
  SetScale(1);
  // The first empty bin's colour, white when every bin is used.
  absent_ = qRgb(255, 255, 255);
  absentBin_ = Bin(RgbToLuv(255, 255, 255));
  for (int bl = 0; bl < n_; ++bl)
    for (int bu = 0; bu < n_; ++bu)
      for (int bv = 0; bv < n_; ++bv)
        if (q_[static_cast<std::size_t>((bl * n_ + bu) * n_ + bv)] == 0) {
          absent_ = LuvToRgb((bl + 0.5) * kRangeL / n_, (bu + 0.5) * kRangeU / n_,
                             (bv + 0.5) * kRangeV / n_);
          absentBin_ = Bin(RgbToLuv(qRed(absent_), qGreen(absent_), qBlue(absent_)));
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
  const int left = c.x() - s / 2, top = c.y() - s / 2;
  QImage win(s, s, QImage::Format_RGB32);
  for (int row = 0; row < s; ++row) {
    auto* line = reinterpret_cast<QRgb*>(win.scanLine(row));
    const int y = top + row;
    const bool inY = y >= 0 && y < frame.height();
    const auto* src = inY ? reinterpret_cast<const QRgb*>(frame.constScanLine(y)) : nullptr;
    for (int col = 0; col < s; ++col) {
      const int x = left + col;
      line[col] = inY && x >= 0 && x < frame.width() ? src[x] : absent_;
    }
  }
  return win;
}

void TMeanShift::BackgroundWeights(const std::vector<int>& bins, int s) {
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
        ++counts[static_cast<std::size_t>(bins[static_cast<std::size_t>(row) * s + col])];
  }
  v_.resize(counts.size());
  for (std::size_t i = 0; i < counts.size(); ++i) v_[i] = counts[i] == 0 ? 1.0 : 1.0 / counts[i];
}

bool TMeanShift::Step(const QImage& frame, QPointF c, int s, bool first, QPointF& shift) {
  s |= 1;
  const QPoint pixel(static_cast<int>(std::lround(c.x())), static_cast<int>(std::lround(c.y())));
  // The window's bins; a pixel's colour is converted once per frame.
  std::vector<int> bins(static_cast<std::size_t>(s) * s);
  const int left = pixel.x() - s / 2, top = pixel.y() - s / 2;
  for (int row = 0; row < s; ++row)
    for (int col = 0; col < s; ++col)
      bins[static_cast<std::size_t>(row) * s + col] = BinAt(frame, left + col, top + row);
  if (first) BackgroundWeights(bins, s);
  // The kernel's disc is centred on the real centre, so a window whose
  // centre lies between pixels weighs both sides alike (no half-pixel bias).
  const double ox = c.x() - (pixel.x() - s / 2), oy = c.y() - (pixel.y() - s / 2);
  const double r2 = (s / 2.0) * (s / 2.0);
  std::vector<int> inside(static_cast<std::size_t>(s) * s, 0);
  std::vector<double> kernel(inside.size(), 0.0);
  double kernelSum = 0;
  p_.assign(static_cast<std::size_t>(n_) * n_ * n_, 0.0);
  for (int row = 0; row < s; ++row)
    for (int col = 0; col < s; ++col) {
      const std::size_t i = static_cast<std::size_t>(row) * s + col;
      const double d2 = (col - ox) * (col - ox) + (row - oy) * (row - oy);
      if (d2 > r2) continue;
      inside[i] = 1;
      kernel[i] = 1 - d2 / r2;
      p_[static_cast<std::size_t>(bins[i])] += kernel[i];
      kernelSum += kernel[i];
    }
  if (kernelSum < kTiny) return false;
  for (double& b : p_) b /= kernelSum;
  double S = 0, Sx = 0, Sy = 0;
  for (std::size_t i = 0; i < inside.size(); ++i) {
    if (!inside[i]) continue;
    const std::size_t b = static_cast<std::size_t>(bins[i]);
    if (!(q_[b] > 0 && p_[b] > 0 && v_[b] > 0)) continue;
    const double w = std::sqrt(q_[b] * v_[b] / p_[b]);
    const int row = static_cast<int>(i) / s, col = static_cast<int>(i) % s;
    S += w;
    Sx += w * (col - ox);
    Sy += w * (row - oy);
  }
  if (S < kTiny) return false;
  shift = QPointF(Sx / S, Sy / S);
  return true;
}

int TMeanShift::BinAt(const QImage& frame, int x, int y) {
  if (x < 0 || y < 0 || x >= frame.width() || y >= frame.height()) return absentBin_;
  const QRgb p = reinterpret_cast<const QRgb*>(frame.constScanLine(y))[x];
  if (!cacheRect_.contains(x, y)) return Bin(RgbToLuv(qRed(p), qGreen(p), qBlue(p)));
  std::int16_t& b = binCache_[static_cast<std::size_t>(y - cacheRect_.top()) * cacheRect_.width() +
                              (x - cacheRect_.left())];
  if (b < 0) b = static_cast<std::int16_t>(Bin(RgbToLuv(qRed(p), qGreen(p), qBlue(p))));
  return b;
}

void TMeanShift::Track(QPointF& c, QImage frame, int maxIterations) {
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
  frame_ = frame;
  const int side = ObjectSide();
  int s = WindowSize();
  // The bins of the pixels the iterations may look at, converted on demand.
  cacheRect_ = QRect(static_cast<int>(c.x()) - s, static_cast<int>(c.y()) - s, 2 * s + 1, 2 * s + 1)
                   .intersected(frame.rect());
  binCache_.assign(
      static_cast<std::size_t>(std::max(0, cacheRect_.width())) * std::max(0, cacheRect_.height()),
      -1);
  const double ratio =
      std::min(static_cast<double>(s) / model_.height(), static_cast<double>(s) / model_.width());
  const int m = std::max(1, maxIterations);
  bool first = true;
  // A window much larger than the object shrinks towards its size first
  // (ten steps), then the window of the object's size converges.
  if (ratio > 4) {
    for (int k = 1; k <= 10 && s > side; ++k) {
      sizes_.push_back(s);
      QPointF d;
      if (!Step(frame, c, s, first, d)) break;
      first = false;
      c += d;
      s = std::max(side, static_cast<int>(std::trunc(static_cast<double>(s) * (10 - k) / 10)));
    }
    s = std::max(side, 3);
  }
  for (int k = 1; k <= m; ++k) {
    sizes_.push_back(s);
    QPointF d;
    if (!Step(frame, c, s, first, d)) break;
    first = false;
    c += d;
    if (std::hypot(d.x(), d.y()) < 0.05) break;
  }
  similarity_ = SimilarityAt(c);
}

double TMeanShift::SimilarityAt(QPointF c) const {
  // How well the window at the place matches the model, both histograms
  // weighted by the background weights: a contour always takes some
  // background in, which alone must not look like the object.
  const int side = std::max(model_.width(), model_.height());
  const int fs = std::max(3, side | 1);
  const QPoint pixel(static_cast<int>(std::lround(c.x())), static_cast<int>(std::lround(c.y())));
  const QImage win = Window(frame_, pixel, fs);
  std::vector<TLuv> colours;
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
  return std::min(1.0, rho);
}

double TMeanShift::Correlation(int x, int y, int every) const {
  // Zero-mean normalized cross-correlation over the sample points (every
  // `every`-th of them), the three colour channels each about its own mean;
  // outside the frame counts as absent colour.
  const std::size_t n = samples_.size();
  if (n == 0 || templNorm_ < kTiny) return -1;
  const std::size_t by = static_cast<std::size_t>(std::max(1, every));
  // Whole-number sums of the frame's values; the template's sums only for a
  // thinned set (over all points they are zero and the norm is known).
  std::int64_t sum[3] = {0, 0, 0}, sumSq = 0;
  double sumT[3] = {0, 0, 0}, sumTT = 0, cross = 0;
  std::size_t m = 0;
  const int w = frame_.width(), h = frame_.height();
  const uchar* bits = frame_.constBits();
  const qsizetype line = frame_.bytesPerLine();
  for (std::size_t i = 0; i < n; i += by, ++m) {
    const int px = x + offsets_[i].x(), py = y + offsets_[i].y();
    const QRgb c = px >= 0 && py >= 0 && px < w && py < h
                       ? reinterpret_cast<const QRgb*>(bits + py * line)[px]
                       : absent_;
    const int f[3] = {qRed(c), qGreen(c), qBlue(c)};
    const double* t = &templ_[3 * i];
    for (int k = 0; k < 3; ++k) {
      sum[k] += f[k];
      sumSq += f[k] * f[k];
      cross += f[k] * t[k];
    }
    if (by > 1)
      for (int k = 0; k < 3; ++k) {
        sumT[k] += t[k];
        sumTT += t[k] * t[k];
      }
  }
  double var = static_cast<double>(sumSq), cov = cross;
  double varT = by > 1 ? sumTT : templNorm_ * templNorm_;
  for (int k = 0; k < 3; ++k) {
    var -= static_cast<double>(sum[k]) * static_cast<double>(sum[k]) / static_cast<double>(m);
    if (by > 1) {
      varT -= sumT[k] * sumT[k] / static_cast<double>(m);
      cov -= sumT[k] * static_cast<double>(sum[k]) / static_cast<double>(m);
    }
  }
  if (var < kTiny || varT < kTiny) return 0;
  return cov / std::sqrt(varT * var);
}

void TMeanShift::SetScale(double scale) {
  // The sample points as the object appears at this size, about its centre.
  scale_ = scale;
  offsets_.resize(samples_.size());
  for (std::size_t i = 0; i < samples_.size(); ++i) {
    const QPointF d = (QPointF(samples_[i]) - templCentre_) * scale + templCentre_;
    offsets_[i] =
        QPoint(static_cast<int>(std::lround(d.x())), static_cast<int>(std::lround(d.y())));
  }
}

double TMeanShift::AdaptScale(QPointF& c, double score) {
  // A little larger or smaller (an object coming nearer or going away),
  // kept when the picture then matches clearly better.
  const double kept = scale_;
  double best = score, bestScale = kept;
  QPointF bestPlace = c;
  for (const double f : {1 / 1.04, 1.04}) {
    const double s = std::clamp(kept * f, 0.5, 2.0);
    if (s == kept) continue;
    SetScale(s);
    QPointF p = c;
    const double r = Match(p, 2);
    if (r > best + 0.005) best = r, bestScale = s, bestPlace = p;
  }
  SetScale(bestScale);
  c = bestPlace;
  return best;
}

double TMeanShift::ObjectShare(QPointF c) const {
  if (frame_.isNull() || model_.isNull() || q_.empty()) return 0;
  const int w = model_.width(), h = model_.height();
  // Each pixel weighs as much as its colour is the object's (the model's
  // share of that colour): the background in the outline's edge counts
  // little. The same sum over the model itself is the whole.
  double whole = 0, seen = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!modelMask_[static_cast<std::size_t>(y) * w + x]) continue;
      const QRgb m = model_.pixel(x, y);
      whole += q_[static_cast<std::size_t>(Bin(RgbToLuv(qRed(m), qGreen(m), qBlue(m))))];
      const int fx = static_cast<int>(std::lround(c.x() + (x - modelCentre_.x()) * scale_));
      const int fy = static_cast<int>(std::lround(c.y() + (y - modelCentre_.y()) * scale_));
      if (fx < 0 || fy < 0 || fx >= frame_.width() || fy >= frame_.height()) continue;
      const QRgb p = reinterpret_cast<const QRgb*>(frame_.constScanLine(fy))[fx];
      seen += q_[static_cast<std::size_t>(Bin(RgbToLuv(qRed(p), qGreen(p), qBlue(p))))];
    }
  return whole > 0 ? seen / whole : 0;
}

double TMeanShift::MatchOn(const QImage& frame, QPointF& c, int radius, int stride) {
  if (frame.isNull()) return -1;
  QImage present = frame;
  std::swap(present, frame_);
  const double score = Match(c, radius, stride);
  std::swap(present, frame_);
  return score;
}

double TMeanShift::MatchAt(QPointF c) {
  return Correlation(static_cast<int>(std::lround(c.x() - templCentre_.x())),
                     static_cast<int>(std::lround(c.y() - templCentre_.y())));
}

double TMeanShift::Match(QPointF& c, int radius, int stride) {
  if (frame_.isNull() || samples_.empty()) return -1;
  radius = std::max(1, radius);
  stride = std::clamp(stride, 1, radius);
  int x0 = static_cast<int>(std::lround(c.x() - templCentre_.x()));
  int y0 = static_cast<int>(std::lround(c.y() - templCentre_.y()));
  if (stride > 1) {
    // A coarse grid with a quarter of the sample points first; the few best
    // places are then searched finely (the best coarse place alone may lie
    // on a look-alike's shoulder rather than near the object's peak).
    const int every = samples_.size() >= 200 ? 4 : samples_.size() >= 100 ? 2 : 1;
    // Only places whose centre lies on the frame: a search wider than the
    // picture costs no more than the picture.
    const int cx = static_cast<int>(std::lround(templCentre_.x())),
              cy = static_cast<int>(std::lround(templCentre_.y()));
    const int dxMin = std::max(-radius, -(x0 + cx)),
              dxMax = std::min(radius, frame_.width() - 1 - x0 - cx);
    const int dyMin = std::max(-radius, -(y0 + cy)),
              dyMax = std::min(radius, frame_.height() - 1 - y0 - cy);
    std::vector<std::pair<double, QPoint>> coarse;
    for (int dy = dyMin; dy <= dyMax; dy += stride)
      for (int dx = dxMin; dx <= dxMax; dx += stride)
        coarse.emplace_back(Correlation(x0 + dx, y0 + dy, every), QPoint(x0 + dx, y0 + dy));
    if (coarse.empty()) return -1;
    const std::size_t keep = std::min<std::size_t>(4, coarse.size());
    std::partial_sort(coarse.begin(), coarse.begin() + static_cast<std::ptrdiff_t>(keep),
                      coarse.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::pair<double, QPointF>> fine;
    double top = -2;
    for (std::size_t k = 0; k < keep; ++k) {
      QPointF p = QPointF(coarse[k].second) + templCentre_;
      const double r = Match(p, stride);
      fine.emplace_back(r, p);
      top = std::max(top, r);
    }
    // Of the places that match about as well as the best (two alike
    // objects), the one nearest where the search began.
    const QPointF from = c;
    double nearest = -1;
    double score = top;
    for (const auto& [r, p] : fine) {
      const double d = std::hypot(p.x() - from.x(), p.y() - from.y());
      if (r >= top - 0.1 && (nearest < 0 || d < nearest)) nearest = d, c = p, score = r;
    }
    return score;
  }
  const int n = 2 * radius + 1;
  std::vector<double> score(static_cast<std::size_t>(n) * n);
  int best = -1;
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx) {
      const int i = (dy + radius) * n + dx + radius;
      score[static_cast<std::size_t>(i)] = Correlation(x0 + dx, y0 + dy);
      if (best < 0 || score[static_cast<std::size_t>(i)] > score[static_cast<std::size_t>(best)])
        best = i;
    }
  const int bx = best % n, by = best / n;
  const auto at = [&](int x, int y) { return score[static_cast<std::size_t>(y * n + x)]; };
  // The peak between pixels: a parabola through the best and its neighbours
  // on each axis (none on the search's edge).
  const auto vertex = [](double a, double b, double c) {
    const double d = a - 2 * b + c;
    return d < -kTiny ? std::clamp(0.5 * (a - c) / d, -0.5, 0.5) : 0.0;
  };
  const double fx = bx > 0 && bx < n - 1 ? vertex(at(bx - 1, by), at(bx, by), at(bx + 1, by)) : 0;
  const double fy = by > 0 && by < n - 1 ? vertex(at(bx, by - 1), at(bx, by), at(bx, by + 1)) : 0;
  c = QPointF(x0 + bx - radius + fx, y0 + by - radius + fy) + templCentre_;
  return at(bx, by);
}

}  // namespace mlb
