// Painting of the measurement over the picture: the scale, the fixed axes,
// the transparent overlay and the marks with their point numbers.
#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <utility>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

#include "common/UnitGraphUtils.h"
#include "common/UnitLanguage.h"
#include "measurement/UnitData.h"

namespace mlb {

namespace {

// Arrowhead lengths in pixels for element sizes 0, 1 and 2; every caller indexes with
// min(ElementSize(), 2), so any larger size uses 20.
constexpr std::array<int, 3> kArrowLength = {10, 15, 20};

QPointF F(TPoint p) {
  return QPointF(p.x, p.y);
}

// Unit vector from a to b; (1, 0) when they coincide.
QPointF Direction(QPointF a, QPointF b) {
  const QPointF d = b - a;
  const double len = std::hypot(d.x(), d.y());
  // The fallback avoids a division by zero, for example while the scale's second end still lies on
  // its first point.
  return len > 0 ? d / len : QPointF(1, 0);
}

// An arrowhead with its tip at `tip`, pointing along the unit vector `d`.
void ArrowHead(QPainter& p, QPointF tip, QPointF d, int length, bool filled) {
  // The base sits `length` behind the tip and spreads a third of `length` to each side; with
  // length 15 it lies 15 px back and is 10 px wide.
  const QPointF back = tip - d * length;
  const QPointF across(-d.y() * length / 3.0, d.x() * length / 3.0);
  if (filled) {
    p.drawPolygon(QPolygonF({tip, back + across, back - across}));
  } else {
    p.drawLine(tip, back + across);
    p.drawLine(tip, back - across);
  }
}

QFont LabelFont(std::uint8_t size) {
  QFont f(QStringLiteral("Arial"));
  // Size 2 gives 24 pt and size 1 gives 18 pt; any other value gives 10 pt.
  f.setPointSize(size == 2 ? 24 : size == 1 ? 18 : 10);
  f.setBold(true);
  return f;
}

// Writes text centred on c, turned by `radians` (counter-clockwise on screen).
void Label(QPainter& p, QPointF c, const QString& text, double radians) {
  p.save();
  p.translate(c);
  // Screen y points down, so Qt's positive rotation turns clockwise; negating the angle makes
  // positive radians turn counter-clockwise on screen.
  p.rotate(-radians * 180.0 / 3.14159265358979323846);
  const QFontMetrics fm(p.font());
  // drawText takes the baseline, so shifting it (ascent - descent) / 2 below c centres the glyphs
  // vertically, and half the advance centres them horizontally.
  p.drawText(QPointF(-fm.horizontalAdvance(text) / 2.0, (fm.ascent() - fm.descent()) / 2.0), text);
  p.restore();
}

}  // namespace

// The calibration rectangle is painted first, under everything. Then exactly one layer follows:
// the scale while its tool is active, whatever the mode; otherwise the overlay with the
// transparent marks, or the fixed axes with the fixed marks. save/restore hands the painter back
// unchanged.
void TData::Draw(QPainter& p) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  DrawCalibration(p);
  if (tool_ == otEchelle) {
    DrawScale(p);
  } else if (TransparentMode()) {
    DrawOverlay(p);
    DrawStore(p, *tspStore_);
  } else {
    // The axes appear only once at least one origin point is placed.
    if (repereFixe_->OriginePointsNumber > 0) DrawFixedAxes(p);
    DrawStore(p, *fixedStore_);
  }
  p.restore();
}

