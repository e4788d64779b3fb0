/*
 * Defines the measuring figures drawn over a plot: an angle, a circular arc, a circle and an
 * ellipse. Each is a TGPolyPoint whose points are read back in pixels by PixelAt and in plot
 * values by ValeurAt. FindPoignee sets Poignee to -2 for no hit, -1 for the whole figure, or a
 * point index for a handle. MovePoignee reshapes the figure from that hit, Draw paints it, and
 * GetMesures appends measurement lines in value units. The arc also keeps its own shape state
 * (straight flag, radius, start angle, sweep), which Place derives from a centre and a side point,
 * and which Etat and SetEtat write out and read back.
 */
#include "graphs/UnitGShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QPainter>

#include "common/UnitGraphUtils.h"
#include "common/UnitLanguage.h"

namespace mlb::graph {

namespace {

constexpr double kPi = std::numbers::pi;

// Angle of a pixel seen from a centre, counter-clockwise on screen.
double ScreenAngle(QPointF c, QPointF p) {
  // The y difference is negated because screen y grows downward; for c=(0,0) and p=(0,-10), a
  // point straight above, the result is atan2(10,0)=π/2.
  return std::atan2(-(p.y() - c.y()), p.x() - c.x());
}

// Brings any angle into [0, 2π). fmod keeps the sign of its argument, so -π/2 stays -π/2 and the
// next line turns it into 3π/2.
double Wrap(double a) {
  a = std::fmod(a, 2 * kPi);
  return a < 0 ? a + 2 * kPi : a;
}

double Dist(TPointD a, TPointD b) {
  return std::hypot(b.x - a.x, b.y - a.y);
}

// lround rounds halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
QPoint Rounded(QPointF p) {
  return QPoint(static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y())));
}

void DrawCentre(QPainter& p, QPoint c, TColor colour) {
  GraphUtils().DrawShape(p, c, colour, 0, 8);
}

}  // namespace

// ---------------------------------------------------------------------------

TGAngle::TGAngle() {
  Genre = obAngle;
  Couleur = 0x8515C7;
}

TGAngle::TGAngle(QPoint a, QPoint vertex, QPoint b, const TLimites& l, int left, int top,
                 int height, int width)
    : TGAngle() {
  // The mapping takes width before height, in the opposite order to this constructor's parameters.
  map_ = {left, top, width, height, l};
  // The points are stored in the order leg end, vertex, leg end, and Valeur, FindPoignee and Draw
  // read them by indices 0, 1 and 2.
  AddPixel(a);
  AddPixel(vertex);
  AddPixel(b);
}

double TGAngle::Valeur() const {
  return SignedAngle(PixelAt(0), PixelAt(1), PixelAt(2));
}

void TGAngle::FindPoignee(QPoint p) {
  // The base test runs first. Only when it finds nothing (-2) does a click near either leg count
  // as grabbing the whole angle.
  TGPolyPoint::FindPoignee(p);
  if (Poignee == -2 && IsVisible() && !IsMasque() &&
      (NearLine(p, PixelAt(0), PixelAt(1)) || NearLine(p, PixelAt(1), PixelAt(2))))
    Poignee = -1;
}

QStringList TGAngle::GetMesures() {
  TGElem::GetMesures();
  // The absolute value drops the sign that Valeur carries, so the listed angle is never negative.
  mesures_ << AngleLine(Tr("Ostrý úhel mezi dvěma přímkami"), std::abs(Valeur()));
  return mesures_;
}

void TGAngle::Draw(QPainter& p) {
  if (!IsVisible() || IsMasque() || Points.size() < 3) return;
  const QPoint a = PixelAt(0), v = PixelAt(1), b = PixelAt(2);
  // The shaded pie has a 15-pixel radius. It is drawn only when both legs reach beyond 15 pixels
  // on at least one axis.
  auto longLeg = [](QPoint d) { return std::abs(d.x()) > 15 || std::abs(d.y()) > 15; };
  if (longLeg(a - v) && longLeg(b - v)) {
    // The pie between the two legs, seen from the vertex.
    const double ta = ScreenAngle(v, a), tb = ScreenAngle(v, b);
    // The span is brought into (-π, π] so that the pie covers the smaller opening between the
    // legs. For example, ta=350° and tb=10° give -340°, which becomes +20°.
    double span = tb - ta;
    while (span > kPi) span -= 2 * kPi;
    while (span <= -kPi) span += 2 * kPi;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC0, 0xC0, 0xC0));
    // drawPie takes angles in sixteenths of a degree, counter-clockwise positive, the same
    // convention as ScreenAngle.
    p.drawPie(QRect(v.x() - 15, v.y() - 15, 30, 30),
              static_cast<int>(std::lround(ta * 180 / kPi * 16)),
              static_cast<int>(std::lround(span * 180 / kPi * 16)));
    p.restore();
  }
  // The legs are drawn after the pie so that they lie on top of it.
  SetupPen(p);
  const QPoint line[3] = {a, v, b};
  p.drawPolyline(line, 3);
}

