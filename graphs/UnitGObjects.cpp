/*
 * Graph objects that keep world coordinates, plot fractions and pixels in step, plus the pixel hit
 * tests and text lines they share. A world point becomes a pixel through the fractions fx and fy
 * of the window held in map_, and SetPixel runs that path backwards. SetPlotRect keeps each
 * point's fractions and SetLimites keeps its world position, so both recompute pixels. Every
 * change to the points' pixels ends in Changed(), which clears the spline's polyline cache.
 * Vectors chain by storing a parent's IdObjet in Parent and child pointers in Enfants, so when a
 * tip moves its children move with it.
 */
#include "graphs/UnitGObjects.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_set>

#include <QPainter>
#include <QPainterPath>

#include "common/UnitGraphUtils.h"
#include "common/UnitLanguage.h"
#include "common/UnitNumberFormat.h"

namespace mlb::graph {

namespace {

// Shared by all objects and clamped to 0..2 by SetDisplaySize; pen widths, hit tolerances, marker
// sizes and number fonts all read it.
int displaySize = 0;
// Pre-incremented by NextIdObjet, so the first identifier handed out is 1.
int idCounter = 0;

// Pixels are kept within a range every later computation and the painter
// handle without overflow, far beyond any screen.
constexpr double kPixelLimit = 16777216.0;

// Half away from zero, as lround, without the library call (pixels of
// hundreds of thousands of objects are computed on every pan step).
inline int SaturatedRound(double v) {
  // NaN is the only value unequal to itself, so it maps to pixel 0.
  if (!(v == v)) return 0;
  v = std::clamp(v, -kPixelLimit, kPixelLimit);
  // Adding or subtracting 0.5 before truncating rounds half away from zero: 2.5 gives 3, -2.5
  // gives -3 and 2.4 gives 2.
  return static_cast<int>(v < 0 ? v - 0.5 : v + 0.5);
}

bool RangeUsable(double d) {
  const double a = std::abs(d);
  // A NaN span fails both comparisons, so it is unusable like an infinite span.
  return a >= 1e-100 && a <= 1e100;
}

bool WindowUsable(const TLimites& l) {
  // A finite minimum plus a span inside the usable range keeps the maximum finite as well.
  return RangeUsable(l.XMax - l.XMin) && RangeUsable(l.YMax - l.YMin) && std::isfinite(l.XMin) &&
         std::isfinite(l.YMin);
}

// The test area is a square (Chebyshev distance), not a disc.
bool Near(QPoint a, QPoint b, int tolerance) {
  return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance;
}

QColor Darkened(TColor c, int percent) {
  const QColor q = ToQColor(c);
  // Integer division scales each channel, so 200 at 75 percent gives 150, and the result is always
  // opaque.
  return QColor(q.red() * percent / 100, q.green() * percent / 100, q.blue() * percent / 100);
}

}  // namespace

int DisplaySize() {
  return displaySize;
}
void SetDisplaySize(int size) {
  // For example, 5 becomes 2 and -1 becomes 0.
  displaySize = std::clamp(size, 0, 2);
}
int NextIdObjet() {
  return ++idCounter;
}

bool NearLine(QPoint p, QPoint a, QPoint b, int tolerance) {
  // Outside the box of the line grown by the tolerance: not near.
  if (p.x() < std::min(a.x(), b.x()) - tolerance || p.x() > std::max(a.x(), b.x()) + tolerance ||
      p.y() < std::min(a.y(), b.y()) - tolerance || p.y() > std::max(a.y(), b.y()) + tolerance)
    return false;
  // Bresenham, pixel by pixel.
  int x = a.x(), y = a.y();
  // dy is negative, as in the all-octant Bresenham form, so err = dx + dy tracks both axes in one
  // value.
  const int dx = std::abs(b.x() - x), dy = -std::abs(b.y() - y);
  const int sx = x < b.x() ? 1 : -1, sy = y < b.y() ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    // Each rasterised pixel is tested against the tolerance square, and the loop ends on the end
    // pixel.
    if (std::abs(p.x() - x) <= tolerance && std::abs(p.y() - y) <= tolerance) return true;
    if (x == b.x() && y == b.y()) return false;
    const int e2 = 2 * err;
    // On a diagonal step both conditions hold, so x and y advance together.
    if (e2 >= dy) err += dy, x += sx;
    if (e2 <= dx) err += dx, y += sy;
  }
}

bool NearPolyline(QPoint p, const std::vector<QPoint>& line, int tolerance) {
  // An empty line skips the loop and is never near.
  if (line.size() == 1) return Near(p, line[0], tolerance);
  for (std::size_t i = 1; i < line.size(); ++i)
    if (NearLine(p, line[i - 1], line[i], tolerance)) return true;
  return false;
}

