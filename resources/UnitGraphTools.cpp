/*
 * Resolves a graph tool or model button name to its picture or to its entry in the header's
 * constant tables. GraphToolIcon tries the shared button pictures painted at 24 px, then the
 * cursor pictures, and only when both are null draws a 24 x 24 picture here with a dark blue 2 px
 * pen. GraphTool and ModelButtonDef scan those tables linearly by the button's name and return a
 * pointer into them, or null.
 */
#include "resources/UnitGraphTools.h"

#include <cmath>
#include <numbers>

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "resources/UnitCursors.h"
#include "resources/UnitIcons.h"

namespace mlb {

QIcon GraphToolIcon(const QString& name) {
  QImage img = ButtonImage(name, 24);
  // The cursor picture is asked only when no button picture exists for the name; the first
  // non-null one wins and nothing below is drawn.
  if (img.isNull()) img = CursorImage(name, nullptr);
  if (!img.isNull()) return QIcon(QPixmap::fromImage(img));
  QImage pic(24, 24, QImage::Format_ARGB32_Premultiplied);
  pic.fill(Qt::transparent);
  QPainter p(&pic);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x20, 0x20, 0x80), 2));
  p.setBrush(Qt::NoBrush);
  const double pi = std::numbers::pi;
  // Samples f at the 21 pixel columns x = 2..22, with u = (x - 2) / 20 running 0..1, and maps f's
  // 0..1 onto y 21..3 (upward). For example f = 0.5 lands at y = 12, and f = 1 at y = 3.
  auto curve = [&](auto f) {
    QPainterPath path;
    for (int x = 2; x <= 22; ++x) {
      const double y = f((x - 2) / 20.0);
      if (x == 2)
        path.moveTo(x, 21 - 18 * y);
      else
        path.lineTo(x, 21 - 18 * y);
    }
    p.drawPath(path);
  };
  if (name == QLatin1String("Angle")) {
    p.drawPolyline(QPolygon({QPoint(20, 4), QPoint(4, 20), QPoint(21, 20)}));
  } else if (name == QLatin1String("Arc")) {
    // Angles are in sixteenths of a degree: the arc starts at 20° and spans 140°. The rectangle
    // reaches below the 24 px image, but only its upper part, which stays inside, is drawn.
    p.drawArc(QRect(3, 6, 18, 26), 16 * 20, 16 * 140);
  } else if (name == QLatin1String("Cercle")) {
    p.drawEllipse(QRect(3, 3, 18, 18));
  } else if (name == QLatin1String("Ellipse")) {
    p.drawEllipse(QRect(2, 6, 20, 12));
  } else if (name == QLatin1String("Segment")) {
    p.drawLine(3, 20, 21, 4);
  } else if (name == QLatin1String("Spline")) {
    curve([](double t) { return 0.5 + 0.4 * std::sin(2 * std::numbers::pi * t); });
  } else if (name == QLatin1String("VecteurOutil") || name == QLatin1String("Sens")) {
    p.drawLine(3, 20, 20, 5);
    p.drawLine(20, 5, 13, 6);
    p.drawLine(20, 5, 19, 12);
  } else if (name == QLatin1String("Selection")) {
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygon({QPoint(6, 3), QPoint(6, 19), QPoint(10, 15), QPoint(14, 21),
                            QPoint(16, 20), QPoint(13, 14), QPoint(18, 14)}));
  } else if (name == QLatin1String("Mesurer")) {
    p.drawRect(2, 8, 20, 8);
    for (int x = 5; x < 22; x += 4) p.drawLine(x, 8, x, 12);
  } else if (name == QLatin1String("ModifierModele")) {
    curve([](double t) { return t * t; });
    p.drawEllipse(QPointF(14, 15), 2, 2);
  } else if (name == QLatin1String("ModeleConstant")) {
    curve([](double) { return 0.5; });
  } else if (name == QLatin1String("ModeleProportionnel")) {
    curve([](double t) { return t; });
  } else if (name == QLatin1String("ModeleAffine")) {
    curve([](double t) { return 0.3 + 0.6 * t; });
  } else if (name == QLatin1String("ModeleParabole")) {
    curve([](double t) { return 1 - 4 * (t - 0.5) * (t - 0.5); });
  } else if (name == QLatin1String("ModeleSinus")) {
    curve([pi](double t) { return 0.5 + 0.45 * std::sin(4 * pi * t); });
  } else if (name == QLatin1String("ModeleSinusAe")) {
    curve([pi](double t) { return 0.5 + 0.45 * std::exp(-2.5 * t) * std::sin(5 * pi * t); });
  } else if (name == QLatin1String("ModeleSinusAl")) {
    curve([pi](double t) { return 0.5 + 0.45 * (1 - t) * std::sin(5 * pi * t); });
  } else if (name == QLatin1String("ModeleExponentiel")) {
    curve([](double t) { return std::exp(-3 * t); });
  } else if (name == QLatin1String("ModeleUtilisateur")) {
    // A curve and the f of a formula.
    curve([](double t) { return 0.2 + 0.6 * t * t; });
    // The bold italic f sits in the top-left corner, above the low start of the rising curve.
    QFont f = p.font();
    f.setPixelSize(11);
    f.setItalic(true);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(2, 1, 12, 12), Qt::AlignCenter, QStringLiteral("f"));
  } else if (name == QLatin1String("Video")) {
    p.drawRect(3, 5, 18, 14);
    p.drawLine(3, 9, 21, 9);
  } else if (name == QLatin1String("Fermer")) {
    p.drawLine(5, 5, 19, 19);
    p.drawLine(19, 5, 5, 19);
  } else {
    // Any name that matches no branch shows its first two characters, so an unknown button still
    // gets a visible picture.
    p.drawText(pic.rect(), Qt::AlignCenter, name.left(2));
  }
  return QIcon(QPixmap::fromImage(pic));
}

const TGraphToolDef* GraphTool(const QString& name) {
  for (const TGraphToolDef& d : kGraphTools)
    if (name == QLatin1String(d.name)) return &d;
  // The video button lives outside kGraphTools, so it is checked after the loop. Null when the
  // name matches neither.
  return name == QLatin1String(kVideoTool.name) ? &kVideoTool : nullptr;
}

// Null when no model button has this name.
const TModelDef* ModelButtonDef(const QString& name) {
  for (const TModelDef& d : kModels)
    if (name == QLatin1String(d.name)) return &d;
  return nullptr;
}

}  // namespace mlb
