/*
 * Keeps one typed pointer list per kind of object on a curve, plus at most one model, along with
 * the curve's visibility and colour settings for each kind. Ajoute files an object by its Genre
 * and gives it the current visibility through VisFor. SetOption and SetValeur change a stored
 * setting and push it to every listed object of that kind, so objects added later pick up the same
 * setting. For segments, splines and vectors, the bitmask `which` (1 user, 2 curve) chooses the
 * user or curve setting, and vectors must also belong to the family FamilleVecteurs. Retire clears
 * an object from every list.
 */
#include "graphs/UnitCourbe.h"

#include <algorithm>

namespace mlb::graph {

namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T* o, bool fresh) {
  // When fresh is true the linear search is skipped. A caller passing fresh for an object already
  // listed would list it twice.
  if (fresh || std::find(list.begin(), list.end(), o) == list.end()) list.push_back(o);
}

template <class T>
void RemoveFrom(std::vector<T*>& list, const TGElem* o) {
  // Removes every occurrence by address, so an object listed twice is fully forgotten.
  std::erase_if(list, [o](const T* e) { return e == o; });
}

bool Applies(const TGElem* o, int which) {
  // A `which` of 3 matches both user and curve objects; 0 matches none.
  return (o->IsUtilisateur && (which & 1)) || (!o->IsUtilisateur && (which & 2));
}

}  // namespace

TCourbe::TCourbe() {
  // Reserving room means the first 1024 points, segments or vectors added cause no reallocation.
  Points.reserve(1024);
  Segments.reserve(1024);
  Vecteurs.reserve(1024);
}

bool TCourbe::VisFor(const TGElem* o) const {
  switch (o->Genre) {
    case obAngle:
      return VisAngles;
    case obArc:
      return VisArcs;
    case obCercle:
      return VisCercles;
    case obEllipse:
      return VisEllipses;
    case obModele:
      return VisModele;
    case obPoint:
      // Plain points follow VisCourbe, not VisPoints.
      return VisCourbe;
    case obSegment:
      return o->IsUtilisateur ? VisSegmentsUser : VisSegmentsCourbe;
    case obSpline:
      return o->IsUtilisateur ? VisSplinesUser : VisSplinesCourbe;
    case obVecteur:
      return (o->IsUtilisateur ? VisVecteursUser : VisVecteursData) &&
             static_cast<const TGVecteur*>(o)->Famille == FamilleVecteurs;
    default:
      // Kinds without their own setting stay visible.
      return true;
  }
}

void TCourbe::Ajoute(TGElem* o, bool fresh) {
  if (!o) return;
  switch (o->Genre) {
    case obAngle:
      AddOnce(Angles, static_cast<TGAngle*>(o), fresh);
      break;
    case obArc:
      AddOnce(Arcs, static_cast<TGArc*>(o), fresh);
      break;
    case obCercle:
      AddOnce(Cercles, static_cast<TGCercle*>(o), fresh);
      break;
    case obEllipse:
      AddOnce(Ellipses, static_cast<TGEllipse*>(o), fresh);
      break;
    case obPoint:
      AddOnce(Points, static_cast<TGPoint*>(o), fresh);
      break;
    case obSegment:
      AddOnce(Segments, static_cast<TGSegment*>(o), fresh);
      break;
    case obSpline:
      AddOnce(Splines, static_cast<TGSpline*>(o), fresh);
      break;
    case obVecteur:
      AddOnce(Vecteurs, static_cast<TGVecteur*>(o), fresh);
      break;
    // Replaces any previous model and pushes the curve's names, the plot rectangle, the window
    // limits and the model type into it.
    case obModele: {
      Modele = static_cast<TGModele*>(o);
      Modele->SetNomAbscisse(NomAbscisse);
      Modele->SetNomOrdonnee(NomOrdonnee);
      Modele->SetPlotRect(map_.left, map_.top, map_.height, map_.width);
      Modele->SetLimites(map_.window);
      Modele->SetTypeModele(TypeModele);
      break;
    }
    default:
      // Unknown kinds are neither listed nor given a visibility.
      return;
  }
  o->SetVisible(VisFor(o));
}

// Every list is searched, because the object's kind is not checked first.
void TCourbe::Retire(const TGElem* o) {
  RemoveFrom(Angles, o);
  RemoveFrom(Arcs, o);
  RemoveFrom(Cercles, o);
  RemoveFrom(Ellipses, o);
  RemoveFrom(Points, o);
  RemoveFrom(Segments, o);
  RemoveFrom(Splines, o);
  RemoveFrom(Vecteurs, o);
  if (Modele == o) Modele = nullptr;
}

bool TCourbe::Contient(const TGElem* o) const {
  auto in = [o](const auto& list) { return std::find(list.begin(), list.end(), o) != list.end(); };
  return in(Angles) || in(Arcs) || in(Cercles) || in(Ellipses) || in(Points) || in(Segments) ||
         in(Splines) || in(Vecteurs) || Modele == o;
}

