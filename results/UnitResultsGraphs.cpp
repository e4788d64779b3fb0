/*
 * Builds the graphs of the four results views on a TGraph and restyles them from the options. Each
 * Build function starts a layout, clears the graph, adds one curve per mark or shown formula, sets
 * axis titles and limits, colours and marks the curves, and ends by calling its Apply function. An
 * Apply function called alone changes only display options, so the zoom and the user's figures
 * stay. The trajectory and vector builds end the layout before equalising limits, since equal
 * scales need the plot's real size; TGraphOptions::FromOptions turns the settings into the flags
 * they all read.
 */
#include "results/UnitResultsGraphs.h"

#include <algorithm>
#include <cmath>

#include "common/UnitGraphUtils.h"
#include "common/UnitLanguage.h"
#include "common/UnitOptions.h"
#include "kinematics/UnitFormules.h"

namespace mlb::results {

using graph::TGraph;
using graph::TLimites;

namespace {

// Selector values passed with the user-side and curve-side settings (polylineUser and
// polylineCurve and the like).
constexpr int kUser = 1, kCurve = 2;

struct TViewLook {
  QColor begin, end;
  int top, right, left, bottom;
};

// Background gradient and axis margins per view; the vector view has no margins since its axes are
// hidden.
TViewLook Look(TResultsView v) {
  switch (v) {
    case vrTemps:
      return {QColor(228, 229, 214), QColor(209, 255, 198), 15, 30, 140, 100};
    case vrReferentiel:
      return {QColor(255, 243, 220), QColor(252, 225, 195), 15, 30, 140, 100};
    case vrVecteur:
      return {QColor(235, 241, 243), QColor(202, 229, 245), 0, 0, 0, 0};
    default:
      return {QColor(255, 255, 225), QColor(245, 245, 198), 15, 30, 140, 100};
  }
}

// The extremes of a series (finite values only); false when it has none.
bool Extremes(const TPointDDynArray& pts, TLimites& box, bool& any) {
  // box and any carry over between calls, so several series grow one box; non-finite points are
  // skipped, and the result is true once any call has found a point.
  for (const TPointD& p : pts) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    if (!any) {
      box = {p.x, p.x, p.y, p.y};
      any = true;
    } else {
      box.XMin = std::min(box.XMin, p.x);
      box.XMax = std::max(box.XMax, p.x);
      box.YMin = std::min(box.YMin, p.y);
      box.YMax = std::max(box.YMax, p.y);
    }
  }
  return any;
}

// The other component of a pair (x with y, vx with vy, ax with ay).
int OtherComponent(int code) {
  // Quantities without a pair, such as v or a, give -1.
  switch (code) {
    case grX:
      return grY;
    case grY:
      return grX;
    case grVx:
      return grVy;
    case grVy:
      return grVx;
    case grAx:
      return grAy;
    case grAy:
      return grAx;
    default:
      return -1;
  }
}

QString MarkName(const TGraphInputs& in, int k) {
  // Marks without a name are numbered from 1, so mark 0 takes the number 1.
  return k >= 0 && k < in.names.size() ? in.names[k] : Tr("bod %1").arg(k + 1);
}

TColor MarkColour(const TGraphInputs& in, int k) {
  // Marks beyond the given colours take the shared palette's colour for their index.
  return k >= 0 && k < static_cast<int>(in.colours.size()) ? in.colours[static_cast<std::size_t>(k)]
                                                           : GraphUtils().PaletteColor(k);
}

void ColourCurve(TGraph& g, int i, TColor c, bool splines) {
  // One colour goes to several of the curve's values; value 8 is set only when splines is true.
  const QVariant v = QVariant::fromValue(static_cast<uint>(c));
  g.SetCourbeValeur(i, 6, v, 3, 0);
  g.SetCourbeValeur(i, 5, v, 3, 0);
  g.SetCourbeValeur(i, 7, v, kCurve, 0);
  if (splines) g.SetCourbeValeur(i, 8, v, kCurve, 0);
}

void Marker(TGraph& g, int i, int shape) {
  g.SetCourbeValeur(i, 6, QVariant::fromValue(static_cast<uint>(shape)), 3, 6);
}

void Numbering(TGraph& g, int i, int position) {
  // Position 0 also switches the numbering option off.
  g.SetCourbeValeur(i, 5, QVariant::fromValue(static_cast<uint>(position)), 3, 4);
  g.SetCourbeOption(i, 5, position != 0, 3);
}

void Figures(TGraph& g, int i) {
  // Switches options 0 to 3 on; callers pass curve -1 as well as each real curve.
  for (int option = 0; option <= 3; ++option) g.SetCourbeOption(i, option, true, 3);
}

}  // namespace

