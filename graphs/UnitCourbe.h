// A curve of a graph: the objects of one plotted series (its points, the
// segments joining them, the smooth curve through them, its vectors, its
// model) and the figures drawn on it, with the visibility and colour of each
// kind. The graph owns the objects; a curve only lists them.
#pragma once

#include <vector>

#include <QVariant>

#include "graphs/UnitGModele.h"
#include "graphs/UnitGShapes.h"

namespace mlb::graph {

class TCourbe : public TGElem {
 public:
  TCourbe();

  std::vector<TGAngle*> Angles;
  std::vector<TGArc*> Arcs;
  std::vector<TGCercle*> Cercles;
  std::vector<TGEllipse*> Ellipses;
  std::vector<TGPoint*> Points;
  std::vector<TGSegment*> Segments;
  std::vector<TGSpline*> Splines;
  std::vector<TGVecteur*> Vecteurs;
  TGModele* Modele = nullptr;
  int FamilleVecteurs = 0;

  // Visibility of each kind (all off but the numbering at first).
  bool VisCourbe = false, VisAngles = false, VisArcs = false, VisCercles = false,
       VisEllipses = false, VisModele = false, VisPoints = false, VisSegmentsUser = false,
       VisSegmentsCourbe = false, VisSplinesUser = false, VisSplinesCourbe = false,
       VisVecteursUser = false, VisVecteursData = false, VisNumeros = true;
  TColor CouleurAngle = 0, CouleurArc = 0, CouleurCercle = 0, CouleurEllipse = 0, CouleurNumero = 0,
         CouleurPoint = 0, CouleurSegmentUser = 0x006400, CouleurSegmentCourbe = 0x006400,
         CouleurSplineUser = 0xE16941, CouleurSplineCourbe = 0xE16941,
         CouleurVecteurUser = 0xD30094, CouleurVecteurData = 0xD30094;
  QString NomAbscisse = QStringLiteral("t"), NomOrdonnee;
  int TypeModele = 9;
  int Motif = 0;
  int PositionNumero = 1;

  // Lists an object under its kind (once) and gives it the curve's current
  // visibility for that kind. `fresh`: the object was just made and cannot
  // be listed yet (no lookup, for large curves).
  void Ajoute(TGElem* object, bool fresh = false);
  // Forgets an object (it is being deleted).
  void Retire(const TGElem* object);
  bool Contient(const TGElem* object) const;

  // Visibility option 0..9 (`which`: 1 user objects, 2 curve objects).
  void SetOption(int option, bool value, int which);
  // Colour, name, numbering position, model type or marker option; false
  // when the value cannot be converted (the graph beeps).
  bool SetValeur(int option, const QVariant& value, int which, int kind);

  void Draw(QPainter&) override {}
  std::unique_ptr<TGElem> Clone() const override;

 private:
  bool VisFor(const TGElem* o) const;
};

}  // namespace mlb::graph