std::unique_ptr<TGElem> TGAngle::Clone() const {
  return CloneOf(*this);
}

// ---------------------------------------------------------------------------

TGArc::TGArc() {
  Genre = obArc;
  Couleur = 0x0B86B8;
}

TGArc::TGArc(QPoint a, QPoint b, const TLimites& l, int left, int top, int height, int width)
    : TGArc() {
  map_ = {left, top, width, height, l};
  AddPixel(a);
  AddPixel(b);
  // The third point starts at the chord midpoint. Place later overwrites it with the arc's centre.
  AddPixel((a + b) / 2);
}

// Only the flags and the sweep are reset; rayon_ and debut_ keep their last values.
void TGArc::Straighten() {
  droit_ = true;
  angleRayons_ = 0;
  rayonsCaches_ = false;
}

void TGArc::Place(QPointF c, QPointF side) {
  // Changed returns at once while placing_ is set, so moving points inside Place does not start a
  // second placement.
  placing_ = true;
  QPointF a = PixelAt(0), b = PixelAt(1);
  // The radius is measured from end 0 only.
  double r = std::hypot(a.x() - c.x(), a.y() - c.y());
  auto orient = [&]() {
    // The arc runs counter-clockwise from end 0 to end 1 through `side`.
    const double ta = ScreenAngle(c, a), tb = ScreenAngle(c, b), ts = ScreenAngle(c, side);
    // The sweep is the counter-clockwise angle from end 0 to end 1. If `side` falls outside it,
    // the ends are swapped and the sweep is replaced by its complement. For example, ta=0, tb=π/2
    // and ts=π give Wrap(π)=π > π/2, so after the swap the sweep is 3π/2.
    double sweep = Wrap(tb - ta);
    if (Wrap(ts - ta) > sweep) {
      std::swap(Points[0], Points[1]);
      std::swap(a, b);
      sweep = 2 * kPi - sweep;
    }
    return sweep;
  };
  double sweep = orient();
  // Under half a turn, a radius that is not finite or exceeds 20000 pixels flattens the arc. Above
  // 1024 pixels the arc is kept but its radii are hidden.
  if (sweep < kPi) {
    if (!std::isfinite(r) || r > 20000) {
      Straighten();
      placing_ = false;
      return;
    }
    rayonsCaches_ = r > 1024;
  } else if (r > 1024) {
    // Half a turn or more on a huge radius: the centre comes back to 999
    // pixels from both ends, on the side of the computed one.
    const QPointF mid = (a + b) / 2, ab = b - a;
    const double half = std::hypot(ab.x(), ab.y()) / 2;
    if (half >= 999 || half == 0) {
      Straighten();
      placing_ = false;
      return;
    }
    const QPointF n(-ab.y() / (2 * half), ab.x() / (2 * half));
    // The two candidate centres lie on the chord's bisector, each 999 pixels from both ends. For a
    // 1200-pixel chord, half=600 and d=√(998001−360000)≈798.7.
    const double d = std::sqrt(999.0 * 999.0 - half * half);
    const QPointF c1 = mid + d * n, c2 = mid - d * n;
    c = std::hypot(c1.x() - c.x(), c1.y() - c.y()) <= std::hypot(c2.x() - c.x(), c2.y() - c.y())
            ? c1
            : c2;
    r = 999;
    rayonsCaches_ = false;
    // Orientation is worked out again because the centre has moved.
    sweep = orient();
  } else {
    rayonsCaches_ = false;
  }
  // debut_ and angleRayons_ are measured from the rounded centre so that they match the pixel
  // Outline draws around. rayon_ comes from the unrounded radius.
  const QPoint centre = Rounded(c);
  Points[2].SetPixel(centre);
  droit_ = false;
  rayon_ = static_cast<int>(std::lround(r));
  debut_ = ScreenAngle(centre, PixelAt(0));
  angleRayons_ = Wrap(ScreenAngle(centre, PixelAt(1)) - debut_);
  placing_ = false;
}