bool NearCircle(QPoint p, QPoint c, int r, int tolerance) {
  const int dx = std::abs(p.x() - c.x()), dy = std::abs(p.y() - c.y());
  // Points outside the circle's box grown by the tolerance are rejected before any stepping.
  if (dx > r + tolerance || dy > r + tolerance) return false;
  // Midpoint circle: the eight symmetric pixels of each step, folded into
  // the first octant by the symmetry of the test point.
  int x = r, y = 0, err = 1 - r;
  // Folding the offset into x >= y lets one octant stand for all eight: offset (-2, 7) becomes (7,
  // 2).
  const int px = std::max(dx, dy), py = std::min(dx, dy);
  while (x >= y) {
    // With r = 0 the only pixel tested is the centre itself.
    if (std::abs(px - x) <= tolerance && std::abs(py - y) <= tolerance) return true;
    ++y;
    // Midpoint error update: x drops by one whenever the midpoint lies outside the circle.
    if (err < 0) {
      err += 2 * y + 1;
    } else {
      --x;
      err += 2 * (y - x) + 1;
    }
  }
  return false;
}

QString LengthLine(const QString& label, double value, const QString& unit,
                   const QString& separator) {
  return label + separator + FormatGeneral(value, 3, 2) + QLatin1Char(' ') + unit;
}

QString AngleLine(const QString& label, double radians, const QString& separator) {
  // The value is shown in degrees, then in radians in brackets: pi/2 gives 90.0 and 1.571 rad.
  return label + separator + FormatFixed(radians * 180 / std::numbers::pi, 3, 1) + QChar(0xB0) +
         QStringLiteral(" (") + FormatFixed(radians, 3, 3) + QStringLiteral(" rad)");
}

bool WorldToPixel(const TPlotMapping& m, TPointD v, QPoint& pixel, double& fx, double& fy) {
  if (!WindowUsable(m.window)) return false;
  // Example: window X 0..10, width 200 and left 50 with x = 2.5 give fx 0.25 and pixel x 100.
  const double x = (v.x - m.window.XMin) / (m.window.XMax - m.window.XMin);
  const double y = (v.y - m.window.YMin) / (m.window.YMax - m.window.YMin);
  // A non-finite world value returns false and leaves all three outputs as they were.
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  fx = x;
  fy = y;
  // Pixel y grows downward, so fy 0 lands on top + height; Y 0..4, height 100, top 20 and y = 1
  // give pixel y 95.
  pixel =
      QPoint(SaturatedRound(m.width * fx + m.left), SaturatedRound((1 - fy) * m.height + m.top));
  return true;
}

double SignedAngle(QPoint a, QPoint vertex, QPoint b) {
  const double ux = vertex.x() - a.x(), uy = vertex.y() - a.y();
  const double vx = b.x() - vertex.x(), vy = b.y() - vertex.y();
  // -dot is the dot product of the legs vertex-a and vertex-b, so collinear points in a row
  // (a=(0,0), vertex=(10,0), b=(20,0)) give pi.
  const double cross = ux * vy - uy * vx, dot = ux * vx + uy * vy;
  // A zero-length leg also ends here with cross 0, giving +pi/2.
  if (dot == 0) return cross < 0 ? -std::numbers::pi / 2 : std::numbers::pi / 2;
  return std::atan2(cross, -dot);
}

// ---------------------------------------------------------------------------

void THistObject::Assign(const THistObject& source) {
  // NumGroupe and IdObjet are not copied, so a clone keeps the fresh identifier from its
  // constructor.
  Action = source.Action;
  Genre = source.Genre;
}

bool THistObject::Equals(const THistObject&) const {
  // The base class itself never differs, so derived classes decide equality by their own fields.
  return true;
}

TGElem::TGElem() {
  // Every construction takes a new identifier, including default-constructed targets of CloneOf.
  IdObjet = NextIdObjet();
}

void TGElem::Assign(const THistObject& source) {
  THistObject::Assign(source);
  const auto* s = dynamic_cast<const TGElem*>(&source);
  // A source of another class contributes only the THistObject fields.
  if (!s) return;
  // IsSelectionne is left out, so a copy starts unselected.
  IsUtilisateur = s->IsUtilisateur;
  map_ = s->map_;
  IndexCourbe = s->IndexCourbe;
  Couleur = s->Couleur;
  masque_ = s->masque_;
  visible_ = s->visible_;
}

bool TGElem::Equals(const THistObject& other) const {
  const auto* o = dynamic_cast<const TGElem*>(&other);
  // Only the class and the colour are compared at this level.
  return o && THistObject::Equals(other) && o->Couleur == Couleur;
}

bool TGElem::HitTest(QPoint) {
  // Only the visibility gate is applied here; subclasses add the geometry.
  return visible_ && !masque_;
}

QString TGElem::GetTexte() {
  return GetMesures().join(QStringLiteral("\r\n"));
}

QStringList TGElem::GetMesures() {
  // Subclasses call this first to empty the list and then append their own lines.
  mesures_.clear();
  return mesures_;
}

void TGElem::SetPlotRect(int left, int top, int height, int width) {
  map_.left = left;
  map_.top = top;
  map_.height = height;
  map_.width = width;
}

void TGElem::SetMasque(bool v) {
  masque_ = v;
  // Masking also hides the object, but unmasking does not show it again; SetVisible(true) is
  // needed afterwards.
  visible_ = visible_ && !v;
}

void TGElem::SetVisible(bool v) {
  // While masked, the object stays invisible whatever is asked.
  visible_ = v && !masque_;
}

void TGElem::SetLimites(const TLimites& l) {
  map_.window = l;
}

// ---------------------------------------------------------------------------

TGPoint::TGPoint() {
  Genre = obPoint;
  Couleur = 0x0000FF;
}

