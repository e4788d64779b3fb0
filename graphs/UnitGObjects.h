// The objects drawn inside a graph's plot area: the points, segments, smooth
// curves and vectors of the data curves, and the figures the student draws to
// measure the picture (angles, arcs, circles, ellipses, segments, smooth
// curves, vectors). Each object keeps its world coordinates and its pixel
// positions in step, draws itself, tells whether a pixel hits it, offers
// handles for reshaping, and describes its measures as lines of text.
//
// These classes need no widget: they draw on any QPainter and are driven by
// the graph control, its undo history and the tests alike.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QFont>
#include <QFontMetrics>
#include <QPoint>
#include <QRect>
#include <QStringList>

#include "common/UnitTypes.h"
#include "graphs/UnitGraphAxis.h"

class QPainter;

namespace mlb::graph {

// Kinds of graph objects, in the order of the selection-kind bits.
enum TGObjectType : std::uint8_t {
  obNone,
  obAngle,
  obArc,
  obCercle,
  obEllipse,
  obModele,
  obPoint,
  obSegment,
  obSpline,
  obVecteur
};

// What an undo record stands for.
enum TActionHist : std::uint8_t {
  ahAucune = 0,
  ahCouleur = 1,
  ahCourber = 2,
  ahCreer = 3,
  ahDeformer = 4,
  ahDeplacer = 5,
  ahCopier = 6,
  ahInverser = 7,
  ahModifier = 8,
  ahTourner = 9,
  ahSupprimer = 10
};

// The display size of the graphs (small, medium, large): pen width 1..3 and
// marker size 0..2. Set by the results window from its memory.
int DisplaySize();
void SetDisplaySize(int size);

// The identifier counter of graph objects (unique for the run).
int NextIdObjet();

// Whether a pixel lies within +-3 pixels (square) of a pixel of the
// rasterised line a-b, of a polyline, or of the midpoint-rasterised circle.
bool NearLine(QPoint p, QPoint a, QPoint b, int tolerance = 3);
bool NearPolyline(QPoint p, const std::vector<QPoint>& line, int tolerance = 3);
bool NearCircle(QPoint p, QPoint centre, int radius, int tolerance = 3);

// Measure lines: "label : 1,23 m", the angle line "label : 90,0° (1,570 rad)".
QString LengthLine(const QString& label, double value, const QString& unit = QStringLiteral("m"),
                   const QString& separator = QStringLiteral(" : "));
QString AngleLine(const QString& label, double radians,
                  const QString& separator = QStringLiteral(" : "));

// Pixel of a world point on a plot, with the rounding saturated; false when
// the window has a zero or non-finite range (nothing is then recomputed).
bool WorldToPixel(const TPlotMapping& m, TPointD v, QPoint& pixel, double& fx, double& fy);

class THistObject {
 public:
  virtual ~THistObject() = default;
  int NumGroupe = 0;
  int IdObjet = 0;
  TActionHist Action = ahAucune;
  TGObjectType Genre = obNone;
  virtual void Assign(const THistObject& source);
  virtual bool Equals(const THistObject& other) const;
};

class TGElem;
// A new object of the class of `o` holding a copy of it.
template <class T>
std::unique_ptr<TGElem> CloneOf(const T& o) {
  auto c = std::make_unique<T>();
  c->Assign(o);
  return c;
}

class TGElem : public THistObject {
 public:
  TGElem();
  int IndexCourbe = -1;
  bool IsUtilisateur = false;
  bool IsSelectionne = false;
  TColor Couleur = 0;

  bool IsVisible() const { return visible_; }
  bool IsMasque() const { return masque_; }
  const TPlotMapping& Mapping() const { return map_; }
  QRect PlotRect() const { return QRect(map_.left, map_.top, map_.width, map_.height); }

