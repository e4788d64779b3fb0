/*
 * Paints the program's button pictures as vector drawings. Each picture name maps to a painting
 * lambda in a table built once on first use. Every lambda draws on a 32 x 32 grid, and ButtonImage
 * scales the painter to the requested size before calling it, so one drawing serves every size.
 * ButtonIconNames lists the table's keys, and ButtonIcon gathers the picture at four sizes into
 * one icon. Unknown names give a null image and an empty icon. The small helpers share three
 * colours and leave pen or brush settings behind, so each lambda sets what it needs before
 * drawing.
 */
#include "resources/UnitIcons.h"

#include <cmath>
#include <functional>
#include <map>

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace mlb {

namespace {

// Drawn on a 32 x 32 grid and scaled.
const QColor kInk(40, 44, 52);
const QColor kAccent(220, 60, 40);
const QColor kBlue(40, 100, 200);

// A dark pen with round caps and joins, so short strokes on the small grid end softly.
QPen Ink(double w = 2) {
  return QPen(kInk, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Draws a shaft from a to b and a filled triangular head at b. The head is 6 units long and 7
// wide, built from the unit direction d and its normal n. For a = (16, 16) and b = (16, 3): d =
// (0, -1), n = (1, 0), and the base corners are (19.5, 9) and (12.5, 9). The pen is left in colour
// c, and the brush is reset so later shapes stay hollow.
void Arrow(QPainter& p, QPointF a, QPointF b, const QColor& c, double w = 2) {
  p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(a, b);
  const double l = std::hypot(b.x() - a.x(), b.y() - a.y());
  const QPointF d = (b - a) / l, n(-d.y(), d.x());
  p.setBrush(c);
  p.drawPolygon(QPolygonF({b, b - d * 6 + n * 3.5, b - d * 6 - n * 3.5}));
  p.setBrush(Qt::NoBrush);
}

// Two diagonals through c, each reaching r units out on both axes.
void Cross(QPainter& p, QPointF c, const QColor& col, double r = 3.5) {
  p.setPen(QPen(col, 2.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(c + QPointF(-r, -r), c + QPointF(r, r));
  p.drawLine(c + QPointF(-r, r), c + QPointF(r, -r));
}

void Ruler(QPainter& p, QRectF r, bool vertical) {
  p.setPen(Ink(1.5));
  p.setBrush(QColor(250, 215, 90));
  p.drawRect(r);
  p.setBrush(Qt::NoBrush);
  for (int k = 1; k < 6; ++k) {
    const double t = k / 6.0;
    const double len = k % 3 == 0 ? 0.55 : 0.35;
    if (vertical)
      p.drawLine(QPointF(r.left(), r.top() + t * r.height()),
                 QPointF(r.left() + len * r.width(), r.top() + t * r.height()));
    else
      p.drawLine(QPointF(r.left() + t * r.width(), r.top()),
                 QPointF(r.left() + t * r.width(), r.top() + len * r.height()));
  }
}

// The handle starts at (19, 19), about 8.5 units from the lens centre, just outside its radius of
// 8, so it meets the rim.
void Magnifier(QPainter& p) {
  p.setPen(Ink(2.5));
  p.setBrush(QColor(210, 230, 250));
  p.drawEllipse(QPointF(13, 13), 8, 8);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kInk, 4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(19, 19), QPointF(27, 27));
}

// The y arrow goes to o minus len because the painter's y grows downward, so the axis points up.
void Axes(QPainter& p, QPointF o, double len) {
  Arrow(p, o, o + QPointF(len, 0), kBlue);
  Arrow(p, o, o + QPointF(0, -len), kBlue);
}

using Painter = std::function<void(QPainter&)>;

// A function-local static, built on the first call and shared afterwards. Being a std::map, its
// keys are kept in QString's sort order, not in the order written here.
const std::map<QString, Painter>& Painters() {
  static const std::map<QString, Painter> m = {
      {QStringLiteral("ModeRepereFixe"),
       [](QPainter& p) {
         Axes(p, QPointF(6, 26), 22);
         Cross(p, QPointF(14, 17), kAccent);
         Cross(p, QPointF(21, 10), kAccent);
       }},
      {QStringLiteral("ModeTransparent"),
       [](QPainter& p) {
         p.setPen(QPen(kBlue, 2));
         p.setBrush(QColor(40, 100, 200, 40));
         p.drawRect(QRectF(4, 6, 24, 20));
         p.drawLine(QPointF(4, 16), QPointF(28, 16));
         p.drawLine(QPointF(16, 6), QPointF(16, 26));
         Cross(p, QPointF(22, 11), kAccent);
       }},
      {QStringLiteral("ModeMontage"),
       [](QPainter& p) {
         // A film strip with one frame crossed out.
         p.setPen(QPen(kInk, 1.5));
         p.setBrush(QColor(230, 230, 230));
         p.drawRect(QRectF(3, 8, 26, 16));
         // Sprocket holes every 4 units from x = 5 to 25, six per row, along the top and bottom of
         // the strip.
         for (int x = 5; x < 29; x += 4) {
           p.fillRect(QRectF(x, 9.5, 2, 2), kInk);
           p.fillRect(QRectF(x, 20.5, 2, 2), kInk);
         }
         p.drawLine(QPointF(12, 8), QPointF(12, 24));
         p.drawLine(QPointF(20, 8), QPointF(20, 24));
         p.setPen(QPen(kAccent, 2));
         p.drawLine(QPointF(13, 13), QPointF(19, 19));
         p.drawLine(QPointF(19, 13), QPointF(13, 19));
       }},
      {QStringLiteral("ModeTracking"),
       [](QPainter& p) {
         // A ball followed by its dotted path and a target circle.
         p.setPen(QPen(kInk, 1.5, Qt::DotLine));
         p.drawLine(QPointF(4, 26), QPointF(18, 12));
         p.setPen(QPen(kAccent, 2));
         p.setBrush(Qt::NoBrush);
         p.drawEllipse(QPointF(22, 10), 7, 7);
         p.setBrush(kAccent);
         p.drawEllipse(QPointF(22, 10), 3, 3);
       }},
      {QStringLiteral("TrackContour"),
       [](QPainter& p) {
         p.setPen(QPen(kAccent, 2));
         p.setBrush(Qt::NoBrush);
         p.drawEllipse(QPointF(15, 16), 10, 8);
         p.setPen(QPen(kInk, 2));
         p.drawLine(QPointF(20, 26), QPointF(29, 17));
       }},
      {QStringLiteral("TrackOprava"),
       [](QPainter& p) {
         // A ball put back on its dotted path by a pointing hand's arrow.
         p.setPen(QPen(kInk, 1.5, Qt::DotLine));
         p.drawLine(QPointF(3, 27), QPointF(13, 13));
         p.setPen(QPen(kAccent, 2));
         p.setBrush(Qt::NoBrush);
         p.drawEllipse(QPointF(17, 10), 6, 6);
         p.setPen(QPen(kInk, 2));
         p.drawLine(QPointF(29, 27), QPointF(20, 15));
         p.drawLine(QPointF(20, 15), QPointF(20, 21));
         p.drawLine(QPointF(20, 15), QPointF(26, 16));
       }},
      {QStringLiteral("TrackBanZone"),
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1.5));
         p.setBrush(QColor(200, 200, 200));
         p.drawPolygon(QPolygonF({QPointF(4, 6), QPointF(26, 4), QPointF(28, 26), QPointF(6, 24)}));
         p.setPen(QPen(kAccent, 2));
         p.drawLine(QPointF(9, 9), QPointF(23, 21));
         p.drawLine(QPointF(23, 9), QPointF(9, 21));
       }},
      {QStringLiteral("TrackEffacerContour"),
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1.5, Qt::DashLine));
         p.setBrush(Qt::NoBrush);
         p.drawEllipse(QPointF(14, 16), 10, 8);
         Cross(p, QPointF(24, 24), kAccent);
       }},
      {QStringLiteral("TrackEffacerTrack"),
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1.5));
         p.setBrush(Qt::NoBrush);
         // Three squares, each step moving 7 right and 5 up, like a rising track.
         for (int i = 0; i < 3; ++i) p.drawRect(QRectF(3 + 7 * i, 18 - 5 * i, 5, 5));
         Cross(p, QPointF(24, 24), kAccent);
       }},
      {QStringLiteral("TrackEffacerBanZone"),
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1.5));
         p.setBrush(QColor(200, 200, 200));
         p.drawRect(QRectF(4, 5, 18, 16));
         Cross(p, QPointF(24, 24), kAccent);
       }},
      {QStringLiteral("TrackNumMarque"),
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1.5));
         p.setBrush(Qt::white);
         p.drawEllipse(QPointF(16, 16), 12, 12);
         QFont f = p.font();
         f.setPixelSize(14);
         f.setBold(true);
         p.setFont(f);
         p.drawText(QRectF(4, 4, 24, 24), Qt::AlignCenter, QStringLiteral("1"));
       }},
      {QStringLiteral("TrackSequence"),
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1.5));
         p.setBrush(Qt::white);
         p.drawRect(QRectF(3, 9, 26, 14));
         p.fillRect(QRectF(5, 11, 6, 10), kAccent);
         p.fillRect(QRectF(21, 11, 6, 10), kAccent);
         p.drawLine(QPointF(11, 16), QPointF(21, 16));
       }},
      {QStringLiteral("TrackSuivi"),
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1.5));
         p.setBrush(QColor(60, 160, 60));
         p.drawPolygon(QPolygonF({QPointF(8, 5), QPointF(27, 16), QPointF(8, 27)}));
       }},
      {QStringLiteral("ModeCapture"),
       [](QPainter& p) {
         // A camera.
         p.setPen(QPen(kInk, 1.5));
         p.setBrush(QColor(220, 220, 220));
         p.drawRoundedRect(QRectF(3, 10, 19, 14), 2, 2);
         p.drawPolygon(
             QPolygonF({QPointF(22, 15), QPointF(29, 11), QPointF(29, 23), QPointF(22, 19)}));
         p.setBrush(kAccent);
         p.drawEllipse(QPointF(8, 14), 2, 2);
       }},
      {QStringLiteral("CapEnregistrer"),
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1.5));
         p.setBrush(QColor(220, 30, 30));
         p.drawEllipse(QPointF(16, 16), 10, 10);
       }},
      {QStringLiteral("CapStop"),
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1.5));
         p.setBrush(kInk);
         p.drawRect(QRectF(7, 7, 18, 18));
       }},
      {QStringLiteral("CapDevice"),
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1.5));
         p.setBrush(QColor(220, 220, 220));
         p.drawRoundedRect(QRectF(4, 9, 24, 16), 3, 3);
         p.setBrush(Qt::white);
         p.drawEllipse(QPointF(16, 17), 5, 5);
       }},
      {QStringLiteral("CapCompression"),
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1.5));
         p.drawLine(QPointF(6, 6), QPointF(13, 13));
         p.drawLine(QPointF(26, 26), QPointF(19, 19));
         p.drawLine(QPointF(13, 13), QPointF(13, 8));
         p.drawLine(QPointF(13, 13), QPointF(8, 13));
         p.drawLine(QPointF(19, 19), QPointF(19, 24));
         p.drawLine(QPointF(19, 19), QPointF(24, 19));
       }},
      {QStringLiteral("CapFormat"),
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1.5));
         p.setBrush(Qt::NoBrush);
         p.drawRect(QRectF(4, 8, 24, 16));
         p.setPen(QPen(kAccent, 1.5));
         p.drawRect(QRectF(9, 12, 14, 8));
       }},
      {QStringLiteral("CapVitesse"),
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1.5));
         for (int i = 0; i < 4; ++i) p.drawRect(QRectF(3 + 7 * i, 11, 5, 10));
       }},
      // The plane calibration: a rectangle seen in perspective, its corners.
      {QStringLiteral("Kalibrace"),
       [](QPainter& p) {
         // Wider at the bottom than at the top, so the rectangle reads as tilted away from the
         // viewer.
         const QPolygonF quad({QPointF(9, 8), QPointF(23, 8), QPointF(28, 25), QPointF(4, 25)});
         p.setPen(QPen(kInk, 1.5));
         p.setBrush(QColor(220, 230, 245));
         p.drawPolygon(quad);
         p.setPen(Qt::NoPen);
         p.setBrush(kAccent);
         // Iterates the polygon's points, putting a dot on each of the four corners.
         for (const QPointF& c : quad) p.drawEllipse(c, 2.2, 2.2);
       }},
      // The camera's own settings: three sliders with their knobs.
      {QStringLiteral("CapConfigurer"),
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1.5));
         // Three slider tracks at y = 8, 16 and 24.
         for (int i = 0; i < 3; ++i) p.drawLine(QPointF(5, 8 + 8 * i), QPointF(27, 8 + 8 * i));
         p.setBrush(kAccent);
         // Each knob's x selects its row: 20 goes on the first track, 10 on the second, 16 on the
         // third.
         for (const double x : {20.0, 10.0, 16.0})
           p.drawEllipse(QPointF(x, 8 + 8 * (x == 20 ? 0 : x == 10 ? 1 : 2)), 3, 3);
       }},
      {QStringLiteral("CapTimer"),
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1.5));
         p.setBrush(Qt::white);
         p.drawEllipse(QPointF(16, 18), 10, 10);
         p.drawLine(QPointF(16, 18), QPointF(16, 11));
         p.drawLine(QPointF(13, 5), QPointF(19, 5));
       }},
      {QStringLiteral("MontageBasculer"),
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1.5));
         p.setBrush(Qt::white);
         p.drawRect(QRectF(5, 6, 16, 20));
         p.setBrush(kInk);
         p.drawRect(QRectF(11, 10, 16, 20));
       }},
      // The same button while the current frame is left out: the frame
      // inverted and crossed.
      {QStringLiteral("MontageBasculerSkryty"),
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1.5));
         p.setBrush(kInk);
         p.drawRect(QRectF(5, 6, 16, 20));
         p.setBrush(Qt::white);
         p.drawRect(QRectF(11, 10, 16, 20));
         p.setPen(QPen(QColor(0xC0, 0x20, 0x20), 2.5));
         p.drawLine(QPointF(13, 13), QPointF(25, 27));
         p.drawLine(QPointF(25, 13), QPointF(13, 27));
       }},
      {QStringLiteral("MontageBasculerMult"),
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1.5));
         for (int i = 0; i < 3; ++i) {
           // Alternates white, ink, white across the three frames.
           p.setBrush(i % 2 ? QBrush(kInk) : QBrush(Qt::white));
           p.drawRect(QRectF(3 + 9 * i, 9, 8, 14));
         }
       }},
      {QStringLiteral("MontageInstant"),
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1.5));
         p.setBrush(Qt::white);
         p.drawEllipse(QPointF(16, 16), 12, 12);
         p.drawLine(QPointF(16, 16), QPointF(16, 7));
         p.drawLine(QPointF(16, 16), QPointF(23, 19));
       }},
      {QStringLiteral("Enregistrer"),
       [](QPainter& p) {
         // A floppy-like disc with a film frame.
         p.setPen(QPen(kInk, 1.5));
         p.setBrush(QColor(200, 210, 230));
         p.drawRect(QRectF(5, 5, 22, 22));
         p.setBrush(Qt::white);
         p.drawRect(QRectF(10, 5, 12, 8));
         p.fillRect(QRectF(9, 17, 14, 8), kBlue);
       }},
      {QStringLiteral("V2p"),
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1.5));
         p.setBrush(QColor(230, 230, 230));
         p.drawRect(QRectF(3, 6, 12, 20));
         Arrow(p, QPointF(16, 16), QPointF(24, 16), kAccent);
         p.setBrush(Qt::white);
         p.drawRect(QRectF(22, 8, 7, 7));
         p.drawRect(QRectF(22, 18, 7, 7));
       }},
      {QStringLiteral("P2v"),
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1.5));
         p.setBrush(Qt::white);
         p.drawRect(QRectF(3, 8, 7, 7));
         p.drawRect(QRectF(3, 18, 7, 7));
         Arrow(p, QPointF(10, 16), QPointF(18, 16), kAccent);
         p.setBrush(QColor(230, 230, 230));
         p.drawRect(QRectF(18, 6, 12, 20));
       }},
      {QStringLiteral("Zoom"), [](QPainter& p) { Magnifier(p); }},
      {QStringLiteral("Pan"),
       [](QPainter& p) {
         Arrow(p, QPointF(16, 16), QPointF(16, 3), kInk);
         Arrow(p, QPointF(16, 16), QPointF(16, 29), kInk);
         Arrow(p, QPointF(16, 16), QPointF(3, 16), kInk);
         Arrow(p, QPointF(16, 16), QPointF(29, 16), kInk);
       }},
      {QStringLiteral("Echelle"),
       [](QPainter& p) {
         // The ruler is drawn centred on the origin, then placed at (16, 16) and turned 35°
         // counter-clockwise on screen. The save and restore keep this transform from reaching
         // anything painted later.
         p.save();
         p.translate(16, 16);
         p.rotate(-35);
         Ruler(p, QRectF(-14, -4, 28, 8), false);
         p.restore();
       }},
      {QStringLiteral("EchelleHoriz"), [](QPainter& p) { Ruler(p, QRectF(2, 11, 28, 10), false); }},
      {QStringLiteral("EchelleVert"), [](QPainter& p) { Ruler(p, QRectF(11, 2, 10, 28), true); }},
      {QStringLiteral("Marque"),
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1, Qt::DashLine));
         QPainterPath path(QPointF(4, 27));
         // The control point lies above the picture (y = -6), so the dashed arc peaks at y =
         // 0.25·27 + 0.5·(-6) + 0.25·27 = 10.5, just under the middle cross at (16, 11).
         path.quadTo(QPointF(16, -6), QPointF(28, 27));
         p.drawPath(path);
         Cross(p, QPointF(7, 19), kAccent);
         Cross(p, QPointF(16, 11), kAccent);
         Cross(p, QPointF(25, 19), kAccent);
       }},
      {QStringLiteral("Origine"),
       [](QPainter& p) {
         Axes(p, QPointF(8, 24), 20);
         p.setPen(QPen(kAccent, 2));
         p.drawEllipse(QPointF(8, 24), 3.5, 3.5);
       }},
      {QStringLiteral("Tsp"),
       [](QPainter& p) {
         p.setPen(QPen(kBlue, 2));
         p.setBrush(QColor(40, 100, 200, 50));
         p.drawRect(QRectF(3, 8, 20, 16));
         p.setBrush(QColor(40, 100, 200, 90));
         p.drawRect(QRectF(9, 4, 20, 16));
       }},
      {QStringLiteral("Deplacer"),
       [](QPainter& p) {
         Cross(p, QPointF(10, 10), kAccent);
         Arrow(p, QPointF(12, 12), QPointF(27, 27), kInk);
       }},
      {QStringLiteral("Nom"),
       [](QPainter& p) {
         // A name tag hung on a mark.
         p.setPen(Ink(1.5));
         p.setBrush(QColor(255, 244, 200));
         p.drawPolygon(QPolygonF(
             {QPointF(9, 8), QPointF(28, 8), QPointF(28, 22), QPointF(9, 22), QPointF(4, 15)}));
         p.setBrush(Qt::white);
         p.drawEllipse(QPointF(8.5, 15), 1.6, 1.6);
         // Only the family name "Sans" is given; which face is used is left to the system's font
         // matching.
         QFont f(QStringLiteral("Sans"));
         f.setBold(true);
         f.setPixelSize(11);
         p.setFont(f);
         p.setPen(kAccent);
         p.drawText(QRectF(11, 8, 17, 14), Qt::AlignCenter, QStringLiteral("Ab"));
       }},
      {QStringLiteral("Effacer"),
       [](QPainter& p) {
         p.save();
         p.translate(16, 16);
         p.rotate(-40);
         p.setPen(Ink(1.5));
         p.setBrush(QColor(240, 150, 160));
         p.drawRoundedRect(QRectF(-12, -6, 24, 12), 2, 2);
         p.setBrush(QColor(255, 255, 255));
         p.drawRoundedRect(QRectF(-12, -6, 9, 12), 2, 2);
         p.restore();
       }},
      {QStringLiteral("Tableau"),
       [](QPainter& p) {
         p.setPen(Ink(1.5));
         p.setBrush(Qt::white);
         p.drawRect(QRectF(4, 5, 24, 22));
         // Inset by 0.75 so the tinted header band does not cover the 1.5 px outline.
         p.fillRect(QRectF(4.75, 5.75, 22.5, 5), QColor(200, 215, 240));
         // Row lines every 5.5 units, at y = 10.5, 16 and 21.5.
         for (int k = 1; k < 4; ++k) p.drawLine(QPointF(4, 5 + 5.5 * k), QPointF(28, 5 + 5.5 * k));
         p.drawLine(QPointF(12, 5), QPointF(12, 27));
         p.drawLine(QPointF(20, 5), QPointF(20, 27));
       }},
      {QStringLiteral("Temps"),
       [](QPainter& p) {
         Arrow(p, QPointF(4, 28), QPointF(30, 28), kInk, 1.5);
         Arrow(p, QPointF(4, 28), QPointF(4, 2), kInk, 1.5);
         p.setPen(QPen(kAccent, 2));
         QPainterPath s(QPointF(5, 20));
         s.cubicTo(QPointF(11, 4), QPointF(17, 4), QPointF(20, 16));
         s.quadTo(QPointF(24, 26), QPointF(28, 14));
         p.drawPath(s);
       }},
      {QStringLiteral("Referentiel"),
       [](QPainter& p) {
         Axes(p, QPointF(4, 28), 25);
         p.setPen(Qt::NoPen);
         p.setBrush(kAccent);
         // Seven dots on a parabola: t = 0 gives (7, 25), t = 0.5 gives (17, 14.5), t = 1 gives
         // (27, 23). This is a dip and a rise, like a thrown body's path.
         for (int k = 0; k <= 6; ++k) {
           const double t = k / 6.0;
           p.drawEllipse(QPointF(7 + 20 * t, 25 - 40 * t + 38 * t * t), 1.8, 1.8);
         }
       }},
      {QStringLiteral("Vecteur"),
       [](QPainter& p) {
         Arrow(p, QPointF(5, 26), QPointF(16, 8), kAccent);
         Arrow(p, QPointF(14, 28), QPointF(29, 20), kBlue);
       }},
      {QStringLiteral("Formule"),
       [](QPainter& p) {
         QFont f(QStringLiteral("Serif"));
         f.setItalic(true);
         f.setBold(true);
         f.setPixelSize(17);
         p.setFont(f);
         p.setPen(kInk);
         // Centred in the whole 32-unit cell, so the text may touch the edges at small sizes.
         p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("f(x)"));
       }},
      {QStringLiteral("Clavier"),
       [](QPainter& p) {
         p.setPen(Ink(1.5));
         p.setBrush(Qt::white);
         p.drawRoundedRect(QRectF(2, 9, 28, 17), 2, 2);
         p.setPen(Qt::NoPen);
         p.setBrush(kInk);
         // Two rows of six keys, 4 units apart; the wider accent bar below them is the space bar.
         for (int row = 0; row < 2; ++row)
           for (int k = 0; k < 6; ++k) p.drawRect(QRectF(5 + 4 * k, 12 + 4.5 * row, 2.5, 2.5));
         p.setBrush(kAccent);
         p.drawRect(QRectF(9, 21, 14, 2.5));
       }},
      {QStringLiteral("Lecture"),
       [](QPainter& p) {
         p.setPen(Qt::NoPen);
         p.setBrush(QColor(30, 140, 60));
         p.drawPolygon(QPolygonF({QPointF(10, 6), QPointF(26, 16), QPointF(10, 26)}));
       }},
      {QStringLiteral("Pause"), [](QPainter& p) { p.fillRect(QRectF(9, 8, 14, 16), kInk); }},
      {QStringLiteral("Retour"),
       [](QPainter& p) {
         p.setPen(Qt::NoPen);
         p.setBrush(kInk);
         p.drawRect(QRectF(6, 8, 3, 16));
         p.drawPolygon(QPolygonF({QPointF(25, 8), QPointF(11, 16), QPointF(25, 24)}));
       }},
      {QStringLiteral("Pred"),
       [](QPainter& p) {
         p.setPen(Qt::NoPen);
         p.setBrush(kInk);
         p.drawPolygon(QPolygonF({QPointF(21, 8), QPointF(9, 16), QPointF(21, 24)}));
       }},
      {QStringLiteral("Succ"),
       [](QPainter& p) {
         p.setPen(Qt::NoPen);
         p.setBrush(kInk);
         p.drawPolygon(QPolygonF({QPointF(11, 8), QPointF(23, 16), QPointF(11, 24)}));
       }},
      {QStringLiteral("Avance"),
       [](QPainter& p) {
         p.setPen(Qt::NoPen);
         p.setBrush(kInk);
         p.drawPolygon(QPolygonF({QPointF(7, 8), QPointF(21, 16), QPointF(7, 24)}));
         p.drawRect(QRectF(23, 8, 3, 16));
       }},
  };
  return m;
}

}  // namespace

