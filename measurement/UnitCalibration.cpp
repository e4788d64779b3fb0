/*
 * Turns four clicked corners of a rectangle of known size, and optionally points along edges that
 * are straight in reality, into a mapping from picture pixels to plane metres. Homography solves a
 * normalised 8×8 least-squares system for the projective matrix. TPlaneMapping::Prepare validates
 * a calibration, stores the lens centre and scale that Undistort and Distort use, builds the
 * homography from the undistorted corners, then swaps or mirrors the plane axes so x runs right
 * and y up. ToPlane undistorts and then projects, and ToPicture reverses that; RectifiedPicture
 * samples a frame through ToPicture. EstimateK1 and LineDeviation score how straight undistorted
 * edge points lie.
 */
#include "measurement/UnitCalibration.h"

#include <algorithm>
#include <cmath>

#include "common/UnitLanguage.h"
#include "common/UnitNumberFormat.h"

namespace mlb {

namespace {

using TMat = std::array<double, 9>;

// Row-major 3×3 product, c[r][j] = Σk a[r][k]·b[k][j]; c must start zeroed for the += to
// accumulate. Multiply(A, B) maps a point through B first, then A.
TMat Multiply(const TMat& a, const TMat& b) {
  TMat c{};
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 3; ++k)
      for (int j = 0; j < 3; ++j) c[r * 3 + j] += a[r * 3 + k] * b[k * 3 + j];
  return c;
}

// Inverse as the adjugate over the determinant. It fails and leaves out untouched when det is
// zero, at or below 1e-300 in size, NaN or infinite; the negated comparison also rejects NaN,
// since NaN > x is false.
bool Invert(const TMat& m, TMat& out) {
  const double det = m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
                     m[2] * (m[3] * m[7] - m[4] * m[6]);
  if (!(std::abs(det) > 1e-300) || !std::isfinite(det)) return false;
  out = {(m[4] * m[8] - m[5] * m[7]) / det, (m[2] * m[7] - m[1] * m[8]) / det,
         (m[1] * m[5] - m[2] * m[4]) / det, (m[5] * m[6] - m[3] * m[8]) / det,
         (m[0] * m[8] - m[2] * m[6]) / det, (m[2] * m[3] - m[0] * m[5]) / det,
         (m[3] * m[7] - m[4] * m[6]) / det, (m[1] * m[6] - m[0] * m[7]) / det,
         (m[0] * m[4] - m[1] * m[3]) / det};
  return true;
}

// The point is lifted to (x, y, 1), multiplied by H and divided by the third coordinate w; e.g.
// the identity with H[2] = 5 gives (x + 5, y). Where w = 0 the result is infinite or NaN, which
// callers filter with isfinite.
TPointD Apply(const TMat& H, TPointD p) {
  const double w = H[6] * p.x + H[7] * p.y + H[8];
  return {(H[0] * p.x + H[1] * p.y + H[2]) / w, (H[3] * p.x + H[4] * p.y + H[5]) / w};
}

// Centroid to the origin, mean distance √2.
TMat Normaliser(const std::vector<TPointD>& pts) {
  double cx = 0, cy = 0;
  for (const TPointD& p : pts) cx += p.x, cy += p.y;
  // Divides by the point count; Homography passes vectors of at least four points.
  cx /= static_cast<double>(pts.size()), cy /= static_cast<double>(pts.size());
  double d = 0;
  for (const TPointD& p : pts) d += std::hypot(p.x - cx, p.y - cy);
  d /= static_cast<double>(pts.size());
  // When all points coincide d is 0, and the scale stays 1 so the matrix only translates instead
  // of dividing by zero.
  const double s = d > 0 ? std::sqrt(2.0) / d : 1;
  // Matrix for s·(p − centroid): e.g. points (0,0) and (2,0) have centroid (1,0) and mean distance
  // 1, so s = √2 and they map to (−√2, 0) and (√2, 0).
  return {s, 0, -s * cx, 0, s, -s * cy, 0, 0, 1};
}

// z component of (a − o) × (b − o); its sign gives the turn direction at a, and it is zero when
// the three points are collinear.
double Cross(TPointD o, TPointD a, TPointD b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The sum of squared distances of points from their total-least-squares line.
double Straightness(const std::vector<TPointD>& pts, double* largest = nullptr) {
  const double n = static_cast<double>(pts.size());
  double mx = 0, my = 0;
  for (const TPointD& p : pts) mx += p.x, my += p.y;
  mx /= n, my /= n;
  double sxx = 0, syy = 0, sxy = 0;
  for (const TPointD& p : pts) {
    sxx += (p.x - mx) * (p.x - mx);
    syy += (p.y - my) * (p.y - my);
    sxy += (p.x - mx) * (p.y - my);
  }
  // The line's normal: the eigenvector of the smaller eigenvalue.
  const double theta = 0.5 * std::atan2(2 * sxy, sxx - syy);
  // Turning that axis by 90° gives a unit normal, so d below is each point's signed perpendicular
  // distance.
  const double nx = -std::sin(theta), ny = std::cos(theta);
  double sum = 0, worst = 0;
  for (const TPointD& p : pts) {
    const double d = (p.x - mx) * nx + (p.y - my) * ny;
    sum += d * d;
    worst = std::max(worst, std::abs(d));
  }
  // worst, the largest absolute distance, serves LineDeviation; the returned squared sum is what
  // EstimateK1 minimises.
  if (largest) *largest = worst;
  return sum;
}

// r² is measured in units of norm, so with norm set to the half-diagonal a corner has r² ≈ 1; e.g.
// with k1 = 0.1 a corner point moves towards the centre by the factor 1/1.1.
TPointD UndistortWith(TPointD p, double k1, double cx, double cy, double norm) {
  const double dx = p.x - cx, dy = p.y - cy;
  const double r2 = (dx * dx + dy * dy) / (norm * norm);
  const double f = 1 + k1 * r2;
  return {cx + dx / f, cy + dy / f};
}

}  // namespace

// h9 is fixed at 1, and each pair adds two linear equations in h1…h8. They are summed into the
// normal equations AᵀA h = Aᵀb, solved by Gauss–Jordan elimination, after normalising both point
// sets with Tf and Tt to keep the system well conditioned. The solution is mapped back as
// Tt⁻¹·Hn·Tf. Pairs past the shorter vector's length are ignored.
bool Homography(const std::vector<TPointD>& from, const std::vector<TPointD>& to, TMat& H) {
  const std::size_t n = std::min(from.size(), to.size());
  // Eight unknowns need at least four pairs of two equations each.
  if (n < 4) return false;
  const TMat Tf = Normaliser(from), Tt = Normaliser(to);
  // h9 = 1: the normal equations of the 2n × 8 system.
  double M[8][9] = {};
  for (std::size_t i = 0; i < n; ++i) {
    const TPointD a = Apply(Tf, from[i]), b = Apply(Tt, to[i]);
    // Rows of the 2n×8 system with the right-hand side appended as column 9, from b.x·(h7·a.x +
    // h8·a.y + 1) = h1·a.x + h2·a.y + h3, and likewise for y.
    const double rows[2][9] = {{a.x, a.y, 1, 0, 0, 0, -b.x * a.x, -b.x * a.y, b.x},
                               {0, 0, 0, a.x, a.y, 1, -b.y * a.x, -b.y * a.y, b.y}};
    // Adding row[r]·row[c] builds AᵀA in columns 0–7 and Aᵀb in column 8 without ever storing A.
    for (const auto& row : rows)
      for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 9; ++c) M[r][c] += row[r] * row[c];
  }
  // Partial pivoting, with each column cleared above and below the pivot, so afterwards the first
  // eight columns of M are diagonal.
  for (int c = 0; c < 8; ++c) {
    int pivot = c;
    for (int r = c + 1; r < 8; ++r)
      if (std::abs(M[r][c]) > std::abs(M[pivot][c])) pivot = r;
    // A pivot at or below 1e-12, or NaN, means the points do not determine the matrix.
    if (!(std::abs(M[pivot][c]) > 1e-12)) return false;
    std::swap(M[c], M[pivot]);
    for (int r = 0; r < 8; ++r) {
      if (r == c) continue;
      const double f = M[r][c] / M[c][c];
      for (int k = c; k < 9; ++k) M[r][k] -= f * M[c][k];
    }
  }
  TMat Hn;
  // With the system diagonal, each unknown is its right-hand side over its pivot.
  for (int k = 0; k < 8; ++k) Hn[static_cast<std::size_t>(k)] = M[k][8] / M[k][k];
  Hn[8] = 1;
  TMat TtInv;
  if (!Invert(Tt, TtInv)) return false;
  // A picture point goes through Tf, then Hn, then Tt⁻¹ back to plane units.
  H = Multiply(Multiply(TtInv, Hn), Tf);
  // Rejects infinities or NaN that the pivot test does not catch.
  for (double v : H)
    if (!std::isfinite(v)) return false;
  return true;
}

