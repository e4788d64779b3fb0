/*
 * Keeps every integer and boolean preference in one map keyed by its name in the settings file,
 * filled with defaults at construction and by LoadFrom, and written back in a fixed order by
 * SaveTo. AllKeys builds the key list once, from the default table and from tool-button names
 * combined per view. The constructor, Keys, LoadFrom and SaveTo all walk that same list, so a key
 * outside it can be neither stored nor written. A second map holds the visibility of buttons that
 * have no key and so never reach the file. UpdateSettingsFile is the one path by which the file is
 * rewritten.
 */
#include "common/UnitOptions.h"

#include <QFile>
#include <QFileInfo>

#include "common/UnitIniFile.h"
#include "common/UnitLanguage.h"
#include "common/UnitMessageBox.h"

namespace mlb {

namespace {

const QString kSection = QStringLiteral("Options");

// One entry of the default table: the key as written in the file and the value it takes when the
// file lacks it.
struct Def {
  const char* key;
  int def;
};

// Integer and boolean keys with their defaults, in the order they are written.
const Def kDefs[] = {
    {"EditMRU_Value", 8},
    {"TrackingRadius_Value", 40},
    {"ShapeNumber_Value", 0},
    {"ComboBoxLanguage_ItemIndex", 0},
    {"PenSize_Value", 0},
    {"PenSize4Graph_Value", 0},
    {"CheckBox3ConfirmationQuit_Checked", 1},
    {"CheckBox4ConfirmationFileChange_Checked", 1},
    {"CheckBox5ChangeFormulae_Checked", 1},
    {"CheckBox6FreezeMRU_Checked", 0},
    {"CheckBox7SmoothAcceleration_Checked", 1},
    {"CheckBox8Acceleration_Checked", 1},
    {"CheckBox9Speed_Checked", 1},
    {"CheckBox10GridShowSpeed_Checked", 1},
    {"CheckBox11GridShowAcceleration_Checked", 1},
    {"CheckBox12TimeZoomX_Checked", 0},
    {"CheckBox13TimeZoomY_Checked", 1},
    {"CheckBox14TimePolyline_Checked", 1},
    {"CheckBox15TimeShowItem_Checked", 1},
    {"CheckBox16TrajectoryNumber_Checked", 1},
    {"CheckBox17TrajectoryPolyline_Checked", 1},
    {"CheckBox18TrajectoryShowItem_Checked", 1},
    {"CheckBox19VectorNumber_Checked", 1},
    {"CheckBox20VectorDraw_Checked", 1},
    {"CheckBox21VectorPolyline_Checked", 0},
    {"CheckBox22VectorShowItem_Checked", 1},
    {"CheckBox23FormulaZoomX_Checked", 0},
    {"CheckBox24FormulaZoomY_Checked", 1},
    {"CheckBox25FormulaOriginY_Checked", 1},
    {"CheckBox26FormulaPolyline_Checked", 1},
    {"CheckBox27ProfShowItem_Checked", 1},
    {"CheckBox28FormulaShowItem_Checked", 1},
    {"CheckBox29GridShowCoordinates_Checked", 1},
    {"CheckBox30HideEdgeV_Checked", 0},
    {"CheckBox31HideEdgeA_Checked", 0},
    {"CheckBox32AngleRadian_Checked", 0},
    {"CheckBox33VectorOrigin_Checked", 1},
    {"CheckBox34FormulaOriginX_Checked", 0},
    {"CheckBox35VectorTilted_Checked", 1},
    {"CheckBox36StartByZero_Checked", 0},
    {"CheckBox37GridShowItem_Checked", 1},
    {"CheckBox38ChangeDefaultObjectsName_Checked", 1},
    {"CheckBox40ShowDialogBoxForHideImage_Checked", 1},
    {"CheckBox41HorizAndVertScale_Checked", 0},
    {"CheckBox42TempsEquation_Checked", 1},
    {"CheckBox43TempsStatistics_Checked", 0},
    {"CheckBox44FormulaEquation_Checked", 1},
    {"CheckBox45FormulaStatistics_Checked", 0},
    {"CheckBox46VectorVideoImage_Checked", 0},
    {"CheckBox47AllowTracking_Checked", 1},
    {"CheckBox48AllowMontage_Checked", 1},
    {"CheckBox49AllowCapture_Checked", 1},
    {"CheckBox50VectorSpline_Checked", 0},
    {"CheckBox51DeformationBubble_Checked", 1},
    {"CheckBox52ShowRadiusSearch_Checked", 1},
    {"CheckBox53PolarQuantities_Checked", 1},
    {"CheckBox54SmoothSpeed_Checked", 1},
    {"CheckBox55ShowVideoToPictures_Checked", 0},
    {"CheckBox56ShowPicturesToVideo_Checked", 0},
    {"CheckBox57GridShowPolarQuantities_Checked", 1},
};

// The fitted-model buttons of the time and formula views; FitAdjustHidden checks each of them too,
// so an entry added here changes both the file and that rule.
const char* const kModelButtons[] = {"ModeleConstant",   "ModeleAffine", "ModeleProportionnel",
                                     "ModeleParabole",   "ModeleSinus",  "ModeleSinusAl",
                                     "ModeleExponentiel"};
// The drawing buttons of the trajectory and vector views; CurveArcHidden reads three of them by
// name.
const char* const kObjectButtons[] = {"Angle",     "Arc",       "Cercle",  "CurveArc",
                                      "Dupliquer", "Ellipse",   "Mesurer", "Reticule",
                                      "Segment",   "Selection", "Spline",  "Supprimer"};

// Builds the file key of a tool button, e.g. view "Vecteur" and button "Sens" give
// "ToolButtonVecteurSens_Down".
QString ToolKey(const QString& view, const QString& button) {
  return QStringLiteral("ToolButton") + view + button + QStringLiteral("_Down");
}

// Every key in file order, with its default.
const std::vector<std::pair<QString, int>>& AllKeys() {
  // Built on the first call and kept for the program's life; the order of the loops below is the
  // order in which keys appear in the file.
  static const std::vector<std::pair<QString, int>> keys = [] {
    std::vector<std::pair<QString, int>> k;
    for (const Def& d : kDefs) k.emplace_back(QLatin1String(d.key), d.def);
    // Each of "Temps" and "Formule" gets the model buttons, then Reticule, then ModeleUtilisateur,
    // all shown (0) by default.
    for (const char* view : {"Temps", "Formule"}) {
      for (const char* b : kModelButtons)
        k.emplace_back(ToolKey(QLatin1String(view), QLatin1String(b)), 0);
      k.emplace_back(ToolKey(QLatin1String(view), QStringLiteral("Reticule")), 0);
      // Beyond the usual buttons: the user's own model.
      k.emplace_back(ToolKey(QLatin1String(view), QStringLiteral("ModeleUtilisateur")), 0);
    }
    // Each of "Referentiel" and "Vecteur" gets the drawing buttons; "Vecteur" alone adds Sens,
    // Vecteur and Video after them.
    for (const char* view : {"Referentiel", "Vecteur"}) {
      for (const char* b : kObjectButtons)
        k.emplace_back(ToolKey(QLatin1String(view), QLatin1String(b)), 0);
      if (QLatin1String(view) == QLatin1String("Vecteur"))
        for (const char* b : {"Sens", "Vecteur", "Video"})
          k.emplace_back(ToolKey(QLatin1String(view), QLatin1String(b)), 0);
    }
    return k;
  }();
  return keys;
}

}  // namespace

TOptions::TOptions() {
  // Seeding the map with every key makes IsKnownKey true exactly for the keys of AllKeys and lets
  // SetInt accept them.
  for (const auto& [key, def] : AllKeys()) values_[key] = def;
}

QStringList TOptions::Keys() {
  QStringList r;
  // Taken from the ordered list, not from values_, whose iteration order is unspecified.
  for (const auto& kv : AllKeys()) r << kv.first;
  return r;
}

bool TOptions::IsKnownKey(const QString& key) const {
  return values_.count(key) > 0;
}

int TOptions::Int(const QString& key) const {
  const auto it = values_.find(key);
  // An unknown key reads 0 without being added to the map.
  return it == values_.end() ? 0 : it->second;
}

void TOptions::SetInt(const QString& key, int value) {
  const auto it = values_.find(key);
  // A key outside AllKeys is ignored, so a misspelt key cannot enter the map.
  if (it != values_.end()) it->second = value;
}

void TOptions::LoadFrom(const TIniFile& ini) {
  // Each key missing from the section takes its default, so a file written with fewer keys still
  // loads completely.
  for (const auto& [key, def] : AllKeys()) values_[key] = ini.ReadInteger(kSection, key, def);
  Password = ini.ReadString(kSection, QStringLiteral("Password"), QString());
  // The lock counts as set only when the file holds a non-empty password.
  PasswordSet = !Password.isEmpty();
}

void TOptions::Load(const QString& settingsFile) {
  TIniFile ini;
  // Unreadable: the defaults (and UpdateSettingsFile will not write over it).
  if (!settingsFile.isEmpty() && !ini.LoadFromFile(settingsFile)) ini.Clear();
  // An empty file name skips the read; a failed read is cleared before LoadFrom sees it, so no
  // partly read contents are used.
  LoadFrom(ini);
}

void TOptions::SaveTo(TIniFile& ini) const {
  for (const auto& kv : AllKeys()) {
    // Keys ending in _Checked or _Down are booleans, and any non-zero value is written as 1 (5
    // becomes 1); other keys are written as stored.
    const bool boolean =
        kv.first.endsWith(QLatin1String("_Checked")) || kv.first.endsWith(QLatin1String("_Down"));
    ini.WriteInteger(kSection, kv.first, boolean ? (Bool(kv.first) ? 1 : 0) : Int(kv.first));
  }
  // Written even when empty.
  ini.WriteString(kSection, QStringLiteral("Password"), Password);
}

bool UpdateSettingsFile(const QString& settingsFile, const std::function<void(TIniFile&)>& change,
                        QString* error) {
  // No settings folder means no file name, so nothing is written.
  if (settingsFile.isEmpty()) return false;
  TIniFile ini;
  // Other sections of the file belong to other parts of the program: kept.
  const QFileInfo info(settingsFile);
  // A symbolic link counts as present even when its target is missing, so it goes through
  // LoadFromFile instead of being started empty; after a failed load change is never called.
  if ((info.exists() || info.isSymLink()) && !ini.LoadFromFile(settingsFile, error)) return false;
  change(ini);
  // It holds the settings' password: private from the moment it is written.
  return ini.SaveToFile(settingsFile, error, TFileAccess::Private);
}

bool TOptions::SaveSettings(const QString& settingsFile) const {
  // Only the result is returned; the reason of a failure is not collected.
  return UpdateSettingsFile(settingsFile, [this](TIniFile& ini) { SaveTo(ini); });
}

bool TOptions::SinusAeHidden(const QString& view) const {
  const auto it = unkeyed_.find(view + QStringLiteral("ModeleSinusAe"));
  // A view never set reads as shown (false).
  return it != unkeyed_.end() && it->second;
}

void TOptions::SetSinusAeHidden(const QString& view, bool hidden) {
  unkeyed_[view + QStringLiteral("ModeleSinusAe")] = hidden;
}

void TOptions::SetFitAdjustOwnHidden(const QString& view, bool hidden) {
  unkeyed_[view + QStringLiteral("ModifierModele")] = hidden;
}

bool TOptions::FitAdjustHidden(const QString& view) const {
  const auto own = unkeyed_.find(view + QStringLiteral("ModifierModele"));
  // Its own flag hides it outright; otherwise it is hidden only when ModeleSinusAe and every
  // button of kModelButtons in that view are hidden.
  if (own != unkeyed_.end() && own->second) return true;
  if (!SinusAeHidden(view)) return false;
  for (const char* b : kModelButtons)
    if (!Bool(ToolKey(view, QLatin1String(b)))) return false;
  return true;
}

bool TOptions::CurveArcHidden(const QString& view) const {
  // Hidden when its own key is set, or when Arc, Cercle and Ellipse are all set.
  if (Bool(ToolKey(view, QStringLiteral("CurveArc")))) return true;
  for (const char* b : {"Arc", "Cercle", "Ellipse"})
    if (!Bool(ToolKey(view, QLatin1String(b)))) return false;
  return true;
}

bool TOptions::CheckAccess(const TPrompt& prompt) const {
  if (!PasswordSet) return true;
  QString typed;
  // A missing prompt or a cancelled dialog refuses access without a message.
  if (!prompt || !prompt(typed)) return false;
  if (typed == Password) return true;
  // Only a wrong entry shows this warning; the comparison is exact and case-sensitive.
  TMessage(icWarning)
      .AddButton(QStringLiteral("Ok"), btOk)
      .AddParagraph(Tr("Nesprávné heslo."))
      .Execute();
  return false;
}

bool TOptions::AskNewPassword(const TPrompt& prompt) {
  QString typed;
  // An empty entry is refused, so this cannot clear the password.
  if (!prompt || !prompt(typed) || typed.isEmpty()) return false;
  Password = typed;
  return true;
}

bool PasswordCharAccepted(QChar c, int currentLength) {
  // currentLength counts the characters already typed: at 20 one more is accepted, at 21 none.
  if (currentLength > 20) return false;
  const char16_t u = c.unicode();
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
}

}  // namespace mlb
