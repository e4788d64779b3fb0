// How the results window fills its graphs: the time view (one quantity of
// some marks against time), the trajectory view and the vector view, with
// their titles, windows, masked edge values, colours and markers. Used by the
// results window and by `mlbtool plot`, so that both draw the same picture.
#pragma once

#include <QImage>
#include <QStringList>

#include "common/UnitTypes.h"
#include "graphs/UnitGraph.h"
#include "kinematics/UnitResultats.h"

namespace mlb {
class TOptions;
class TFormules;
}

namespace mlb::results {

enum TResultsView { vrFormule = 0, vrReferentiel = 1, vrTableau = 2, vrTemps = 3, vrVecteur = 4 };

// What the graph views read of the measurement.
struct TGraphInputs {
  const TCalcul* calc = nullptr;
  QStringList names;         // per mark
  TColorDynArray colours;    // per mark
  TPointD frameWorld;        // the video frame's size in world units
  TPointD originFraction;    // the origin as fractions of the frame (left, top)
  double axisAngle = 0;      // radians
  bool directX = true, directY = true;
  bool transparent = false;  // the transparent frame of reference
  QImage frame;              // the current video frame, null when none
};

// The settings and menu choices the views follow.
struct TGraphOptions {
  bool hideEdgeV = false, hideEdgeA = false;
  bool polylineTime = true, polylineTrajectory = true;
  bool timeZoomX = true, timeZoomY = true;
  // Numbering of the points: 0 none, 1 below the point, 2 right of it.
  int numberTrajectory = 1, numberVectors = 1;
  bool vectorsCurve = true, splineCurve = false, polylineCurve = false;  // "počáteční"
  bool vectorsUser = true, splineUser = true, polylineUser = true;       // "přidané"
  bool trajectoryInAxes = false;  // vector view: in the frame's axes, not as on the video
  bool imageVideo = false;
  bool drawOrigin = true;
  bool showEquation = false, showStatistics = false;
  graph::TBullePlace bulle = graph::bpUpRight;
  int displaySize = 0;
  static TGraphOptions FromOptions(const TOptions& o);
};

// The symbol ("x", "Y", "vx", ..., "O", "R", "w"), long name and unit of a
// quantity as the time view shows them.
QString QuantityTitle(int code);
QString QuantityLongName(int code);
QString QuantityUnitText(int code);
// Masked count of a quantity at the edges of its series.
int MaskedCount(int code, const TGraphOptions& o);

// Colours, margins, axes and scale arrow of a view's graph.
void PrepareGraph(graph::TGraph& g, TResultsView view);
// The time view: `quantity` of the marks against time; a model type other
// than 9 is fitted when one mark is shown.
void BuildTimeGraph(graph::TGraph& g, const TGraphInputs& in, int quantity,
                    const TIntegerDynArray& marks, const TGraphOptions& o, int modelType = 9);
// The trajectory view, relative to mark `reference - 1` (0: the frame itself).
// With `keepFigures` the figures the user drew stay (same marks shown).
void BuildTrajectoryGraph(graph::TGraph& g, const TGraphInputs& in, const TIntegerDynArray& marks,
                          int reference, const TGraphOptions& o, bool keepFigures = false);
// The vector view: every mark's trajectory with its velocity (family 0) and
// acceleration (family 1) vectors; `marks` are shown, `family` is drawn.
void BuildVectorGraph(graph::TGraph& g, const TGraphInputs& in, const TIntegerDynArray& marks,
                      int family, const TGraphOptions& o, bool keepFigures = false);

// The formula view: the shown formulas of the set against the chosen
// abscissa (time or a formula). `originX`/`originY` insert zero on the axes.
void BuildFormulaGraph(graph::TGraph& g, TFormules& f, const TGraphOptions& o, bool originX,
                       bool originY, bool polyline, int modelType = 9);

// What a built view shows and how, applied again without touching its
// curves, window or figures (a menu item, a family chosen, the marks shown
// in the vector view).
void ApplyTimeOptions(graph::TGraph& g, int quantity, int curves, const TGraphOptions& o,
                      int modelType);
void ApplyTrajectoryOptions(graph::TGraph& g, const TGraphOptions& o);
void ApplyVectorOptions(graph::TGraph& g, const TGraphInputs& in, const TIntegerDynArray& marks,
                        int family, const TGraphOptions& o);
void ApplyFormulaOptions(graph::TGraph& g, TFormules& f, const TGraphOptions& o, bool polyline,
                         int modelType);

}  // namespace mlb::results