void TGArc::MovePoignee(QPoint m) {
  if (Points.size() < 3) return;
  const QPointF a = PixelAt(0), b = PixelAt(1), mm = m;
  QPointF c;
  QPointF side = mm;
  // hitRayon_ is set by FindPoignee, so this branch depends on the last hit test.
  if (hitRayon_ && !droit_) {
    // A radius grabbed: the centre slides on the perpendicular bisector of
    // the chord; the arc keeps the side it was on.
    const QPointF mid = (a + b) / 2, ab = b - a;
    const double len = std::hypot(ab.x(), ab.y());
    if (len == 0) return;
    const QPointF n(-ab.y() / len, ab.x() / len);
    // t is the mouse's signed distance from the chord midpoint along the unit normal; the centre
    // is put at that distance.
    const double t = (mm.x() - mid.x()) * n.x() + (mm.y() - mid.y()) * n.y();
    c = mid + t * n;
    const QPointF oldC = PixelAt(2);
    const double middle = debut_ + angleRayons_ / 2;
    // The side point is the middle of the old arc seen from the old centre, with a radius of at
    // least 1, so orient keeps the arc on the side of the chord it was on.
    side = oldC + QPointF(std::cos(middle), -std::sin(middle)) * std::max(1, rayon_);
  } else {
    // The circle through both ends and the mouse.
    const double d =
        2 * (a.x() * (b.y() - mm.y()) + b.x() * (mm.y() - a.y()) + mm.x() * (a.y() - b.y()));
    if (std::abs(d) < 1e-9) {
      Straighten();
      return;
    }
    const double a2 = a.x() * a.x() + a.y() * a.y(), b2 = b.x() * b.x() + b.y() * b.y(),
                 m2 = mm.x() * mm.x() + mm.y() * mm.y();
    // This is the circumcentre. For a=(0,0), b=(2,0) and m=(1,1): d=4, a2=0, b2=4, m2=2, which
    // gives the centre (1,0) and a radius of 1.
    c = QPointF((a2 * (b.y() - mm.y()) + b2 * (mm.y() - a.y()) + m2 * (a.y() - b.y())) / d,
                (a2 * (mm.x() - b.x()) + b2 * (a.x() - mm.x()) + m2 * (b.x() - a.x())) / d);
  }
  Place(c, side);
}

void TGArc::Changed() {
  if (placing_ || droit_ || Points.size() < 3) return;
  // The window or the plot changed: the thresholds apply to the new radius.
  const QPoint c = PixelAt(2);
  const double middle = debut_ + angleRayons_ / 2;
  // The side point is the middle of the current arc, so the placement keeps its orientation.
  const QPointF side = QPointF(c) + QPointF(std::cos(middle), -std::sin(middle)) * rayon_;
  placing_ = true;
  const double r = std::hypot(PixelAt(0).x() - c.x(), PixelAt(0).y() - c.y());
  placing_ = false;
  // A zero radius means end 0 sits on the centre, so there is no circle to place.
  if (r == 0) return;
  Place(c, side);
}

std::vector<QPoint> TGArc::Outline() const {
  const QPoint a = PixelAt(0), b = PixelAt(1);
  if (droit_) return {a, b};
  const QPoint c = PixelAt(2);
  // There is roughly one vertex per two pixels of arc, clamped to between 8 and 20000. For
  // example, rayon_=100 and a sweep of π/2 give ceil(78.5)=79.
  const int n = std::clamp(static_cast<int>(std::ceil(rayon_ * angleRayons_ / 2)), 8, 20000);
  std::vector<QPoint> out;
  out.reserve(static_cast<std::size_t>(n) + 1);
  // The ends are the stored pixels rather than computed ones, so the outline meets them exactly.
  out.push_back(a);
  for (int i = 1; i < n; ++i) {
    const double t = debut_ + angleRayons_ * i / n;
    // The y term is subtracted because screen y grows downward, matching ScreenAngle.
    out.push_back(Rounded(QPointF(c.x() + rayon_ * std::cos(t), c.y() - rayon_ * std::sin(t))));
  }
  out.push_back(b);
  return out;
}

void TGArc::FindPoignee(QPoint p) {
  Poignee = -2;
  if (!IsVisible() || IsMasque() || Points.size() < 3) return;
  // The outline is tested before the radii, so a point near both counts as grabbing the outline.
  if (NearPolyline(p, Outline())) {
    hitRayon_ = false;
    Poignee = -1;
  } else if (!droit_ && MontrerRayons && !rayonsCaches_ &&
             (NearLine(p, PixelAt(0), PixelAt(2)) || NearLine(p, PixelAt(1), PixelAt(2)))) {
    hitRayon_ = true;
    Poignee = -1;
  }
}