TGraphOptions TGraphOptions::FromOptions(const TOptions& s) {
  // trajectoryInAxes is the inverse of the tilted setting, numbering becomes 1 or 0, and
  // displaySize is clamped to 0..2.
  TGraphOptions o;
  o.hideEdgeV = s.Bool(QStringLiteral("CheckBox30HideEdgeV_Checked"));
  o.hideEdgeA = s.Bool(QStringLiteral("CheckBox31HideEdgeA_Checked"));
  o.polylineTime = s.Bool(QStringLiteral("CheckBox14TimePolyline_Checked"));
  o.polylineTrajectory = s.Bool(QStringLiteral("CheckBox17TrajectoryPolyline_Checked"));
  o.timeZoomX = s.Bool(QStringLiteral("CheckBox12TimeZoomX_Checked"));
  o.timeZoomY = s.Bool(QStringLiteral("CheckBox13TimeZoomY_Checked"));
  o.numberTrajectory = s.Bool(QStringLiteral("CheckBox16TrajectoryNumber_Checked")) ? 1 : 0;
  o.numberVectors = s.Bool(QStringLiteral("CheckBox19VectorNumber_Checked")) ? 1 : 0;
  o.vectorsCurve = s.Bool(QStringLiteral("CheckBox20VectorDraw_Checked"));
  o.splineCurve = s.Bool(QStringLiteral("CheckBox50VectorSpline_Checked"));
  o.polylineCurve = s.Bool(QStringLiteral("CheckBox21VectorPolyline_Checked"));
  o.trajectoryInAxes = !s.Bool(QStringLiteral("CheckBox35VectorTilted_Checked"));
  o.imageVideo = s.Bool(QStringLiteral("CheckBox46VectorVideoImage_Checked"));
  o.drawOrigin = s.Bool(QStringLiteral("CheckBox33VectorOrigin_Checked"));
  o.showEquation = s.Bool(QStringLiteral("CheckBox42TempsEquation_Checked"));
  o.showStatistics = s.Bool(QStringLiteral("CheckBox43TempsStatistics_Checked"));
  o.bulle = s.Bool(QStringLiteral("CheckBox51DeformationBubble_Checked")) ? graph::bpUpRight
                                                                          : graph::bpNone;
  o.displaySize = std::clamp(s.Int(QStringLiteral("PenSize4Graph_Value")), 0, 2);
  return o;
}

QString QuantityTitle(int code) {
  // Short axis titles for x, y and the angle; every other code uses the quantity's symbol.
  switch (code) {
    case grX:
      return QStringLiteral("x");
    case grY:
      return QStringLiteral("Y");
    case grTheta:
      return QStringLiteral("O");
    default:
      return QuantitySymbol(code);
  }
}

QString QuantityLongName(int code) {
  switch (code) {
    case grX:
      return Tr("x-ová souřadnice");
    case grY:
      return Tr("Y-ová souřadnice");
    case grVx:
      return Tr("X-ová složka rychlosti");
    case grVy:
      return Tr("Y-ová složka rychlosti");
    case grV:
      return Tr("Hodnota rychlosti");
    case grAx:
      return Tr("X-ová složka zrychlení");
    case grAy:
      return Tr("Y-ová složka zrychlení");
    case grA:
      return Tr("Hodnota zrychlení");
    case grTheta:
      return Tr("Úhlová souřadnice");
    case grR:
      return Tr("Radiální souřadnice");
    case grOmega:
      return Tr("Hodnota úhlové rychlosti");
    default:
      return {};
  }
}

