// The results window's menus and its export and print commands.
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include "common/UnitLanguage.h"
#include "common/UnitOptions.h"
#include "kinematics/UnitGrid.h"
#include "results/UnitImprimer.h"
#include "results/UnitResForm.h"
#include "results/UnitResFormParts.h"
#include "results/UnitResTable.h"
#include "results/UnitServeur.h"

namespace mlb::results {

using graph::TGraph;
using namespace parts;

// ---------------------------------------------------------------------------
// Menus

void TResForm::BuildMenus() {
  // Each entry is named and stored in items_ under that name, so UpdateMenus, TriggerMenu and the
  // handlers below can look it up; a second entry with the same name would replace the first in
  // the map. With `this` as the connection's context, the handler stops running once the window is
  // destroyed.
  auto item = [this](QMenu* m, const char* name, const QString& text, std::function<void()> act,
                     bool checkable = false) {
    QAction* a = m->addAction(text);
    a->setObjectName(QLatin1String(name));
    a->setCheckable(checkable);
    connect(a, &QAction::triggered, this, [act] { act(); });
    items_[QLatin1String(name)] = a;
    return a;
  };
  // A display item: the window's own memory; the table or the view's graph
  // takes it at once (a view's curves are rebuilt only when `curves`).
  auto option = [this, item](QMenu* m, const char* name, const QString& text, const char*,
                             bool curves) {
    // The handler captures the name, not the action, and looks the action up in items_ when it
    // runs.
    const QString n = QLatin1String(name);
    return item(
        m, name, text,
        [this, n, curves] {
          // By the time triggered fires, Qt has already toggled a checkable action, so checks_
          // receives the new state; UpdateMenus later restores the tick from it through Checked().
          checks_[n] = items_[n]->isChecked();
          if (vue_ == vrTableau)
            BuildTable();
          else
            BuildCurrent(curves);
        },
        true);
  };
  // A choice kept in the result memory of the frame of reference.
  auto memoryItem = [this, item](QMenu* m, const char* name, const QString& text,
                                 std::function<void(TMemory&, bool)> set) {
    // Unlike `option`, the state lives in the result memory of the current frame of reference, so
    // each frame keeps its own value; s_.memory must be set.
    const QString n = QLatin1String(name);
    return item(
        m, name, text,
        [this, n, set] {
          set(s_.memory->Current(), items_[n]->isChecked());
          // These memory choices only change how the view is drawn, so the curves are not rebuilt.
          BuildCurrent(false);
        },
        true);
  };
  // Menus and submenus get object names so that UpdateMenus can find the submenus with findChild
  // and hide them as a whole.
  QMenu* file = menuBar_->addMenu(Tr("Soubor"));
  file->setObjectName(QStringLiteral("MenuFichier"));
  item(file, "MenuFichierExporter", Tr("Exportovat"), [this] { Exporter(); });
  item(file, "MenuFichierImprimer", Tr("Tisk"), [this] { Imprimer(); });
  QMenu* edit = menuBar_->addMenu(Tr("Editace"));
  edit->setObjectName(QStringLiteral("MenuEdition"));
  // UndoText is only the starting caption; UpdateMenus swaps in the current graph's own undo
  // caption each time the menu opens.
  item(edit, "MenuEditionAnnuler", UndoText(), [this] {
    if (current_) current_->Annuler();
  });
  item(edit, "MenuEditionCopierImage", Tr("Kopírovat obrázek do schránky"),
       [this] { CopierImage(); });
  item(edit, "MenuEditionCopierTableau", Tr("Kopírovat tabulku do schránky"),
       [this] { CopierTableau(); });
  QMenu* launch = edit->addMenu(Tr("Kopírovat a spustit"));
  launch->setObjectName(QStringLiteral("MenuEditionCopierLancer"));
  item(launch, "MenuEditionCopierLancerExcel", QStringLiteral("Excel"),
       [this] { CopierEtLancer(0); });
  item(launch, "MenuEditionCopierLancerOpenOffice", QStringLiteral("OpenOffice"),
       [this] { CopierEtLancer(1); });
  item(launch, "MenuEditionCopierLancerRegressi", QStringLiteral("Regressi"),
       [this] { CopierEtLancer(2); });
  item(edit, "MenuEditionRestaurerGraphe", Tr("Obnovit graf"), [this] {
    // Setting bit 1 ("data changed") for this view's graph makes the next build treat it like
    // fresh data and not keep what the graph already has.
    if (current_) reconstruire_[static_cast<std::size_t>(Index(vue_, Transparent()))] |= 1;
    BuildCurrent(true);
  });
  item(edit, "MenuEditionRestaurerTableau", Tr("Obnovit tabulku"), [this] {
    // With no grid, only the table is rebuilt and the precision is left as it is.
    if (s_.grid) s_.grid->Current().ResetPrecision();
    BuildTable();
  });
  // Visibility, ticks and the undo caption are refreshed on each opening, so the menu always
  // matches the current view.
  connect(edit, &QMenu::aboutToShow, this, [this] { UpdateMenus(); });

  QMenu* view = menuBar_->addMenu(Tr("Zobrazení"));
  view->setObjectName(QStringLiteral("MenuAffichage"));
  // UpdateMenus shows these column items only in the table view; the speed, acceleration and polar
  // ones also need IsVitesse, IsAcceleration or IsPolaire.
  option(view, "MenuAffichageCoordonnees", Tr("Znázornit sloupce vztahující se k souřadnicím"),
         "CheckBox29GridShowCoordinates_Checked", false);
  option(view, "MenuAffichageVitesse", Tr("Znázornit slupce vztahující se k rychlosti"),
         "CheckBox10GridShowSpeed_Checked", false);
  option(view, "MenuAffichageAcceleration", Tr("Znázornit sloupce vztahující se ke zrychlení"),
         "CheckBox11GridShowAcceleration_Checked", false);
  option(view, "MenuAffichagePolaire", Tr("Znázornit sloupce vztahující se k polárním veličinám"),
         "CheckBox57GridShowPolarQuantities_Checked", false);
  // The three polyline items share one caption and UpdateMenus shows only the one for the current
  // view; TriggerMenu relies on that to tell them apart.
  option(view, "MenuAffichageDessinerPolyligneTemps",
         Tr("Nakreslit úsečky spojující body (lomená čára)"), "CheckBox14TimePolyline_Checked",
         false);
  option(view, "MenuAffichageDessinerPolyligneReferentiel",
         Tr("Nakreslit úsečky spojující body (lomená čára)"),
         "CheckBox17TrajectoryPolyline_Checked", false);
  option(view, "MenuAffichageDessinerPolyligneFormule",
         Tr("Nakreslit úsečky spojující body (lomená čára)"), "CheckBox26FormulaPolyline_Checked",
         false);
  // The origin mark belongs to the vector view (UpdateMenus shows it there only).
  memoryItem(view, "MenuAffichageDessinerOrigineDuRepere",
             Tr("Nakreslit počátek soustavy souřadnic"),
             [](TMemory& m, bool on) { m.drawOrigin = on; });
  // Numbering on takes the side last chosen (below unless "vpravo").
  memoryItem(view, "MenuAffichageNumeroterReferentiel", Tr("Číslovat body"),
             [this](TMemory& m, bool on) { m.numberTrajectory = on ? numberSide_ : 0; });
  // A numbering value of 0 means off, 1 below and 2 to the right; switching on takes numberSide_,
  // so after "vpravo" was ticked it becomes 2.
  memoryItem(view, "MenuAffichageNumeroterVecteur", Tr("Číslovat body"),
             [this](TMemory& m, bool on) { m.numberVectors = on ? numberSide_ : 0; });
  memoryItem(view, "MenuAffichageNumeroterVpravo", Tr("Čísla bodů vpravo od bodů"),
             [this](TMemory& m, bool on) {
               // numberSide_ is remembered for the next time numbering is switched on, in either
               // view.
               numberSide_ = on ? 2 : 1;
               // Only the drawing view currently shown changes; UpdateMenus disables this item
               // while that view's numbering is 0.
               int& n = vue_ == vrVecteur ? m.numberVectors : m.numberTrajectory;
               n = numberSide_;
             });
  // The trajectories of the vector view: as on the video or in the axes.
  auto* orientation = new QActionGroup(this);
  // The QActionGroup is exclusive, so ticking one orientation unticks the other.
  const std::pair<const char*, QString> orientations[] = {
      {"MenuAffichageTrajectoireCommeVideo", Tr("Znázornit trajektorii jako na videosekvenci")},
      {"MenuAffichageTrajectoireDansRepere", Tr("Znázornit trajektorii v soustavě souřadné")}};
  for (const auto& [name, text] : orientations) {
    const bool video = qstrcmp(name, "MenuAffichageTrajectoireCommeVideo") == 0;
    QAction* a = item(
        view, name, text,
        [this, video] {
          // Only the "CommeVideo" key is stored, as true or false; UpdateMenus derives the
          // "DansRepere" tick as its opposite.
          checks_[QStringLiteral("MenuAffichageTrajectoireCommeVideo")] = video;
          // The vector graph of the current frame (fixed or transparent) is flagged as if its data
          // had changed, so it is built again in the new orientation.
          reconstruire_[static_cast<std::size_t>(Index(vrVecteur, Transparent()))] |= 1;
          BuildCurrent(true);
        },
        true);
    orientation->addAction(a);
  }
  option(view, "MenuAffichageEquationTemps", Tr("Zobrazit rovnici během změny modelu"),
         "CheckBox42TempsEquation_Checked", false);
  option(view, "MenuAffichageStatistiquesTemps", Tr("Zobrazit statistiky během změny modelu"),
         "CheckBox43TempsStatistics_Checked", false);
  option(view, "MenuAffichageEquationFormule", Tr("Zobrazit rovnici během změny modelu"),
         "CheckBox44FormulaEquation_Checked", false);
  option(view, "MenuAffichageStatistiquesFormule", Tr("Zobrazit statistiky během změny modelu"),
         "CheckBox45FormulaStatistics_Checked", false);
  // Zero on an axis changes the window of the formula graph.
  option(view, "MenuAffichageOrigineDesAbscisses", Tr("Vložit nulovou hodnotu na vodorovnou osu"),
         "CheckBox34FormulaOriginX_Checked", true);
  // Both axis-origin items pass curves = true, because putting zero on an axis changes the formula
  // graph's window.
  option(view, "MenuAffichageOrigineDesOrdonnees", Tr("Vložit nulovou hodnotu na svislou osu"),
         "CheckBox25FormulaOriginY_Checked", true);
  option(view, "MenuAffichageZoomXTemps", Tr("Potvrdit zvětšení osy x"),
         "CheckBox12TimeZoomX_Checked", false);
  option(view, "MenuAffichageZoomYTemps", Tr("Potvrdit zvětšení osy y"),
         "CheckBox13TimeZoomY_Checked", false);
  option(view, "MenuAffichageZoomXFormule", Tr("Potvrdit zvětšení osy x"),
         "CheckBox23FormulaZoomX_Checked", false);
  option(view, "MenuAffichageZoomYFormule", Tr("Potvrdit zvětšení osy y"),
         "CheckBox24FormulaZoomY_Checked", false);
  // The object bubble's corner: choosing the checked corner again hides it.
  QMenu* bubble = view->addMenu(Tr("Bublina s hodnotami"));
  bubble->setObjectName(QStringLiteral("MenuAffichageBulleObjet"));
  const std::pair<const char*, graph::TBullePlace> corners[] = {
      {"MenuAffichageBulleHautGauche", graph::bpUpLeft},
      {"MenuAffichageBulleHautDroite", graph::bpUpRight},
      {"MenuAffichageBulleBasGauche", graph::bpDownLeft},
      {"MenuAffichageBulleBasDroite", graph::bpDownRight}};
  const QString cornerText[] = {Tr("nahoře vlevo"), Tr("nahoře vpravo"), Tr("dole vlevo"),
                                Tr("dole vpravo")};
  // ci walks cornerText in step with corners, so the two arrays must keep the same order.
  int ci = 0;
  for (const auto& [name, place] : corners) {
    const graph::TBullePlace pl = place;
    item(
        bubble, name, cornerText[ci++],
        [this, pl] {
          // The toggle is decided graph by graph, across all seven graphs: a graph already at `pl`
          // loses its bubble and every other graph gets `pl`. For example, with the time graph at
          // bpUpLeft and the formula graph at bpNone, choosing up-left hides the first and shows
          // the second.
          for (auto* g : graphs_) g->SetBullePlace(g->BullePlace() == pl ? graph::bpNone : pl);
          // Qt has just toggled the clicked action on its own; the ticks are reset from the
          // current graph's real place.
          UpdateMenus();
        },
        true);
  }
  QMenu* size = view->addMenu(Tr("Šířka čar a značek"));
  size->setObjectName(QStringLiteral("MenuAffichageTaille"));
  const char* sizes[] = {"MenuAffichageTaillePetite", "MenuAffichageTailleMoyenne",
                         "MenuAffichageTailleGrande"};
  const QString sizeText[] = {Tr("malá"), Tr("střední"), Tr("velká")};
  // Sizes 0, 1 and 2 map to small, medium and large, the same values UpdateMenus compares
  // DisplaySize() with.
  for (int i = 0; i < 3; ++i)
    item(
        size, sizes[i], sizeText[i],
        [this, i] {
          // The size is global to all graphs, but only the graph on screen is repainted here.
          graph::SetDisplaySize(i);
          UpdateMenus();
          if (current_) current_->update();
        },
        true);
  // The view menu is refreshed each time it opens, like the edit menu.
  connect(view, &QMenu::aboutToShow, this, [this] { UpdateMenus(); });

  QMenu* calc = menuBar_->addMenu(Tr("Výpočty"));
  calc->setObjectName(QStringLiteral("MenuCalculs"));
  // A smoothing switched: everything is computed again and the view rebuilt.
  auto smoothing = [this, item, calc](const char* name, const QString& text, int flag) {
    item(
        calc, name, text,
        [this, flag] {
          // XOR switches a single bit. For example, a Lissage of smoothSpeed | smoothAcceleration
          // becomes smoothAcceleration alone after "Vyhladit rychlost".
          Lissage ^= flag;
          // Smoothing changes the derived values, so every view, not only the one shown, must be
          // rebuilt from scratch.
          Invalidate();
          if (vue_ == vrTableau)
            BuildTable();
          else
            BuildCurrent(true);
        },
        true);
  };
  smoothing("MenuCalculsLisserVitesse", Tr("Vyhladit rychlost"), smoothSpeed);
  smoothing("MenuCalculsLisserAcceleration", Tr("Vyhladit zrychlení"), smoothAcceleration);
  item(calc, "MenuCalculsTemps", Tr("Časová základna..."), [this] {
    // Without the time-base callback nothing happens. After a confirmed dialog, selecting the same
    // view again rebuilds it on the new time base.
    if (s_.editTimeBase && s_.editTimeBase()) {
      Invalidate();
      SetVue(vue_);
    }
  });
  item(calc, "MenuCalculsSaisir", Tr("Vzorce a konstanty..."), [this] { SaisirFormules(); });
  connect(calc, &QMenu::aboutToShow, this, [this] { UpdateMenus(); });

  QMenu* help = menuBar_->addMenu(Tr("Nápověda"));
  help->setObjectName(QStringLiteral("MenuAide"));
  item(help, "MenuAideMotilab", Tr("Nápověda Motilab"), [this] {
    if (s_.showHelp) s_.showHelp();
  });
  item(help, "MenuAideApropos", Tr("O programu"), [this] {
    if (s_.showAbout) s_.showAbout();
  });
}

// UpdateMenus runs first, so visibility and enabled states are those of the current view before
// any caption is matched.
bool TResForm::TriggerMenu(const QString& path, QString* error) {
  // The items as this view offers them.
  UpdateMenus();
  // The match ignores '&' and surrounding spaces, so "&Soubor " and "Soubor" are equal.
  auto plain = [](QString text) { return text.remove(QLatin1Char('&')).trimmed(); };
  const QStringList parts = path.split(QLatin1Char('/'));
  QList<QAction*> level = menuBar_->actions();
  for (int i = 0; i < parts.size(); ++i) {
    const QString want = plain(parts[i]);
    // Where two items share a caption, the one this view shows and enables.
    QAction* found = nullptr;
    // The first match is kept unless a later one is visible and enabled while the kept one is not.
    for (QAction* a : level) {
      if (a->isSeparator() || plain(a->text()) != want) continue;
      if (!found ||
          (a->isVisible() && a->isEnabled() && !(found->isVisible() && found->isEnabled())))
        found = a;
    }
    const bool last = i + 1 == parts.size();
    // A path must end on an item with no submenu and must pass only through submenus; otherwise it
    // is refused.
    if (!found || (last && found->menu()) || (!last && !found->menu())) {
      if (error) *error = path;
      return false;
    }
    if (!last) {
      QMenu* m = found->menu();
      // Emitting aboutToShow runs that menu's refresh handlers, as opening it by hand would; the
      // edit, view and calculation menus connect UpdateMenus there.
      emit m->aboutToShow();
      level = m->actions();
      continue;
    }
    // A hidden or disabled final item is refused just as a missing one is, so scripts cannot reach
    // items the view does not offer.
    if (!found->isVisible() || !found->isEnabled()) {
      if (error) *error = path;
      return false;
    }
    // trigger() toggles a checkable action and then emits triggered, the same as a click.
    found->trigger();
  }
  return true;
}

void TResForm::UpdateMenus() {
  // Every view except the table is a graph view.
  const bool graphView = vue_ != vrTableau;
  auto show = [this](const char* name, bool on) {
    // items_[...] inserts a null entry for an unknown name; the null test means such a name is
    // ignored.
    if (QAction* a = items_[QLatin1String(name)]) a->setVisible(on);
  };

  // The trajectory and vector views are the ones the user draws in, and the only ones with undo,
  // numbering and the bubble.
  const bool drawing = vue_ == vrReferentiel || vue_ == vrVecteur;
  show("MenuEditionAnnuler", drawing);
  if (drawing && current_) {
    const QString caption = current_->AnnulerCaption();
    // With nothing to undo, the item stays visible but disabled, under the plain undo text.
    items_["MenuEditionAnnuler"]->setEnabled(!caption.isEmpty());
    items_["MenuEditionAnnuler"]->setText((caption.isEmpty() ? UndoText() : caption) +
                                          QStringLiteral("     (Ctrl A)"));
  }
  show("MenuEditionCopierImage", graphView);
  show("MenuEditionCopierTableau", !graphView);
  show("MenuEditionRestaurerGraphe", vue_ == vrTemps || drawing);
  show("MenuEditionRestaurerTableau", !graphView);
  show("MenuFichierImprimer", graphView);
  // Copy-and-launch needs the export service and applies to the table only.
  if (QMenu* m = findChild<QMenu*>(QStringLiteral("MenuEditionCopierLancer")))
    m->menuAction()->setVisible(!graphView && s_.serveur);
  show("MenuAffichageCoordonnees", !graphView);
  show("MenuAffichageVitesse", !graphView && IsVitesse);
  show("MenuAffichageAcceleration", !graphView && IsAcceleration);
  show("MenuAffichagePolaire", !graphView && IsPolaire);
  show("MenuAffichageDessinerPolyligneTemps", vue_ == vrTemps);
  show("MenuAffichageDessinerPolyligneReferentiel", vue_ == vrReferentiel);
  show("MenuAffichageDessinerPolyligneFormule", vue_ == vrFormule);
  show("MenuAffichageDessinerOrigineDuRepere", vue_ == vrVecteur);
  show("MenuAffichageNumeroterReferentiel", vue_ == vrReferentiel);
  show("MenuAffichageNumeroterVecteur", vue_ == vrVecteur);
  show("MenuAffichageNumeroterVpravo", drawing);
  show("MenuAffichageTrajectoireCommeVideo", vue_ == vrVecteur);
  show("MenuAffichageTrajectoireDansRepere", vue_ == vrVecteur);
  show("MenuAffichageEquationTemps", vue_ == vrTemps);
  show("MenuAffichageStatistiquesTemps", vue_ == vrTemps);
  show("MenuAffichageEquationFormule", vue_ == vrFormule);
  show("MenuAffichageStatistiquesFormule", vue_ == vrFormule);
  show("MenuAffichageOrigineDesAbscisses", vue_ == vrFormule);
  show("MenuAffichageOrigineDesOrdonnees", vue_ == vrFormule);
  show("MenuAffichageZoomXTemps", vue_ == vrTemps);
  show("MenuAffichageZoomYTemps", vue_ == vrTemps);
  show("MenuAffichageZoomXFormule", vue_ == vrFormule);
  show("MenuAffichageZoomYFormule", vue_ == vrFormule);
  if (QMenu* m = findChild<QMenu*>(QStringLiteral("MenuAffichageBulleObjet")))
    m->menuAction()->setVisible(drawing);
  if (QMenu* m = findChild<QMenu*>(QStringLiteral("MenuAffichageTaille")))
    m->menuAction()->setVisible(graphView);
  // Display ticks come from the window's own memory (checks_), not from the actions, so they stay
  // right after a view change.
  for (const TCheckDef& c : kChecks)
    if (QAction* a = items_[QLatin1String(c.item)]) a->setChecked(Checked(c.item));
  items_["MenuAffichageTrajectoireDansRepere"]->setChecked(
      !Checked("MenuAffichageTrajectoireCommeVideo"));
  // Origin and numbering ticks come from the memory of the current frame of reference, which can
  // differ between frames.
  const TMemory& mem = s_.memory->Current();
  items_["MenuAffichageDessinerOrigineDuRepere"]->setChecked(mem.drawOrigin);
  items_["MenuAffichageNumeroterReferentiel"]->setChecked(mem.numberTrajectory != 0);
  items_["MenuAffichageNumeroterVecteur"]->setChecked(mem.numberVectors != 0);
  const int numbering = vue_ == vrVecteur ? mem.numberVectors : mem.numberTrajectory;
  items_["MenuAffichageNumeroterVpravo"]->setChecked(numbering == 2);
  // "vpravo" is only meaningful while the view numbers its points.
  items_["MenuAffichageNumeroterVpravo"]->setEnabled(numbering != 0);
  // Bubble ticks follow the graph on screen; with no graph, none is ticked.
  const graph::TBullePlace place = current_ ? current_->BullePlace() : graph::bpNone;
  items_["MenuAffichageBulleHautGauche"]->setChecked(place == graph::bpUpLeft);
  items_["MenuAffichageBulleHautDroite"]->setChecked(place == graph::bpUpRight);
  items_["MenuAffichageBulleBasGauche"]->setChecked(place == graph::bpDownLeft);
  items_["MenuAffichageBulleBasDroite"]->setChecked(place == graph::bpDownRight);
  const int size = graph::DisplaySize();
  items_["MenuAffichageTaillePetite"]->setChecked(size == 0);
  items_["MenuAffichageTailleMoyenne"]->setChecked(size == 1);
  items_["MenuAffichageTailleGrande"]->setChecked(size == 2);
  // Smoothing and the time base are hidden in the trajectory view.
  show("MenuCalculsLisserVitesse", vue_ != vrReferentiel && IsVitesse);
  show("MenuCalculsLisserAcceleration", vue_ != vrReferentiel && IsAcceleration);
  show("MenuCalculsTemps", vue_ != vrReferentiel && static_cast<bool>(s_.editTimeBase));
  show("MenuCalculsSaisir", FormulaEntryOffered());
  // Lissage & flag is nonzero exactly when the flag is set, so it converts to the tick.
  items_["MenuCalculsLisserVitesse"]->setChecked(Lissage & smoothSpeed);
  items_["MenuCalculsLisserAcceleration"]->setChecked(Lissage & smoothAcceleration);
}

// The three graph colours are set to white before capture and restored after the modal print
// window closes, so the screen view gets its colours back.
void TResForm::Imprimer() {
  if (!current_) return;
  TGraph& g = *current_;
  const QColor begin = g.ColorBegin(), end = g.ColorEnd(), axe = g.ColorAxe();
  g.SetColorBegin(Qt::white);
  g.SetColorEnd(Qt::white);
  g.SetColorAxe(Qt::white);
  TBoiteImprimer& box = PrintWindow();
  // The scale is drawn only in the vector view's captured picture; the previous flag is restored
  // right after the capture.
  const bool echelle = g.IsDessinerEchelle;
  g.IsDessinerEchelle = vue_ == vrVecteur;
  box.SetGraphic(g.GetGraphic(2));
  g.IsDessinerEchelle = echelle;
  box.exec();
  g.SetColorBegin(begin);
  g.SetColorEnd(end);
  g.SetColorAxe(axe);
  // The graph is repainted with its restored colours.
  g.update();
}

// The print window is created once and its resolution of 96 * 2 = 192 ppi is set only then, so
// later changes made in it are kept.
TBoiteImprimer& TResForm::PrintWindow() {
  // One print window for the program's life: its title and layout stay.
  if (!printBox_) {
    printBox_ = new TBoiteImprimer(this);
    printBox_->Layout().Picture.Ppi = 96 * 2;
  }
  return *printBox_;
}

bool TResForm::CopierTableau() {
  // No export service or no grid means no copy; table_ itself must exist.
  if (!s_.serveur || !table_->Grid()) return false;
  // Old lines are cleared before the grid's export lines replace them.
  s_.serveur->ViderLignes();
  s_.serveur->Lignes = table_->Grid()->ExportLines(QCoreApplication::applicationFilePath());
  return s_.serveur->CopierLignes(true);
}

bool TResForm::CopierEtLancer(int target) {
  if (!s_.serveur || !table_->Grid()) return false;
  TGrid& g = *table_->Grid();
  // Regressi receives the lines plus ColCount() - 1; a grid of 5 columns passes 4.
  if (target == 2) {
    s_.serveur->ViderLignes();
    s_.serveur->Lignes = g.ExportLines(QCoreApplication::applicationFilePath());
    return s_.serveur->LancerRegressi(g.ColCount() - 1);
  }
  // The spreadsheet gets the grid as a matrix; true only for target 0, so any target other than 0
  // and 2 takes the OpenOffice path.
  return s_.serveur->ExporterTableur(g.ExportMatrix(), target == 0);
}

bool TResForm::CopierImage() {
  if (!current_) return false;
  // Both as a drawing (SVG) and as a bitmap; the vector view with its scale.
  current_->IsMetafile = true;
  const bool echelle = current_->IsDessinerEchelle;
  current_->IsDessinerEchelle = vue_ == vrVecteur;
  current_->CopyToClipboard();
  current_->IsMetafile = false;
  current_->IsDessinerEchelle = echelle;
  current_->update();
  Inform({Tr("Kopírování do schránky hotovo."),
          Tr("Poté, co zavřete toto okno, otevřete jiný program a stiskněte současně "
             "Ctrl + V (nebo z nabídkové lišty Úpravy> Vložit)."),
          Tr("Zkopírovaný obrázek může být rozdělen a upravován část po části.")});
  // Once there is a graph, the result is always true; the message is shown in every case.
  return true;
}

bool TResForm::Exporter() {
  if (!s_.serveur) return false;
  TServeur& sv = *s_.serveur;
  // In the table view the export is text or a spreadsheet; in the other views it is a picture of
  // the current graph.
  if (vue_ == vrTableau) {
    if (!table_->Grid()) return false;
    sv.ViderLignes();
    sv.Lignes = table_->Grid()->ExportLines(QCoreApplication::applicationFilePath());
    // A text file, or a spreadsheet file of the type chosen in the dialog.
    return sv.ExporterTableau(s_.proposeFile ? s_.proposeFile(QStringLiteral("txt")) : QString(),
                              table_->Grid()->ExportMatrix());
  }
  if (!current_ || !sv.ChoosePictureFile) return false;
  QString type;
  // The dialog fills `type` with the chosen format; an empty name means it was cancelled.
  const QString chosen = sv.ChoosePictureFile(
      s_.proposeFile ? s_.proposeFile(QStringLiteral("svg")) : QString(), type);
  if (chosen.isEmpty()) return false;
  const QString path = ForceExtension(chosen, type);
  // The replace question is asked only when forcing the extension changed the path; a refusal ends
  // the export.
  if (path != chosen && !MayReplace(path)) return false;
  // Only the SVG type is saved as a drawing; any other type is saved as a bitmap.
  current_->IsMetafile = type == QLatin1String("svg");
  const bool echelle = current_->IsDessinerEchelle;
  current_->IsDessinerEchelle = vue_ == vrVecteur;
  const bool saved = current_->SaveToFile(path);
  current_->IsMetafile = false;
  current_->IsDessinerEchelle = echelle;
  current_->update();
  // The flags are already restored here, so a failed save leaves the graph as it was.
  if (!saved) {
    ExportError();
    return false;
  }
  Inform({Tr("Uložení do obrazového souboru hotovo."),
          Tr("Soubor má příponu %1.").arg(type.toUpper())});
  return true;
}

}  // namespace mlb::results
