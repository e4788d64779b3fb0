// Plane calibration: where the camera is not square to the plane of motion,
// or its lens bends straight lines. Four corners of a rectangle lying in the
// plane (its width and height known) give the homography from the picture to
// the plane (normalised DLT; more points by least squares); points clicked
// along edges that are straight in reality give one radial distortion
// coefficient (the division model about the picture's centre, radii in half
// picture diagonals: p_u = c + (p_d − c) / (1 + k1·r²)), which corrects every
// point before the homography. Picture points are pixels (x right, y down
// from the frame's top-left); plane points are metres with x to the right
// and y upwards as seen in the picture, the corner nearest the picture's
// bottom-left at the origin.
#pragma once

#include <array>
#include <vector>

#include <QImage>
#include <QString>

#include "common/UnitTypes.h"

namespace mlb {

struct TCalibration {
  // In order around the rectangle: corner 1 → 2 along the width, 2 → 3
  // along the height.
  std::array<TPointD, 4> corners{};
  double width = 0, height = 0;  // m
  // Points along edges straight in reality (each at least three).
  std::vector<std::vector<TPointD>> lines;
  double k1 = 0;
  int pictureWidth = 0, pictureHeight = 0;
  bool operator==(const TCalibration&) const = default;
};

class TPlaneMapping {
 public:
  // Checks the calibration and computes the mapping; false with the reason
  // in Czech (a degenerate or crossed rectangle, a corner outside the
  // picture, a size that is not positive).
  bool Prepare(const TCalibration& c, QString* why = nullptr);
  bool Valid() const { return valid_; }

  // A picture point without the lens's bending.
  TPointD Undistort(TPointD picture) const;
  // The bending put back (the inverse of Undistort, by iteration).
  TPointD Distort(TPointD undistorted) const;
  // Picture pixels to plane metres, and back.
  TPointD ToPlane(TPointD picture) const;
  TPointD ToPicture(TPointD plane) const;

 private:
  bool valid_ = false;
  double k1_ = 0, cx_ = 0, cy_ = 0, norm_ = 1;
  std::array<double, 9> H_{}, Hinv_{};  // row by row
};

// The picture as seen square-on to the plane (perspective and lens taken
// out): the plane region the picture covers (limited to a few rectangles'
// sizes round the calibration rectangle), about as many pixels as the
// picture, with what lies outside the picture transparent. `planeMin` gets
// the region's lower-left corner and `planeSize` its size, metres. Null
// when the mapping is unusable.
QImage RectifiedPicture(const TPlaneMapping& m, const TCalibration& c, const QImage& picture,
                        TPointD& planeMin, TPointD& planeSize);

// The distortion coefficient that makes the lines straightest (least squares
// of the points' distances from their fitted lines, after undistortion), for
// a picture of that size. 0 without lines.
double EstimateK1(const std::vector<std::vector<TPointD>>& lines, int pictureWidth,
                  int pictureHeight);
// How far the points of a line lie from the straight line through them
// (largest distance, pixels), after undistortion with k1.
double LineDeviation(const std::vector<TPointD>& line, double k1, int pictureWidth,
                     int pictureHeight);

// The homography mapping `from[i]` to `to[i]` (four or more pairs), by the
// normalised direct linear transform; false when the points are degenerate.
bool Homography(const std::vector<TPointD>& from, const std::vector<TPointD>& to,
                std::array<double, 9>& H);

}  // namespace mlb