QString QuantityUnitText(int code) {
  return QuantityUnit(code);
}

int MaskedCount(int code, const TGraphOptions& o) {
  // The mask value AddCourbe gets: 1 for velocity-type quantities (angular velocity included) when
  // hideEdgeV is set, 2 for acceleration ones when hideEdgeA is set, else 0.
  const bool velocity = code == grVx || code == grVy || code == grV || code == grOmega;
  const bool acceleration = code == grAx || code == grAy || code == grA;
  if (velocity && o.hideEdgeV) return 1;
  if (acceleration && o.hideEdgeA) return 2;
  return 0;
}

void PrepareGraph(TGraph& g, TResultsView view) {
  const TViewLook look = Look(view);
  g.SetColorBegin(look.begin);
  g.SetColorEnd(look.end);
  g.SetAxeXFromTop(look.top);
  g.SetAxeYFromRight(look.right);
  g.SetAxeYFromLeft(look.left);
  g.SetAxeXFromBottom(look.bottom);
  // Only the vector view drops the axes and draws a scale instead.
  const bool axes = view != vrVecteur;
  g.SetAxeXVisible(axes);
  g.SetAxeYVisible(axes);
  g.IsDessinerEchelle = view == vrVecteur;
  g.IsOrigineVisible = false;
  g.IsSourceImgVisible = false;
}

void BuildTimeGraph(TGraph& g, const TGraphInputs& in, int quantity, const TIntegerDynArray& marks,
                    const TGraphOptions& o, int modelType) {
  graph::SetDisplaySize(o.displaySize);
  g.BeginLayout();
  PrepareGraph(g, vrTemps);
  g.ClearGraph();
  g.IsShowModeleurEqua = o.showEquation;
  g.IsShowModeleurStat = o.showStatistics;
  TLimites box;
  bool any = false;
  // The paired component widens the vertical box: plotting vx from -1 to 2 while vy runs from -3
  // to 5 gives a box from -3 to 5.
  const int other = OtherComponent(quantity);
  const int masked = MaskedCount(quantity, o);
  for (int k : marks) {
    TIntegerDynArray labels;
    TPointDDynArray pts;
    if (in.calc) in.calc->QuantitySeries(avAxes, k, quantity, grTemps, labels, pts);
    g.AddCourbe(pts, masked, labels, {}, {}, {}, {});
    Extremes(pts, box, any);
    // Both components of a pair share one vertical scale.
    if (other >= 0 && in.calc && any) {
      const double lo = in.calc->MinValue(avAxes, k, other),
                   hi = in.calc->MaxValue(avAxes, k, other);
      if (std::isfinite(lo)) box.YMin = std::min(box.YMin, lo);
      if (std::isfinite(hi)) box.YMax = std::max(box.YMax, hi);
    }
  }
  // With no finite point in any series the box is 0..1 on both axes.
  if (!any) box = {0, 1, 0, 1};
  // Flags for AutoLimites: the angle and angular velocity pass zeroY, and the magnitudes v, a and
  // r pass fromZeroY.
  const bool zeroY = quantity == grTheta || quantity == grOmega;
  const bool fromZeroY = quantity == grV || quantity == grA || quantity == grR;
  g.SetLimites(graph::AutoLimites(box, false, zeroY, fromZeroY, true, 0.05), false);
  const QString unit = QuantityUnitText(quantity);
  g.SetTitreAxeX({QStringLiteral("t"), Tr("čas (s)")});
  // "x-ová souřadnice míček (m)" for one mark, one phrase with the mark's
  // name; the name and its spaces go with several: "x-ová souřadnice(m)".
  g.SetTitreAxeY(
      {QuantityTitle(quantity),
       marks.size() == 1
           ? Tr("%1 %2 (%3)").arg(QuantityLongName(quantity), MarkName(in, marks.front()), unit)
           : QuantityLongName(quantity) + QLatin1Char('(') + unit + QLatin1Char(')')});
  for (int i = 0; i < static_cast<int>(marks.size()); ++i) {
    const int k = marks[static_cast<std::size_t>(i)];
    Marker(g, i, GraphUtils().CurveShape(k));
    ColourCurve(g, i, MarkColour(in, k), false);
    g.SetCourbeOption(i, 6, true, 3);
  }
  // The build ends with the same restyling that a later options change uses.
  ApplyTimeOptions(g, quantity, static_cast<int>(marks.size()), o, modelType);
  g.EndLayout();
  g.RefreshLayout();
}

