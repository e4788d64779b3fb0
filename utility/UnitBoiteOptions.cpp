/*
 * A settings dialog and its helpers. TBoiteOptions builds ten tab pages from the kItems table
 * (each option key becomes a check box, combo box or spin box) and adds a grid of toggle buttons
 * for the tool bar of each of four graph views. Every control is stored in controls_ under its
 * key, and Prepare, Close and Control all find controls there. The constructor must run before
 * Prepare, which copies TOptions into the controls. Close copies them back in a fixed order, then
 * saves the settings file and notifies listeners. TPasswordDlg filters the typed password, and the
 * association namespace edits the XDG mimeapps.list file.
 */
#include "utility/UnitBoiteOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextStream>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/UnitIniFile.h"
#include "common/UnitLanguage.h"
#include "common/UnitMessageBox.h"
#include "common/UnitOptions.h"
#include "common/widgets/UnitDialogParts.h"
#include "resources/UnitGraphTools.h"

namespace mlb {

// ------------------------------------------------------------- password

TPasswordDlg::TPasswordDlg(QWidget* parent) : QDialog(parent) {
  // OK stays disabled while the field is empty; the textChanged lambda below re-evaluates this on
  // every edit.
  setWindowTitle(Tr("Zadání hesla"));
  setFixedSize(275, 135);
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(Tr("Heslo"), this));
  field_ = new QLineEdit(this);
  field_->setEchoMode(QLineEdit::Password);
  field_->setFixedWidth(180);
  // The filter lets eventFilter see each key press before the line edit handles it.
  field_->installEventFilter(this);
  row->addWidget(field_);
  layout->addLayout(row);
  auto* buttons = new QHBoxLayout;
  ok_ = new QPushButton(QStringLiteral("&Ok"), this);
  ok_->setEnabled(false);
  ok_->setDefault(true);
  auto* cancel = new QPushButton(Tr("&Annuler"), this);
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(field_, &QLineEdit::textChanged, this,
          [this](const QString& t) { ok_->setEnabled(!t.isEmpty()); });
}

// Editing and navigation keys always reach the field. A key producing exactly one character
// reaches it only if PasswordCharAccepted allows it. Any other key press on the field is
// swallowed, including ones with empty text such as a lone Shift or ones producing several
// characters. All other objects and events go to the base class.
bool TPasswordDlg::eventFilter(QObject* o, QEvent* e) {
  if (o == field_ && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ||
        k->key() == Qt::Key_Left || k->key() == Qt::Key_Right || k->key() == Qt::Key_Tab)
      return false;
    const QString t = k->text();
    // The current length is passed along with the character; with five characters already typed,
    // pressing "a" asks PasswordCharAccepted('a', 5).
    if (t.size() == 1 && PasswordCharAccepted(t[0], static_cast<int>(field_->text().size())))
      return false;
    return true;  // anything else is dropped
  }
  return QDialog::eventFilter(o, e);
}

// The dialog is modal and local, so it is destroyed on return. On cancel the output text is
// cleared, so the caller never sees a partial entry.
bool TPasswordDlg::Ask(QWidget* parent, QString& text) {
  TPasswordDlg d(parent);
  const bool ok = d.exec() == QDialog::Accepted;
  text = ok ? d.field_->text() : QString();
  return ok;
}

// ---------------------------------------------------------- association