  void Assign(const THistObject& source) override;
  bool Equals(const THistObject& other) const override;
  virtual bool HitTest(QPoint p);
  // The measures joined by CR LF.
  virtual QString GetTexte();
  virtual QStringList GetMesures();
  virtual void SetPlotRect(int left, int top, int height, int width);
  virtual void SetCouleur(TColor c) { Couleur = c; }
  virtual void SetMasque(bool v);
  virtual void SetVisible(bool v);
  virtual void SetLimites(const TLimites& l);
  virtual void Draw(QPainter& p) = 0;
  // A new object of the same class holding a copy of this one (not the
  // selection, not the identifier).
  virtual std::unique_ptr<TGElem> Clone() const = 0;

 protected:
  TPlotMapping map_;
  bool visible_ = true, masque_ = false;
  QStringList mesures_;
};

class TGPoint : public TGElem {
 public:
  TGPoint();
  // A curve point (world position).
  explicit TGPoint(TPointD world);
  // A defining point clicked on a plot.
  TGPoint(QPoint pixel, const TLimites& l, int left, int top, int height, int width);

  TColor CouleurNumero = 0;
  bool NumeroVisible = false;
  int Numero = -1;
  int PositionNumero = 1;  // 1 below, 2 right, other: none
  int Motif = 0;

  QPoint Pixel() const { return pixel_; }
  TPointD Valeur() const { return world_; }
  double Fx() const { return fx_; }
  double Fy() const { return fy_; }
  void SetValeur(TPointD v);
  void SetPixel(QPoint p);
  virtual void Translater(int dx, int dy);
  virtual void Tourner(TPointD centre, double sin, double cos);

  void Assign(const THistObject& source) override;
  bool Equals(const THistObject& other) const override;
  bool HitTest(QPoint p) override;
  void SetPlotRect(int left, int top, int height, int width) override;
  void SetLimites(const TLimites& l) override;
  void Draw(QPainter& p) override;
  std::unique_ptr<TGElem> Clone() const override;
  // The number beside the point: shown at all, its font, its place, drawing.
  bool HasNumero() const;
  static QFont NumeroFont(QFont f);
  // `measure` false: only the corner is right (no text measured).
  QRect NumeroRect(const QFontMetrics& fm, bool measure = true) const;
  void DrawNumero(QPainter& p, const QRect& r) const;

 private:
  void UpdatePixel();
  QPoint pixel_;
  TPointD world_;
  double fx_ = 0, fy_ = 0;
};

class TGPolyPoint : public TGElem {
 public:
  TGPolyPoint();
  int Poignee = -2;  // -2 nothing, -1 the body, 0.. a defining point
  int Motif = 17;
  std::vector<TGPoint> Points;

  // Defining point i (pixel or world), (0, 0) when missing.
  QPoint PixelAt(int i) const {
    return i >= 0 && i < static_cast<int>(Points.size())
               ? Points[static_cast<std::size_t>(i)].Pixel()
               : QPoint();
  }
  TPointD ValeurAt(int i) const;
  // Adds a defining point clicked at a pixel / at a world position.
  void AddPixel(QPoint p);
  void AddValeur(TPointD v);

  virtual void MovePoignee(QPoint) {}
  virtual void Translater(int dx, int dy);
  virtual bool DansRect(const QRect& r);
  virtual bool Deformer(QPoint p);
  virtual void Tourner(TPointD centre, double angle);
  virtual void FindPoignee(QPoint p);
  virtual void SetMotif(int shape);

  void Assign(const THistObject& source) override;
  bool Equals(const THistObject& other) const override;
  bool HitTest(QPoint p) override;
  void SetPlotRect(int left, int top, int height, int width) override;
  void SetLimites(const TLimites& l) override;