bool TGArc::DansRect(const QRect& r) {
  if (!IsVisible()) return false;
  // The rectangle is normalised with min and max, so it may be given with any two opposite
  // corners.
  const int l = std::min(r.left(), r.right()), t = std::min(r.top(), r.bottom());
  const int rr = std::max(r.left(), r.right()), b = std::max(r.top(), r.bottom());
  // Both ends must lie inside the rectangle. The centre must too, unless the arc is straight or
  // its radii are hidden.
  const int count = droit_ || rayonsCaches_ ? 2 : 3;
  for (int i = 0; i < count; ++i) {
    const QPoint q = PixelAt(i);
    if (q.x() < l || q.x() > rr || q.y() < t || q.y() > b) return false;
  }
  return true;
}

void TGArc::Assign(const THistObject& source) {
  // placing_ is held during the base copy so that Changed does not place the arc again before its
  // shape state has been copied.
  placing_ = true;
  TGPolyPoint::Assign(source);
  placing_ = false;
  const auto* s = dynamic_cast<const TGArc*>(&source);
  if (!s) return;
  droit_ = s->droit_;
  rayonsCaches_ = s->rayonsCaches_;
  MontrerRayons = s->MontrerRayons;
  rayon_ = s->rayon_;
  debut_ = s->debut_;
  angleRayons_ = s->angleRayons_;
}

QList<double> TGArc::Etat() const {
  // There are six numbers in a fixed order, with flags written as 1 or 0. SetEtat reads them back
  // in the same order.
  return {droit_ ? 1.0 : 0.0,
          rayonsCaches_ ? 1.0 : 0.0,
          MontrerRayons ? 1.0 : 0.0,
          static_cast<double>(rayon_),
          debut_,
          angleRayons_};
}

void TGArc::SetEtat(const QList<double>& etat) {
  // A shorter list is ignored, and the current state stays as it is.
  if (etat.size() < 6) return;
  droit_ = etat[0] != 0;
  rayonsCaches_ = etat[1] != 0;
  MontrerRayons = etat[2] != 0;
  // The radius is clamped to [0, 1e6] before it is truncated to an integer; non-finite angles
  // become 0.
  rayon_ = static_cast<int>(std::clamp(etat[3], 0.0, 1e6));
  debut_ = std::isfinite(etat[4]) ? etat[4] : 0;
  angleRayons_ = std::isfinite(etat[5]) ? etat[5] : 0;
}

bool TGArc::Equals(const THistObject& other) const {
  const auto* o = dynamic_cast<const TGArc*>(&other);
  // Apart from the base comparison, only the sweep is compared.
  return o && TGPolyPoint::Equals(other) && o->angleRayons_ == angleRayons_;
}

QStringList TGArc::GetMesures() {
  TGElem::GetMesures();
  const TPointD a = ValeurAt(0), b = ValeurAt(1), c = ValeurAt(2);
  // A straight arc reports the chord length, a zero angle and an infinite radius.
  if (droit_) {
    mesures_ << LengthLine(Tr("Délka oblouku kružnice"), Dist(a, b))
             << AngleLine(Tr("Úhel mezi poloměry"), 0) << Tr("Délka poloměru : nekonečno");
  } else {
    // The radius is taken in value units from end 0 to the centre, and the length is r times the
    // sweep in radians. For example, r=2 and π/2 give about 3.14.
    const double r = Dist(a, c);
    mesures_ << LengthLine(Tr("Délka oblouku kružnice"), r * angleRayons_)
             << AngleLine(Tr("Úhel mezi poloměry"), angleRayons_)
             << LengthLine(Tr("Délka poloměru"), r);
  }
  return mesures_;
}

void TGArc::Draw(QPainter& p) {
  if (!IsVisible() || IsMasque() || Points.size() < 3) return;
  SetupPen(p);
  const std::vector<QPoint> line = Outline();
  p.drawPolyline(line.data(), static_cast<int>(line.size()));
  if (!droit_ && MontrerRayons && !rayonsCaches_) {
    // These are the same two segments that FindPoignee tests for a radius hit.
    p.drawLine(PixelAt(0), PixelAt(2));
    p.drawLine(PixelAt(1), PixelAt(2));
  }
}

std::unique_ptr<TGElem> TGArc::Clone() const {
  return CloneOf(*this);
}

