// The figures a student draws on a trajectory to measure it: angles, arcs of
// circles, circles and ellipses.
#pragma once

#include "graphs/UnitGObjects.h"

namespace mlb::graph {

class TGAngle : public TGPolyPoint {
 public:
  TGAngle();
  // Leg end, vertex, leg end (pixels).
  TGAngle(QPoint a, QPoint vertex, QPoint b, const TLimites& l, int left, int top, int height,
          int width);
  // The signed angle at the vertex (radians), from the pixel positions.
  double Valeur() const;
  void FindPoignee(QPoint p) override;
  QStringList GetMesures() override;
  void Draw(QPainter& p) override;
  std::unique_ptr<TGElem> Clone() const override;
};

class TGArc : public TGPolyPoint {
 public:
  TGArc();
  // A straight arc (the chord a-b) from two clicks.
  TGArc(QPoint a, QPoint b, const TLimites& l, int left, int top, int height, int width);

  bool IsDroit() const { return droit_; }
  bool RayonsCaches() const { return rayonsCaches_; }
  bool MontrerRayons = true;
  int Rayon() const { return rayon_; }
  double AngleRayons() const { return angleRayons_; }
  // Whether the last hit touched a radius (else the arc or the chord).
  bool HitRayon() const { return hitRayon_; }

  void MovePoignee(QPoint m) override;
  void FindPoignee(QPoint p) override;
  bool DansRect(const QRect& r) override;
  void Assign(const THistObject& source) override;
  bool Equals(const THistObject& other) const override;
  QStringList GetMesures() override;
  void Draw(QPainter& p) override;
  std::unique_ptr<TGElem> Clone() const override;
  // The outline as drawn and hit (arc or chord, without the radii).
  std::vector<QPoint> Outline() const;
  // The arc's shape beyond its points (straight, radii, radius, start and
  // angle), as numbers for a project file.
  QList<double> Etat() const;
  void SetEtat(const QList<double>& etat);

 protected:
  void Changed() override;

 private:
  // Places the centre (pixels) and the orientation so that the arc passes
  // through `side`; applies the radius thresholds.
  void Place(QPointF centre, QPointF side);
  void Straighten();
  bool droit_ = true, rayonsCaches_ = false, hitRayon_ = false;
  int rayon_ = 0;
  double debut_ = 0, angleRayons_ = 0;
  bool placing_ = false;
};

class TGCercle : public TGPolyPoint {
 public:
  TGCercle();
  TGCercle(QPoint centre, QPoint onCircle, const TLimites& l, int left, int top, int height,
           int width);
  int Rayon() const;
  void MovePoignee(QPoint m) override;
  void FindPoignee(QPoint p) override;
  QStringList GetMesures() override;
  void Draw(QPainter& p) override;
  std::unique_ptr<TGElem> Clone() const override;
};

class TGEllipse : public TGPolyPoint {
 public:
  TGEllipse();
  // From the centre and a corner of the enclosing box (pixels).
  TGEllipse(QPoint centre, QPoint corner, const TLimites& l, int left, int top, int height,
            int width);
  double Theta = 0;
  bool MontrerCentre = true;
  // The four axis ends are drawn while the reshape tool works on it.
  bool MontrerPoignees = false;
  double DemiAxeA() const;  // pixels, centre to end 0
  double DemiAxeB() const;  // pixels, centre to end 1
  TPointD Centre() const { return ValeurAt(4); }
  void MovePoignee(QPoint m) override;
  void FindPoignee(QPoint p) override;
  void Tourner(TPointD centre, double angle) override;
  void Assign(const THistObject& source) override;
  QStringList GetMesures() override;
  void Draw(QPainter& p) override;
  std::unique_ptr<TGElem> Clone() const override;
  std::vector<QPoint> Outline() const;
  // Perimeter of an ellipse of semi-axes a and b.
  static double Perimetre(double a, double b);
};

}  // namespace mlb::graph
