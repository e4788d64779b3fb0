// What the files of the results window share: its graph tools with their
// hints, its model buttons, and the key of the settings that hide a tool.
#pragma once

#include <QString>

#include "graphs/UnitGraph.h"
#include "results/UnitResultsGraphs.h"

namespace mlb::results::parts {

struct TToolDef {
  const char* name;
  const char* icon;
  graph::TOutilGraph tool;
  const char* hint;
};

// The graph tools of the left bar, in their order, with the hints they set.
inline constexpr TToolDef kTools[] = {
    {"ButtonZoom", "Zoom", graph::ogZoom,
     "|Levé tlačítko = zvětšit ; pravé tlačítko = zmenšit ; stlačit současně klávesu Ctrl pro "
     "zpomalení postupu"},
    {"ButtonPan", "Pan", graph::ogPan, "|Táhnout-pustit obrazec pomocí myši"},
    {"ButtonReticule", "Reticule", graph::ogReticule, "|Souřadnice kurzoru myši :"},
    {"ButtonModifierModele", "ModifierModele", graph::ogModifierModele,
     "|Upravit model pomocí myši (nejprve vyberte model)"},
    {"ButtonSelection", "Selection", graph::ogSelection,
     "|Abyste vybrali více předmětů, podržte klávesu Shift stlačenou a označte postupně tyto "
     "předměty."},
    {"ButtonMesurer", "Mesurer", graph::ogMesurer,
     "|Změřit úhel nebo hodnotu za pomoci myši, jejíž ukazatel se změní na kříž"},
    {"ButtonVecteur", "VecteurOutil", graph::ogVecteur, "|Za pomoci myši nakreslit vektor"},
    {"ButtonSegment", "Segment", graph::ogSegment, "|Za pomoci myši nakreslit úsečku"},
    {"ButtonSpline", "Spline", graph::ogSpline,
     "|Levé tlačítko = přidat řídící bod ; dvojitý klik levého tlačítka = ukončit"},
    {"ButtonAngle", "Angle", graph::ogAngle,
     "|Za pomoci myši nakreslit ostrý úhel definovaný dvěma přímkami"},
    {"ButtonArc", "Arc", graph::ogArc, "|Za pomoci myši nakreslit oblouk kružnice"},
    {"ButtonCercle", "Cercle", graph::ogCercle, "|Nakreslit kružnici pomocí myši od jejího středu"},
    {"ButtonEllipse", "Ellipse", graph::ogEllipse, "|Nakreslit elipsu z jejího středu pomocí myši"},
    {"ButtonCurveArc", "Deformer", graph::ogCurveArc,
     "|Změnit tvar oblouku kružnice pomocí jeho poloměrů nebo obvodu"},
    {"ButtonSens", "Inverser", graph::ogSens,
     "|Klikněte na předmět nebo nakreslete vybranou oblast (pouze předměty, které celé leží v "
     "této oblasti budou vybrány)"},
    {"ButtonDupliquer", "Dupliquer", graph::ogDupliquer,
     "|Klikněte na předmět nebo nakreslete vybranou oblast (pouze předměty, které celé leží v "
     "této oblasti budou vybrány)"},
    {"ButtonSupprimer", "Gomme", graph::ogSupprimer,
     "|Klikněte na předmět nebo nakreslete vybranou oblast (pouze předměty, které celé leží v "
     "této oblasti budou vybrány)"},
};

// Model buttons and their model types, in the bar's order.
struct TModelDef {
  const char* name;
  int type;
  const char* hint;  // the model and its equation
};
inline constexpr TModelDef kModels[] = {
    {"ButtonModeleConstant", 1, "|Model konstanta: y = r"},
    {"ButtonModeleProportionnel", 5, "|Model přímá úměrnost: y = b·t"},
    {"ButtonModeleAffine", 0, "|Model lineární funkce: y = r + b·t"},
    {"ButtonModeleParabole", 4, "|Model parabola: y = r + b·t + c·t²"},
    {"ButtonModeleSinus", 6, "|Model harmonické kmitání: y = r + b·sin(c·t + d)"},
    {"ButtonModeleSinusAe", 7,
     "|Model exponenciálně tlumené kmitání: y = r + b·sin(c·t + d)·exp(k·t)"},
    {"ButtonModeleSinusAl", 8,
     "|Model lineárně tlumené kmitání: y = r + b·sin(c·t + d)·(1 + k·t)"},
    {"ButtonModeleExponentiel", 2, "|Model exponenciála: y = r + b·exp(c·t)"},
};

inline constexpr const char* kModelHint = 
    "|Parametry modelu jsou přístupné, jestliže umístíte ukazatel myši nad křivku";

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