// ---------------------------------------------------------------------------

TGCercle::TGCercle() {
  Genre = obCercle;
  Couleur = 0x5D9DDC;
}

TGCercle::TGCercle(QPoint centre, QPoint onCircle, const TLimites& l, int left, int top, int height,
                   int width)
    : TGCercle() {
  map_ = {left, top, width, height, l};
  // Point 0 is the centre and point 1 lies on the circle.
  AddPixel(centre);
  AddPixel(onCircle);
}

int TGCercle::Rayon() const {
  const QPoint d = PixelAt(1) - PixelAt(0);
  // The distance is rounded to whole pixels; a difference of (3,4) gives 5.
  return static_cast<int>(std::lround(std::hypot(d.x(), d.y())));
}

void TGCercle::MovePoignee(QPoint m) {
  // A mouse position on the centre is ignored so that the radius never becomes zero.
  if (Points.size() < 2 || m == PixelAt(0)) return;
  Points[1].SetPixel(m);
}

void TGCercle::FindPoignee(QPoint p) {
  Poignee = IsVisible() && !IsMasque() && NearCircle(p, PixelAt(0), Rayon()) ? -1 : -2;
}

QStringList TGCercle::GetMesures() {
  TGElem::GetMesures();
  const double r = Dist(ValeurAt(0), ValeurAt(1));
  // Both measurements are in value units, with the circumference equal to 2πr.
  mesures_ << LengthLine(Tr("Obvod kruhu"), 2 * kPi * r) << LengthLine(Tr("Délka poloměru"), r);
  return mesures_;
}

void TGCercle::Draw(QPainter& p) {
  if (!IsVisible() || IsMasque() || Points.size() < 2) return;
  SetupPen(p);
  // The brush is cleared so that the circle's inside is not filled.
  p.setBrush(Qt::NoBrush);
  const int r = Rayon();
  p.drawEllipse(PixelAt(0), r, r);
  DrawCentre(p, PixelAt(0), Couleur);
}

std::unique_ptr<TGElem> TGCercle::Clone() const {
  return CloneOf(*this);
}

// ---------------------------------------------------------------------------

TGEllipse::TGEllipse() {
  Genre = obEllipse;
  Couleur = 0x507FFF;
}

TGEllipse::TGEllipse(QPoint c, QPoint k, const TLimites& l, int left, int top, int height,
                     int width)
    : TGEllipse() {
  map_ = {left, top, width, height, l};
  // Points 0 to 3 are the axis ends right, top, left and bottom; points 4 and 5 both start at the
  // centre. For c=(100,100) and k=(130,80): dx=30 and dy=20, which gives (130,100), (100,80),
  // (70,100) and (100,120).
  const int dx = std::abs(k.x() - c.x()), dy = std::abs(k.y() - c.y());
  AddPixel(QPoint(c.x() + dx, c.y()));
  AddPixel(QPoint(c.x(), c.y() - dy));
  AddPixel(QPoint(c.x() - dx, c.y()));
  AddPixel(QPoint(c.x(), c.y() + dy));
  AddPixel(c);
  AddPixel(c);
}

double TGEllipse::DemiAxeA() const {
  const QPoint d = PixelAt(0) - PixelAt(4);
  return std::hypot(d.x(), d.y());
}

double TGEllipse::DemiAxeB() const {
  const QPoint d = PixelAt(1) - PixelAt(4);
  return std::hypot(d.x(), d.y());
}

double TGEllipse::Perimetre(double a, double b) {
  if (a == b) return 2 * kPi * a;
  // This is Ramanujan's first approximation; equal semi-axes take the exact circle formula. For
  // a=3 and b=1: π(12−√60)≈13.36.
  return kPi * (3 * (a + b) - std::sqrt((a + 3 * b) * (3 * a + b)));
}

std::vector<QPoint> TGEllipse::Outline() const {
  const QPointF c = PixelAt(4), e0 = PixelAt(0), e1 = PixelAt(1);
  const QPointF u = e0 - c, v = e1 - c;
  const double a = std::hypot(u.x(), u.y()), b = std::hypot(v.x(), v.y());
  // There is about one vertex per two pixels of perimeter, clamped to between 16 and 4000. The
  // curve follows c + cos t·u + sin t·v, so an ellipse whose axes are turned is traced correctly.
  const int n = std::clamp(static_cast<int>(Perimetre(a, b) / 2), 16, 4000);
  std::vector<QPoint> out;
  out.reserve(static_cast<std::size_t>(n) + 1);
  // The loop runs to i == n, which repeats the starting point and closes the curve.
  for (int i = 0; i <= n; ++i) {
    const double t = 2 * kPi * i / n;
    out.push_back(Rounded(c + std::cos(t) * u + std::sin(t) * v));
  }
  return out;
}