TGPoint::TGPoint(TPointD world) : TGPoint() {
  world_ = world;
}

TGPoint::TGPoint(QPoint pixel, const TLimites& l, int left, int top, int height, int width)
    : TGPoint() {
  // The aggregate is filled in the order left, top, width, height, window, not in the parameter
  // order.
  map_ = {left, top, width, height, l};
  SetPixel(pixel);
}

void TGPoint::UpdatePixel() {
  // With an unusable window the result is ignored, so the pixel and fractions keep their old
  // values.
  WorldToPixel(map_, world_, pixel_, fx_, fy_);
}

void TGPoint::SetValeur(TPointD v) {
  world_ = v;
  UpdatePixel();
}

void TGPoint::SetPixel(QPoint p) {
  pixel_ = p;
  // On a plot with no size only the pixel is stored, and the fractions and world position keep
  // their old values.
  if (map_.width <= 0 || map_.height <= 0) return;
  fx_ = static_cast<double>(p.x() - map_.left) / map_.width;
  // This reverses WorldToPixel: left 50, width 200 and x 100 give fx 0.25, while top 20, height
  // 100 and y 95 give fy 0.25.
  fy_ = static_cast<double>(map_.top - p.y()) / map_.height + 1;
  // Here the fractions are already updated, but the world position is kept when the window cannot
  // be used.
  if (!WindowUsable(map_.window)) return;
  world_ = {map_.window.XMin + fx_ * (map_.window.XMax - map_.window.XMin),
            map_.window.YMin + fy_ * (map_.window.YMax - map_.window.YMin)};
}

void TGPoint::Translater(int dx, int dy) {
  SetPixel(pixel_ + QPoint(dx, dy));
}

void TGPoint::Tourner(TPointD c, double sin, double cos) {
  const double x = world_.x - c.x, y = world_.y - c.y;
  // A standard rotation about c in world units; the caller computes sin and cos once for all
  // points.
  SetValeur({c.x + x * cos - y * sin, c.y + y * cos + x * sin});
}

void TGPoint::Assign(const THistObject& source) {
  TGElem::Assign(source);
  const auto* s = dynamic_cast<const TGPoint*>(&source);
  if (!s) return;
  pixel_ = s->pixel_;
  world_ = s->world_;
  fx_ = s->fx_;
  fy_ = s->fy_;
  CouleurNumero = s->CouleurNumero;
  NumeroVisible = s->NumeroVisible;
  Numero = s->Numero;
  PositionNumero = s->PositionNumero;
  Motif = s->Motif;
}

bool TGPoint::Equals(const THistObject& other) const {
  const auto* o = dynamic_cast<const TGPoint*>(&other);
  // Differences below 1e-100 count as equal, so in practice the world coordinates must match.
  return o && TGElem::Equals(other) && std::abs(o->world_.x - world_.x) < 1e-100 &&
         std::abs(o->world_.y - world_.y) < 1e-100;
}

bool TGPoint::HitTest(QPoint p) {
  // The tolerance is 5 pixels at the medium display size and 3 otherwise.
  return TGElem::HitTest(p) && Near(p, pixel_, DisplaySize() == 1 ? 5 : 3);
}

void TGPoint::SetPlotRect(int left, int top, int height, int width) {
  TGElem::SetPlotRect(left, top, height, width);
  // The fractions are kept.
  pixel_ = QPoint(SaturatedRound(width * fx_ + left), SaturatedRound((1 - fy_) * height + top));
}

void TGPoint::SetLimites(const TLimites& l) {
  TGElem::SetLimites(l);
  UpdatePixel();
}

void TGPoint::Draw(QPainter& p) {
  if (!visible_ || masque_) return;
  const int size = DisplaySize();
  GraphUtils().DrawShape(p, pixel_, Couleur, static_cast<std::uint8_t>(size), Motif);
  if (!HasNumero()) return;
  p.setFont(NumeroFont(p.font()));
  DrawNumero(p, NumeroRect(p.fontMetrics()));
}

bool TGPoint::HasNumero() const {
  return NumeroVisible && (PositionNumero == 1 || PositionNumero == 2);
}

QFont TGPoint::NumeroFont(QFont f) {
  f.setBold(false);
  f.setItalic(false);
  if (DisplaySize() == 1) f.setPointSize(12);
  if (DisplaySize() == 2) f.setPointSize(15);
  return f;
}

QRect TGPoint::NumeroRect(const QFontMetrics& fm, bool measure) const {
  const int size = DisplaySize();
  // The margin follows the display size: 0, 4 or 7 pixels. At size 1, point (100,50) and position
  // 1 put the corner at (96,58).
  const int m = size == 1 ? 4 : size == 2 ? 7 : 0;
  // Placed by its top-left corner: below the point, or right of it.
  const QPoint at = PositionNumero == 1 ? QPoint(pixel_.x() - m / 2 - 2, pixel_.y() + m + 4)
                                        : QPoint(pixel_.x() + m + 8, pixel_.y() - m / 2 - 7);
  // Callers that need only the position skip measuring the text.
  if (!measure) return QRect(at, QSize(1, 1));
  return QRect(at, QSize(fm.horizontalAdvance(QString::number(Numero)), fm.height()));
}