// Checks run in order: positive size, then corners that are finite and inside the picture (tested
// only on an axis whose picture size is positive), then the k1 range, convexity and the
// homography. On failure valid_ stays false, though k1_, cx_, cy_ and norm_ may already hold the
// new values.
bool TPlaneMapping::Prepare(const TCalibration& c, QString* why) {
  // Cleared first, so a failed call never reports an earlier success as still valid.
  valid_ = false;
  const auto fail = [&](const QString& reason) {
    if (why) *why = reason;
    return false;
  };
  // The !(x > 0) form also rejects NaN sizes.
  if (!(c.width > 0) || !(c.height > 0))
    return fail(Tr("Šířka a výška obdélníku musí být kladné."));
  for (int i = 0; i < 4; ++i) {
    const TPointD p = c.corners[static_cast<std::size_t>(i)];
    // Pixel coordinates run from 0 to size − 1; e.g. in a picture 640 pixels wide, x = 639.5 is
    // rejected.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) ||
        (c.pictureWidth > 0 && (p.x < 0 || p.x > c.pictureWidth - 1)) ||
        (c.pictureHeight > 0 && (p.y < 0 || p.y > c.pictureHeight - 1)))
      return fail(Tr("Roh %1 obdélníku leží mimo obraz.").arg(i + 1));
  }
  // The lens step r / (1 + k1 r²) must go on growing out to the picture's
  // corners (r = 1): beyond -1 < k1 < 1 it folds the picture back on itself
  // and a ball moving right would be measured moving left.
  if (!std::isfinite(c.k1) || c.k1 <= -1 || c.k1 >= 1)
    return fail(
        Tr("Koeficient čočky k1 = %1 nelze použít: oprava by obraz u rohů převrátila "
           "(musí platit -1 < k1 < 1).")
            .arg(QString::number(c.k1, 'g', 6).replace(QLatin1Char('.'), DecimalSeparator())));
  k1_ = c.k1;
  // Centre of the pixel grid: (319.5, 239.5) for a 640×480 picture.
  cx_ = (c.pictureWidth - 1) / 2.0;
  cy_ = (c.pictureHeight - 1) / 2.0;
  // Half the diagonal, so r = 1 at the picture's corners: 400 for 640×480. The floor of 1 avoids
  // dividing by zero for a zero-size picture.
  norm_ = std::max(1.0, std::hypot(c.pictureWidth, c.pictureHeight) / 2);
  std::vector<TPointD> picture;
  // Corners are undistorted before the homography is fitted, because ToPlane applies H_ to
  // undistorted points.
  for (const TPointD& p : c.corners) picture.push_back(Undistort(p));
  // Three corners on a line, or sides that cross: the turns around the
  // quadrilateral must all go the same way, clearly.
  double span = 0;
  // span, the longest distance between any two corners, scales the collinearity tolerance with the
  // rectangle's size in pixels.
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j)
      span = std::max(span, std::hypot(picture[static_cast<std::size_t>(i)].x -
                                           picture[static_cast<std::size_t>(j)].x,
                                       picture[static_cast<std::size_t>(i)].y -
                                           picture[static_cast<std::size_t>(j)].y));
  int positive = 0, negative = 0;
  for (int i = 0; i < 4; ++i) {
    // The cross product at corner i+1 is twice the triangle's area, so a value below 1e-3·span²
    // marks a nearly flat corner; e.g. span 100 px gives a threshold of 10 px².
    const double turn =
        Cross(picture[static_cast<std::size_t>(i)], picture[static_cast<std::size_t>((i + 1) % 4)],
              picture[static_cast<std::size_t>((i + 2) % 4)]);
    if (std::abs(turn) < 1e-3 * span * span)
      return fail(Tr("Tři rohy obdélníku leží na jedné přímce."));
    (turn > 0 ? positive : negative)++;
  }
  // A convex quadrilateral turns the same way at all four corners; mixed signs mean a crossed or
  // concave order.
  if (positive != 4 && negative != 4)
    return fail(Tr("Strany obdélníku se kříží: klikněte rohy postupně po obvodu."));
  // Corner 1 maps to the plane origin, corner 2 along the width, corner 4 along the height.
  const std::vector<TPointD> plane = {{0, 0}, {c.width, 0}, {c.width, c.height}, {0, c.height}};
  TMat H;
  if (!Homography(picture, plane, H)) return fail(Tr("Obdélník nelze použít."));
  // The plane's axes as the picture shows them: x to the right, y upwards,
  // whatever the order of the corners.
  const TPointD centre{(picture[0].x + picture[2].x) / 2, (picture[0].y + picture[2].y) / 2};
  const TPointD o = Apply(H, centre);
  TPointD right = Apply(H, {centre.x + 1, centre.y}) - o;
  // If one pixel to the right changes plane y more than plane x, pre-multiplying by the swap
  // matrix exchanges the plane axes.
  if (std::abs(right.y) > std::abs(right.x)) {
    H = Multiply(TMat{0, 1, 0, 1, 0, 0, 0, 0, 1}, H);
    // right is swapped too, so the sign test below reads the new x.
    right = {right.y, right.x};
  }
  // One pixel up is y − 1, because picture y grows downwards; it is measured after any swap.
  const TPointD up = Apply(H, {centre.x, centre.y - 1}) - Apply(H, centre);
  // The extent after a swap: the rectangle's sides in plane x and y.
  double xmax = 0, ymax = 0;
  // The corners map to 0..width and 0..height, possibly swapped, so xmax and ymax are the
  // rectangle's extent along the current axes.
  for (const TPointD& p : picture) {
    const TPointD q = Apply(H, p);
    xmax = std::max(xmax, q.x), ymax = std::max(ymax, q.y);
  }
  // Mirrors as x' = xmax − x, which keeps the rectangle within 0..xmax while making picture-right
  // plane +x; e.g. with xmax = 2 m, the corner at x = 2 moves to 0.
  if (right.x < 0) H = Multiply(TMat{-1, 0, xmax, 0, 1, 0, 0, 0, 1}, H);
  if (up.y < 0) H = Multiply(TMat{1, 0, 0, 0, -1, ymax, 0, 0, 1}, H);
  H_ = H;
  // Hinv_ serves ToPicture, so a singular H_ fails the whole preparation.
  if (!Invert(H_, Hinv_)) return fail(Tr("Obdélník nelze použít."));
  valid_ = true;
  // Cleared on success, so a message from an earlier attempt does not linger.
  if (why) why->clear();
  return true;
}