// Built once from the painter table, so the names come in the map's sorted order and match exactly
// the names ButtonImage can draw.
const QStringList& ButtonIconNames() {
  static const QStringList names = [] {
    QStringList n;
    for (const auto& [name, paint] : Painters()) n << name;
    return n;
  }();
  return names;
}

// The map is searched once and the iterator reused. An unknown name returns a default-constructed,
// null QImage, which callers can detect with isNull.
QImage ButtonImage(const QString& name, int size) {
  const auto it = Painters().find(name);
  if (it == Painters().end()) return QImage();
  // A premultiplied ARGB image cleared to transparent, so the antialiased edges blend over any
  // background.
  QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // Maps the 32-unit grid onto the image: at size 24 the factor is 0.75, so grid point (32, 32)
  // lands at (24, 24).
  p.scale(size / 32.0, size / 32.0);
  it->second(p);
  return img;
}

// Adds the picture at 16, 24, 32 and 48 px, so the icon can use the nearest drawn size instead of
// scaling a single bitmap. For an unknown name every image is null, nothing is added, and the icon
// stays empty.
QIcon ButtonIcon(const QString& name) {
  QIcon icon;
  for (int size : {16, 24, 32, 48}) {
    const QImage img = ButtonImage(name, size);
    if (!img.isNull()) icon.addPixmap(QPixmap::fromImage(img));
  }
  return icon;
}

}  // namespace mlb