namespace association {

// Follows the XDG base directory rule: $XDG_CONFIG_HOME if set and non-empty, otherwise
// $HOME/.config, with mimeapps.list appended.
QString MimeAppsFile() {
  QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (config.isEmpty()) config = QDir::homePath() + QStringLiteral("/.config");
  return config + QStringLiteral("/mimeapps.list");
}

// A missing file means "not default" without an error. An unreadable file also returns false but
// sets *error, so callers can tell the two cases apart. Only the first kMimeType line inside a
// [Default Applications] section decides the result. It is true only when the first ';'-separated
// entry is kDesktopFile; for "type=a.desktop;b.desktop;" only "a.desktop" is compared.
bool IsDefault(bool* error) {
  if (error) *error = false;
  QFile f(MimeAppsFile());
  if (!f.exists()) return false;
  if (!f.open(QIODevice::ReadOnly)) {
    if (error) *error = true;
    return false;
  }
  bool inDefaults = false;
  // Lines are trimmed, so CRLF endings and indentation do not stop a header or an entry from
  // matching.
  for (const QString& raw : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
    const QString line = raw.trimmed();
    if (line.startsWith(QLatin1Char('[')))
      inDefaults = line == QLatin1String("[Default Applications]");
    else if (inDefaults && line.startsWith(kMimeType + QLatin1Char('=')))
      return line.mid(kMimeType.size() + 1).split(QLatin1Char(';')).value(0) == kDesktopFile;
  }
  return false;
}

// Returns false if the file cannot be read, its folder cannot be created, or the write or commit
// fails. On a read failure the file is left untouched.
bool SetDefault(bool on) {
  const QString path = MimeAppsFile();
  QStringList lines;
  QFile in(path);
  if (in.exists()) {
    // Trailing empty lines are dropped after reading, so the single newline added on write does
    // not pile up blank lines over repeated saves.
    if (!in.open(QIODevice::ReadOnly)) return false;
    lines = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
    in.close();
    while (!lines.isEmpty() && lines.back().isEmpty()) lines.pop_back();
  }
  // The project type's line of [Default Applications] is replaced or removed.
  int section = -1;
  // Only the first [Default Applications] section is edited; every kMimeType line inside it is
  // removed, whichever application it names.
  for (int i = 0; i < lines.size(); ++i) {
    const QString t = lines[i].trimmed();
    if (t.startsWith(QLatin1Char('['))) {
      // The next header after the found section ends the scan, so entries in later sections are
      // left alone.
      if (section >= 0) break;
      if (t == QLatin1String("[Default Applications]")) section = i;
    } else if (section >= 0 && t.startsWith(kMimeType + QLatin1Char('='))) {
      // The post-decrement makes the next iteration revisit the same index, which now holds the
      // line that followed the removed one.
      lines.removeAt(i--);
    }
  }
  // When turning off, removing the lines is all that is needed.
  if (on) {
    const QString entry = kMimeType + QLatin1Char('=') + kDesktopFile + QLatin1Char(';');
    // With no section yet, one is appended at the end, separated from existing content by an empty
    // line.
    if (section < 0) {
      if (!lines.isEmpty()) lines << QString();
      lines << QStringLiteral("[Default Applications]") << entry;
    } else {
      // The entry goes directly under the header, which makes it the first line of the section.
      // The header index is still valid because only lines after it were removed.
      lines.insert(section + 1, entry);
    }
  }
  // Creates the config folder on an account that has none yet, so the first save does not fail.
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
  QSaveFile out(path);
  // QSaveFile writes to a temporary file; the real file is replaced only when commit() succeeds,
  // so a failed write leaves the old list whole.
  if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
  out.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
  return out.commit();
}

}  // namespace association

// -------------------------------------------------------------- the dialog

