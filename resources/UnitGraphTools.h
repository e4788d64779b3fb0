// The tools of the results window's graphs: their buttons, pictures and
// hints, and the model buttons with their models' equations. Shared by the
// results window and the settings dialog's tool-bar pages.
#pragma once

#include <QCoreApplication>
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
     QT_TRANSLATE_NOOP(
         "Motilab",
         "|Levé tlačítko = zvětšit ; pravé tlačítko = zmenšit ; stlačit současně klávesu Ctrl pro "
         "zpomalení postupu")},
    {"ButtonPan", "Pan", QT_TRANSLATE_NOOP("Motilab", "|Táhnout-pustit obrazec pomocí myši")},
    {"ButtonReticule", "Reticule", QT_TRANSLATE_NOOP("Motilab", "|Souřadnice kurzoru myši :")},
    {"ButtonModifierModele", "ModifierModele",
     QT_TRANSLATE_NOOP("Motilab", "|Upravit model pomocí myši (nejprve vyberte model)")},
    {"ButtonSelection", "Selection",
     QT_TRANSLATE_NOOP(
         "Motilab",
         "|Abyste vybrali více předmětů, podržte klávesu Shift stlačenou a označte postupně tyto "
         "předměty.")},
    {"ButtonMesurer", "Mesurer",
     QT_TRANSLATE_NOOP(
         "Motilab", "|Změřit úhel nebo hodnotu za pomoci myši, jejíž ukazatel se změní na kříž")},
    {"ButtonVecteur", "VecteurOutil",
     QT_TRANSLATE_NOOP("Motilab", "|Za pomoci myši nakreslit vektor")},
    {"ButtonSegment", "Segment", QT_TRANSLATE_NOOP("Motilab", "|Za pomoci myši nakreslit úsečku")},
    {"ButtonSpline", "Spline",
     QT_TRANSLATE_NOOP(
         "Motilab", "|Levé tlačítko = přidat řídící bod ; dvojitý klik levého tlačítka = ukončit")},
    {"ButtonAngle", "Angle",
     QT_TRANSLATE_NOOP("Motilab",
                       "|Za pomoci myši nakreslit ostrý úhel definovaný dvěma přímkami")},
    {"ButtonArc", "Arc", QT_TRANSLATE_NOOP("Motilab", "|Za pomoci myši nakreslit oblouk kružnice")},
    {"ButtonCercle", "Cercle",
     QT_TRANSLATE_NOOP("Motilab", "|Nakreslit kružnici pomocí myši od jejího středu")},
    {"ButtonEllipse", "Ellipse",
     QT_TRANSLATE_NOOP("Motilab", "|Nakreslit elipsu z jejího středu pomocí myši")},
    {"ButtonCurveArc", "Deformer",
     QT_TRANSLATE_NOOP("Motilab",
                       "|Změnit tvar oblouku kružnice pomocí jeho poloměrů nebo obvodu")},
    {"ButtonSens", "Inverser",
     QT_TRANSLATE_NOOP(
         "Motilab",
         "|Klikněte na předmět nebo nakreslete vybranou oblast (pouze předměty, které celé leží v "
         "této oblasti budou vybrány)")},
    {"ButtonDupliquer", "Dupliquer",
     QT_TRANSLATE_NOOP(
         "Motilab",
         "|Klikněte na předmět nebo nakreslete vybranou oblast (pouze předměty, které celé leží v "
         "této oblasti budou vybrány)")},
    {"ButtonSupprimer", "Gomme",
     QT_TRANSLATE_NOOP(
         "Motilab",
         "|Klikněte na předmět nebo nakreslete vybranou oblast (pouze předměty, které celé leží v "
         "této oblasti budou vybrány)")},
};

// Model buttons and their model types, in the bar's order.
struct TModelDef {
  const char* name;
  int type;
  const char* hint;  // the model and its equation
};
inline constexpr TModelDef kModels[] = {
    {"ButtonModeleConstant", 1, QT_TRANSLATE_NOOP("Motilab", "|Model konstanta: y = r")},
    {"ButtonModeleProportionnel", 5,
     QT_TRANSLATE_NOOP("Motilab", "|Model přímá úměrnost: y = b·t")},
    {"ButtonModeleAffine", 0, QT_TRANSLATE_NOOP("Motilab", "|Model lineární funkce: y = r + b·t")},
    {"ButtonModeleParabole", 4, "|Model parabola: y = r + b·t + c·t²"},
    {"ButtonModeleSinus", 6,
     QT_TRANSLATE_NOOP("Motilab", "|Model harmonické kmitání: y = r + b·sin(c·t + d)")},
    {"ButtonModeleSinusAe", 7,
     QT_TRANSLATE_NOOP("Motilab",
                       "|Model exponenciálně tlumené kmitání: y = r + b·sin(c·t + d)·exp(k·t)")},
    {"ButtonModeleSinusAl", 8,
     QT_TRANSLATE_NOOP("Motilab",
                       "|Model lineárně tlumené kmitání: y = r + b·sin(c·t + d)·(1 + k·t)")},
    {"ButtonModeleExponentiel", 2,
     QT_TRANSLATE_NOOP("Motilab", "|Model exponenciála: y = r + b·exp(c·t)")},
    {"ButtonModeleUtilisateur", 3,
     QT_TRANSLATE_NOOP(
         "Motilab",
         "|Vlastní model: rovnice zapsaná vzorcem, například y = A*exp(-k*t)*sin(w*t+f) + C")},
};

inline constexpr const char* kModelHint = QT_TRANSLATE_NOOP(
    "Motilab", "|Parametry modelu jsou přístupné, jestliže umístíte ukazatel myši nad křivku");

// The button that draws the video frame behind the vectors.
inline constexpr TGraphToolDef kVideoTool = {
    "ButtonVideo", "Video", QT_TRANSLATE_NOOP("Motilab", "|Nakreslit obrázek videosekvence")};

// The picture of a graph tool or model button ("Zoom", "ModeleParabole",
// "VecteurOutil", ...): the program's button picture when it has one, else
// drawn here.
QIcon GraphToolIcon(const QString& name);
// The definition of the button `name` ("ButtonZoom"); null when unknown.
const TGraphToolDef* GraphTool(const QString& name);
const TModelDef* ModelButtonDef(const QString& name);

}  // namespace mlb