void TData::DrawStore(QPainter& p, const TPolyContainer& store) {
  if (store.RubberBand) {
    const TRect& r = store.RubberBandRect;
    p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    // The rectangle is normalised because the drag may run in any direction from its start.
    p.drawRect(QRect(QPoint(std::min(r.left, r.right), std::min(r.top, r.bottom)),
                     QPoint(std::max(r.left, r.right), std::max(r.top, r.bottom))));
  }
  const auto& marks = store.AllMarks();
  const int count = static_cast<int>(marks.size());
  // Only the last MarksNumberToDraw marks are shown unless all are drawn. With 10 marks and 3 to
  // draw, first is 7 and marks 7 to 9 are painted; max keeps first at 0 when the count to draw
  // exceeds the marks.
  const int first = store.MarksIsAllDrawn ? 0 : std::max(0, count - store.MarksNumberToDraw);
  const std::uint8_t size = ElementSize();
  // b is the mark's extent at this size, used to keep the number clear of the mark.
  const int b = size == 2 ? 7 : size == 1 ? 4 : 0;
  QFont numberFont(QStringLiteral("Arial"));
  numberFont.setPointSize(size == 2 ? 15 : size == 1 ? 12 : 10);
  p.setFont(numberFont);
  const QFontMetrics fm(numberFont);
  for (int i = first; i < count; ++i) {
    const TMarque* m = marks[static_cast<std::size_t>(i)];
    const TPoint s = m->ScreenPoint();
    const TColor colour = MarkColor(m->MarkOrderNumber);
    GraphUtils().DrawMark(p, QPoint(s.x, s.y), colour, size, m->MarkOrderNumber);
    // Position 0 hides the numbers; a mark without a container gets none.
    if (store.MarksNumberPosition == 0 || !m->Container()) continue;
    // The container's number is shown one higher unless numbering starts at zero; container number
    // 4 reads as 5.
    const int number =
        m->Container()->MarksContainerMarkNumber() + (settings_.numberFromZero ? 0 : 1);
    // Position 1 puts the number below the mark; any other value puts it to the right and above.
    // Adding the ascent makes topLeft the top of the text rather than its baseline.
    const QPoint topLeft = store.MarksNumberPosition == 1 ? QPoint(s.x - b / 2 - 2, s.y + b + 4)
                                                          : QPoint(s.x + b + 8, s.y - b / 2 - 7);
    p.setPen(ToQColor(colour));
    p.drawText(topLeft + QPoint(0, fm.ascent()), QString::number(number));
  }
}

void TData::DrawCalibration(QPainter& p) {
  // The calibration's rectangle, dashed, with its size at its first side.
  if (!calibration_ || !view_ || calibration_->pictureWidth <= 0) return;
  const TCalibration& c = *calibration_;
  // Each side is straight without the lens: bent back as the lens bends it,
  // it lies on the rectangle's real edge.
  const auto screen = [&](TPointD q) {
    // Calibration points are picture pixels; dividing by the picture size gives the normalised
    // coordinates the view maps to the screen.
    return F(view_->NormalizedToScreen({q.x / c.pictureWidth, q.y / c.pictureHeight}));
  };
  constexpr int kSteps = 24;
  QPolygonF poly;
  for (std::size_t i = 0; i < 4; ++i) {
    // Each side is cut into 24 steps. Each step adds its start point but not its end, which the
    // next side supplies, and drawPolygon closes the last side, so the outline has 96 points.
    // Distort is skipped when k1 is zero.
    const TPointD a = plane_.Undistort(c.corners[i]), b = plane_.Undistort(c.corners[(i + 1) % 4]);
    for (int k = 0; k < kSteps; ++k) {
      const double t = static_cast<double>(k) / kSteps;
      poly << screen(c.k1 == 0 ? TPointD{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}
                               : plane_.Distort({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}));
    }
  }
  p.setPen(QPen(ToQColor(ElementColor), PenWidth(), Qt::DashLine));
  p.setBrush(Qt::NoBrush);
  p.drawPolygon(poly);
  // The size label sits 4 px right of and above the midpoint of the side from corner 0 to corner
  // 1. Both sizes use six significant digits and a decimal comma.
  const QPointF mid = (screen(c.corners[0]) + screen(c.corners[1])) / 2;
  p.drawText(mid + QPointF(4, -4), Tr("%1 × %2 m")
                                       .arg(QString::number(c.width, 'g', 6).replace('.', ','),
                                            QString::number(c.height, 'g', 6).replace('.', ',')));
}

void TData::DrawScale(QPainter& p) {
  const TScaleKind kind = echelle_->ActiveKind;
  const int n = echelle_->PointsNumber[kind];
  if (n <= 0) return;
  const TPoint a = echelle_->ScreenPoint(kind, 0);
  // With a single point placed, the second end follows the last pointer position seen by
  // MouseMove, drawing a rubber line.
  TPoint b = n >= 2 ? echelle_->ScreenPoint(kind, 1) : pointer_;
  // A horizontal scale keeps the line level and a vertical one keeps it upright, whatever the
  // second point's other coordinate.
  if (kind == skHoriz) b.y = a.y;
  if (kind == skVert) b.x = a.x;
  const QColor c = ToQColor(ElementColor);
  p.setPen(QPen(c, PenWidth(), Qt::SolidLine, Qt::FlatCap));
  p.setBrush(Qt::NoBrush);
  p.drawLine(F(a), F(b));
  const int len = kArrowLength[std::min<int>(ElementSize(), 2)];
  // The first arrowhead points away from b; the second appears only once both points exist.
  ArrowHead(p, F(a), Direction(F(b), F(a)), len, false);
  if (n >= 2) ArrowHead(p, F(b), Direction(F(a), F(b)), len, false);
}