namespace {

// Selects which control a TItem becomes in BuildPage.
enum TKind { kCheck, kCombo, kSpin };

// One option row. page, sub and group are untranslated source strings compared through Tr, and key
// is the TOptions name. items is used only for kCombo and min/max only for kSpin; the defaults let
// check box rows omit them.
struct TItem {
  const char* page;
  const char* sub;    // the sub-page (inner tab), may be empty
  const char* group;  // a group box inside it, may be empty
  const char* key;
  const char* caption;
  TKind kind = kCheck;
  const char* items = "";  // combo items, "|"-separated
  int min = 0, max = 0;
};

// The names of the pages, sub-pages and groups, translated where they are shown.
const char* const kPrefs = QT_TRANSLATE_NOOP("Motilab", "Předvolby");
const char* const kCalcs = QT_TRANSLATE_NOOP("Motilab", "Výpočty");
const char* const kFunctions = QT_TRANSLATE_NOOP("Motilab", "Funkce");
const char* const kTable = QT_TRANSLATE_NOOP("Motilab", "Tabulka hodnot");
const char* const kTime = QT_TRANSLATE_NOOP("Motilab", "Časové závislosti");
const char* const kTrajectory = QT_TRANSLATE_NOOP("Motilab", "Trajektorie");
const char* const kVectors = QT_TRANSLATE_NOOP("Motilab", "Vektory");
const char* const kFormulas = QT_TRANSLATE_NOOP("Motilab", "Osobní vzorce");
const char* const kEntry = QT_TRANSLATE_NOOP("Motilab", "Zadání vzorců a konstant");
const char* const kGraphs = QT_TRANSLATE_NOOP("Motilab", "Společné volby grafů");
const char* const kDialog = QT_TRANSLATE_NOOP("Motilab", "Dialogové okno");
const char* const kFileMenu = QT_TRANSLATE_NOOP("Motilab", "Menu Soubor");
const char* const kViewMenu = QT_TRANSLATE_NOOP("Motilab", "nabídka Zobrazení");
const char* const kGeneral = QT_TRANSLATE_NOOP("Motilab", "Obecné");
const char* const kSpeed = QT_TRANSLATE_NOOP("Motilab", "Rychlost");
const char* const kAcceleration = QT_TRANSLATE_NOOP("Motilab", "Zrychlení");
const char* const kPolar = QT_TRANSLATE_NOOP("Motilab", "Kruhové veličiny");
const char* const kEditing = QT_TRANSLATE_NOOP("Motilab", "Střih videa");
const char* const kTracking = QT_TRANSLATE_NOOP("Motilab", "Automatické sledování");
const char* const kCapture = QT_TRANSLATE_NOOP("Motilab", "Zachytávání videa");
const char* const kQuickView = QT_TRANSLATE_NOOP("Motilab", "Rychlé zobrazení");
// This one is not a page name but the shared item list of the two pen-size combos; the stored
// value is the item's index, 0 to 2.
const char* const kPen = QT_TRANSLATE_NOOP("Motilab", "malá|střední|velká");

// Every key of section "Options" on its page, in the dialog's order.
const TItem kItems[] = {
    {kPrefs, "Jazyk / Language", "", kLanguageKey,
     QT_TRANSLATE_NOOP("Motilab", "Jazyk programu (platí od příštího spuštění)"), kCombo,
     QT_TRANSLATE_NOOP("Motilab", "Automaticky|Čeština|English")},
    {kPrefs, kDialog, "", "CheckBox3ConfirmationQuit_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Potvrdit ukončení programu")},
    {kPrefs, kDialog, "", "CheckBox4ConfirmationFileChange_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Potvrdit uzavření souboru")},
    {kPrefs, kDialog, "", "CheckBox38ChangeDefaultObjectsName_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Doporučit zadání názvu předmětů")},
    {kPrefs, kFileMenu, "", "EditMRU_Value",
     QT_TRANSLATE_NOOP("Motilab", "Největší počet dříve otevřených souborů"), kSpin, "", 1, 20},
    {kPrefs, kFileMenu, "", "CheckBox6FreezeMRU_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Zmrazit menu: Soubor > Otevřít předcházející soubor > ...")},
    {kPrefs, kViewMenu, "", "PenSize_Value", QT_TRANSLATE_NOOP("Motilab", "Šířka čar a značek"),
     kCombo, kPen},
    {kCalcs, kGeneral, "", "CheckBox36StartByZero_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Číslovat značky od nuly (přednastaveno číslování od jedné)")},
    {kCalcs, kGeneral, "", "CheckBox41HorizAndVertScale_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Zadat měřítko ve dvou směrech (vodorovném a svislém)")},
    {kCalcs, kSpeed, "", "CheckBox9Speed_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Znázornit rychlost ve výsledcích")},
    {kCalcs, kSpeed, "", "CheckBox54SmoothSpeed_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Vyhladit hodnoty rychlosti")},
    {kCalcs, kSpeed, "", "CheckBox30HideEdgeV_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Skrýt rychlosti na začátku a konci (jedna značka)")},
    {kCalcs, kAcceleration, "", "CheckBox8Acceleration_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Znázornit ve výsledcích zrychlení")},
    {kCalcs, kAcceleration, "", "CheckBox7SmoothAcceleration_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Vyhladit hodnoty zrychlení")},
    {kCalcs, kAcceleration, "", "CheckBox31HideEdgeA_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Skrýt zrychlení na začátku a konci (dvě značky)")},
    {kCalcs, kPolar, "", "CheckBox53PolarQuantities_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Ukázat úhlové veličiny mezi výsledky")},
    {kFunctions, kEditing, kGeneral, "CheckBox48AllowMontage_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Potvrdit střih videa")},
    {kFunctions, kEditing, kGeneral, "CheckBox55ShowVideoToPictures_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Povolit změnu videa na obrázky")},
    {kFunctions, kEditing, kGeneral, "CheckBox56ShowPicturesToVideo_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Povolit změnu obrázků na video")},
    {kFunctions, kEditing, kDialog, "CheckBox40ShowDialogBoxForHideImage_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Zobrazit dialogové okno, když je obrázek schován")},
    {kFunctions, kTracking, kPrefs, "CheckBox47AllowTracking_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Potvrdit sledování a automatické označování")},
    {kFunctions, kTracking, kPrefs, "TrackingRadius_Value",
     QT_TRANSLATE_NOOP("Motilab", "Poloměr vyhledávací oblasti cíle (v pixelech)"), kSpin, "", 10,
     100},
    {kFunctions, kTracking, kPrefs, "ShapeNumber_Value",
     QT_TRANSLATE_NOOP("Motilab", "Tvar obrysu"), kCombo,
     QT_TRANSLATE_NOOP("Motilab", "kruh|lomená čára|volný")},
    {kFunctions, kTracking, kPrefs, "CheckBox52ShowRadiusSearch_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Nakreslit oblast hledání cíle")},
    {kFunctions, kCapture, "", "CheckBox49AllowCapture_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Potvrdit nahrávání videa")},
    {kTable, "", "", "CheckBox37GridShowItem_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Nabídnout tento příkaz v nabídkové liště Výsledky")},
    {kTable, kViewMenu, "", "CheckBox29GridShowCoordinates_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Znázornit sloupce vztahující se k souřadnicím")},
    {kTable, kViewMenu, "", "CheckBox10GridShowSpeed_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Znázornit slupce vztahující se k rychlosti")},
    {kTable, kViewMenu, "", "CheckBox11GridShowAcceleration_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Znázornit sloupce vztahující se ke zrychlení")},
    {kTable, kViewMenu, "", "CheckBox57GridShowPolarQuantities_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Montrer les colonnes liées aux grandeurs polaires")},
    {kTime, "", "", "CheckBox15TimeShowItem_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Nabídnout tento příkaz v nabídkové liště Výsledky")},
    {kTime, kViewMenu, "", "CheckBox12TimeZoomX_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Potvrdit zvětšení osy x")},
    {kTime, kViewMenu, "", "CheckBox13TimeZoomY_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Potvrdit zvětšení osy y")},
    {kTime, kViewMenu, "", "CheckBox14TimePolyline_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Nakreslit úsečky spojující body (lomená čára)")},
    {kTime, kViewMenu, "", "CheckBox42TempsEquation_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Zobrazit rovnici během změny modelu")},
    {kTime, kViewMenu, "", "CheckBox43TempsStatistics_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Zobrazit statistiky během změny modelu")},
    {kTrajectory, "", "", "CheckBox18TrajectoryShowItem_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Nabídnout tento příkaz v nabídkové liště Výsledky")},
    {kTrajectory, kViewMenu, "", "CheckBox16TrajectoryNumber_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Číslovat body")},
    {kTrajectory, kViewMenu, "", "CheckBox17TrajectoryPolyline_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Nakreslit úsečky spojující body (lomená čára)")},
    {kVectors, "", "", "CheckBox22VectorShowItem_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Nabídnout tento příkaz v nabídkové liště Výsledky")},
    {kVectors, kViewMenu, "", "CheckBox19VectorNumber_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Číslovat body")},
    {kVectors, kViewMenu, "", "CheckBox33VectorOrigin_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Nakreslit počátek soustavy souřadnic")},
    {kVectors, kViewMenu, "", "CheckBox35VectorTilted_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Znázornit trajektorii jako na videosekvenci")},
    {kVectors, kViewMenu, "", "CheckBox46VectorVideoImage_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Nakreslit obrázek videosekvence")},
    {kVectors, kViewMenu, "", "CheckBox51DeformationBubble_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Zobrazovat bublinu s hodnotami při modifikaci objektu")},
    {kVectors, kQuickView, "", "CheckBox20VectorDraw_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Nakreslit počáteční vektory")},
    {kVectors, kQuickView, "", "CheckBox21VectorPolyline_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Nakreslit počáteční úsečky")},
    {kVectors, kQuickView, "", "CheckBox50VectorSpline_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Nakreslit počáteční křivky")},
    {kFormulas, "", "", "CheckBox28FormulaShowItem_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Nabídnout tento příkaz v nabídkové liště Výsledky")},
    {kFormulas, kViewMenu, "", "CheckBox23FormulaZoomX_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Potvrdit zvětšení osy x")},
    {kFormulas, kViewMenu, "", "CheckBox24FormulaZoomY_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Potvrdit zvětšení osy y")},
    {kFormulas, kViewMenu, "", "CheckBox25FormulaOriginY_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Vložit nulovou hodnotu na svislou osu")},
    {kFormulas, kViewMenu, "", "CheckBox34FormulaOriginX_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Vložit nulovou hodnotu na vodorovnou osu")},
    {kFormulas, kViewMenu, "", "CheckBox26FormulaPolyline_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Nakreslit úsečky spojující body (lomená čára)")},
    {kFormulas, kViewMenu, "", "CheckBox44FormulaEquation_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Zobrazit rovnici během změny modelu")},
    {kFormulas, kViewMenu, "", "CheckBox45FormulaStatistics_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Zobrazit statistiky během změny modelu")},
    {kEntry, "", "", "CheckBox27ProfShowItem_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Nabídnout tento příkaz ve výpočtu vzorců")},
    {kEntry, "", kGeneral, "CheckBox5ChangeFormulae_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Přidat nebo odstranit oblíbené vzorce")},
    {kEntry, "", kGeneral, "CheckBox32AngleRadian_Checked",
     QT_TRANSLATE_NOOP("Motilab", "Vyjádřit úhly v radiánech (přednastaveno ve stupních)")},
    {kGraphs, "", "", "PenSize4Graph_Value", QT_TRANSLATE_NOOP("Motilab", "Šířka čar a značek"),
     kCombo, kPen},
};

