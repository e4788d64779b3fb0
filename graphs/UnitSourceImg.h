// The video frame drawn behind a trajectory: placed so that the origin of the
// measurement axes is at world (0, 0), mirrored and turned as the axes are,
// and stretched with the graph's window.
#pragma once

#include <QImage>
#include <QPolygonF>

#include "graphs/UnitGraphAxis.h"

class QPainter;

namespace mlb::graph {

class TSourceImg {
 public:
  // Origin as fractions of the frame (from the left, from the top), frame
  // size in world units, the frame, the mirror flags and the axis angle.
  void Load(TPointD origine, TPointD taille, const QImage& frame, bool mirrorVertical,
            bool mirrorHorizontal, double angle);
  void Clear();
  bool IsEmpty() const { return image_.isNull(); }
  const QImage& Image() const { return image_; }
  double Angle() const { return angle_; }
  // World position of the frame's top-left corner (before turning).
  TPointD Coin() const { return coin_; }
  // The frame's four corners in world units, turned: top-left, bottom-left,
  // bottom-right, top-right.
  std::array<TPointD, 4> Coins() const;
  // The frame's outline on the plot; empty when the mapping cannot place it.
  QPolygonF Outline(const TPlotMapping& m) const;
  // Draws the frame, clipped to the plot and to its own outline.
  void Draw(QPainter& p, const TPlotMapping& m);

 private:
  QImage image_;
  QImage scaled_;  // the frame at its last drawn size (no rotation)
  TPointD taille_, coin_;
  double angle_ = 0;
};

}  // namespace mlb::graph