 protected:
  // The first defining point within +-3 pixels, or -1.
  int PointNear(QPoint p) const;
  // Pen and brush of the multi-point objects (colour, width, selection).
  void SetupPen(QPainter& p) const;
  // Called after any change of the points' pixels (caches follow).
  virtual void Changed() {}
};

// One vector family: its unit, key and scale.
struct TParamCom {
  QString Unite;
  int Cle = 0;
  int LEchelleEnPixels = 64;
  int PlotWidth = 0;
  double ValeurEchelle = 1;
  double Facteur = 1, FacteurMax = 10, FacteurMin = 0.2;
};

class TGSegment : public TGPolyPoint {
 public:
  TGSegment();
  TGSegment(QPoint a, QPoint b, const TLimites& l, int left, int top, int height, int width);
  TGSegment(TPointD a, TPointD b);
  void FindPoignee(QPoint p) override;
  QStringList GetMesures() override;
  void Draw(QPainter& p) override;
  std::unique_ptr<TGElem> Clone() const override;
};

class TGSpline : public TGPolyPoint {
 public:
  TGSpline();
  // Through the given points (pixels or world); the ends are repeated.
  TGSpline(const std::vector<QPoint>& pts, const TLimites& l, int left, int top, int height,
           int width);
  explicit TGSpline(const std::vector<TPointD>& pts);
  int GivenCount() const { return std::max(0, static_cast<int>(Points.size()) - 2); }
  const std::vector<QPoint>& Polyline();
  double Longueur() const;
  void FindPoignee(QPoint p) override;
  bool Deformer(QPoint p) override;
  void SetCouleur(TColor c) override;
  QStringList GetMesures() override;
  QString GetTexte() override;
  void Draw(QPainter& p) override;
  std::unique_ptr<TGElem> Clone() const override;
  // The Catmull-Rom polyline through pixel points (10 steps per span).
  static std::vector<QPoint> CatmullRom(const std::vector<QPoint>& given, int steps = 10);

 protected:
  void Changed() override { cacheValid_ = false; }

 private:
  std::vector<QPoint> cache_;
  bool cacheValid_ = false;
};

class TGVecteur : public TGPolyPoint {
 public:
  TGVecteur();
  // A data vector: world tail, family key and scale, components.
  TGVecteur(TPointD tail, int famille, TParamCom* param, double vx, double vy);
  // A user vector from two clicks.
  TGVecteur(QPoint tail, QPoint tip, const TLimites& l, TParamCom* param, int famille, int left,
            int top, int height, int width);

  int Famille = 0;
  TParamCom* Param = nullptr;
  int Parent = -1;
  std::vector<TGVecteur*> Enfants;

  QPoint Queue() const { return PixelAt(0); }
  QPoint Pointe() const { return tip_; }
  double Vx() const { return vx_; }
  double Vy() const { return vy_; }
  double Norme() const { return norme_; }
  double Angle() const { return angle_; }
  // Tip from the components and the family's factor.
  void CalculePointe();
  // New components (the tail stays).
  void SetComposantes(double vx, double vy);
  bool HitPointe(QPoint p) const;
  void Inverser();
  // Chains `child` at this tip; refused (false) when it would close a loop.
  bool AjouteEnfant(TGVecteur* child);
  void OublieEnfant(const TGVecteur* child);
  // The direction angle (degrees, [0, 360)) of components.
  static double Direction(double vx, double vy);

  void Translater(int dx, int dy) override;
  bool DansRect(const QRect& r) override;
  bool Deformer(QPoint p) override;
  void FindPoignee(QPoint p) override;
  void Assign(const THistObject& source) override;
  bool Equals(const THistObject& other) const override;
  void SetPlotRect(int left, int top, int height, int width) override;
  void SetLimites(const TLimites& l) override;
  QStringList GetMesures() override;
  void Draw(QPainter& p) override;
  std::unique_ptr<TGElem> Clone() const override;

 private:
  void ComposantesDePixels();
  void Derived();
  // The tip moved: children follow (without recursion; each vector once).
  void SuivreEnfants();
  QPoint tip_;
  double vx_ = 0, vy_ = 0, dvx_ = 0, dvy_ = 0, norme_ = 0, angle_ = 0;
};

// The three-point gauge of an ellipse rotation: previous mouse, centre,
// current mouse; its angle is the one swept about the centre.
class TRotation : public TGPolyPoint {
 public:
  TRotation();
  double Angle() const;
  void Draw(QPainter&) override {}
  std::unique_ptr<TGElem> Clone() const override;
};

// The signed angle at `vertex` between the legs from `a` and to `b` (pixels),
// +-pi/2 when perpendicular.
double SignedAngle(QPoint a, QPoint vertex, QPoint b);

}  // namespace mlb::graph