// The pages in order, with the colour of a results view's heading.
const std::pair<const char*, QColor> kPages[] = {
    {kPrefs, QColor()},
    {kCalcs, QColor()},
    {kFunctions, QColor()},
    {kTable, QColor(128, 0, 128)},
    {kTime, QColor(0, 128, 0)},
    {kTrajectory, QColor(255, 0, 0)},
    {kVectors, QColor(0, 0, 255)},
    {kFormulas, QColor(128, 0, 0)},
    {kEntry, QColor()},
    {kGraphs, QColor()},
};

// The tool buttons of each graph view.
const char* const kModelButtons[] = {"ModeleConstant",    "ModeleAffine", "ModeleProportionnel",
                                     "ModeleParabole",    "ModeleSinus",  "ModeleSinusAl",
                                     "ModeleExponentiel", "Reticule"};
// Used by both the trajectory and vector views; the vector view appends three more buttons.
const char* const kShapeButtons[] = {"Angle",     "Arc",       "Cercle",  "CurveArc",
                                     "Dupliquer", "Ellipse",   "Mesurer", "Reticule",
                                     "Segment",   "Selection", "Spline",  "Supprimer"};

// word is used both in option keys (through KeyOf) and in the ids of the toggle buttons in
// controls_.
struct TView {
  const char* page;
  const char* word;
};
// The four graph views whose tool bars can be customised, each placed on its own results page.
const TView kToolViews[] = {
    {kTime, "Temps"}, {kTrajectory, "Referentiel"}, {kVectors, "Vecteur"}, {kFormulas, "Formule"}};