void ApplyTimeOptions(TGraph& g, int quantity, int curves, const TGraphOptions& o, int modelType) {
  g.IsShowModeleurEqua = o.showEquation;
  g.IsShowModeleurStat = o.showStatistics;
  for (int i = 0; i < g.CourbeCount(); ++i) {
    g.SetCourbeOption(i, 7, o.polylineTime, kCurve);
    // A model is shown only when a type is chosen and there is a single curve.
    const bool model = modelType != 9 && curves == 1;
    // Model values are written only when the type changes, so an existing model of the same type
    // keeps its settings.
    if (model && g.Courbe(i).TypeModele != modelType) {
      g.SetCourbeValeur(i, 4, QVariant::fromValue(static_cast<uint>(modelType)), 0, 6);
      g.SetCourbeValeur(i, 4, QStringLiteral("t"), 0, 1);
      g.SetCourbeValeur(i, 4, QuantityTitle(quantity), 0, 2);
    }
    g.SetCourbeOption(i, 4, model, 3);
  }
  g.SetZoomAxes(o.timeZoomX, o.timeZoomY);
  g.update();
}

void BuildTrajectoryGraph(TGraph& g, const TGraphInputs& in, const TIntegerDynArray& marks,
                          int reference, const TGraphOptions& o, bool keepFigures) {
  graph::SetDisplaySize(o.displaySize);
  g.BeginLayout();
  PrepareGraph(g, vrReferentiel);
  // keepFigures lets the user's figures survive the clearing; RestoreFigures puts them back after
  // the curves are added.
  g.ClearGraph(keepFigures);
  g.SetTitreAxeX({QStringLiteral("X"), Tr("x-ová souřadnice (m)")});
  g.SetTitreAxeY({QStringLiteral("Y"), Tr("Y-ová souřadnice (m)")});
  TLimites box;
  bool any = false;
  for (int k : marks) {
    TIntegerDynArray labels;
    TPointDDynArray pts;
    // reference - 1 turns the choice item into a mark index, -1 for the frame item.
    if (in.calc) in.calc->RelativeTrajectory(k, reference - 1, labels, pts);
    g.AddCourbe(pts, 0, labels, {}, {}, {}, {});
    Extremes(pts, box, any);
  }
  g.RestoreFigures();
  // With no finite point the box is one metre square around the origin.
  if (!any) box = {-0.5, 0.5, -0.5, 0.5};
  // A range narrower than a quarter of the video frame is widened to it.
  auto widen = [](double& lo, double& hi, double quarter) {
    // Example: a frame 2 m wide gives a quarter of 0.5, so x from 1.0 to 1.2 becomes 0.85 to 1.35.
    // A non-finite frame size leaves the range as it is.
    if (std::isfinite(quarter) && hi - lo < quarter) {
      const double c = (lo + hi) / 2;
      lo = c - quarter / 2;
      hi = c + quarter / 2;
    }
  };
  widen(box.XMin, box.XMax, in.frameWorld.x / 4);
  widen(box.YMin, box.YMax, in.frameWorld.y / 4);
  TLimites l = graph::AutoLimites(box, false, false, false, false, 0.1);
  // The layout is ended first so that PlotHeight and PlotWidth give the final plot size that
  // EqualiserLimites needs.
  g.EndLayout();
  g.RefreshLayout();
  l = graph::EqualiserLimites(l, g.PlotHeight(), g.PlotWidth());
  g.SetLimites(l, true);
  for (int i = 0; i < static_cast<int>(marks.size()); ++i) {
    const int k = marks[static_cast<std::size_t>(i)];
    g.SetCourbeOption(i, 6, true, 3);
    Marker(g, i, GraphUtils().CurveShape(k));
    ColourCurve(g, i, MarkColour(in, k), false);
  }
  ApplyTrajectoryOptions(g, o);
  g.SetZoomAxes(true, true);
}

