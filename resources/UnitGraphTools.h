// The tools of the results window's graphs: their buttons, pictures and
// hints, and the model buttons with their models' equations. Shared by the
// results window and the settings dialog's tool-bar pages.
#pragma once

#include <QIcon>
#include <QString>

namespace mlb {

struct TGraphToolDef {
  const char* name;  // the button's name
  const char* icon;  // its picture (GraphToolIcon)
  const char* hint;  // "|" + the hint shown in the status bar
};

// The graph tools of the left bar, in their order, with the hints they set.
inline constexpr TGraphToolDef kGraphTools[] = {
    {"ButtonZoom", "Zoom",
     "|Levé tlačítko = zvětšit ; pravé tlačítko = zmenšit ; stlačit současně klávesu Ctrl pro "
     "zpomalení postupu"},
    {"ButtonPan", "Pan", "|Táhnout-pustit obrazec pomocí myši"},
    {"ButtonReticule", "Reticule", "|Souřadnice kurzoru myši :"},
    {"ButtonModifierModele", "ModifierModele",
     "|Upravit model pomocí myši (nejprve vyberte model)"},
    {"ButtonSelection", "Selection",
     "|Abyste vybrali více předmětů, podržte klávesu Shift stlačenou a označte postupně tyto "
     "předměty."},
    {"ButtonMesurer", "Mesurer",
     "|Změřit úhel nebo hodnotu za pomoci myši, jejíž ukazatel se změní na kříž"},
    {"ButtonVecteur", "VecteurOutil", "|Za pomoci myši nakreslit vektor"},
    {"ButtonSegment", "Segment", "|Za pomoci myši nakreslit úsečku"},
    {"ButtonSpline", "Spline",
     "|Levé tlačítko = přidat řídící bod ; dvojitý klik levého tlačítka = ukončit"},
    {"ButtonAngle", "Angle",
     "|Za pomoci myši nakreslit ostrý úhel definovaný dvěma přímkami"},
    {"ButtonArc", "Arc", "|Za pomoci myši nakreslit oblouk kružnice"},
    {"ButtonCercle", "Cercle", "|Nakreslit kružnici pomocí myši od jejího středu"},
    {"ButtonEllipse", "Ellipse", "|Nakreslit elipsu z jejího středu pomocí myši"},
    {"ButtonCurveArc", "Deformer",
     "|Změnit tvar oblouku kružnice pomocí jeho poloměrů nebo obvodu"},
    {"ButtonSens", "Inverser",
     "|Klikněte na předmět nebo nakreslete vybranou oblast (pouze předměty, které celé leží v "
     "této oblasti budou vybrány)"},
    {"ButtonDupliquer", "Dupliquer",
     "|Klikněte na předmět nebo nakreslete vybranou oblast (pouze předměty, které celé leží v "
     "této oblasti budou vybrány)"},
    {"ButtonSupprimer", "Gomme",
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
    {"ButtonModeleUtilisateur", 3,
     "|Vlastní model: rovnice zapsaná vzorcem, například y = A*exp(-k*t)*sin(w*t+f) + C"},
};

inline constexpr const char* kModelHint = 
    "|Parametry modelu jsou přístupné, jestliže umístíte ukazatel myši nad křivku";

// The button that draws the video frame behind the vectors.
inline constexpr TGraphToolDef kVideoTool = {"ButtonVideo", "Video",
                                             "|Nakreslit obrázek videosekvence"};

// The picture of a graph tool or model button ("Zoom", "ModeleParabole",
// "VecteurOutil", ...): the program's button picture when it has one, else
// drawn here.
QIcon GraphToolIcon(const QString& name);
// The definition of the button `name` ("ButtonZoom"); null when unknown.
const TGraphToolDef* GraphTool(const QString& name);
const TModelDef* ModelButtonDef(const QString& name);

}  // namespace mlb