// Temps and Formule get the eight model buttons plus three more (11). Referentiel gets the twelve
// shape buttons, and Vecteur gets those plus three (15). Any other word takes the shape branch.
// The list order fixes each button's cell in the grid.
QStringList ButtonsOf(const QString& view) {
  QStringList out;
  if (view == QLatin1String("Temps") || view == QLatin1String("Formule")) {
    for (const char* b : kModelButtons) out << QLatin1String(b);
    out << QStringLiteral("ModeleSinusAe") << QStringLiteral("ModeleUtilisateur")
        << QStringLiteral("ModifierModele");
  } else {
    for (const char* b : kShapeButtons) out << QLatin1String(b);
    if (view == QLatin1String("Vecteur"))
      out << QStringLiteral("Sens") << QStringLiteral("Vecteur") << QStringLiteral("Video");
  }
  return out;
}

// For example, KeyOf("Temps", "Reticule") gives "ToolButtonTempsReticule_Down".
QString KeyOf(const QString& view, const QString& button) {
  return QStringLiteral("ToolButton") + view + button + QStringLiteral("_Down");
}

// The keys whose change makes the calculations out of date.
const char* const kCalcKeys[] = {
    "CheckBox7SmoothAcceleration_Checked", "CheckBox54SmoothSpeed_Checked",
    "CheckBox8Acceleration_Checked",       "CheckBox9Speed_Checked",
    "CheckBox30HideEdgeV_Checked",         "CheckBox31HideEdgeA_Checked",
    "CheckBox36StartByZero_Checked",       "CheckBox41HorizAndVertScale_Checked"};

}  // namespace

// All pages and controls are created once here and live as long as the dialog; Prepare refills
// them each time before the dialog is shown.
TBoiteOptions::TBoiteOptions(TOptions& options, QWidget* parent)
    : QDialog(parent), options_(options) {
  setObjectName(QStringLiteral("BoiteOptions"));
  setWindowTitle(Tr("Nastavení"));
  // Only a title bar is requested, without the usual window buttons, so leaving through OK is what
  // runs Close.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  SetDialogFont(this);
  auto* layout = new QVBoxLayout(this);
  pages_ = new QTabWidget(this);
  // Ten tabs are wider than the window: every one stays reachable by the
  // arrows of the tab bar, each with its whole caption.
  pages_->setUsesScrollButtons(true);
  pages_->setElideMode(Qt::ElideNone);
  layout->addWidget(pages_);
  // The tab just added is at count() - 1, so only the results pages with a valid colour get
  // coloured text.
  for (const auto& [page, colour] : kPages) {
    QWidget* w = BuildPage(Tr(page));
    pages_->addTab(w, Tr(page));
    if (colour.isValid()) pages_->tabBar()->setTabTextColor(pages_->count() - 1, colour);
  }
  // Each page has its OK button; one below all of them does the same.
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  // Close writes everything while the dialog is still open; accept() then ends exec().
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    Close();
    accept();
  });
  layout->addWidget(buttons);
  resize(920, 470);
  // A replaceable function object; the default opens the password dialog parented here. The
  // toggled handler also copes with it being empty.
  AskPassword = [this](QString& text) { return TPasswordDlg::Ask(this, text); };
}