void ApplyTrajectoryOptions(TGraph& g, const TGraphOptions& o) {
  graph::SetDisplaySize(o.displaySize);
  // Curve -1 gets the figures and the user-side options; numbering and the curve-side polyline
  // apply to real curves only.
  for (int i = -1; i < g.CourbeCount(); ++i) {
    Figures(g, i);
    g.SetCourbeOption(i, 7, true, kUser);
    g.SetCourbeOption(i, 8, true, kUser);
    if (i < 0) continue;
    Numbering(g, i, o.numberTrajectory);
    g.SetCourbeOption(i, 7, o.polylineTrajectory, kCurve);
  }
  g.update();
}

// Every mark is added as a curve, whatever marks holds, so curve k is mark k; marks only decides
// in ApplyVectorOptions which curves are shown.
void BuildVectorGraph(TGraph& g, const TGraphInputs& in, const TIntegerDynArray& marks, int family,
                      const TGraphOptions& o, bool keepFigures) {
  graph::SetDisplaySize(o.displaySize);
  g.BeginLayout();
  PrepareGraph(g, vrVecteur);
  g.ClearGraph(keepFigures);
  g.SetLEchelleEnPixels(63);
  const int variant = o.trajectoryInAxes ? avAxes : avImage;
  const int markCount = in.calc ? in.calc->MarkCount() : 0;
  const TIntegerDynArray masques{o.hideEdgeV ? 1 : 0, o.hideEdgeA ? 2 : 0};
  for (int k = 0; k < markCount; ++k) {
    TIntegerDynArray labels, unused;
    TPointDDynArray pts, vel, acc;
    // Positions are y against x, velocities vy against vx and accelerations ay against ax, all in
    // the same frame variant.
    in.calc->QuantitySeries(variant, k, grY, grX, labels, pts);
    in.calc->QuantitySeries(variant, k, grVy, grVx, unused, vel);
    in.calc->QuantitySeries(variant, k, grAy, grAx, unused, acc);
    // The vector series are padded with NaN to one entry per position.
    vel.resize(pts.size(), {std::nan(""), std::nan("")});
    acc.resize(pts.size(), {std::nan(""), std::nan("")});
    // Velocities are family 0 in m/s and accelerations family 1 in m/s2; the mask pair applies
    // only when an edge option is set.
    g.AddCourbe(pts, 0, labels, o.hideEdgeV || o.hideEdgeA ? masques : TIntegerDynArray{},
                {QStringLiteral("m/s"), QStringLiteral("m/s2")}, {0, 1}, {vel, acc});
  }
  TLimites box{0, 1, 0, 1};
  // Limits cover all marks in the variant, not only the shown ones, so ticking marks does not move
  // the view.
  if (in.calc && markCount > 0)
    box = {in.calc->MinValueAll(variant, grX), in.calc->MaxValueAll(variant, grX),
           in.calc->MinValueAll(variant, grY), in.calc->MaxValueAll(variant, grY)};
  TLimites l = graph::AutoLimites(box, false, false, false, false, 0.15);
  g.EndLayout();
  g.RefreshLayout();
  l = graph::EqualiserLimites(l, g.PlotHeight(), g.PlotWidth());
  g.SetLimites(l, true);
  // Each family's vector scale is fitted after the limits are final.
  for (int f = 0; f < g.FamilleCount(); ++f) {
    g.SetFamilleVecteurs(f);
    g.AutoEchelleVecteurs();
  }
  // The user's vectors take the new scale records of their families.
  g.RestoreFigures();
  for (int k = 0; k < markCount; ++k) {
    ColourCurve(g, k, MarkColour(in, k), true);
    Marker(g, k, GraphUtils().CurveShape(k));
  }
  ApplyVectorOptions(g, in, marks, family, o);
  g.SetZoomAxes(true, true);
}