TPointD TPlaneMapping::Undistort(TPointD p) const {
  return k1_ == 0 ? p : UndistortWith(p, k1_, cx_, cy_, norm_);
}

// Inverts the division model in closed form by solving k1·r_u·r_d² − r_d + r_u = 0 for r_d, then
// scaling the offset from the centre by r_d/r_u.
TPointD TPlaneMapping::Distort(TPointD u) const {
  if (k1_ == 0) return u;
  const double dx = u.x - cx_, dy = u.y - cy_;
  const double ru = std::hypot(dx, dy) / norm_;
  // The centre maps to itself, and returning here avoids 0/0 in s.
  if (ru == 0) return u;
  // r_u = r_d / (1 + k1 r_d²): the root nearest r_u, in the form that
  // stays exact for a small k1.
  const double disc = 1 - 4 * k1_ * ru * ru;
  // When k1·r_u² > 1/4 there is no real root, and the point is returned as given.
  if (disc < 0) return u;
  // E.g. k1 = 0.1 and r_u = 1: disc = 0.6, r_d = 2/1.7746 ≈ 1.127, and 1.127/(1 + 0.1·1.270) ≈ 1
  // recovers r_u.
  const double rd = 2 * ru / (1 + std::sqrt(disc));
  const double s = rd / ru;
  return {cx_ + dx * s, cy_ + dy * s};
}