void TGPoint::DrawNumero(QPainter& p, const QRect& r) const {
  p.setPen(ToQColor(CouleurNumero));
  // drawText takes a baseline, so adding the ascent puts the top of the text at r.top().
  p.drawText(r.left(), r.top() + p.fontMetrics().ascent(), QString::number(Numero));
}

std::unique_ptr<TGElem> TGPoint::Clone() const {
  return CloneOf(*this);
}

// ---------------------------------------------------------------------------

TGPolyPoint::TGPolyPoint() = default;

TPointD TGPolyPoint::ValeurAt(int i) const {
  // An out-of-range index gives a default TPointD.
  return i >= 0 && i < static_cast<int>(Points.size())
             ? Points[static_cast<std::size_t>(i)].Valeur()
             : TPointD{};
}

void TGPolyPoint::AddPixel(QPoint p) {
  // The new point takes this object's mapping, so its world position comes from the clicked pixel.
  Points.emplace_back(p, map_.window, map_.left, map_.top, map_.height, map_.width);
  Points.back().Motif = Motif;
  Changed();
}

void TGPolyPoint::AddValeur(TPointD v) {
  TGPoint pt(v);
  // The plot rect is set before the limits so that SetLimites computes the pixel with the right
  // rectangle.
  pt.SetPlotRect(map_.left, map_.top, map_.height, map_.width);
  pt.SetLimites(map_.window);
  pt.Motif = Motif;
  Points.push_back(pt);
  Changed();
}

void TGPolyPoint::Translater(int dx, int dy) {
  // Each point moves in pixels and recomputes its own world position.
  for (TGPoint& p : Points) p.Translater(dx, dy);
  Changed();
}

bool TGPolyPoint::DansRect(const QRect& r) {
  if (!visible_) return false;
  const QRect n = r.normalized();
  // Corners may arrive in any order; every point must lie inside the rectangle, borders included,
  // and an object with no points counts as inside.
  const int l = std::min(r.left(), r.right()), t = std::min(r.top(), r.bottom());
  const int rr = std::max(r.left(), r.right()), b = std::max(r.top(), r.bottom());
  (void)n;
  for (const TGPoint& p : Points) {
    const QPoint q = p.Pixel();
    if (q.x() < l || q.x() > rr || q.y() < t || q.y() > b) return false;
  }
  return true;
}

bool TGPolyPoint::Deformer(QPoint p) {
  // Only an index set by an earlier FindPoignee or HitTest can be moved.
  if (Poignee < 0 || Poignee >= static_cast<int>(Points.size())) return false;
  // A target pixel already held by any point, including the grabbed one, is refused; this also
  // makes a drag of zero length return false.
  for (const TGPoint& q : Points)
    if (q.Pixel() == p) return false;
  Points[static_cast<std::size_t>(Poignee)].SetPixel(p);
  Changed();
  return true;
}

void TGPolyPoint::Tourner(TPointD centre, double angle) {
  const double s = std::sin(angle), c = std::cos(angle);
  for (TGPoint& p : Points) p.Tourner(centre, s, c);
  Changed();
}

int TGPolyPoint::PointNear(QPoint p) const {
  for (std::size_t i = 0; i < Points.size(); ++i)
    if (Near(p, Points[i].Pixel(), 3)) return static_cast<int>(i);
  return -1;
}

void TGPolyPoint::FindPoignee(QPoint p) {
  if (!visible_ || masque_) {
    Poignee = -2;
    return;
  }
  // The base class reports only defining points; subclasses add the body value -1.
  Poignee = PointNear(p);
  if (Poignee < 0) Poignee = -2;
}

void TGPolyPoint::SetMotif(int shape) {
  Motif = shape;
  for (TGPoint& p : Points) p.Motif = shape;
}

bool TGPolyPoint::HitTest(QPoint p) {
  // Hit testing records the handle as a side effect, and Deformer then relies on it, so HitTest or
  // FindPoignee must run before Deformer.
  FindPoignee(p);
  return Poignee >= -1;
}

void TGPolyPoint::Assign(const THistObject& source) {
  TGElem::Assign(source);
  const auto* s = dynamic_cast<const TGPolyPoint*>(&source);
  if (!s) return;
  Motif = s->Motif;
  Points.clear();
  // The points are rebuilt through Assign, so each copied point gets its own new identifier.
  for (const TGPoint& q : s->Points) {
    TGPoint c;
    c.Assign(q);
    Points.push_back(c);
  }
  Changed();
}

bool TGPolyPoint::Equals(const THistObject& other) const {
  const auto* o = dynamic_cast<const TGPolyPoint*>(&other);
  // Equality needs the same colour, motif and point count, and then the same world position point
  // by point.
  if (!o || !TGElem::Equals(other) || o->Motif != Motif || o->Points.size() != Points.size())
    return false;
  for (std::size_t i = 0; i < Points.size(); ++i)
    if (!Points[i].Equals(o->Points[i])) return false;
  return true;
}

void TGPolyPoint::SetPlotRect(int left, int top, int height, int width) {
  TGElem::SetPlotRect(left, top, height, width);
  for (TGPoint& p : Points) p.SetPlotRect(left, top, height, width);
  Changed();
}