void ApplyVectorOptions(TGraph& g, const TGraphInputs& in, const TIntegerDynArray& marks,
                        int family, const TGraphOptions& o) {
  graph::SetDisplaySize(o.displaySize);
  // The family is clamped to those present: with one family, 1 becomes 0.
  g.SetFamilleVecteurs(std::clamp(family, 0, std::max(0, g.FamilleCount() - 1)));
  for (int i = -1; i < g.CourbeCount(); ++i) {
    // Curve -1 is always shown; a mark's curve only when ticked, and a hidden curve loses all
    // these options, numbering included.
    const bool shown = i < 0 || std::find(marks.begin(), marks.end(), i) != marks.end();
    for (int option = 0; option <= 3; ++option) g.SetCourbeOption(i, option, shown, 3);
    if (i >= 0) g.SetCourbeOption(i, 6, shown, 3);
    if (i >= 0) Numbering(g, i, shown ? o.numberVectors : 0);
    g.SetCourbeOption(i, 7, shown && o.polylineUser, kUser);
    g.SetCourbeOption(i, 7, shown && o.polylineCurve, kCurve);
    g.SetCourbeOption(i, 8, shown && o.splineUser, kUser);
    g.SetCourbeOption(i, 8, shown && o.splineCurve, kCurve);
    g.SetCourbeOption(i, 9, shown && o.vectorsUser, kUser);
    g.SetCourbeOption(i, 9, shown && o.vectorsCurve, kCurve);
  }
  g.IsSourceImgVisible = false;
  // The frame is loaded whenever one was given, but shown only when the graph is in the camera's
  // frame, not the transparency's.
  if (o.imageVideo && !in.frame.isNull()) {
    // The frame turned and mirrored as the axes are when the trajectories
    // are drawn in the frame's axes; as on the video otherwise.
    const bool axes = o.trajectoryInAxes;
    g.LoadSourceImg(in.originFraction, in.frameWorld, in.frame, axes && !in.directY,
                    axes && !in.directX, axes ? in.axisAngle : 0);
    g.IsSourceImgVisible = !in.transparent;
  }
  g.SetBullePlace(o.bulle);
  g.IsOrigineVisible = o.drawOrigin;
  g.update();
}