// page is the translated page name, compared with the translated names of the table rows. Items
// without a sub-page go straight into the page layout v. Items with one go into an inner tab
// widget created on first need. Group boxes are created once per sub-page and group pair.
QWidget* TBoiteOptions::BuildPage(const QString& page) {
  auto* w = new QWidget;
  auto* v = new QVBoxLayout(w);
  // The page's own items (no sub-page) first, then one inner tab per sub-page.
  QTabWidget* inner = nullptr;
  std::map<QString, QVBoxLayout*> subs;
  std::map<QString, QVBoxLayout*> groups;
  // Returns the layout an item belongs in, creating the inner tab widget, the sub-page or the
  // group box on first use. Each sub-page gets a trailing stretch so its content stays at the top.
  const auto area = [&](const QString& sub, const QString& group) -> QVBoxLayout* {
    QVBoxLayout* target = v;
    if (!sub.isEmpty()) {
      if (!inner) {
        inner = new QTabWidget(w);
        v->addWidget(inner, 1);
      }
      auto it = subs.find(sub);
      if (it == subs.end()) {
        auto* p = new QWidget;
        auto* l = new QVBoxLayout(p);
        l->addStretch(1);
        inner->addTab(p, sub);
        it = subs.emplace(sub, l).first;
      }
      target = it->second;
    }
    if (group.isEmpty()) return target;
    // The sub-page is part of the id, so a group name repeated on two sub-pages gives two boxes.
    // For a row with no sub-page and group G, the id is "/G" and the box goes into v.
    const QString id = sub + QLatin1Char('/') + group;
    auto g = groups.find(id);
    if (g == groups.end()) {
      auto* box = new QGroupBox(group);
      auto* l = new QVBoxLayout(box);
      // In the page layout the box is appended; in a sub-page it goes just before the trailing
      // stretch.
      target->insertWidget(target == v ? target->count() : target->count() - 1, box);
      g = groups.emplace(id, l).first;
    }
    return g->second;
  };
  // The page layout v has no stretch until the end of BuildPage, so items there are appended.
  const auto place = [&](QVBoxLayout* l, QWidget* c) {
    // Inner pages keep a stretch as their last item.
    const bool stretchLast = l->count() > 0 && l->itemAt(l->count() - 1)->spacerItem();
    l->insertWidget(stretchLast ? l->count() - 1 : l->count(), c);
  };
  // The password and association boxes exist only on this page. Their sub-page is requested first,
  // so it becomes the first inner tab.
  if (page == Tr("Předvolby")) {
    QVBoxLayout* sys = area(Tr("Systém"), QString());
    password_ = new QCheckBox(Tr("Omezit přístup k volbám heslem"));
    association_ = new QCheckBox(Tr("Přiřadit příponu MLB programu Motilab"));
    place(sys, password_);
    place(sys, association_);
    // updating_ stops Prepare's setChecked from prompting. Checking the box asks for a password,
    // and an empty or cancelled entry unchecks it again. Unchecking clears the pending text;
    // options_ changes only in Close.
    connect(password_, &QCheckBox::toggled, this, [this](bool on) {
      if (updating_) return;
      if (on) {
        QString typed;
        if (!AskPassword || !AskPassword(typed) || typed.isEmpty()) {
          // Cancelled: the box goes back, the password stays.
          const QSignalBlocker block(password_);
          password_->setChecked(false);
          return;
        }
        password_text_ = typed;
      } else {
        password_text_.clear();
      }
    });
  }
  // Rows are visited in table order, so sub-pages and groups appear in the order of their first
  // row.
  for (const TItem& it : kItems) {
    if (page != Tr(it.page)) continue;
    QVBoxLayout* l = area(Tr(it.sub), Tr(it.group));
    const QString key = QLatin1String(it.key), caption = Tr(it.caption);
    QWidget* control = nullptr;
    if (it.kind == kCheck) {
      control = new QCheckBox(caption);
    } else {
      auto* row = new QWidget;
      auto* h = new QHBoxLayout(row);
      h->setContentsMargins(0, 0, 0, 0);
      auto* label = new QLabel(caption);
      h->addWidget(label);
      if (it.kind == kCombo) {
        auto* c = new QComboBox;
        // The whole "|" list is translated as one string and then split; the index, not the text,
        // is stored.
        c->addItems(Tr(it.items).split(QLatin1Char('|')));
        control = c;
      } else {
        auto* s = new QSpinBox;
        // The table gives the range, e.g. 1 to 20 for EditMRU_Value.
        s->setRange(it.min, it.max);
        control = s;
      }
      // The caption names the field: its letter takes the keys there.
      label->setBuddy(control);
      h->addWidget(control);
      h->addStretch(1);
      place(l, row);
      // Combo and spin rows store the control itself, not the row widget, so Prepare and Close can
      // cast it.
      control->setObjectName(key);
      controls_[key] = control;
      continue;
    }
    control->setObjectName(key);
    place(l, control);
    controls_[key] = control;
  }
  // The tool bars of the graph views.
  for (const TView& view : kToolViews) {
    if (page != Tr(view.page)) continue;
    // The tools sub-page is requested after the table rows, so it is the last inner tab of its
    // page.
    QVBoxLayout* l = area(Tr("Nástroje"), QString());
    place(l, new QLabel(Tr("Personalizovat lištu nástrojů")));
    auto* bar = new QWidget;
    auto* grid = new QGridLayout(bar);
    grid->setSpacing(2);
    const QStringList buttons = ButtonsOf(QLatin1String(view.word));
    for (int i = 0; i < buttons.size(); ++i) {
      // The tool's own picture and hint, as in the results window.
      auto* b = new QToolButton;
      // The tool is looked up first among the graph tools, then among the model buttons; with
      // neither, the button shows its name as text.
      const QString button = QStringLiteral("Button") + buttons[i];
      QString hint;
      if (const TGraphToolDef* t = GraphTool(button)) {
        b->setIcon(GraphToolIcon(QLatin1String(t->icon)));
        // The first character of the translated hint is dropped before use.
        hint = Tr(t->hint).mid(1);
      } else if (const TModelDef* m = ModelButtonDef(button)) {
        b->setIcon(GraphToolIcon(buttons[i]));
        hint = Tr(m->hint).mid(1);
      } else {
        b->setText(buttons[i]);
      }
      b->setIconSize(QSize(24, 24));
      b->setCheckable(true);
      b->setToolTip(hint + (hint.isEmpty() ? QString() : QStringLiteral("\n")) +
                    Tr("Stisknuté tlačítko nebude v liště nástrojů"));
      // The id is word plus button, e.g. "TempsReticule", not the option key; Control maps keys to
      // these ids.
      const QString id = QLatin1String(view.word) + buttons[i];
      b->setObjectName(id);
      controls_[id] = b;
      // Four per row: with 15 Vecteur buttons, rows 0 to 2 are full and row 3 holds buttons 12 to
      // 14.
      grid->addWidget(b, i / 4, i % 4);
    }
    place(l, bar);
  }
  // Pages with inner tabs get no stretch here, because each inner page already has its own.
  if (!inner) v->addStretch(1);
  return w;
}