// Options map to kinds in this order: 0 angles, 1 arcs, 2 circles, 3 ellipses, 4 model, 5 point
// numbers, 6 points, 7 segments, 8 splines, 9 vectors. Only options 7 to 9 read `which`.
void TCourbe::SetOption(int option, bool v, int which) {
  auto apply = [&](auto& list, bool vis) {
    for (auto* o : list) o->SetVisible(vis);
  };
  switch (option) {
    case 0:
      VisAngles = v;
      apply(Angles, v);
      break;
    case 1:
      VisArcs = v;
      apply(Arcs, v);
      break;
    case 2:
      VisCercles = v;
      apply(Cercles, v);
      break;
    case 3:
      VisEllipses = v;
      apply(Ellipses, v);
      break;
    case 4:
      VisModele = v;
      if (Modele) Modele->SetVisible(v);
      break;
    case 5:
      VisNumeros = v;
      for (TGPoint* p : Points) p->NumeroVisible = v;
      break;
    case 6:
      // Setting the curve's points on sets both VisCourbe and VisPoints.
      VisCourbe = VisPoints = v;
      apply(Points, v);
      break;
    case 7:
      if (which & 1) VisSegmentsUser = v;
      if (which & 2) VisSegmentsCourbe = v;
      for (TGSegment* s : Segments)
        if (Applies(s, which)) s->SetVisible(v);
      break;
    case 8:
      if (which & 1) VisSplinesUser = v;
      if (which & 2) VisSplinesCourbe = v;
      for (TGSpline* s : Splines)
        if (Applies(s, which)) s->SetVisible(v);
      break;
    case 9:
      if (which & 1) VisVecteursUser = v;
      if (which & 2) VisVecteursData = v;
      for (TGVecteur* s : Vecteurs)
        if (Applies(s, which) && s->Famille == FamilleVecteurs) s->SetVisible(v);
      break;
    default:
      break;
  }
}

// kind 1 and kind 2 (the abscissa and ordinate names) expect a string; every other kind expects a
// number. A type mismatch is ignored but still returns true, for example kind 0 with a string. A
// number that fails toUInt returns false.
bool TCourbe::SetValeur(int option, const QVariant& value, int which, int kind) {
  // A value of the wrong type is ignored; one that does not convert fails.
  const bool isString = value.typeId() == QMetaType::QString;
  if ((kind == 1 || kind == 2) != isString) return true;
  bool ok = true;
  const uint ordinal = isString ? 0 : value.toUInt(&ok);
  if (!ok) return false;
  const TColor colour = static_cast<TColor>(ordinal);
  auto colourAll = [colour](auto& list) {
    for (auto* o : list) o->SetCouleur(colour);
  };
  switch (option) {
    case 0:
      // The comma keeps both the stored colour and the recolouring under the kind test.
      if (kind == 0) CouleurAngle = colour, colourAll(Angles);
      break;
    case 1:
      if (kind == 0) CouleurArc = colour, colourAll(Arcs);
      break;
    case 2:
      if (kind == 0) CouleurCercle = colour, colourAll(Cercles);
      break;
    case 3:
      if (kind == 0) CouleurEllipse = colour, colourAll(Ellipses);
      break;
    case 4:
      if (kind == 1) {
        NomAbscisse = value.toString();
        if (Modele) Modele->SetNomAbscisse(NomAbscisse);
      } else if (kind == 2) {
        NomOrdonnee = value.toString();
        if (Modele) Modele->SetNomOrdonnee(NomOrdonnee);
      } else if (kind == 6) {
        // kind 6 means the model type under option 4 and the marker under option 6.
        TypeModele = static_cast<int>(ordinal);
        if (Modele) Modele->SetTypeModele(TypeModele);
      }
      break;
    case 5:
      if (kind == 0) {
        CouleurNumero = colour;
        for (TGPoint* p : Points) p->CouleurNumero = colour;
      } else if (kind == 4) {
        PositionNumero = static_cast<int>(ordinal);
        for (TGPoint* p : Points) p->PositionNumero = PositionNumero;
      }
      break;
    case 6:
      if (kind == 0) {
        CouleurPoint = colour;
        colourAll(Points);
      } else if (kind == 6) {
        Motif = static_cast<int>(ordinal);
        for (TGPoint* p : Points) p->Motif = Motif;
      }
      break;
    case 7:
    case 8:
    case 9:
      if (kind != 0) break;
      if (option == 7) {
        if (which & 1) CouleurSegmentUser = colour;
        if (which & 2) CouleurSegmentCourbe = colour;
        for (TGSegment* s : Segments)
          if (Applies(s, which)) s->SetCouleur(colour);
      } else if (option == 8) {
        if (which & 1) CouleurSplineUser = colour;
        if (which & 2) CouleurSplineCourbe = colour;
        for (TGSpline* s : Splines)
          if (Applies(s, which)) s->SetCouleur(colour);
      } else {
        if (which & 1) CouleurVecteurUser = colour;
        if (which & 2) CouleurVecteurData = colour;
        for (TGVecteur* s : Vecteurs)
          if (Applies(s, which) && s->Famille == FamilleVecteurs) s->SetCouleur(colour);
      }
      break;
    default:
      break;
  }
  return true;
}

std::unique_ptr<TGElem> TCourbe::Clone() const {
  // Returns null: a curve has no copy.
  return nullptr;  // curves are never recorded
}

}  // namespace mlb::graph