void TGPolyPoint::SetLimites(const TLimites& l) {
  TGElem::SetLimites(l);
  for (TGPoint& p : Points) p.SetLimites(l);
  Changed();
}

void TGPolyPoint::SetupPen(QPainter& p) const {
  p.setBrush(Qt::white);
  // A selected object is drawn with a dotted one-pixel pen at 75 percent brightness; otherwise the
  // pen is solid and 1 to 3 pixels wide.
  if (IsSelectionne) {
    p.setPen(QPen(Darkened(Couleur, 75), 1, Qt::DotLine));
  } else {
    p.setPen(QPen(ToQColor(Couleur), DisplaySize() + 1, Qt::SolidLine, Qt::SquareCap));
  }
}

// ---------------------------------------------------------------------------

TGSegment::TGSegment() {
  Genre = obSegment;
  Couleur = 0x006400;
}

TGSegment::TGSegment(QPoint a, QPoint b, const TLimites& l, int left, int top, int height,
                     int width)
    : TGSegment() {
  map_ = {left, top, width, height, l};
  AddPixel(a);
  AddPixel(b);
}

TGSegment::TGSegment(TPointD a, TPointD b) : TGSegment() {
  // World-built points have no mapping yet, so their pixels stay (0,0) until SetPlotRect and
  // SetLimites run.
  Points.emplace_back(a);
  Points.emplace_back(b);
  for (TGPoint& p : Points) p.Motif = Motif;
}

void TGSegment::FindPoignee(QPoint p) {
  TGPolyPoint::FindPoignee(p);
  // The body counts only when neither end was grabbed.
  if (Poignee == -2 && visible_ && !masque_ && NearLine(p, PixelAt(0), PixelAt(1))) Poignee = -1;
}

QStringList TGSegment::GetMesures() {
  TGElem::GetMesures();
  const TPointD a = ValeurAt(0), b = ValeurAt(1);
  // The length is measured in world units, and missing ends count as (0,0).
  mesures_ << LengthLine(Tr("Délka úsečky"), std::hypot(b.x - a.x, b.y - a.y));
  return mesures_;
}

void TGSegment::Draw(QPainter& p) {
  if (!visible_ || masque_ || Points.size() < 2) return;
  SetupPen(p);
  p.drawLine(PixelAt(0), PixelAt(1));
}

std::unique_ptr<TGElem> TGSegment::Clone() const {
  return CloneOf(*this);
}

// ---------------------------------------------------------------------------

TGSpline::TGSpline() {
  Genre = obSpline;
  Couleur = 0xE16941;
}

TGSpline::TGSpline(const std::vector<QPoint>& pts, const TLimites& l, int left, int top, int height,
                   int width)
    : TGSpline() {
  map_ = {left, top, width, height, l};
  if (pts.empty()) return;
  // The ends are stored twice, so n given points make n+2 Points and serve as the outer control
  // points of the first and last spans.
  AddPixel(pts.front());
  for (const QPoint& q : pts) AddPixel(q);
  AddPixel(pts.back());
}

TGSpline::TGSpline(const std::vector<TPointD>& pts) : TGSpline() {
  if (pts.empty()) return;
  Points.reserve(pts.size() + 2);
  Points.emplace_back(pts.front());
  for (const TPointD& q : pts) Points.emplace_back(q);
  Points.emplace_back(pts.back());
  for (TGPoint& p : Points) p.Motif = Motif;
}

std::vector<QPoint> TGSpline::CatmullRom(const std::vector<QPoint>& g, int steps) {
  std::vector<QPoint> out;
  if (g.empty()) return out;
  // A span is never sampled fewer than 5 times, whatever the caller asks.
  steps = std::max(5, steps);
  out.reserve(g.size() * 2);
  out.push_back(g.front());
  for (std::size_t i = 0; i + 1 < g.size(); ++i) {
    // At the ends the neighbour indices are clamped, so p0 = p1 on the first span and p3 = p2 on
    // the last one.
    const QPointF p0 = g[i == 0 ? 0 : i - 1], p1 = g[i], p2 = g[i + 1],
                  p3 = g[std::min(i + 2, g.size() - 1)];
    // A span of a few pixels needs fewer steps (never fewer than 5).
    const int span = std::max(std::abs(g[i + 1].x() - g[i].x()), std::abs(g[i + 1].y() - g[i].y()));
    // Example with steps 10: a span of 3 pixels gets 5 steps, 8 pixels get 8, and 40 pixels get
    // 10.
    const int n = std::clamp(span, 5, steps);
    // k starts at 1 because t = 0 is the pixel already pushed, and at t = 1 the weights reduce to
    // exactly p2.
    for (int k = 1; k <= n; ++k) {
      const double t = static_cast<double>(k) / n, t2 = t * t, t3 = t2 * t;
      const QPointF q = (t2 - t3 / 2 - t / 2) * p0 + (1 - 2.5 * t2 + 1.5 * t3) * p1 +
                        (t / 2 + 2 * t2 - 1.5 * t3) * p2 + (t3 / 2 - t2 / 2) * p3;
      // Steps that land on the pixel just drawn add nothing to the line.
      const QPoint r(SaturatedRound(q.x()), SaturatedRound(q.y()));
      if (r != out.back()) out.push_back(r);
    }
  }
  return out;
}

