/*
 * Turns a user figure into one line of text and back. The line reads
 * "kind;curve;colour;count;x1;y1;…|extras". The extras are the arc's Etat values, the ellipse's
 * Theta and a 0 or 1 for its centre, or the vector's family and two components. FigureFromText
 * checks each field, the point count and the extras' count for that kind before building the
 * figure, and returns null on the first failure.
 */
#include "graphs/UnitGFigureText.h"

#include <cmath>

#include <QStringList>

#include "graphs/UnitGShapes.h"

namespace mlb::graph {

namespace {

QString Number(double v) {
  // 17 significant digits let a double read back to the same value.
  return QString::number(v, 'g', 17);
}

// Only kinds drawn from defining points are built; any other kind gives null.
std::unique_ptr<TGPolyPoint> Make(int kind) {
  switch (kind) {
    case obAngle:
      return std::make_unique<TGAngle>();
    case obArc:
      return std::make_unique<TGArc>();
    case obCercle:
      return std::make_unique<TGCercle>();
    case obEllipse:
      return std::make_unique<TGEllipse>();
    case obSegment:
      return std::make_unique<TGSegment>();
    case obSpline:
      return std::make_unique<TGSpline>();
    case obVecteur:
      return std::make_unique<TGVecteur>();
    default:
      return nullptr;
  }
}

// How many defining points each kind has (a smooth curve: at least 4).
bool PointCountFits(int kind, int n) {
  switch (kind) {
    case obAngle:
      return n == 3;
    case obSegment:
    case obCercle:
      return n == 2;
    case obVecteur:
      return n == 1;
    case obArc:
      return n >= 2 && n <= 3;
    case obEllipse:
      return n == 5;
    case obSpline:
      // These bounds also cap how many fields a line may ask for.
      return n >= 3 && n <= 66;
    default:
      return false;
  }
}

}  // namespace

QString FigureText(const TGElem& figure) {
  const auto* poly = dynamic_cast<const TGPolyPoint*>(&figure);
  // A figure that is not a TGPolyPoint gives an empty string.
  if (!poly) return {};
  // kind;curve;colour;count;x;y;...|extras
  QStringList main{QString::number(figure.Genre), QString::number(figure.IndexCourbe),
                   QString::number(figure.Couleur), QString::number(poly->Points.size())};
  for (const TGPoint& p : poly->Points) main << Number(p.Valeur().x) << Number(p.Valeur().y);
  QStringList extra;
  if (const auto* arc = dynamic_cast<const TGArc*>(&figure)) {
    for (double v : arc->Etat()) extra << Number(v);
  } else if (const auto* e = dynamic_cast<const TGEllipse*>(&figure)) {
    extra << Number(e->Theta) << QString::number(e->MontrerCentre ? 1 : 0);
  } else if (const auto* v = dynamic_cast<const TGVecteur*>(&figure)) {
    extra << QString::number(v->Famille) << Number(v->Vx()) << Number(v->Vy());
  }
  return main.join(QLatin1Char(';')) + QLatin1Char('|') + extra.join(QLatin1Char(';'));
}

std::unique_ptr<TGElem> FigureFromText(const QString& text) {
  const QStringList halves = text.split(QLatin1Char('|'));
  // Exactly one '|' is required; the part after it may be empty.
  if (halves.size() != 2) return nullptr;
  const QStringList f = halves[0].split(QLatin1Char(';'));
  QList<double> extra;
  if (!halves[1].isEmpty())
    for (const QString& s : halves[1].split(QLatin1Char(';'))) {
      bool ok = false;
      extra << s.toDouble(&ok);
      // Each extra must parse and be finite.
      if (!ok || !std::isfinite(extra.back())) return nullptr;
    }
  if (f.size() < 4) return nullptr;
  bool ok[4] = {};
  const int kind = f[0].toInt(&ok[0]);
  const int curve = f[1].toInt(&ok[1]);
  const uint colour = f[2].toUInt(&ok[2]);
  const int count = f[3].toInt(&ok[3]);
  // The curve index must lie between -1 and 10000, and the field count must match exactly.
  // Example: two points need 4 + 2*2 = 8 fields.
  if (!ok[0] || !ok[1] || !ok[2] || !ok[3] || curve < -1 || curve > 10000 ||
      !PointCountFits(kind, count) || f.size() != 4 + 2 * count)
    return nullptr;
  std::unique_ptr<TGPolyPoint> o = Make(kind);
  if (!o) return nullptr;
  std::vector<TPointD> points;
  for (int i = 0; i < count; ++i) {
    bool okX = false, okY = false;
    const TPointD p{f[4 + 2 * i].toDouble(&okX), f[5 + 2 * i].toDouble(&okY)};
    if (!okX || !okY || !std::isfinite(p.x) || !std::isfinite(p.y)) return nullptr;
    points.push_back(p);
  }
  if (auto* v = dynamic_cast<TGVecteur*>(o.get())) {
    // A vector keeps one point. Its family is cut to an int, and its components are set after the
    // point is added.
    if (extra.size() != 3) return nullptr;
    v->Famille = static_cast<int>(extra[0]);
    v->AddValeur(points[0]);
    v->SetComposantes(extra[1], extra[2]);
  } else {
    for (const TPointD& p : points) o->AddValeur(p);
    if (auto* arc = dynamic_cast<TGArc*>(o.get())) {
      // Arcs need exactly 6 extras and ellipses exactly 2. Other kinds accept any extras and
      // ignore them.
      if (extra.size() != 6) return nullptr;
      arc->SetEtat(extra);
    } else if (auto* e = dynamic_cast<TGEllipse*>(o.get())) {
      if (extra.size() != 2) return nullptr;
      e->Theta = extra[0];
      e->MontrerCentre = extra[1] != 0;
    }
  }
  o->IndexCourbe = curve;
  // Only the low 24 bits of the colour are kept. Every figure read back is marked as the user's.
  o->SetCouleur(colour & 0xFFFFFF);
  o->IsUtilisateur = true;
  return o;
}

}  // namespace mlb::graph