void TData::DrawFixedAxes(QPainter& p) {
  const TRepereFixe& r = *repereFixe_;
  const QColor c = ToQColor(ElementColor);
  const int len = kArrowLength[std::min<int>(ElementSize(), 2)];
  p.setFont(LabelFont(ElementSize()));
  // Each axis from its plain end to its arrow end.
  const auto ends = [](const std::array<TPoint, 2>& e, bool direct) {
    // When an axis is direct, its first end is the tail and its second the tip; otherwise they
    // swap, so the arrow always marks the positive direction.
    return std::pair<QPointF, QPointF>(F(direct ? e[0] : e[1]), F(direct ? e[1] : e[0]));
  };
  const auto [xTail, xTip] = ends(r.XAxisEnds(), r.DirectXAxisDirection);
  const auto [yTail, yTip] = ends(r.YAxisEnds(), r.DirectYAxisDirection);
  const QPointF dx = Direction(xTail, xTip), dy = Direction(yTail, yTip);
  // The shaft uses a flat cap so it does not overshoot the tip. The head is then filled using a 1
  // px pen so its point stays sharp.
  for (const auto& [tail, tip, d] : {std::tuple(xTail, xTip, dx), std::tuple(yTail, yTip, dy)}) {
    p.setPen(QPen(c, PenWidth(), Qt::SolidLine, Qt::FlatCap));
    p.drawLine(tail, tip);
    p.setPen(QPen(c, 1));
    p.setBrush(c);
    ArrowHead(p, tip, d, len, true);
  }
  // Labels beside the arrowheads, towards the other axis' positive side, so
  // they stay inside the picture.
  Label(p, xTip - dx * (len * 1.5) + dy * (len * 1.2), QStringLiteral("x"), r.XAxisAngle);
  Label(p, yTip - dy * (len * 1.5) + dx * (len * 1.2), QStringLiteral("y"), r.XAxisAngle);
}

void TData::DrawOverlay(QPainter& p) {
  const TTransparent& t = *transparent_;
  const TRect r = t.Rect();
  const QColor c = ToQColor(ElementColor);
  const int len = kArrowLength[std::min<int>(ElementSize(), 2)];
  p.setPen(QPen(c, PenWidth(), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(Qt::NoBrush);
  const QRectF box(QPointF(std::min(r.left, r.right), std::min(r.top, r.bottom)),
                   QPointF(std::max(r.left, r.right), std::max(r.top, r.bottom)));
  p.drawRect(box);
  // The cross through the box's centre forms the overlay's two axes.
  const double midY = box.center().y(), midX = box.center().x();
  p.drawLine(QPointF(box.left(), midY), QPointF(box.right(), midY));
  p.drawLine(QPointF(midX, box.top()), QPointF(midX, box.bottom()));
  p.setPen(QPen(c, 1));
  p.setBrush(c);
  p.setFont(LabelFont(ElementSize()));
  const bool dx = t.DirectXAxisDirection, dy = t.DirectYAxisDirection;
  // The x tip is at the right edge when direct, else the left. The y tip is at the top when
  // direct, since screen y grows downwards.
  const QPointF xTip(dx ? box.right() : box.left(), midY);
  const QPointF yTip(midX, dy ? box.top() : box.bottom());
  ArrowHead(p, xTip, QPointF(dx ? 1 : -1, 0), len, true);
  ArrowHead(p, yTip, QPointF(0, dy ? -1 : 1), len, true);
  // Each label is moved one arrow length back inside the box and 1.2 lengths to the side of its
  // arrowhead.
  Label(p, xTip + QPointF(dx ? -len : len, -1.2 * len), QStringLiteral("x"), 0);
  Label(p, yTip + QPointF(1.2 * len, dy ? len : -len), QStringLiteral("y"), 0);
}

}  // namespace mlb