void BuildFormulaGraph(TGraph& g, TFormules& f, const TGraphOptions& o, bool originX, bool originY,
                       bool polyline, int modelType) {
  graph::SetDisplaySize(o.displaySize);
  g.BeginLayout();
  PrepareGraph(g, vrFormule);
  g.ClearGraph();
  const int abscissa = f.Abscissa();
  // An abscissa outside the formula list means time.
  const bool time = abscissa < 0 || abscissa >= f.Count();
  auto unitOf = [&](int i) {
    const QString u = f.Formula(i).FUnit;
    return u == TRec::kNoUnit ? QString() : u;
  };
  if (time) {
    g.SetTitreAxeX({QStringLiteral("t"), Tr("čas (s)")});
  } else {
    const QString u = unitOf(abscissa);
    g.SetTitreAxeX(
        {f.Formula(abscissa).FName,
         f.Formula(abscissa).FName + (u.isEmpty() ? QString() : QStringLiteral(" (") + u + ')')});
  }
  const TIntegerDynArray shown = f.ShownIndices();
  // The Y title is empty with no formula, the formula's text and name with one, and with several a
  // shared unit in parentheses or a warning.
  if (shown.empty()) {
    g.SetTitreAxeY({QString()});
  } else if (shown.size() == 1) {
    const int i = shown.front();
    const QString u = unitOf(i);
    g.SetTitreAxeY(
        {f.DisplayText(i),
         f.Formula(i).FName + (u.isEmpty() ? QString() : QStringLiteral(" (") + u + ')')});
  } else {
    // One unit for all (letter case aside), or the warning.
    const QString u = unitOf(shown.front());
    bool same = true;
    // Example: "m/s" and "M/S" count as one unit.
    for (int i : shown) same = same && unitOf(i).compare(u, Qt::CaseInsensitive) == 0;
    g.SetTitreAxeY({QString(), same ? QStringLiteral("(") + u + ')' : Tr("Problém s jednotkami!")});
  }
  // With nothing shown, only the titles and the layout are set.
  if (shown.empty()) {
    g.EndLayout();
    g.RefreshLayout();
    return;
  }
  for (int i : shown) {
    const TRec& r = f.Formula(i);
    // Masking looks at both the formula and the abscissa formula: acceleration use with hideEdgeA
    // gives 2, taking precedence over speed use with hideEdgeV, which gives 1.
    const bool accel = r.FCurve.FUsesAccel || (!time && f.Formula(abscissa).FCurve.FUsesAccel);
    const bool speed = r.FCurve.FUsesSpeed || (!time && f.Formula(abscissa).FCurve.FUsesSpeed);
    const int masked = accel && o.hideEdgeA ? 2 : speed && o.hideEdgeV ? 1 : 0;
    g.AddCourbe(f.FormulaPoints(i), masked, {}, {}, {}, {}, {});
  }
  TLimites box;
  f.FormulaExtents(box.XMin, box.XMax, box.YMin, box.YMax);
  // originX applies only to a formula abscissa; time is passed as the last flag.
  g.SetLimites(graph::AutoLimites(box, !time && originX, originY, false, time, 0.05), false);
  for (int c = 0; c < static_cast<int>(shown.size()); ++c) {
    const int i = shown[static_cast<std::size_t>(c)];
    // Shape and colour follow the formula index, not the curve position, so a formula keeps its
    // look when others are hidden.
    Marker(g, c, GraphUtils().SecondSetShape(i));
    ColourCurve(g, c, GraphUtils().SecondPaletteColor(i), false);
    g.SetCourbeOption(c, 6, true, 3);
  }
  ApplyFormulaOptions(g, f, o, polyline, modelType);
  g.EndLayout();
  g.RefreshLayout();
}

void ApplyFormulaOptions(TGraph& g, TFormules& f, const TGraphOptions& o, bool polyline,
                         int modelType) {
  g.IsShowModeleurEqua = o.showEquation;
  g.IsShowModeleurStat = o.showStatistics;
  const int abscissa = f.Abscissa();
  const bool time = abscissa < 0 || abscissa >= f.Count();
  auto symbolOf = [&](int i) {
    const TRec& r = f.Formula(i);
    // A model's symbol is the formula's identifier, or its name in parentheses when it has none.
    return r.FIdentifier.isEmpty() ? QLatin1Char('(') + r.FName + QLatin1Char(')') : r.FIdentifier;
  };
  const TIntegerDynArray shown = f.ShownIndices();
  for (int c = 0; c < g.CourbeCount() && c < static_cast<int>(shown.size()); ++c) {
    const int i = shown[static_cast<std::size_t>(c)];
    g.SetCourbeOption(c, 7, polyline, kCurve);
    // As with time graphs, a model needs a chosen type and a single shown formula; its abscissa
    // symbol is t or that of the abscissa formula.
    const bool model = modelType != 9 && shown.size() == 1;
    if (model && g.Courbe(c).TypeModele != modelType) {
      g.SetCourbeValeur(c, 4, QVariant::fromValue(static_cast<uint>(modelType)), 0, 6);
      g.SetCourbeValeur(c, 4, time ? QStringLiteral("t") : symbolOf(abscissa), 0, 1);
      g.SetCourbeValeur(c, 4, symbolOf(i), 0, 2);
    }
    g.SetCourbeOption(c, 4, model, 3);
  }
  g.update();
}

}  // namespace mlb::results