const std::vector<QPoint>& TGSpline::Polyline() {
  if (!cacheValid_) {
    std::vector<QPoint> given;
    // Only the given points are passed, without the stored repeats, because CatmullRom clamps its
    // own ends.
    for (int i = 1; i + 1 < static_cast<int>(Points.size()); ++i) given.push_back(PixelAt(i));
    // Fewer than two given points leave an empty polyline, and the cache stays valid until
    // Changed() is called.
    cache_ = given.size() >= 2 ? CatmullRom(given) : std::vector<QPoint>{};
    cacheValid_ = true;
  }
  return cache_;
}

double TGSpline::Longueur() const {
  // Positive nodes and weights of six-point Gauss–Legendre quadrature; each node is used at both
  // signs.
  static constexpr double nodes[3] = {0.2386191861, 0.6612093865, 0.9324695142};
  static constexpr double weights[3] = {0.4679139346, 0.360761573, 0.1713244924};
  const int n = GivenCount();
  double total = 0;
  // Span i runs from Points[i+1] to Points[i+2], so i+3 stays inside the stored repeats, and n
  // given points make n-1 spans.
  for (int i = 0; i + 1 < n; ++i) {
    const TPointD P0 = ValeurAt(i), P1 = ValeurAt(i + 1), P2 = ValeurAt(i + 2),
                  P3 = ValeurAt(i + 3);
    double sum = 0;
    for (int k = 0; k < 3; ++k)
      for (int s : {-1, 1}) {
        // This maps a node from [-1, 1] onto t in [0, 1].
        const double t = 0.5 + s * 0.5 * nodes[k], t2 = t * t;
        // These are the derivatives of the Catmull-Rom weights used in CatmullRom, so dx and dy
        // give the velocity in world units.
        const double a = -1.5 * t2 + 2 * t - 0.5, b = 4.5 * t2 - 5 * t, c = -4.5 * t2 + 4 * t + 0.5,
                     d = 1.5 * t2 - t;
        const double dx = a * P0.x + b * P1.x + c * P2.x + d * P3.x;
        const double dy = a * P0.y + b * P1.y + c * P2.y + d * P3.y;
        sum += weights[k] * std::hypot(dx, dy);
      }
    // Halved because [0, 1] is half the width of the quadrature interval [-1, 1].
    total += sum / 2;
  }
  return total;
}

void TGSpline::FindPoignee(QPoint p) {
  Poignee = -2;
  if (!visible_ || masque_ || GivenCount() < 2) return;
  int i = PointNear(p);
  if (i >= 0) {
    // A grabbed repeated end is the first or last given point.
    Poignee = std::clamp(i, 1, static_cast<int>(Points.size()) - 2);
    return;
  }
  if (NearPolyline(p, Polyline())) Poignee = -1;
}

bool TGSpline::Deformer(QPoint p) {
  const int n = static_cast<int>(Points.size());
  // Only the given points can be dragged, and the repeats follow below.
  if (Poignee < 1 || Poignee > n - 2) return false;
  if (!TGPolyPoint::Deformer(p)) return false;
  // The repeats are kept equal to their ends so that the end spans keep their shape.
  if (Poignee == 1) Points[0].SetPixel(p);
  if (Poignee == n - 2) Points[static_cast<std::size_t>(n - 1)].SetPixel(p);
  Changed();
  return true;
}

void TGSpline::SetCouleur(TColor c) {
  TGElem::SetCouleur(c);
  const QColor d = Darkened(c, 50);
  // Defining points take half the brightness of the curve's colour.
  for (TGPoint& q : Points) q.SetCouleur(FromQColor(d));
}

QStringList TGSpline::GetMesures() {
  TGElem::GetMesures();
  mesures_ << LengthLine(Tr("Délka křivky"), Longueur());
  return mesures_;
}

QString TGSpline::GetTexte() {
  // With fewer than two given points there is no curve and no text.
  return GivenCount() < 2 ? QString() : TGElem::GetTexte();
}

void TGSpline::Draw(QPainter& p) {
  if (!visible_ || masque_ || GivenCount() < 2) return;
  SetupPen(p);
  const auto& line = Polyline();
  p.drawPolyline(line.data(), static_cast<int>(line.size()));
  if (IsSelectionne) {
    const TColor marker = FromQColor(Darkened(Couleur, 50));
    // Markers go on the given points only, so the repeats are not drawn twice.
    for (int i = 1; i + 1 < static_cast<int>(Points.size()); ++i)
      GraphUtils().DrawShape(p, PixelAt(i), marker, static_cast<std::uint8_t>(DisplaySize()),
                             TGraphUtils::kHollowShape);
  }
}

std::unique_ptr<TGElem> TGSpline::Clone() const {
  return CloneOf(*this);
}

// ---------------------------------------------------------------------------

TGVecteur::TGVecteur() {
  Genre = obVecteur;
  Couleur = 0xD30094;
}

TGVecteur::TGVecteur(TPointD tail, int famille, TParamCom* param, double vx, double vy)
    : TGVecteur() {
  Famille = famille;
  Param = param;
  // The tip stays (0,0) until SetPlotRect or SetLimites runs CalculePointe.
  Points.emplace_back(tail);
  Points.back().Motif = Motif;
  vx_ = vx;
  vy_ = vy;
  Derived();
}

