/*
 * Holds one video frame and its placement in world units. Load mirrors the image, turns the axis
 * angle into a signed rotation and works out the frame's top-left corner from the origin
 * fractions. Coins turns the four corners about world (0, 0), and Outline maps them to pixels.
 * Draw stretches the frame to the plot, using a cached scaled copy when unturned and painter
 * rotation, clipped to Outline, when turned; Load and Clear empty that cache.
 */
#include "graphs/UnitSourceImg.h"

#include <array>
#include <cmath>
#include <numbers>

#include <QPainter>
#include <QPainterPath>

namespace mlb::graph {

void TSourceImg::Load(TPointD origine, TPointD taille, const QImage& frame, bool mirrorVertical,
                      bool mirrorHorizontal, double angle) {
  // Mirrored as the axes are: left-right, top-bottom, or half a turn.
  image_ = frame.mirrored(mirrorHorizontal, mirrorVertical);
  scaled_ = QImage();
  // Angle brought into [0, 2π): π/2 becomes −π/2, then 3π/2. Each mirror flips its sign, so both
  // together cancel.
  double a = std::fmod(-angle, 2 * std::numbers::pi);
  if (a < 0) a += 2 * std::numbers::pi;
  if (mirrorVertical) a = -a;
  if (mirrorHorizontal) a = -a;
  // A non-finite angle becomes 0.
  angle_ = std::isfinite(a) ? a : 0;
  double fx = origine.x, fy = origine.y;
  if (mirrorHorizontal) fx = 1 - fx;
  if (mirrorVertical) fy = 1 - fy;
  taille_ = taille;
  // Origin at fractions (0.25, 0.5) of a 4 × 2 frame gives corner (−1, 1), putting the origin at
  // world (0, 0); mirrored fractions count from the other side.
  coin_ = {-fx * taille.x, fy * taille.y};
}

void TSourceImg::Clear() {
  image_ = QImage();
  scaled_ = QImage();
}

std::array<TPointD, 4> TSourceImg::Coins() const {
  const std::array<TPointD, 4> raw{TPointD{coin_.x, coin_.y}, TPointD{coin_.x, coin_.y - taille_.y},
                                   TPointD{coin_.x + taille_.x, coin_.y - taille_.y},
                                   TPointD{coin_.x + taille_.x, coin_.y}};
  if (angle_ == 0) return raw;
  const double s = std::sin(angle_), c = std::cos(angle_);
  std::array<TPointD, 4> out;
  for (std::size_t i = 0; i < 4; ++i)
    out[i] = {raw[i].x * c - raw[i].y * s, raw[i].y * c + raw[i].x * s};
  return out;
}

QPolygonF TSourceImg::Outline(const TPlotMapping& m) const {
  QPolygonF poly;
  for (const TPointD& w : Coins()) {
    double x, y;
    // One corner the mapping cannot place leaves the whole outline empty.
    if (!m.ValeurToPixel(w, x, y)) return {};
    poly << QPointF(x, y);
  }
  return poly;
}

void TSourceImg::Draw(QPainter& p, const TPlotMapping& m) {
  if (image_.isNull() || m.width <= 0 || m.height <= 0 || !Drawable(m.window)) return;
  const double sx = m.width / (m.window.XMax - m.window.XMin);
  const double sy = m.height / (m.window.YMax - m.window.YMin);
  const double w = taille_.x * sx, h = taille_.y * sy;
  double ox, oy;
  if (!std::isfinite(w) || !std::isfinite(h) || w <= 0 || h <= 0 ||
      !m.ValeurToPixel({0, 0}, ox, oy) || w > 1e6 || h > 1e6)
    return;
  p.save();
  p.setClipRect(QRect(m.left, m.top, m.width, m.height), Qt::IntersectClip);
  if (angle_ == 0) {
    const QRectF target(ox + coin_.x * sx, oy - coin_.y * sy, w, h);
    const QSize size(static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)));
    // The frame is scaled once per size and reused while panning.
    if (size.width() > 0 && size.height() > 0 && size.width() <= 8192 && size.height() <= 8192) {
      if (scaled_.size() != size)
        scaled_ = image_.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      // Position rounded to whole pixels so the cached copy is not resampled again.
      p.drawImage(QPointF(std::round(target.left()), std::round(target.top())), scaled_);
    } else {
      p.drawImage(target, image_);
    }
  } else {
    QPainterPath clip;
    clip.addPolygon(Outline(m));
    clip.closeSubpath();
    p.setClipPath(clip, Qt::IntersectClip);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Rotates about the pixel of world (0, 0), as Coins does; angle and y are negated because
    // pixel y grows downward.
    p.translate(ox, oy);
    p.rotate(-angle_ * 180 / std::numbers::pi);
    p.drawImage(QRectF(coin_.x * sx, -coin_.y * sy, w, h), image_);
  }
  p.restore();
}

}  // namespace mlb::graph
