// What the files of the results window share: its graph tools with their
// hints, its model buttons, and the key of the settings that hide a tool.
#pragma once

#include <utility>

#include <QString>

#include "graphs/UnitGraph.h"
#include "resources/UnitGraphTools.h"
#include "results/UnitResultsGraphs.h"

namespace mlb::results::parts {

using mlb::kModels;
using mlb::TModelDef;

using mlb::kGraphTools;
using mlb::kVideoTool;
using mlb::kModelHint;
using mlb::TGraphToolDef;

// The graph tool a button of the left bar selects.
inline graph::TOutilGraph ToolOf(const char* button) {
  static const std::pair<const char*, graph::TOutilGraph> tools[] = {
      {"ButtonZoom", graph::ogZoom},         {"ButtonPan", graph::ogPan},
      {"ButtonReticule", graph::ogReticule}, {"ButtonModifierModele", graph::ogModifierModele},
      {"ButtonSelection", graph::ogSelection}, {"ButtonMesurer", graph::ogMesurer},
      {"ButtonVecteur", graph::ogVecteur},   {"ButtonSegment", graph::ogSegment},
      {"ButtonSpline", graph::ogSpline},     {"ButtonAngle", graph::ogAngle},
      {"ButtonArc", graph::ogArc},           {"ButtonCercle", graph::ogCercle},
      {"ButtonEllipse", graph::ogEllipse},   {"ButtonCurveArc", graph::ogCurveArc},
      {"ButtonSens", graph::ogSens},         {"ButtonDupliquer", graph::ogDupliquer},
      {"ButtonSupprimer", graph::ogSupprimer}};
  for (const auto& [name, tool] : tools)
    if (QLatin1String(name) == QLatin1String(button)) return tool;
  return graph::ogAucun;
}

// The key part of a tool setting: "ToolButton" + view + tool + "_Down".
inline QString ViewKey(TResultsView v) {
  switch (v) {
    case vrTemps:
      return QStringLiteral("Temps");
    case vrReferentiel:
      return QStringLiteral("Referentiel");
    case vrVecteur:
      return QStringLiteral("Vecteur");
    default:
      return QStringLiteral("Formule");
  }
}

// The check items of the "Zobrazení" menu that the window keeps in its own
// memory, each starting from its setting.
struct TCheckDef {
  const char* item;
  const char* key;
};
inline constexpr TCheckDef kChecks[] = {
    {"MenuAffichageCoordonnees", "CheckBox29GridShowCoordinates_Checked"},
    {"MenuAffichageVitesse", "CheckBox10GridShowSpeed_Checked"},
    {"MenuAffichageAcceleration", "CheckBox11GridShowAcceleration_Checked"},
    {"MenuAffichagePolaire", "CheckBox57GridShowPolarQuantities_Checked"},
    {"MenuAffichageDessinerPolyligneTemps", "CheckBox14TimePolyline_Checked"},
    {"MenuAffichageDessinerPolyligneReferentiel", "CheckBox17TrajectoryPolyline_Checked"},
    {"MenuAffichageDessinerPolyligneFormule", "CheckBox26FormulaPolyline_Checked"},
    {"MenuAffichageTrajectoireCommeVideo", "CheckBox35VectorTilted_Checked"},
    {"MenuAffichageEquationTemps", "CheckBox42TempsEquation_Checked"},
    {"MenuAffichageStatistiquesTemps", "CheckBox43TempsStatistics_Checked"},
    {"MenuAffichageEquationFormule", "CheckBox44FormulaEquation_Checked"},
    {"MenuAffichageStatistiquesFormule", "CheckBox45FormulaStatistics_Checked"},
    {"MenuAffichageOrigineDesAbscisses", "CheckBox34FormulaOriginX_Checked"},
    {"MenuAffichageOrigineDesOrdonnees", "CheckBox25FormulaOriginY_Checked"},
    {"MenuAffichageZoomXTemps", "CheckBox12TimeZoomX_Checked"},
    {"MenuAffichageZoomYTemps", "CheckBox13TimeZoomY_Checked"},
    {"MenuAffichageZoomXFormule", "CheckBox23FormulaZoomX_Checked"},
    {"MenuAffichageZoomYFormule", "CheckBox24FormulaZoomY_Checked"},
};

}  // namespace mlb::results::parts