TGVecteur::TGVecteur(QPoint tail, QPoint tip, const TLimites& l, TParamCom* param, int famille,
                     int left, int top, int height, int width)
    : TGVecteur() {
  map_ = {left, top, width, height, l};
  Famille = famille;
  Param = param;
  AddPixel(tail);
  tip_ = tip;
  // The components are derived from the two clicks through the family's scale.
  ComposantesDePixels();
}

double TGVecteur::Direction(double vx, double vy) {
  double a;
  if (vx == 0)
    a = vy > 0 ? 90 : vy < 0 ? -90 : 0;
  else
    a = std::atan2(vy, vx) * 180 / std::numbers::pi;
  // The result lies in [0, 360): (0,-3) gives 270, (-1,-1) gives 225, and (0,0) gives 0.
  if (a < 0) a += 360;
  return a;
}

void TGVecteur::Derived() {
  // Only the drawn components dvx_ and dvy_ take the family factor, which is 1 when Param is null;
  // the length and angle use the raw components.
  const double f = Param ? Param->Facteur : 1;
  dvx_ = vx_ * f;
  dvy_ = vy_ * f;
  norme_ = std::hypot(vx_, vy_);
  angle_ = Direction(vx_, vy_);
}

void TGVecteur::ComposantesDePixels() {
  if (Param && Param->LEchelleEnPixels >= 1) {
    const QPoint t = Queue();
    // Example: a scale of 64 pixels for value 1 with the tip 32 pixels right gives vx 0.5. y is
    // negated because pixel y grows downward.
    vx_ = (tip_.x() - t.x()) * Param->ValeurEchelle / Param->LEchelleEnPixels;
    vy_ = (t.y() - tip_.y()) * Param->ValeurEchelle / Param->LEchelleEnPixels;
  }
  Derived();
}

void TGVecteur::CalculePointe() {
  Derived();
  // Without a tail or on a zero-width plot the old tip is kept.
  if (Points.empty() || map_.width <= 0) return;
  const TGPoint& t = Points[0];
  const QPoint old = tip_;
  // Both axes are scaled by the plot width: fx 0.25 plus dvx 0.1 on width 200 and left 50 give x
  // 120, and dvy 0.05 lifts y by 10 pixels.
  tip_ = QPoint(SaturatedRound((t.Fx() + dvx_) * map_.width + map_.left),
                SaturatedRound((1 - t.Fy()) * map_.height + map_.top - map_.width * dvy_));
  // Children are moved only when the tip really changed.
  if (tip_ != old) SuivreEnfants();
}

void TGVecteur::SetComposantes(double vx, double vy) {
  // Non-finite components become 0, so the tip stays computable.
  vx_ = std::isfinite(vx) ? vx : 0;
  vy_ = std::isfinite(vy) ? vy : 0;
  CalculePointe();
  Changed();
}

bool TGVecteur::HitPointe(QPoint p) const {
  return visible_ && !masque_ && Near(p, tip_, 3);
}

void TGVecteur::SuivreEnfants() {
  // Breadth first over the chain, each vector at most once, so that neither
  // a deep chain nor a damaged loop can recurse without end.
  std::vector<TGVecteur*> work{this};
  std::unordered_set<const TGVecteur*> seen{this};
  for (std::size_t w = 0; w < work.size(); ++w) {
    TGVecteur* v = work[w];
    // Children whose Parent no longer names this vector were detached elsewhere, for example by
    // AjouteEnfant to another parent, and are dropped here.
    std::erase_if(v->Enfants, [v](const TGVecteur* c) { return c->Parent != v->IdObjet; });
    for (TGVecteur* c : v->Enfants) {
      if (!seen.insert(c).second) continue;
      const QPoint d = v->tip_ - c->Queue();
      // A child already in place is not queued, so its own children are not visited.
      if (d.isNull()) continue;
      // Tail and tip move by the same pixels, so the child's components are unchanged.
      c->Points[0].Translater(d.x(), d.y());
      c->tip_ += d;
      work.push_back(c);
    }
  }
}

bool TGVecteur::AjouteEnfant(TGVecteur* child) {
  if (!child || child == this) return false;
  // Refused when this vector already hangs below the child.
  std::vector<const TGVecteur*> work{child};
  std::unordered_set<const TGVecteur*> seen{child};
  // This searches the child's descendants, and finding this vector there means the link would
  // close a loop.
  for (std::size_t w = 0; w < work.size(); ++w)
    for (const TGVecteur* c : work[w]->Enfants) {
      if (c == this) return false;
      if (seen.insert(c).second) work.push_back(c);
    }
  // A former parent still lists the child until its next SuivreEnfants, which drops it because
  // Parent no longer matches.
  child->Parent = IdObjet;
  if (std::find(Enfants.begin(), Enfants.end(), child) == Enfants.end()) Enfants.push_back(child);
  return true;
}

void TGVecteur::OublieEnfant(const TGVecteur* child) {
  // Parent on the child is left unchanged.
  std::erase(Enfants, child);
}