void TGEllipse::FindPoignee(QPoint p) {
  Poignee = -2;
  if (!IsVisible() || IsMasque() || Points.size() < 6) return;
  for (int i = 0; i < 4; ++i) {
    const QPoint d = p - PixelAt(i);
    // A handle counts as hit within a 7×7-pixel square around an axis end, tested before the
    // outline.
    if (std::abs(d.x()) <= 3 && std::abs(d.y()) <= 3) {
      Poignee = i;
      return;
    }
  }
  if (NearPolyline(p, Outline())) Poignee = -1;
}

void TGEllipse::MovePoignee(QPoint m) {
  if (Poignee < 0 || Poignee > 3 || Points.size() < 6) return;
  // End i moves only along its own axis, while the opposite end j stays fixed.
  const int i = Poignee, j = (i + 2) % 4;
  const QPointF pi = PixelAt(i), pj = PixelAt(j);
  const QPointF axis = pi - pj;
  const double len = std::hypot(axis.x(), axis.y());
  if (len == 0) return;
  const QPointF u = axis / len;
  const double t = (m.x() - pj.x()) * u.x() + (m.y() - pj.y()) * u.y();
  const QPoint end = Rounded(pj + t * u);
  // A move that would put end i onto end j is ignored, since it would leave the axis with no
  // length.
  if (end == PixelAt(j)) return;
  const QPointF oldC = PixelAt(4);
  Points[static_cast<std::size_t>(i)].SetPixel(end);
  const QPoint c = Rounded((QPointF(end) + pj) / 2);
  // The new centre is the midpoint of the new end and j. The two ends of the other axis shift by
  // the same amount, keeping their semi-axis. For example, i=0 at (130,100), j=2 at (70,100) and
  // the mouse at (150,90) give the end (150,100), the centre (110,100) and a shift of (10,0).
  const QPoint d = c - Rounded(oldC);
  Points[4].SetPixel(c);
  Points[static_cast<std::size_t>((i + 1) % 4)].Translater(d.x(), d.y());
  Points[static_cast<std::size_t>((i + 3) % 4)].Translater(d.x(), d.y());
}

void TGEllipse::Tourner(TPointD centre, double angle) {
  TGPolyPoint::Tourner(centre, angle);
  // The base class turns the points, and Theta follows, kept in [0, 2π).
  Theta = Wrap(Theta + angle);
}

void TGEllipse::Assign(const THistObject& source) {
  TGPolyPoint::Assign(source);
  if (const auto* s = dynamic_cast<const TGEllipse*>(&source)) {
    Theta = s->Theta;
    MontrerCentre = s->MontrerCentre;
  }
}

QStringList TGEllipse::GetMesures() {
  TGElem::GetMesures();
  const double a = Dist(ValeurAt(4), ValeurAt(0)), b = Dist(ValeurAt(4), ValeurAt(1));
  const QString sep = QStringLiteral(": ");
  // Which semi-axis is the major one is chosen by max and min, because end 0 is not necessarily
  // the longer.
  mesures_ << AngleLine(Tr("Úhel vzhledem k vodorovnému směru"), Theta)
           << LengthLine(Tr("Obvod elipsy"), Perimetre(a, b), QStringLiteral("m"), sep)
           << LengthLine(Tr("Délka velké poloosy"), std::max(a, b), QStringLiteral("m"), sep)
           << LengthLine(Tr("Délka malé poloosy"), std::min(a, b), QStringLiteral("m"), sep);
  return mesures_;
}

void TGEllipse::Draw(QPainter& p) {
  if (!IsVisible() || IsMasque() || Points.size() < 6) return;
  SetupPen(p);
  const std::vector<QPoint> line = Outline();
  p.drawPolyline(line.data(), static_cast<int>(line.size()));
  if (MontrerCentre) DrawCentre(p, PixelAt(4), Couleur);
  // The four axis-end handles are drawn only while the ellipse is selected and MontrerPoignees is
  // set.
  if (IsSelectionne && MontrerPoignees)
    for (int i = 0; i < 4; ++i) DrawCentre(p, PixelAt(i), Couleur);
}

std::unique_ptr<TGElem> TGEllipse::Clone() const {
  return CloneOf(*this);
}

}  // namespace mlb::graph