// Returns nullptr when the key names no control.
QWidget* TBoiteOptions::Control(const QString& key) const {
  auto it = controls_.find(key);
  if (it != controls_.end()) return it->second;
  // "ToolButtonTempsModeleSinus_Down" names the toggle "TempsModeleSinus".
  if (key.startsWith(QLatin1String("ToolButton")) && key.endsWith(QLatin1String("_Down"))) {
    // Strips the 10-character "ToolButton" prefix and the 5-character "_Down" suffix.
    // "ToolButtonTempsModeleSinus_Down" (31 characters) becomes mid(10, 16), giving
    // "TempsModeleSinus".
    it = controls_.find(key.mid(10, key.size() - 15));
    if (it != controls_.end()) return it->second;
  }
  return nullptr;
}

void TBoiteOptions::Prepare() {
  // Held true across the fills so the password box's toggled handler does not ask for a password.
  updating_ = true;
  for (const TItem& it : kItems) {
    QWidget* c = controls_[QLatin1String(it.key)];
    const int value = options_.Int(QLatin1String(it.key));
    if (auto* b = qobject_cast<QCheckBox*>(c)) b->setChecked(value != 0);
    if (auto* b = qobject_cast<QComboBox*>(c))
      b->setCurrentIndex(std::clamp(value, 0, b->count() - 1));
    if (auto* b = qobject_cast<QSpinBox*>(c)) b->setValue(value);
  }
  for (const TView& view : kToolViews) {
    const QString word = QLatin1String(view.word);
    for (const QString& button : ButtonsOf(word)) {
      auto* b = static_cast<QToolButton*>(controls_[word + button]);
      bool hidden;
      // The hidden state of these three buttons comes from dedicated TOptions methods rather than
      // from a plain key.
      if (button == QLatin1String("ModeleSinusAe"))
        hidden = options_.SinusAeHidden(word);
      else if (button == QLatin1String("ModifierModele"))
        hidden = options_.FitAdjustHidden(word);
      else if (button == QLatin1String("CurveArc"))
        hidden = options_.CurveArcHidden(word);
      else
        hidden = options_.Bool(KeyOf(word, button));
      b->setChecked(hidden);
    }
  }
  password_text_ = options_.Password;
  password_->setChecked(options_.PasswordSet);
  bool error = false;
  // The message is shown only after updating_ is reset, so no handler is blocked while it is open.
  association_->setChecked(association::IsDefault(&error));
  updating_ = false;
  if (error)
    TMessage(icWarning)
        .AddButton(QStringLiteral("Ok"), btOk)
        .AddParagraph(Tr("Chyba čtení nastavení přiřazení souborů (mimeapps.list)"))
        .Execute();
  // The dialog always opens on the first page.
  pages_->setCurrentIndex(0);
}

