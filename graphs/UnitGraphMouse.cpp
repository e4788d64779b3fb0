// The graph's tools: creating figures from clicks, picking, selecting,
// moving, reshaping, turning, duplicating, reversing and deleting them,
// adjusting models, zooming and panning, hints, and the keys.
#include <cmath>

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>

#include "graphs/UnitGraph.h"
#include "graphs/UnitModeleur.h"
#include "resources/UnitCursors.h"

namespace mlb::graph {

namespace {

// Only these seven kinds can be picked, duplicated or caught in a frame; points, curves and models
// cannot.
bool IsFigure(const TGElem* o) {
  switch (o->Genre) {
    case obAngle:
    case obArc:
    case obCercle:
    case obEllipse:
    case obSegment:
    case obSpline:
    case obVecteur:
      return true;
    default:
      return false;
  }
}

// Segment ends running from upper left to lower right on screen.
bool UpperLeftToLowerRight(QPoint a, QPoint b) {
  // True only when x and y both grow or both shrink from a to b; a horizontal or vertical pair is
  // false.
  return (a.x() < b.x() && a.y() < b.y()) || (a.x() > b.x() && a.y() > b.y());
}

}  // namespace

// ---------------------------------------------------------------------------
// Tools, cursors, hints

void TGraph::SetCursorName(const QString& name) {
  // cursorName_ remembers the last name, so repeated calls with the same name do nothing. Three
  // names map to standard Qt shapes, and every other non-empty name goes to NamedCursor.
  if (name == cursorName_) return;
  cursorName_ = name;
  if (name.isEmpty())
    unsetCursor();
  else if (name == QLatin1String("SizeAll"))
    setCursor(Qt::SizeAllCursor);
  else if (name == QLatin1String("SizeHor"))
    setCursor(Qt::SizeHorCursor);
  else if (name == QLatin1String("SizeVer"))
    setCursor(Qt::SizeVerCursor);
  else
    setCursor(NamedCursor(name));
}

void TGraph::ToolCursor() {
  switch (outil_) {
    case ogAngle:
    case ogArc:
    case ogCercle:
    case ogEllipse:
    case ogSegment:
    case ogSpline:
    case ogVecteur:
      SetCursorName(QStringLiteral("Pen"));
      break;
    case ogCurveArc:
      SetCursorName(QStringLiteral("Deformer"));
      break;
    case ogDupliquer:
      SetCursorName(QStringLiteral("Dupliquer"));
      break;
    case ogSens:
      SetCursorName(QStringLiteral("Inverser"));
      break;
    case ogPan:
      SetCursorName(QStringLiteral("Pan"));
      break;
    case ogReticule:
      SetCursorName(QStringLiteral("Reticule"));
      break;
    case ogSupprimer:
      SetCursorName(QStringLiteral("Gomme"));
      break;
    case ogZoom:
      // The zoom cursor shows which axes zoom, and it falls back to the default cursor when
      // neither does.
      SetCursorName(zoomXOn_ && zoomYOn_ ? QStringLiteral("Zoom")
                    : zoomXOn_           ? QStringLiteral("ZoomX")
                    : zoomYOn_           ? QStringLiteral("ZoomY")
                                         : QString());
      break;
    default:
      SetCursorName(QString());
      break;
  }
}

void TGraph::SetOutil(TOutilGraph o, bool on) {
  // Passing on = false turns every tool off. The model-editing tool is refused when there is no
  // model, and then nothing changes, not even the cursor.
  const TOutilGraph tool = on ? o : ogAucun;
  if (tool == ogModifierModele && ModeleCount() == 0) return;
  const TOutilGraph previous = outil_;
  outil_ = tool;
  ToolCursor();
  // Leaving a drawing tool drops the clicks it had gathered. The range test relies on the drawing
  // tools lying between ogAngle and ogVecteur in TOutilGraph, which MouseMove also relies on.
  if (previous >= ogAngle && previous <= ogVecteur && nbClics_ != 0) nbClics_ = 0;
  // Each model takes the display flags, ends any adjustment in progress, and gets its panel placed
  // before it is first shown: at the saved position, or 10 pixels inside the plot while no
  // position is saved (coordinate below 0). The panel is visible only under the model-editing
  // tool.
  for (auto& c : courbes_)
    if (c->Modele) {
      c->Modele->ShowEqua = IsShowModeleurEqua;
      c->Modele->ShowStat = IsShowModeleurStat;
      c->Modele->FinAjuster();
      if (TModeleur* panel = c->Modele->Panneau(); panel && !panel->isVisible())
        panel->PlaceAt(panneauPos_.x() >= 0 ? panneauPos_.x() : frame_.fromLeft + 10,
                       panneauPos_.y() >= 0 ? panneauPos_.y() : frame_.fromTop + 10);
      c->Modele->MontrerPanneau(outil_ == ogModifierModele);
    }
  // Only a real change of tool cancels a drag or frame, drops the hint and tells the owner through
  // OnOptionChange; the redraw always happens.
  if (previous != tool) {
    glisser_ = dgAucun;
    cadreActif_ = false;
    ReleaseHint();
    if (OnOptionChange) OnOptionChange(*this);
  }
  update();
}

void TGraph::ShowHint(const QString& text, QPoint at) {
  hint_ = text;
  QString shown = text;
  // hint_ keeps the raw text, while the tooltip gets CR LF and lone CR turned into LF and appears
  // 10 pixels below the point.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
      .replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QToolTip::showText(mapToGlobal(at + QPoint(0, 10)), shown, this);
}

void TGraph::ReleaseHint() {
  hint_.clear();
  QToolTip::hideText();
}

// ---------------------------------------------------------------------------
// Picking and snapping

TGElem* TGraph::ObjetSous(QPoint p, bool onlyArcs) {
  // Selected objects first, then the others, each from the top down.
  for (int pass = 0; pass < 2; ++pass)
    for (auto it = objets_.rbegin(); it != objets_.rend(); ++it) {
      TGElem* o = it->get();
      if (o->IsSelectionne != (pass == 0) || !o->IsVisible() || !IsFigure(o)) continue;
      // onlyArcs keeps arcs, circles and ellipses, the figures the curve tool can reshape.
      if (onlyArcs && o->Genre != obArc && o->Genre != obCercle && o->Genre != obEllipse) continue;
      if (o->HitTest(p)) return o;
    }
  return nullptr;
}

// Snaps to the pixel of the topmost point object under p, then to the origin if allowed; otherwise
// it returns p itself, which lets callers test whether a snap happened by comparing with p.
QPoint TGraph::Accroche(QPoint p, bool origin) {
  for (auto it = objets_.rbegin(); it != objets_.rend(); ++it)
    if ((*it)->Genre == obPoint && (*it)->HitTest(p))
      return static_cast<TGPoint*>(it->get())->Pixel();
  if (origin && IsOrigineVisible && origine_.IsVisible() && origine_.HitTest(p))
    return origine_.Pixel();
  return p;
}

bool TGraph::AccrochePointe(QPoint p, QPoint& tip, TGVecteur** owner) {
  // With no family parameter every vector can match; otherwise only vectors of the current family.
  // The topmost vector wins, and owner is written only on success.
  const TParamCom* pc = Param(famille_);
  for (auto it = objets_.rbegin(); it != objets_.rend(); ++it) {
    if ((*it)->Genre != obVecteur) continue;
    auto* v = static_cast<TGVecteur*>(it->get());
    if ((pc && v->Param != pc) || !v->HitPointe(p)) continue;
    tip = v->Pointe();
    if (owner) *owner = v;
    return true;
  }
  return false;
}

void TGraph::LierVecteur(TGVecteur& v) {
  // The vector whose tip is at this tail becomes its parent.
  for (auto& o : objets_) {
    // The first match in drawing order wins, and its tip must equal this tail exactly in pixels,
    // among visible vectors of the same parameter.
    if (o->Genre != obVecteur || o.get() == &v) continue;
    auto* other = static_cast<TGVecteur*>(o.get());
    if (other->IsVisible() && other->Param == v.Param && other->Pointe() == v.Queue()) {
      other->AjouteEnfant(&v);
      return;
    }
  }
}

void TGraph::AccrocheObjet(TGPolyPoint& o) {
  // Only the first point that snaps counts: the whole object is moved by that point's offset, and
  // later points are not checked.
  for (const TGPoint& q : o.Points) {
    const QPoint at = q.Pixel();
    const QPoint snapped = Accroche(at);
    if (snapped != at) {
      o.Translater(snapped.x() - at.x(), snapped.y() - at.y());
      return;
    }
  }
}

int TGraph::IndexNouvelObjet() const {
  // A new object is tied to a curve only when exactly one curve is visible; otherwise it gets -1,
  // which SupprimerObjetsLibres treats as free.
  const std::vector<int> visible = GetVisibleCourbes();
  return visible.size() == 1 ? visible.front() : -1;
}

// ---------------------------------------------------------------------------
// Operations on objects

TGElem* TGraph::Dupliquer(TGElem& o) {
  // Non-figures, and clones that are not poly-point objects, give nullptr with nothing added.
  if (!IsFigure(&o)) return nullptr;
  std::unique_ptr<TGElem> copy = o.Clone();
  auto* poly = dynamic_cast<TGPolyPoint*>(copy.get());
  if (!poly) return nullptr;
  copy->IsUtilisateur = true;
  copy->IsSelectionne = false;
  // The copy goes 8 pixels right and 8 down, or 8 up for arcs and segments that do not run from
  // upper left to lower right, and for vectors whose angle is between 90 and 180 or above 270.
  // Example: a segment from (0,10) to (10,0) gets dy = -8.
  int dy = 8;
  if ((o.Genre == obArc || o.Genre == obSegment) &&
      !UpperLeftToLowerRight(poly->PixelAt(0), poly->PixelAt(1)))
    dy = -8;
  if (o.Genre == obVecteur) {
    const double a = static_cast<TGVecteur&>(o).Angle();
    if ((a > 90 && a < 180) || a > 270) dy = -8;
  }
  TGElem& added = AjouteObjet(std::move(copy));
  static_cast<TGPolyPoint&>(added).Translater(8, dy);
  added.SetVisible(true);
  historique_.Enregistrer(added, ahCopier);
  // The selection moves from the original to the copy only if the original was selected.
  if (o.IsSelectionne) {
    Selectionner(&o, false);
    Selectionner(&added, true);
  }
  update();
  return &added;
}

void TGraph::Supprimer(TGElem& o) {
  // The history entry is taken while the object is still in place, before it is removed.
  historique_.Enregistrer(o, ahSupprimer);
  SupprimerObjet(&o);
}

void TGraph::SupprimerSelection(int kind) {
  // The loop runs over a copy, because the calls inside it can change selection_ (Dupliquer
  // reselects). kind 0 means every kind, and the group makes one undo step.
  const std::vector<TGElem*> selected = selection_;
  historique_.DebutGroupe();
  for (TGElem* o : selected)
    if (kind == 0 || o->Genre == kind) Supprimer(*o);
  historique_.FinGroupe();
  update();
}

void TGraph::DupliquerSelection(int kind) {
  const std::vector<TGElem*> selected = selection_;
  historique_.DebutGroupe();
  for (TGElem* o : selected)
    if (kind == 0 || o->Genre == kind) Dupliquer(*o);
  historique_.FinGroupe();
  update();
}

void TGraph::ColorierSelection(TColor c, int kind) {
  historique_.DebutGroupe();
  // Each object is recorded before its colour changes, all in one undo group.
  for (TGElem* o : selection_)
    if (kind == 0 || o->Genre == kind) {
      historique_.Enregistrer(*o, ahCouleur);
      o->SetCouleur(c);
    }
  historique_.FinGroupe();
  update();
}

void TGraph::InverserSelection() {
  historique_.DebutGroupe();
  // Only vectors are reversed; other selected objects are skipped.
  for (TGElem* o : selection_)
    if (o->Genre == obVecteur) {
      historique_.Enregistrer(*o, ahInverser);
      static_cast<TGVecteur*>(o)->Inverser();
    }
  historique_.FinGroupe();
  update();
}

void TGraph::SupprimerObjetsLibres() {
  // Walks down from the last index, so a removal only shifts objects already visited. Nothing is
  // recorded in the history.
  for (int i = ObjetCount() - 1; i >= 0; --i) {
    TGElem& o = Objet(i);
    if (o.IndexCourbe == -1 && dynamic_cast<TGPolyPoint*>(&o)) SupprimerObjet(&o);
  }
}

bool TGraph::Annuler() {
  // The result tells whether the history had a step to undo.
  const bool done = historique_.Annuler();
  update();
  return done;
}

// ---------------------------------------------------------------------------
// Zoom and pan

void TGraph::ZoomClic(QPoint p, bool in, bool fine) {
  // An orthonormal graph always zooms both axes. Each ratio is old factor over new (1 to 1.5 gives
  // about 0.667), and the window shrinks or grows about the clicked world point, which stays under
  // the cursor.
  const bool zx = orthonorme_ || zoomXOn_, zy = orthonorme_ || zoomYOn_;
  const TPointD at = PixelToValeur(p.x(), p.y());
  double rx = 1, ry = 1;
  if (zx) {
    const double f = in ? ZoomIn(zoomX_, fine) : ZoomOut(zoomX_, fine);
    rx = zoomX_ / f;
    zoomX_ = f;
  }
  if (zy) {
    const double f = in ? ZoomIn(zoomY_, fine) : ZoomOut(zoomY_, fine);
    ry = zoomY_ / f;
    zoomY_ = f;
  }
  SetWindow(ZoomAbout(limites_, at, rx, ry));
}

bool TGraph::ZoomRect(const QRect& rect) {
  // The corners as dragged: a band from x to x + 9 is 9 pixels wide.
  const QPoint a = rect.topLeft(), b = rect.bottomRight();
  // w and h come from the corners as dragged. A band of 9 pixels or less in either direction is no
  // rectangle, and false lets MouseUp fall back to a click zoom.
  const QRect r = QRect(a, b).normalized();
  const int w = std::abs(b.x() - a.x()), h = std::abs(b.y() - a.y());
  if (w <= 9 || h <= 9 || PlotWidth() <= 0 || PlotHeight() <= 0) return false;
  const double oldX = zoomX_, oldY = zoomY_;
  if (orthonorme_) {
    // One factor for both axes, the smaller ratio, so the whole rectangle fits. Example: plot 400
    // x 300 and rectangle 100 x 50 give 6 and 4, so k = 4.
    const double k =
        std::min(static_cast<double>(PlotHeight()) / h, static_cast<double>(PlotWidth()) / w);
    zoomX_ = ZoomMultiply(zoomX_, k);
    zoomY_ = ZoomMultiply(zoomY_, k);
  } else {
    if (zoomXOn_) zoomX_ = ZoomMultiply(zoomX_, static_cast<double>(PlotWidth()) / w);
    if (zoomYOn_) zoomY_ = ZoomMultiply(zoomY_, static_cast<double>(PlotHeight()) / h);
  }
  // The centre is converted with the current window, before SetWindow. Each half-range is the old
  // half-range times old factor over new: going from 1 to 4 on 0 to 100 gives hx = 12.5. Because
  // ZoomMultiply clamps, the actual ratio can be smaller than asked.
  const TPointD c = PixelToValeur(r.left() + w / 2, r.top() + h / 2);
  const double hx = oldX / zoomX_ * 0.5 * (limites_.XMax - limites_.XMin);
  const double hy = oldY / zoomY_ * 0.5 * (limites_.YMax - limites_.YMin);
  const TLimites l{c.x - hx, c.x + hx, c.y - hy, c.y + hy};
  if (Drawable(l)) SetWindow(l);
  // True means the rectangle was large enough, even when the new window was not drawable and
  // stayed unchanged.
  return true;
}

void TGraph::PanBy(int dx, int dy) {
  if (width() == 0 || height() == 0) return;
  // The drag is converted with the widget size, not the plot size. Example: a range of 100 over
  // 500 pixels dragged 50 right gives wx = 10, so the window moves left by 10 and the content
  // follows the mouse. The y term is added because pixel y grows downward.
  const double wx = (limites_.XMax - limites_.XMin) * dx / width();
  const double wy = (limites_.YMax - limites_.YMin) * dy / height();
  const TLimites l{limites_.XMin - wx, limites_.XMax - wx, limites_.YMin + wy, limites_.YMax + wy};
  if (Drawable(l)) SetWindow(l);
}

// ---------------------------------------------------------------------------
// Mouse

void TGraph::MouseDown(Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint p, bool dbl) {
  mouse_ = p;
  const bool left = b == Qt::LeftButton;
  // Forwards the press to OnObjectClick with the button and the kind of object hit.
  auto click = [&](TGObjectType k) {
    if (OnObjectClick) OnObjectClick(*this, b, k);
  };
  TGElem* hit = nullptr;
  switch (outil_) {
    case ogAucun:
    case ogAngle:
    case ogArc:
    case ogCercle:
    case ogEllipse:
    case ogSegment:
    case ogSpline:
    case ogVecteur:
    case ogReticule:
    case ogModele:
      click(obNone);
      break;
    case ogModifierModele:
      if (left) {
        for (auto& c : courbes_)
          if (c->Modele) c->Modele->DebutAjuster(p);
      } else {
        click(obNone);
      }
      break;
    case ogPan:
      if (left) {
        glisser_ = dgPan;
        last_ = p;
      } else {
        click(obNone);
      }
      break;
    case ogZoom:
      // Any button starts the zoom frame; MouseUp then decides between a rectangle zoom and a
      // click zoom.
      cadreActif_ = true;
      cadre_ = QRect(p, p);
      break;
    default:
      // Every tool not listed above picks the object under p. Shift toggles it; a plain click on
      // an unselected object replaces the selection, and a click on a selected one keeps it so a
      // group drag can start. A left click on empty space clears the selection, a right click
      // keeps it.
      hit = ObjetSous(p, outil_ == ogCurveArc);
      if (hit) {
        if (m & Qt::ShiftModifier) {
          Selectionner(hit, !hit->IsSelectionne);
        } else if (!hit->IsSelectionne) {
          ViderSelection();
          Selectionner(hit, true);
        }
        update();
        click(static_cast<TGObjectType>(hit->Genre));
      } else {
        if (left) ViderSelection();
        click(obNone);
      }
      break;
  }
  if (left) {
    switch (outil_) {
      case ogAngle:
      case ogArc:
      case ogCercle:
      case ogEllipse:
      case ogSegment:
        // A negative count belongs to a finished spline, and the cap keeps the count below 64.
        // MouseUp calls FinCreation after every press, and it builds the figure once the count
        // reaches 3 for an angle and 2 for the others.
        if (nbClics_ >= 0 && nbClics_ < 63) clics_[nbClics_++] = Accroche(p);
        break;
      case ogSpline:
        // Example: clicks at A and B, then a double click at C, give [A, m], [A, B, m], then [A,
        // B, C, m] from the first press of the double click. The double-click press negates the
        // count to -4, and FinCreation keeps 3 points, A, B and C, dropping the moving one.
        if (dbl) {
          // The press just before the double click may have fixed the
          // same point already.
          if (nbClics_ >= 3 && clics_[nbClics_ - 2] == clics_[nbClics_ - 3]) --nbClics_;
          if (nbClics_ > 0) nbClics_ = -nbClics_;
        } else if (nbClics_ == 0) {
          clics_[0] = Accroche(p);
          clics_[1] = p;
          nbClics_ = 2;
        } else if (nbClics_ > 0) {
          // The moving point is fixed where clicked; a new one follows the
          // mouse, while the buffer has room.
          clics_[nbClics_ - 1] = Accroche(p);
          if (nbClics_ < 64) clics_[nbClics_++] = p;
        }
        break;
      case ogVecteur:
        // The tail snaps to a point object but not to the origin, or else to a vector tip. The
        // second press sets the head, which MouseMove drags until release.
        if (nbClics_ == 0) {
          QPoint at = Accroche(p, false), tip;
          if (at == p && AccrochePointe(p, tip)) at = tip;
          clics_[0] = at;
          nbClics_ = 1;
        } else if (nbClics_ == 1) {
          clics_[1] = p;
          nbClics_ = 2;
        }
        break;
      case ogCurveArc:
        // Only the sole selected object can be reshaped; the press above has already selected it.
        // An ellipse grabbed away from its handles is turned, anything else has a handle dragged,
        // and the history is recorded before any change.
        if (hit && selection_.size() == 1 && selection_.front() == hit) {
          auto* poly = static_cast<TGPolyPoint*>(hit);
          if (hit->Genre == obEllipse && poly->Poignee == -1) {
            glisser_ = dgRotation;
            historique_.Enregistrer(*hit, ahTourner);
          } else {
            glisser_ = dgPoignee;
            historique_.Enregistrer(*hit, ahCourber);
          }
          if (hit->Genre == obEllipse) static_cast<TGEllipse*>(hit)->MontrerPoignees = true;
          last_ = p;
          MontrerBulle(hit->GetMesures());
        }
        break;
      case ogDupliquer:
      case ogSens:
      case ogSupprimer:
        // On an object the tool acts at once; on empty space it starts a frame, and FinCadre
        // applies the same action to every figure inside it.
        if (hit) {
          if (outil_ == ogDupliquer) {
            Dupliquer(*hit);
          } else if (outil_ == ogSupprimer) {
            Supprimer(*hit);
          } else if (hit->Genre == obVecteur) {
            historique_.Enregistrer(*hit, ahInverser);
            static_cast<TGVecteur*>(hit)->Inverser();
          }
        } else {
          glisser_ = dgCadre;
          cadreActif_ = true;
          cadre_ = QRect(p, p);
        }
        break;
      case ogSelection:
        // A press on a handle (Poignee >= 0) deforms angles and splines, and only user-made
        // segments and vectors. Other vectors use dgVecteurs so their tails can link on release,
        // and everything else moves. A deform records one object; a move records every selected
        // object in one group, since all of them move.
        if (hit) {
          auto* poly = static_cast<TGPolyPoint*>(hit);
          const int h = poly->Poignee;
          TActionHist action = ahAucune;
          switch (hit->Genre) {
            case obAngle:
              glisser_ = h >= 0 ? dgDeformer : dgDeplacer;
              action = ahDeformer;
              break;
            case obSegment:
              glisser_ = hit->IsUtilisateur && h >= 0 ? dgDeformer : dgDeplacer;
              action = ahModifier;
              break;
            case obVecteur:
              glisser_ = hit->IsUtilisateur && h >= 0 ? dgDeformer : dgVecteurs;
              action = ahModifier;
              break;
            case obSpline:
              glisser_ = h >= 0 ? dgDeformer : dgDeplacer;
              action = ahModifier;
              break;
            default:
              glisser_ = dgDeplacer;
              break;
          }
          if (glisser_ == dgDeformer) {
            historique_.Enregistrer(*hit, action);
            MontrerBulle(hit->GetMesures());
          } else {
            historique_.DebutGroupe();
            for (TGElem* o : selection_) historique_.Enregistrer(*o, ahDeplacer);
            historique_.FinGroupe();
          }
          last_ = p;
        } else {
          glisser_ = dgCadre;
          cadreActif_ = true;
          cadre_ = QRect(p, p);
        }
        break;
      default:
        break;
    }
  }
  update();
}

void TGraph::MouseMove(Qt::KeyboardModifiers m, QPoint p) {
  mouse_ = p;
  // The spline is left out here because its last entry is a moving point, kept up to date by the
  // branch below.
  const bool creating = outil_ >= ogAngle && outil_ <= ogVecteur && outil_ != ogSpline;
  if (creating && nbClics_ > 0) {
    if (outil_ == ogVecteur && nbClics_ == 2) clics_[1] = p;
    update();
    return;
  }
  if (outil_ == ogSpline && nbClics_ >= 2) {
    clics_[nbClics_ - 1] = p;
    update();
    return;
  }
  if (outil_ == ogModifierModele) {
    // Alt and Ctrl are passed on to the model adjustment.
    const TAdjustKeys keys{(m & Qt::AltModifier) != 0, (m & Qt::ControlModifier) != 0};
    bool any = false;
    for (auto& c : courbes_)
      if (c->Modele && c->Modele->Ajustement()) {
        c->Modele->Ajuster(p, keys);
        any = true;
      }
    // When no model is adjusting, the move goes on to the drag handling and the hover below.
    if (any) {
      update();
      return;
    }
  }
  if (outil_ == ogZoom && cadreActif_) {
    cadre_.setBottomRight(p);
    update();
    return;
  }
  TGElem* single = selection_.size() == 1 ? selection_.front() : nullptr;
  switch (glisser_) {
    case dgPan:
      PanBy(p.x() - last_.x(), p.y() - last_.y());
      last_ = p;
      Survol(p);
      return;
    case dgVecteurs:
    // Every selected poly-point object moves by the change since the last move; snapping and
    // vector linking happen only on release.
    case dgDeplacer: {
      const QPoint d = p - last_;
      last_ = p;
      for (TGElem* o : selection_)
        if (auto* poly = dynamic_cast<TGPolyPoint*>(o)) poly->Translater(d.x(), d.y());
      update();
      return;
    }
    case dgCadre:
      cadre_.setBottomRight(p);
      update();
      return;
    case dgPoignee:
    case dgDeformer:
    case dgRotation:
      if (auto* poly = dynamic_cast<TGPolyPoint*>(single)) {
        if (glisser_ == dgPoignee) {
          poly->MovePoignee(p);
        } else if (glisser_ == dgDeformer) {
          poly->Deformer(p);
        } else if (auto* e = dynamic_cast<TGEllipse*>(poly)) {
          // rotation_ is refilled with three pixels: the previous mouse position, the ellipse's
          // pixel 4 and the current one. Its Angle() turns the ellipse about its centre, and
          // updating last_ makes each move apply only the new increment.
          rotation_.Points.clear();
          rotation_.AddPixel(last_);
          rotation_.AddPixel(e->PixelAt(4));
          rotation_.AddPixel(p);
          e->Tourner(e->Centre(), rotation_.Angle());
          last_ = p;
        }
        // The measurement bubble is refreshed only while it is shown.
        if (bulle_.Visible) MontrerBulle(single->GetMesures());
      }
      update();
      return;
    default:
      break;
  }
  // Hover runs only when no drag took the move; panning calls it itself.
  Survol(p);
}

void TGraph::Survol(QPoint p) {
  TGElem* single = selection_.size() == 1 ? selection_.front() : nullptr;
  switch (outil_) {
    case ogCurveArc: {
      QString name = QStringLiteral("Deformer");
      // The reshape cursors appear only when at most one object is selected and the arc under the
      // mouse is that object, or nothing is selected.
      if (selection_.size() <= 1) {
        TGElem* o = ObjetSous(p, true);
        if (o && (!single || o == single)) {
          const int h = static_cast<TGPolyPoint*>(o)->Poignee;
          name = o->Genre == obEllipse && h == -1 ? QStringLiteral("SelRotation")
                                                  : QStringLiteral("SelDeformer");
        }
      }
      SetCursorName(name);
      break;
    }
    case ogReticule:
      // The crosshair keeps the world position of the mouse.
      reticule_ = PixelToValeur(p.x(), p.y());
      break;
    case ogModifierModele: {
      // The cursor tells what a drag would change.
      QString name = QStringLiteral("SizeAll");
      // The first visible, active model decides, because of the break below. A proportional model
      // shows the default cursor off its hit zone, and a parabola keeps SizeAll there.
      for (auto& c : courbes_) {
        TGModele* m = c->Modele;
        if (!m || !m->IsVisible() || !m->Actif()) continue;
        const int type = m->TypeModele(), hit = m->HitModele(p);
        if (type == mkProportional) {
          name = hit >= 0 ? QStringLiteral("SelDeformer") : QString();
        } else if (type == mkParabola) {
          if (hit >= 0) name = QStringLiteral("SizeHor");
        } else if (type >= mkSine && type <= mkSineLin) {
          const bool exp = type == mkSineExp;
          static const char* const regions[8] = {
              "DeformHautDroit", nullptr, nullptr, "DeformHautGauche",
              "DeformBasDroit",  nullptr, nullptr, "DeformBasGauche"};
          // Codes 1 and 5 give a damping cursor except for mkSine; a code with a name in regions
          // gives that name; any other non-negative code gives SizeVer. Example: mkSine with code
          // 1 gets SizeVer.
          if (hit == 1 && type != mkSine)
            name = exp ? QStringLiteral("AmortiExpHaut") : QStringLiteral("AmortiLinHaut");
          else if (hit == 5 && type != mkSine)
            name = exp ? QStringLiteral("AmortiExpBas") : QStringLiteral("AmortiLinBas");
          else if (hit >= 0 && hit < 8 && regions[hit])
            name = QString::fromLatin1(regions[hit]);
          else if (hit >= 0)
            name = QStringLiteral("SizeVer");
        } else if (hit >= 0) {
          name = QStringLiteral("SelDeformer");
        }
        break;
      }
      SetCursorName(name);
      break;
    }
    case ogSelection: {
      TGElem* o = ObjetSous(p, false);
      QString name;
      if (o) {
        const int h = static_cast<TGPolyPoint*>(o)->Poignee;
        name = QStringLiteral("Selection");
        // Handle cursors: any angle handle and any spline handle, and only user-made segments and
        // vectors, whose diagonal comes from their direction or angle.
        if (o->Genre == obAngle && h >= 0) {
          name = QStringLiteral("Nesw");
        } else if (o->Genre == obSpline && h >= 0) {
          name = QStringLiteral("SelDeformer");
        } else if (o->IsUtilisateur && h >= 0 && o->Genre == obSegment) {
          auto* s = static_cast<TGSegment*>(o);
          name = UpperLeftToLowerRight(s->PixelAt(0), s->PixelAt(1)) ? QStringLiteral("Nesw")
                                                                     : QStringLiteral("Nwse");
        } else if (o->IsUtilisateur && h >= 0 && o->Genre == obVecteur) {
          const double a = static_cast<TGVecteur*>(o)->Angle();
          name =
              (a >= 90 && a <= 180) || a >= 270 ? QStringLiteral("Nesw") : QStringLiteral("Nwse");
        }
      }
      SetCursorName(name);
      break;
    }
    case ogModele: {
      for (auto& c : courbes_)
        if (c->Modele && c->Modele->HitModele(p) >= 0) {
          SetCursorName(QStringLiteral("Detection"));
          ShowHint(c->Modele->Indice(), p);
          return;
        }
      SetCursorName(QString());
      ReleaseHint();
      break;
    }
    case ogMesurer: {
      TGElem* o = ObjetSous(p, false);
      if (o) {
        SetCursorName(QStringLiteral("Detection"));
        ShowHint(o->GetTexte(), p);
      } else {
        SetCursorName(QString());
        ReleaseHint();
      }
      break;
    }
    case ogDupliquer:
    case ogSupprimer:
    case ogSens: {
      TGElem* o = ObjetSous(p, false);
      // The reverse tool shows its hover cursor only over vectors.
      const bool over = o && (outil_ != ogSens || o->Genre == obVecteur);
      if (over)
        SetCursorName(QStringLiteral("SelGomme"));
      else
        ToolCursor();
      break;
    }
    default:
      break;
  }
}

void TGraph::FinCreation(QPoint) {
  std::unique_ptr<TGElem> made;
  // The constructors take the plot frame as left, top, height, width, height before width.
  const int l = frame_.fromLeft, t = frame_.fromTop, w = PlotWidth(), h = PlotHeight();
  bool front = false;
  if (outil_ == ogAngle && nbClics_ == 3) {
    nbClics_ = 0;
    const QPoint a = clics_[0], v = clics_[1], b = clics_[2];
    // Each branch resets the count once it is complete, so coinciding clicks drop the figure
    // silently rather than keeping the clicks.
    if (a == v || v == b || a == b) return;
    made = std::make_unique<TGAngle>(a, v, b, limites_, l, t, h, w);
  } else if (outil_ >= ogArc && outil_ <= ogSegment && nbClics_ == 2) {
    nbClics_ = 0;
    const QPoint a = clics_[0], b = clics_[1];
    if (a == b) return;
    if (outil_ == ogArc) made = std::make_unique<TGArc>(a, b, limites_, l, t, h, w);
    if (outil_ == ogCercle) made = std::make_unique<TGCercle>(a, b, limites_, l, t, h, w);
    if (outil_ == ogEllipse) {
      // Needs distinct x and y, as well as distinct points.
      if (a.x() == b.x() || a.y() == b.y()) return;  // a flat ellipse has no outline
      made = std::make_unique<TGEllipse>(a, b, limites_, l, t, h, w);
    }
    if (outil_ == ogSegment) made = std::make_unique<TGSegment>(a, b, limites_, l, t, h, w);
  } else if (outil_ == ogVecteur && nbClics_ == 2) {
    nbClics_ = 0;
    QPoint tip = clics_[1];
    QPoint snapped;
    // The head snaps to another vector's tip. A vector needs a family parameter and is added in
    // front (front = true).
    if (AccrochePointe(tip, snapped)) tip = snapped;
    TParamCom* pc = Param(famille_);
    if (clics_[0] == tip || !pc) return;
    made = std::make_unique<TGVecteur>(clics_[0], tip, limites_, pc, pc->Cle, l, t, h, w);
    front = true;
  } else if (outil_ == ogSpline && nbClics_ < 0) {
    // The trailing moving point is dropped, and at least two points must remain.
    const int n = -nbClics_ - 1;
    nbClics_ = 0;
    std::vector<QPoint> pts(clics_, clics_ + n);
    if (pts.size() < 2) return;
    made = std::make_unique<TGSpline>(pts, limites_, l, t, h, w);
  }
  if (!made) return;
  made->IsUtilisateur = true;
  // Angles never belong to a curve.
  made->IndexCourbe = made->Genre == obAngle ? -1 : IndexNouvelObjet();
  TGElem& o = AjouteObjet(std::move(made), front);
  o.SetVisible(true);
  // Linking to a parent vector happens once the vector is among the objects.
  if (o.Genre == obVecteur) LierVecteur(static_cast<TGVecteur&>(o));
  ViderSelection();
  Selectionner(&o, true);
  historique_.Enregistrer(o, ahCreer);
}

void TGraph::FinCadre(QRect r) {
  if (outil_ == ogSelection) {
    // A frame under the selection tool toggles every figure inside it, with no history; the other
    // tools act inside one undo group, walking down from the last index.
    for (auto& o : objets_)
      if (auto* poly = dynamic_cast<TGPolyPoint*>(o.get());
          poly && IsFigure(poly) && poly->DansRect(r))
        Selectionner(poly, !poly->IsSelectionne);
    return;
  }
  historique_.DebutGroupe();
  for (int i = ObjetCount() - 1; i >= 0; --i) {
    TGElem& o = Objet(i);
    auto* poly = dynamic_cast<TGPolyPoint*>(&o);
    if (!poly || !IsFigure(&o) || !poly->DansRect(r)) continue;
    if (outil_ == ogDupliquer) {
      Dupliquer(o);
    } else if (outil_ == ogSupprimer) {
      Supprimer(o);
    } else if (outil_ == ogSens && o.Genre == obVecteur) {
      historique_.Enregistrer(o, ahInverser);
      static_cast<TGVecteur&>(o).Inverser();
    }
  }
  historique_.FinGroupe();
}

void TGraph::MouseUp(Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint p) {
  mouse_ = p;
  TGElem* single = selection_.size() == 1 ? selection_.front() : nullptr;
  switch (outil_) {
    case ogAngle:
    case ogArc:
    case ogCercle:
    case ogEllipse:
    case ogSegment:
    case ogVecteur:
    case ogSpline:
      FinCreation(p);
      break;
    case ogCurveArc:
      // Ends a curve-tool drag: ellipse handles are hidden again, and the bubble is closed for
      // handle and rotation drags.
      if (auto* e = dynamic_cast<TGEllipse*>(single)) e->MontrerPoignees = false;
      if (glisser_ == dgPoignee || glisser_ == dgRotation) CacherBulle();
      break;
    case ogDupliquer:
    case ogSens:
    case ogSupprimer:
      if (glisser_ == dgCadre) FinCadre(cadre_);
      break;
    case ogModifierModele:
      // Only a left release ends the model adjustment.
      if (b == Qt::LeftButton)
        for (auto& c : courbes_)
          if (c->Modele) c->Modele->FinAjuster();
      break;
    case ogSelection:
      if (glisser_ == dgDeformer) {
        CacherBulle();
        if (auto* poly = dynamic_cast<TGPolyPoint*>(single)) {
          // Handle 1 of a vector is its tip. The dropped handle snaps to a point object, and the
          // object is deformed again only when the snap moved it.
          const QPoint at = poly->Poignee == 1 && single->Genre == obVecteur
                                ? static_cast<TGVecteur*>(single)->Pointe()
                                : poly->PixelAt(poly->Poignee);
          const QPoint snapped = Accroche(at);
          if (snapped != at) poly->Deformer(snapped);
        }
      } else if (glisser_ == dgVecteurs || glisser_ == dgDeplacer) {
        for (TGElem* o : selection_) {
          auto* poly = dynamic_cast<TGPolyPoint*>(o);
          if (!poly) continue;
          if (o->Genre == obVecteur) {
            auto* v = static_cast<TGVecteur*>(o);
            QPoint tip;
            TGVecteur* owner = nullptr;
            // A moved vector whose tail is over another vector's tip is set exactly onto that tip
            // and becomes its child; owner != v keeps a vector from becoming its own child. Other
            // objects snap through AccrocheObjet.
            if (AccrochePointe(v->Queue(), tip, &owner) && owner != v) {
              const QPoint d = tip - v->Queue();
              v->Translater(d.x(), d.y());
              owner->AjouteEnfant(v);
              continue;
            }
          }
          AccrocheObjet(*poly);
        }
      } else if (glisser_ == dgCadre) {
        FinCadre(cadre_);
      }
      break;
    case ogZoom:
      if (cadreActif_) {
        cadreActif_ = false;
        cadre_.setBottomRight(p);
        // A small frame becomes a click zoom: left button zooms in, any other button zooms out,
        // Ctrl steps finely.
        if (!ZoomRect(cadre_)) ZoomClic(p, b == Qt::LeftButton, (m & Qt::ControlModifier) != 0);
      }
      break;
    default:
      break;
  }
  // Every release ends any drag or frame, whatever the tool.
  glisser_ = dgAucun;
  cadreActif_ = false;
  update();
}

void TGraph::mousePressEvent(QMouseEvent* e) {
  MouseDown(e->button(), e->modifiers(), e->position().toPoint(), false);
  if (OnMouseDown) OnMouseDown(*this, e);
}

void TGraph::mouseDoubleClickEvent(QMouseEvent* e) {
  const QPoint at = e->position().toPoint();
  // On a data point (the smooth-curve tool keeps its own double click): the
  // point's frame is asked for.
  if (OnPointDoubleClick && outil_ != ogSpline && e->button() == Qt::LeftButton)
    for (int c = 0; c < CourbeCount(); ++c) {
      const auto& pts = courbes_[static_cast<std::size_t>(c)]->Points;
      for (int i = 0; i < static_cast<int>(pts.size()); ++i)
        if (pts[static_cast<std::size_t>(i)]->HitTest(at)) {
          OnPointDoubleClick(*this, c, i);
          return;
        }
    }
  MouseDown(e->button(), e->modifiers(), at, true);
  if (OnMouseDown) OnMouseDown(*this, e);
}

void TGraph::mouseMoveEvent(QMouseEvent* e) {
  MouseMove(e->modifiers(), e->position().toPoint());
  if (OnMouseMove) OnMouseMove(*this, e);
}

void TGraph::mouseReleaseEvent(QMouseEvent* e) {
  MouseUp(e->button(), e->modifiers(), e->position().toPoint());
  if (OnMouseUp) OnMouseUp(*this, e);
}

void TGraph::leaveEvent(QEvent*) {
  ReleaseHint();
  // Leaving the widget during a drag or frame finishes it as a right-button release at the current
  // cursor position.
  if (glisser_ != dgAucun || cadreActif_)
    MouseUp(Qt::RightButton, Qt::NoModifier, mapFromGlobal(QCursor::pos()));
}

void TGraph::keyPressEvent(QKeyEvent* e) {
  // A key the graph has no use for goes on to the window around it.
  if (!HandleKey(e)) QWidget::keyPressEvent(e);
}

bool TGraph::HandleKey(QKeyEvent* e) {
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  // Arrow keys move the system cursor by 1 pixel, or by 10 with Ctrl.
  const int step = ctrl ? 10 : 1;
  switch (e->key()) {
    case Qt::Key_Space:
      // Space acts as a right click on empty space.
      if (OnObjectClick) OnObjectClick(*this, Qt::RightButton, obNone);
      return true;
    case Qt::Key_Left:
      QCursor::setPos(QCursor::pos() + QPoint(-step, 0));
      return true;
    case Qt::Key_Right:
      QCursor::setPos(QCursor::pos() + QPoint(step, 0));
      return true;
    case Qt::Key_Up:
      QCursor::setPos(QCursor::pos() + QPoint(0, -step));
      return true;
    case Qt::Key_Down:
      QCursor::setPos(QCursor::pos() + QPoint(0, step));
      return true;
    case Qt::Key_Insert:
    // Insert as well as Delete removes the whole selection; Ctrl+A undoes. Any other key gives
    // false, so keyPressEvent passes it to the parent widget.
    case Qt::Key_Delete:
      SupprimerSelection();
      return true;
    case Qt::Key_A:
      if (ctrl) {
        Annuler();
        return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace mlb::graph