TPointD TPlaneMapping::ToPlane(TPointD picture) const {
  // Lens correction first, then projection: the order Prepare used to fit H_.
  return Apply(H_, Undistort(picture));
}

TPointD TPlaneMapping::ToPicture(TPointD plane) const {
  return Distort(Apply(Hinv_, plane));
}

// Each output pixel centre is taken as a plane point, sent through ToPicture and sampled
// bilinearly in the frame, so the output has no holes. The frame may differ in size from the
// calibrated picture; sx and sy rescale between the two.
QImage RectifiedPicture(const TPlaneMapping& m, const TCalibration& c, const QImage& picture,
                        TPointD& planeMin, TPointD& planeSize) {
  if (!m.Valid() || picture.isNull() || !(c.width > 0) || !(c.height > 0)) return {};
  // The region: the picture's border taken to the plane, kept within
  // 1.5 rectangles of the calibration rectangle (towards the horizon the
  // plane runs away to infinity).
  const double pw = picture.width(), ph = picture.height();
  // E.g. a frame 1280 pixels wide calibrated at 640 gives sx = 2, and its coordinates are divided
  // by 2 before ToPlane.
  const double sx = c.pictureWidth > 0 ? pw / c.pictureWidth : 1,
               sy = c.pictureHeight > 0 ? ph / c.pictureHeight : 1;
  double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
  // Widens the plane bounding box by one border point; points mapping to infinity or NaN are
  // skipped.
  const auto take = [&](double px, double py) {
    const TPointD p = m.ToPlane({px / sx, py / sy});
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  };
  // 65 samples per edge, both ends included, because the lens correction bends straight picture
  // edges and extreme plane points can fall between the corners.
  for (int i = 0; i <= 64; ++i) {
    const double t = i / 64.0;
    take(t * (pw - 1), 0), take(t * (pw - 1), ph - 1), take(0, t * (ph - 1)),
        take(pw - 1, t * (ph - 1));
  }
  // Limits the region to −1.5 to +2.5 rectangle sizes, i.e. 1.5 rectangles beyond each side of the
  // calibration rectangle.
  x0 = std::max(x0, -1.5 * c.width), x1 = std::min(x1, 2.5 * c.width);
  y0 = std::max(y0, -1.5 * c.height), y1 = std::min(y1, 2.5 * c.height);
  // Catches an empty region, e.g. when every border sample was non-finite and x0 is still 1e300.
  if (!(x1 > x0) || !(y1 > y0)) return {};
  // Makes ow·oh ≈ pw·ph; e.g. a 640×480 picture over a 4 m × 3 m region gives 160 px/m and a
  // 640×480 output.
  const double scale = std::sqrt(pw * ph / ((x1 - x0) * (y1 - y0)));  // pixels per metre
  const int ow = std::clamp(static_cast<int>(std::lround((x1 - x0) * scale)), 1, 8192);
  const int oh = std::clamp(static_cast<int>(std::lround((y1 - y0) * scale)), 1, 8192);
  // ARGB32 lets each scanline be read as an array of QRgb.
  const QImage src = picture.convertToFormat(QImage::Format_ARGB32);
  QImage out(ow, oh, QImage::Format_ARGB32);
  for (int j = 0; j < oh; ++j) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(j));
    for (int i = 0; i < ow; ++i) {
      // Output row 0 is the top, so plane y counts down from y1; the +0.5 samples each pixel's
      // centre.
      const TPointD p = m.ToPicture({x0 + (i + 0.5) / scale, y1 - (j + 0.5) / scale});
      const double u = p.x * sx, v = p.y * sy;
      // Outside the frame, or NaN, which fails every comparison, the pixel is 0, i.e. fully
      // transparent.
      if (!(u >= 0 && v >= 0 && u <= pw - 1 && v <= ph - 1)) {
        line[i] = 0;
        continue;
      }
      // Bilinear between the four nearest pixels.
      const int iu = std::min(static_cast<int>(u), std::max(0, static_cast<int>(pw) - 2));
      const int iv = std::min(static_cast<int>(v), std::max(0, static_cast<int>(ph) - 2));
      const double fu = std::clamp(u - iu, 0.0, 1.0), fv = std::clamp(v - iv, 0.0, 1.0);
      // For an image one pixel wide iu is 0, and this keeps iu1 at 0 as well.
      const int iu1 = std::min(iu + 1, static_cast<int>(pw) - 1),
                iv1 = std::min(iv + 1, static_cast<int>(ph) - 1);
      const auto* a = reinterpret_cast<const QRgb*>(src.constScanLine(iv));
      const auto* b = reinterpret_cast<const QRgb*>(src.constScanLine(iv1));
      // Interpolates one channel along both rows, then between them.
      const auto mix = [&](int (*ch)(QRgb)) {
        const double top = ch(a[iu]) * (1 - fu) + ch(a[iu1]) * fu;
        const double bottom = ch(b[iu]) * (1 - fu) + ch(b[iu1]) * fu;
        return static_cast<int>(std::lround(top * (1 - fv) + bottom * fv));
      };
      // qRgb sets alpha to 255, so every sampled pixel is opaque.
      line[i] = qRgb(mix(qRed), mix(qGreen), mix(qBlue));
    }
  }
  // Lower-left corner in metres, even though output rows start at y1.
  planeMin = {x0, y0};
  planeSize = {x1 - x0, y1 - y0};
  return out;
}