void TBoiteOptions::Close() {
  // (1) The association of ".mlb" files.
  bool error = false;
  // If the file cannot be read, nothing is written, so an unreadable mimeapps.list is not
  // replaced.
  const bool now = association::IsDefault(&error);
  if (!error && association_->isChecked() != now &&
      !association::SetDefault(association_->isChecked()))
    TMessage(icWarning)
        .AddButton(QStringLiteral("Ok"), btOk)
        .AddParagraph(Tr("Chyba zápisu nastavení přiřazení souborů (mimeapps.list)"))
        .AddPath(association::MimeAppsFile())
        .Execute();
  // (2) The calculations depend on eight of the keys.
  bool invalidate = false;
  // This comparison must happen before step 3 overwrites options_, otherwise old and new would
  // always match. All eight keys are check box rows, which is what the cast relies on.
  for (const char* key : kCalcKeys)
    invalidate |= options_.Bool(QLatin1String(key)) !=
                  static_cast<QCheckBox*>(controls_[QLatin1String(key)])->isChecked();
  // The callback runs before the new values are stored in options_.
  if (invalidate && OnInvalidate) OnInvalidate();
  // (3) The values.
  for (const TItem& it : kItems) {
    QWidget* c = controls_[QLatin1String(it.key)];
    int value = 0;
    // Each control type stores its own value: 0 or 1, the combo index, or the spin value.
    if (auto* b = qobject_cast<QCheckBox*>(c)) value = b->isChecked() ? 1 : 0;
    if (auto* b = qobject_cast<QComboBox*>(c)) value = b->currentIndex();
    if (auto* b = qobject_cast<QSpinBox*>(c)) value = b->value();
    options_.SetInt(QLatin1String(it.key), value);
  }
  for (const TView& view : kToolViews) {
    const QString word = QLatin1String(view.word);
    // The own states first, then the derived ones judged on them.
    for (const QString& button : ButtonsOf(word)) {
      const bool pressed = static_cast<QToolButton*>(controls_[word + button])->isChecked();
      if (button == QLatin1String("ModeleSinusAe"))
        options_.SetSinusAeHidden(word, pressed);
      else if (button != QLatin1String("ModifierModele") && button != QLatin1String("CurveArc"))
        options_.SetBool(KeyOf(word, button), pressed);
    }
    for (const QString& button : ButtonsOf(word)) {
      const bool pressed = static_cast<QToolButton*>(controls_[word + button])->isChecked();
      if (button == QLatin1String("ModifierModele")) {
        // Pressed because every model is hidden: nothing of its own.
        options_.SetFitAdjustOwnHidden(word, false);
        if (!options_.FitAdjustHidden(word)) options_.SetFitAdjustOwnHidden(word, pressed);
      } else if (button == QLatin1String("CurveArc")) {
        const QString key = KeyOf(word, button);
        const bool own = options_.Bool(key);
        options_.SetBool(key, false);
        // With the own key cleared, this shows whether the other states alone hide the button. If
        // they do, the earlier own value is kept: own false, implied true and pressed true still
        // stores false.
        const bool implied = options_.CurveArcHidden(word);
        options_.SetBool(key, implied ? own : pressed);
      }
    }
  }
  // An unchecked box always stores an empty password.
  options_.Password = password_->isChecked() ? password_text_ : QString();
  // A checked box with no text (possible if the stored password was empty) does not count as a set
  // password.
  options_.PasswordSet = password_->isChecked() && !options_.Password.isEmpty();
  // (4) The file; a failure is said, the old file stays whole.
  if (!SettingsFile.isEmpty() && !options_.SaveSettings(SettingsFile))
    TMessage(icWarning)
        .AddButton(QStringLiteral("Ok"), btOk)
        .AddParagraph(Tr("Nastavení nebylo možné uložit:"))
        .AddPath(SettingsFile)
        .AddParagraph(Tr("Změny platí do ukončení programu."))
        .Execute();
  // (5) Everyone applies them.
  options_.NotifyChanged();
}

}  // namespace mlb