void TGVecteur::Inverser() {
  if (Points.empty()) return;
  const QPoint tail = Queue();
  // The tail takes the old tip pixel, and its world position follows from SetPixel.
  Points[0].SetPixel(tip_);
  tip_ = tail;
  vx_ = -vx_;
  vy_ = -vy_;
  const double a = angle_;
  Derived();
  // The angle is shifted from the old value: 90 becomes -90 and 0 becomes 180.
  angle_ = a > 0 ? a - 180 : a + 180;
  Changed();
}

void TGVecteur::Translater(int dx, int dy) {
  // A zero move returns at once, so the chain links stay.
  if (dx == 0 && dy == 0) return;
  // A moved vector leaves its parent, and its children stop following it.
  Parent = -1;
  Enfants.clear();
  TGPolyPoint::Translater(dx, dy);
  // The tip moves with the tail, so the components do not change.
  tip_ += QPoint(dx, dy);
}

bool TGVecteur::DansRect(const QRect& r) {
  if (!TGPolyPoint::DansRect(r)) return false;
  const int l = std::min(r.left(), r.right()), t = std::min(r.top(), r.bottom());
  const int rr = std::max(r.left(), r.right()), b = std::max(r.top(), r.bottom());
  return tip_.x() >= l && tip_.x() <= rr && tip_.y() >= t && tip_.y() <= b;
}

bool TGVecteur::Deformer(QPoint p) {
  // Dropping either end onto the tail or the tip is refused.
  if (Points.empty() || p == Queue() || p == tip_) return false;
  if (Poignee == 0) {
    // Moving the tail detaches from the parent, and moving the tip drops the children; either way
    // the components are then recomputed from the pixels.
    Parent = -1;
    Points[0].SetPixel(p);
  } else if (Poignee == 1) {
    Enfants.clear();
    tip_ = p;
  } else {
    return false;
  }
  ComposantesDePixels();
  Changed();
  return true;
}

void TGVecteur::FindPoignee(QPoint p) {
  Poignee = -2;
  if (!visible_ || masque_ || Points.empty()) return;
  // The tail has priority over the tip, and the tip over the body.
  if (Near(p, Queue(), 3))
    Poignee = 0;
  else if (Near(p, tip_, 3))
    Poignee = 1;
  else if (NearLine(p, Queue(), tip_))
    Poignee = -1;
}

void TGVecteur::Assign(const THistObject& source) {
  TGPolyPoint::Assign(source);
  const auto* s = dynamic_cast<const TGVecteur*>(&source);
  if (!s) return;
  Famille = s->Famille;
  // The copy points at the same family record, but Enfants is not copied.
  Param = s->Param;
  Parent = s->Parent;
  tip_ = s->tip_;
  vx_ = s->vx_;
  vy_ = s->vy_;
  dvx_ = s->dvx_;
  dvy_ = s->dvy_;
  norme_ = s->norme_;
  angle_ = s->angle_;
}

bool TGVecteur::Equals(const THistObject& other) const {
  const auto* o = dynamic_cast<const TGVecteur*>(&other);
  return o && TGPolyPoint::Equals(other) && o->vx_ == vx_ && o->vy_ == vy_;
}

void TGVecteur::SetPlotRect(int left, int top, int height, int width) {
  TGPolyPoint::SetPlotRect(left, top, height, width);
  // The base call moves the tail from its kept fractions, and the tip is then rebuilt from the
  // components.
  CalculePointe();
}

void TGVecteur::SetLimites(const TLimites& l) {
  TGPolyPoint::SetLimites(l);
  CalculePointe();
}

QStringList TGVecteur::GetMesures() {
  TGElem::GetMesures();
  // The angle is stored in degrees, and AngleLine expects radians.
  mesures_ << LengthLine(Tr("Velikost vektoru"), norme_, Param ? Param->Unite : QString())
           << AngleLine(Tr("Úhel vzhledem k vodorovnému směru"), angle_ * std::numbers::pi / 180);
  return mesures_;
}

void TGVecteur::Draw(QPainter& p) {
  if (!visible_ || masque_ || !Param || Points.empty()) return;
  SetupPen(p);
  const QPoint tail = Queue();
  p.drawLine(tail, tip_);
  const double dx = tip_.x() - tail.x(), dy = tip_.y() - tail.y();
  const double len = std::hypot(dx, dy);
  // A tip within one pixel of the tail gets no head.
  if (len < 1) return;
  // The head is 7.5 percent of the length, kept within 5..10 pixels: 100 pixels give 7.5, 40 give
  // 5 and 200 give 10.
  const double head = std::clamp(0.075 * len, 5.0, 10.0);
  const double ux = dx / len, uy = dy / len;
  const QPointF base(tip_.x() - ux * head, tip_.y() - uy * head);
  // n is perpendicular and half the head length, so the two barbs spread symmetrically from the
  // base.
  const QPointF n(-uy * head / 2, ux * head / 2);
  p.drawLine(QPointF(tip_), base + n);
  p.drawLine(QPointF(tip_), base - n);
}

std::unique_ptr<TGElem> TGVecteur::Clone() const {
  return CloneOf(*this);
}

// ---------------------------------------------------------------------------

TRotation::TRotation() = default;

double TRotation::Angle() const {
  // Missing points count as (0,0).
  return SignedAngle(PixelAt(0), PixelAt(1), PixelAt(2));
}

std::unique_ptr<TGElem> TRotation::Clone() const {
  return CloneOf(*this);
}

}  // namespace mlb::graph