// Finds the k1 that minimises the summed squared distances of the undistorted points from their
// fitted lines. A scan in steps of 0.01 over −0.90..0.90 picks a start, then 80 golden-section
// steps narrow a bracket 0.02 wide around it.
double EstimateK1(const std::vector<std::vector<TPointD>>& lines, int pictureWidth,
                  int pictureHeight) {
  std::vector<const std::vector<TPointD>*> usable;
  // Lines of one or two points always fit exactly and are skipped.
  for (const auto& l : lines)
    if (l.size() >= 3) usable.push_back(&l);
  if (usable.empty()) return 0;
  const double cx = (pictureWidth - 1) / 2.0, cy = (pictureHeight - 1) / 2.0;
  const double norm = std::max(1.0, std::hypot(pictureWidth, pictureHeight) / 2);
  const auto cost = [&](double k) {
    double s = 0;
    for (const auto* l : usable) {
      std::vector<TPointD> u;
      for (const TPointD& p : *l) u.push_back(UndistortWith(p, k, cx, cy, norm));
      s += Straightness(u);
    }
    return s;
  };
  // A coarse scan, then golden section around the best.
  double best = 0, bestCost = cost(0);
  for (int i = -90; i <= 90; ++i) {
    const double k = i / 100.0, v = cost(k);
    if (v < bestCost) bestCost = v, best = k;
  }
  double a = best - 0.01, b = best + 0.01;
  // g ≈ 0.618 keeps the two probes in the golden ratio, so each step reuses one of the two costs.
  const double g = (std::sqrt(5.0) - 1) / 2;
  double x1 = b - g * (b - a), x2 = a + g * (b - a), f1 = cost(x1), f2 = cost(x2);
  // 80 steps shrink the bracket by 0.618⁸⁰, to about 1e-17 of 0.02.
  for (int it = 0; it < 80; ++it) {
    // The minimum lies in [a, x2], so the upper end moves in and the old x1 becomes the new x2.
    if (f1 < f2) {
      b = x2, x2 = x1, f2 = f1, x1 = b - g * (b - a), f1 = cost(x1);
    } else {
      a = x1, x1 = x2, f1 = f2, x2 = a + g * (b - a), f2 = cost(x2);
    }
  }
  // The result can lie up to 0.01 beyond ±0.90 when the scan's best is at an end.
  return (a + b) / 2;
}

double LineDeviation(const std::vector<TPointD>& line, double k1, int pictureWidth,
                     int pictureHeight) {
  // Returns the largest perpendicular distance in pixels; fewer than three points give 0.
  if (line.size() < 3) return 0;
  // Same centre and norm as Prepare, so the result matches the mapping for a picture of this size.
  const double cx = (pictureWidth - 1) / 2.0, cy = (pictureHeight - 1) / 2.0;
  const double norm = std::max(1.0, std::hypot(pictureWidth, pictureHeight) / 2);
  std::vector<TPointD> u;
  for (const TPointD& p : line) u.push_back(UndistortWith(p, k1, cx, cy, norm));
  double worst = 0;
  Straightness(u, &worst);
  return worst;
}

}  // namespace mlb
