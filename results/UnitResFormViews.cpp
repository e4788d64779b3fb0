// The views of the results window: their choice boxes and controls, the
// switching between them, and how each view's graph is built or only shown
// again with other options.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>

#include "common/UnitLanguage.h"
#include "common/UnitNumberFormat.h"
#include "common/UnitOptions.h"
#include "kinematics/UnitFormules.h"
#include "kinematics/UnitGrid.h"
#include "measurement/UnitData.h"
#include "results/UnitBoiteFormules.h"
#include "results/UnitResForm.h"
#include "results/UnitResFormParts.h"
#include "results/UnitResTable.h"

namespace mlb::results {

using graph::TGraph;
using namespace parts;

// ---------------------------------------------------------------------------
// Views

void TResForm::FillChoices() {
  // BuildCurrent returns at once while filling_ is set, so no graph is built from boxes that are
  // only half refilled; the flag is cleared again at the end.
  filling_ = true;
  TMemory& mem = s_.memory->Current();
  const int marks = s_.calc->CurrentCalcul().MarkCount();
  // Refills one mark box and prunes the stored selection in place: indexes outside 0..marks-1 are
  // removed, and an emptied selection falls back to mark 0 when there is any mark. With 3 marks,
  // {1, 5, -1} becomes {1} and {7} becomes {0}. Each mark is one item, ticked when its index is in
  // the selection.
  auto names = [&](TCheckCombo* box, TIntegerDynArray& chosen) {
    box->clear();
    std::erase_if(chosen, [marks](int k) { return k < 0 || k >= marks; });
    if (chosen.empty() && marks > 0) chosen.push_back(0);
    for (int k = 0; k < marks; ++k)
      box->AddItem(s_.data->PointName(k),
                   std::find(chosen.begin(), chosen.end(), k) != chosen.end());
  };
  // Time: quantities offered, then marks.
  QComboBox* q = choices_[0];
  q->clear();
  // Coordinates are always offered; velocity, acceleration and polar quantities only when their
  // flags are on. Each item's data is the quantity code, which BuildCurrent reads back.
  const std::pair<int, bool> quantities[] = {{grX, true},
                                             {grY, true},
                                             {grVx, IsVitesse},
                                             {grVy, IsVitesse},
                                             {grV, IsVitesse},
                                             {grAx, IsAcceleration},
                                             {grAy, IsAcceleration},
                                             {grA, IsAcceleration},
                                             {grTheta, IsPolaire},
                                             {grR, IsPolaire},
                                             {grOmega, IsPolaire}};
  for (const auto& [code, offered] : quantities)
    if (offered) q->addItem(QuantityLongName(code), code);
  // The stored quantity is found by its code, not its position; a code no longer offered (say a
  // velocity with IsVitesse off) falls back to the first item.
  int qi = q->findData(mem.quantity);
  q->setCurrentIndex(qi < 0 ? 0 : qi);
  names(static_cast<TCheckCombo*>(choices_[1]), mem.timeMarks);
  names(static_cast<TCheckCombo*>(choices_[2]), mem.trajectoryMarks);
  QComboBox* ref = choices_[3];
  ref->clear();
  const QStringList& tsp = s_.data->TransparentStore().Names;
  // Item 0 is the frame of the camera or of the transparency (named by the second stored
  // transparency name when there is one); items 1..marks are the marks, so a stored reference r
  // means mark r-1, as SampleOfPoint and BuildTrajectoryGraph read it.
  ref->addItem(!Transparent() ? Tr("kamery") : tsp.size() > 1 ? tsp[1] : Tr("průsvitky"));
  for (int k = 0; k < marks; ++k) ref->addItem(s_.data->PointName(k));
  // Clamped to the 0..marks items just added.
  ref->setCurrentIndex(std::clamp(mem.reference, 0, marks));
  QComboBox* fam = choices_[4];
  fam->clear();
  // The family's data, 0 for velocity and 1 for acceleration, is what UpdateEchelle maps to a
  // unit; a stored kind not offered falls back to the first item.
  if (IsVitesse) fam->addItem(Tr("rychlost"), 0);
  if (IsAcceleration) fam->addItem(Tr("zrychlení"), 1);
  const int fi = fam->findData(mem.vectorKind);
  fam->setCurrentIndex(fi < 0 ? 0 : fi);
  names(static_cast<TCheckCombo*>(choices_[5]), mem.vectorMarks);
  if (s_.formules) {
    auto* f1 = static_cast<TCheckCombo*>(choices_[6]);
    f1->clear();
    TFormules& f = *s_.formules;
    // One formula ticked: the box shows its display text only.
    f1->CaptionOf = [this](int i) {
      return s_.formules && i < s_.formules->Count() ? s_.formules->DisplayText(i) : QString();
    };
    for (int i = 0; i < f.Count(); ++i) {
      // Item text is the display text, two spaces and the name, with the unit in parentheses
      // unless the formula has the no-unit marker.
      const QString unit = f.Formula(i).FUnit;
      f1->AddItem(f.DisplayText(i) + QStringLiteral("  ") + f.Formula(i).FName +
                      (unit != TRec::kNoUnit ? QStringLiteral(" (") + unit + ')' : QString()),
                  f.IsShown(i));
    }
    QComboBox* f2 = choices_[7];
    f2->clear();
    f2->addItem(QStringLiteral("t"));
    for (int i = 0; i < f.Count(); ++i) f2->addItem(f.Formula(i).FName);
    // Item 0 is time and item i+1 is formula i, so an abscissa of -1 (time) selects item 0;
    // BuildCurrent subtracts the one again.
    f2->setCurrentIndex(f.Abscissa() + 1);
  }
  for (QComboBox* box : choices_) WidenPopup(*box);
  WidenPopup(*dropCheckList_);
  filling_ = false;
}

// Shows the tools, choice boxes and panels that go with vue_; the table view keeps only the menu
// buttons, since the tool bar and the choice panel belong to graph views.
void TResForm::ApplyViewControls() {
  const bool graphView = vue_ != vrTableau;
  const QString view = ViewKey(vue_);
  // A tool is hidden in a view when the option named "ToolButton", the view key, the tool name and
  // "_Down" is set.
  auto hidden = [this, &view](const char* tool) {
    return s_.options->Bool(QStringLiteral("ToolButton") + view + QLatin1String(tool) +
                            QStringLiteral("_Down"));
  };
  const bool drawing = vue_ == vrReferentiel || vue_ == vrVecteur;
  const bool modelView = vue_ == vrTemps || vue_ == vrFormule;
  for (QToolButton* b : tools_) {
    // The object name without its first six characters; a button named "ButtonZoom" gives "Zoom".
    const QString tool = b->objectName().mid(6);
    // Zoom, pan and reticle go with every graph view, model editing with the time and formula
    // views, direction and vector only with the vector view when velocity or acceleration is
    // computed, and every other tool with the trajectory and vector views.
    bool on = false;
    if (tool == QLatin1String("Zoom") || tool == QLatin1String("Pan") ||
        tool == QLatin1String("Reticule"))
      on = graphView;
    else if (tool == QLatin1String("ModifierModele"))
      on = modelView;
    else if (tool == QLatin1String("Sens") || tool == QLatin1String("Vecteur"))
      on = vue_ == vrVecteur && (IsVitesse || IsAcceleration);
    else
      on = drawing;
    b->setVisible(on && !hidden(tool.toLatin1().constData()));
  }
  for (QToolButton* m : models_)
    m->setVisible(modelView && !hidden(m->objectName().mid(6).toLatin1().constData()));
  if (QToolButton* v = Tool(QStringLiteral("ButtonVideo"))) {
    // The video image is offered in the vector view only when the frame is the camera's.
    v->setVisible(vue_ == vrVecteur && !Transparent());
    v->setChecked(IsImageVideo);
  }
  toolBar_->setVisible(graphView);
  panelChoix_->setVisible(graphView);
  panelEchelle_->setVisible(vue_ == vrVecteur);
  // Boxes 0-1 belong to the time view, 2-3 to trajectories, 4-5 to vectors and 6-7 to formulas,
  // the same pairs LayoutChoices places.
  for (std::size_t i = 0; i < 8; ++i) {
    const bool on = (vue_ == vrTemps && i < 2) || (vue_ == vrReferentiel && (i == 2 || i == 3)) ||
                    (vue_ == vrVecteur && (i == 4 || i == 5)) || (vue_ == vrFormule && i >= 6);
    choices_[i]->setVisible(on);
  }
  const std::pair<const char*, TResultsView> buttons[] = {{"ButtonMenuTableau", vrTableau},
                                                          {"ButtonMenuTemps", vrTemps},
                                                          {"ButtonMenuReferentiel", vrReferentiel},
                                                          {"ButtonMenuVecteur", vrVecteur},
                                                          {"ButtonMenuFormule", vrFormule}};
  for (const auto& [name, v] : buttons)
    if (QToolButton* b = Tool(QLatin1String(name))) b->setChecked(v == vue_);
  if (QToolButton* b = Tool(QStringLiteral("ButtonMenuClavier")))
    b->setVisible(FormulaEntryOffered());
}

// The formula keypad needs the formula view, a formula set, a pad and the option set.
bool TResForm::FormulaEntryOffered() const {
  return vue_ == vrFormule && s_.formules && s_.pad &&
         s_.options->Bool(QStringLiteral("CheckBox27ProfShowItem_Checked"));
}

TBoiteFormules& TResForm::FormulaWindow() {
  // Created on first use with this window as parent and reused afterwards; the sources are copied
  // from s_ only at that first call.
  if (!formulas_) {
    TFormulaSources f;
    f.formules = s_.formules;
    f.calc = s_.calc;
    f.options = s_.options;
    f.serveur = s_.serveur;
    f.pad = s_.pad;
    f.showCalculator = s_.showCalculator;
    f.showHelp = s_.showHelp;
    f.showAbout = s_.showAbout;
    f.proposeFile = s_.proposeFile;
    f.changed = s_.formulasChanged;
    formulas_ = new TBoiteFormules(std::move(f), this);
  }
  return *formulas_;
}

// Does nothing without formulas or when PrepareResults fails. After the formula window closes, the
// boxes are refilled because the formulas may have changed, and the formula view is built fully.
void TResForm::SaisirFormules() {
  if (!s_.formules || !PrepareResults()) return;
  FormulaWindow().exec();
  FillChoices();
  if (vue_ == vrFormule) BuildCurrent(true);
}

// Centres label 1, box 1, a 12-pixel gap, label 2 and box 2 across the choice panel, with fixed
// box widths per view. An empty label is hidden and takes no room; a label with text takes its
// hint plus 12. Example: trajectory labels 80 and 110 wide give 92 + 160 + 12 + 122 + 170 = 556,
// so in a 700-pixel panel x starts at 72, and in any panel under 564 pixels at 4. The table view
// is left as it is.
void TResForm::LayoutChoices() {
  const int widths[4][2] = {{275, 170}, {160, 170}, {150, 170}, {280, 120}};
  int pair = 0, first = 0;
  switch (vue_) {
    case vrTemps:
      pair = 0, first = 0;
      break;
    case vrReferentiel:
      pair = 1, first = 2;
      break;
    case vrVecteur:
      pair = 2, first = 4;
      break;
    case vrFormule:
      pair = 3, first = 6;
      break;
    default:
      return;
  }
  QLabel* l1 = labelChoix1_;
  QLabel* l2 = labelChoix2_;
  QComboBox* b1 = choices_[static_cast<std::size_t>(first)];
  QComboBox* b2 = choices_[static_cast<std::size_t>(first + 1)];
  const int w1 = l1->text().isEmpty() ? 0 : l1->sizeHint().width() + 12;
  const int w2 = l2->text().isEmpty() ? 0 : l2->sizeHint().width() + 12;
  const int total = w1 + widths[pair][0] + 12 + w2 + widths[pair][1];
  int x = std::max(4, (panelChoix_->width() - total) / 2);
  const int h = 24, y = (panelChoix_->height() - h) / 2;
  l1->setVisible(w1 > 0);
  l1->setGeometry(x, y, w1, h);
  x += w1;
  b1->setGeometry(x, y, widths[pair][0], h);
  x += widths[pair][0] + 12;
  l2->setVisible(w2 > 0);
  l2->setGeometry(x, y, w2, h);
  x += w2;
  b2->setGeometry(x, y, widths[pair][1], h);
}

void TResForm::SetVue(TResultsView v) {
  // vue_ is stored even when calculation or data are missing, so a later call can build it; ok
  // gates every fill and build below, and the table has no current graph.
  vue_ = v;
  if (!s_.calc || !s_.data) return;
  const bool ok = PrepareResults();
  current_ = v == vrTableau ? nullptr : &Graph(v, Transparent());
  // Every graph is hidden and held in layout; only the current one is released at the end, after
  // the controls and choices are in place.
  for (auto* g : graphs_) {
    g->BeginLayout();
    g->ReleaseHint();
    g->hide();
  }
  ApplyViewControls();
  // Switching views switches the models off.
  for (QToolButton* m : models_) m->setChecked(false);
  ReleaseTools();
  status_[1]->hide();
  status_[2]->hide();
  status_[0]->clear();
  static const char* captions[] = {
      QT_TRANSLATE_NOOP("Motilab", "Osobní vzorce"), QT_TRANSLATE_NOOP("Motilab", "Trajektorie"),
      QT_TRANSLATE_NOOP("Motilab", "Tabulka hodnot"),
      QT_TRANSLATE_NOOP("Motilab", "Časové závislosti"), QT_TRANSLATE_NOOP("Motilab", "Vektory")};
  setWindowTitle(Tr(captions[v]));
  const QString frameHint =
      Transparent()
          ? Tr("|Rychlost a zrychlení jsou vypočítány v soustavě souřadné spojené s průsvitkou")
          : Tr("|Rychlost a zrychlení jsou vypočítané v soustavě souřadné spojené s kamerou");
  switch (v) {
    case vrTemps:
      labelChoix1_->clear();
      labelChoix2_->setText(Tr("v závislosti na čase"));
      panelChoix_->setStatusTip(frameHint);
      break;
    case vrReferentiel:
      labelChoix1_->setText(Tr("Trajektorie"));
      labelChoix2_->setText(Tr("v soustavě souřadné"));
      panelChoix_->setStatusTip(Tr("|Soustavy souřadné jsou vzhledem k sobě v posuvném pohybu"));
      break;
    case vrVecteur:
      labelChoix1_->setText(Tr("Znázornění vektoru"));
      labelChoix2_->clear();
      panelChoix_->setStatusTip(frameHint);
      // The selection tool's hint, less its first character, fills the status line.
      status_[0]->setText(Tr(GraphTool(QStringLiteral("ButtonSelection"))->hint).mid(1));
      break;
    case vrFormule:
      labelChoix1_->clear();
      labelChoix2_->setText(Tr("v závislosti na"));
      panelChoix_->setStatusTip(QString());
      break;
    default:
      break;
  }
  // Choices are filled after the labels are set, and laid out after that, since LayoutChoices
  // sizes by the label texts.
  if (ok) FillChoices();
  LayoutChoices();
  if (v == vrTableau) {
    stack_->setCurrentWidget(table_);
    BuildTable();
  } else {
    stack_->setCurrentWidget(panelGraphs_);
    current_->EndLayout();
    current_->show();
    // The graph takes its size before it is built: equal-scale windows keep
    // their units per pixel through later resizes.
    if (layout()) layout()->activate();
    if (QLayout* l = panelGraphs_->layout()) l->activate();
    // In the vector view the selection tool starts active unless the options hide its button.
    if (v == vrVecteur && !Tool(QStringLiteral("ButtonSelection"))->isHidden()) {
      Tool(QStringLiteral("ButtonSelection"))->setChecked(true);
      current_->SetOutil(graph::ogSelection, true);
    }
    if (ok) BuildCurrent(false);
    // A pending model is applied only once the window is on screen.
    if (ok && isVisible()) ApplyPendingModel();
    // Keys go to the graph shown.
    current_->setFocus();
  }
  UpdateMenus();
}

void TResForm::BuildTable() {
  if (!s_.grid) return;
  // Called for its effect only; the table is set up whatever it returns.
  PrepareResults();
  TGrid& grid = s_.grid->Current();
  grid.ResetColumns();  // sized for the marks of the current measurement
  // The column groups as the "Zobrazení" items show them (the settings give
  // their first state).
  grid.SetGroupVisible(Checked("MenuAffichageCoordonnees"), {grX, grY});
  // Velocity, acceleration and polar groups also need their quantities computed; coordinates need
  // only the menu item.
  grid.SetGroupVisible(IsVitesse && Checked("MenuAffichageVitesse"), {grVx, grVy, grV});
  grid.SetGroupVisible(IsAcceleration && Checked("MenuAffichageAcceleration"), {grAx, grAy, grA});
  grid.SetGroupVisible(IsPolaire && Checked("MenuAffichagePolaire"), {grTheta, grR, grOmega});
  table_->SetGrid(&grid);
}

// Returns the highest model type, 8 down to 0, among the checked model buttons, or 9 when none is
// checked; with types 2 and 5 checked the result is 5. A button whose type lies outside 0..8 is
// never returned.
int TResForm::ModelType() const {
  for (int type : {8, 7, 6, 5, 4, 3, 2, 1, 0})
    for (QToolButton* m : models_)
      if (m->isChecked() && m->property("modelType").toInt() == type) return type;
  return 9;
}

void TResForm::BuildCurrent(bool rebuild) {
  if (!current_ || !s_.calc || filling_) return;
  TMemory& mem = s_.memory->Current();
  // Build state is kept per slot, one for each pair of view and camera or transparency frame.
  const std::size_t idx = static_cast<std::size_t>(Index(vue_, Transparent()));
  // The curves and the window are built again only when the data changed,
  // when a choice of the view asks for other curves, or on the first
  // showing; otherwise what is shown is applied again to the curves there,
  // so that the user's zoom and figures stay.
  const bool data = reconstruire_[idx] != 0 || built_[idx] == 0;
  const bool full = data || rebuild;
  const TGraphInputs in = Inputs();
  TGraphOptions o = Options();
  const int marks = in.calc->MarkCount();
  switch (vue_) {
    case vrTemps: {
      const int code = choices_[0]->currentData().toInt();
      mem.quantity = code;
      // Choices are written back to memory before building, so FillChoices restores them later.
      mem.timeMarks = static_cast<TCheckCombo*>(choices_[1])->Checked();
      // ApplyTimeOptions shows a model only for a single curve, so ticking a second mark switches
      // every model off.
      if (mem.timeMarks.size() > 1)
        for (QToolButton* m : models_) m->setChecked(false);
      if (full)
        BuildTimeGraph(*current_, in, code, mem.timeMarks, o, ModelType());
      else
        ApplyTimeOptions(*current_, code, static_cast<int>(mem.timeMarks.size()), o, ModelType());
      break;
    }
    case vrReferentiel: {
      const TIntegerDynArray chosen = static_cast<TCheckCombo*>(choices_[2])->Checked();
      mem.reference = choices_[3]->currentIndex();
      // The figures stay while the same marks are shown.
      const bool same = chosen == builtMarks_[idx] && marks == builtMarkCount_[idx];
      mem.trajectoryMarks = chosen;
      if (full)
        BuildTrajectoryGraph(*current_, in, mem.trajectoryMarks, mem.reference, o, same);
      else
        ApplyTrajectoryOptions(*current_, o);
      // Recorded on every pass, full build or not.
      builtMarks_[idx] = chosen;
      break;
    }
    case vrVecteur: {
      mem.vectorMarks = static_cast<TCheckCombo*>(choices_[5])->Checked();
      mem.vectorKind = choices_[4]->currentData().toInt();
      TGraphInputs withFrame = in;
      // The frame is fetched only when the image option is on and a frame source exists.
      if (o.imageVideo && s_.currentFrame) {
        withFrame.frame = s_.currentFrame();
        // Under a plane calibration the graph is in the plane: the frame
        // behind it is the plane's view of it.
        if (s_.data && s_.data->Calibrated())
          withFrame.frame =
              s_.data->PlaneFrame(withFrame.frame, withFrame.originFraction, withFrame.frameWorld);
      }
      // Every mark is built; the ticked ones are shown. Free figures go when
      // the set of marks shown changes.
      if (data)
        BuildVectorGraph(*current_, withFrame, mem.vectorMarks, mem.vectorKind, o,
                         marks == builtMarkCount_[idx]);
      // Free objects are cleared only after a first build, and only when the ticked set differs
      // from the one last recorded.
      if (built_[idx] != 0 && mem.vectorMarks != builtMarks_[idx])
        current_->SupprimerObjetsLibres();
      ApplyVectorOptions(*current_, withFrame, mem.vectorMarks, mem.vectorKind, o);
      builtMarks_[idx] = mem.vectorMarks;
      UpdateEchelle();
      break;
    }
    case vrFormule: {
      if (!s_.formules) break;
      TFormules& f = *s_.formules;
      auto* f1 = static_cast<TCheckCombo*>(choices_[6]);
      // The boxes' ticks are copied into the formula set; the loop stops at the shorter of the two
      // lists.
      for (int i = 0; i < f.Count() && i < f1->count(); ++i) f.SetShown(i, f1->IsChecked(i));
      f.SelectAbscissa(choices_[7]->currentIndex() - 1);
      if (f.ShownCount() > 1)
        for (QToolButton* m : models_) m->setChecked(false);
      const bool polyline = Checked("MenuAffichageDessinerPolyligneFormule");
      if (full)
        BuildFormulaGraph(*current_, f, o, Checked("MenuAffichageOrigineDesAbscisses"),
                          Checked("MenuAffichageOrigineDesOrdonnees"), polyline, ModelType());
      else
        ApplyFormulaOptions(*current_, f, o, polyline, ModelType());
      break;
    }
    default:
      break;
  }
  // Trajectory and vector views always zoom both axes; the time and formula views follow the time
  // zoom options.
  current_->SetZoomAxes(o.timeZoomX || vue_ == vrReferentiel || vue_ == vrVecteur,
                        o.timeZoomY || vue_ == vrReferentiel || vue_ == vrVecteur);
  if (full) {
    // What a project left for this graph, once it has its size on screen.
    if (isVisible()) ApplyPending(idx);
    reconstruire_[idx] = 0;
    built_[idx] = 1;
    builtMarkCount_[idx] = marks;
    builtSize_[idx] = current_->size();
    // builtHidden_ becomes true once any full build happens while the window is hidden, and is not
    // cleared here.
    builtHidden_ = builtHidden_ || !isVisible();
  }
  // A chosen model switches the model tool on, but only when no other tool is active.
  if (ModelType() != 9 && current_->Outil() == graph::ogAucun)
    current_->SetOutil(graph::ogModele, true);
  UpdateRing();
  current_->update();
}

// The marks in curve order for the view: the vector view builds a curve for every mark, so curve c
// is mark c; the formula and table views give none.
TIntegerDynArray TResForm::CurveMarks() const {
  const TMemory& mem = s_.memory->Current();
  switch (vue_) {
    case vrTemps:
      return mem.timeMarks;
    case vrReferentiel:
      return mem.trajectoryMarks;
    case vrVecteur: {
      TIntegerDynArray all;
      for (int k = 0; k < s_.calc->CurrentCalcul().MarkCount(); ++k) all.push_back(k);
      return all;
    }
    default:
      return {};
  }
}

// Maps a point of a curve to its sample index, or -1 for an unknown curve or a point past the end.
int TResForm::SampleOfPoint(int courbe, int point) const {
  const TIntegerDynArray marks = CurveMarks();
  if (courbe < 0 || courbe >= static_cast<int>(marks.size())) return -1;
  const TCalcul& c = s_.calc->CurrentCalcul();
  const int k = marks[static_cast<std::size_t>(courbe)];
  // The reference item minus one is the reference mark; -1, from the frame item or any other view,
  // adds no condition.
  const int ref = vue_ == vrReferentiel ? s_.memory->Current().reference - 1 : -1;
  // The curve's points are the samples where the mark (and the reference
  // mark) is present, in order.
  int p = 0;
  // Example: a mark present at samples 0, 2 and 3 gives point 1 as sample 2.
  for (int j = 0; j < c.SampleCount(); ++j) {
    if (!c.Present(k, j) || (ref >= 0 && ref != k && !c.Present(ref, j))) continue;
    if (p++ == point) return j;
  }
  return -1;
}

// Puts the ring on the first point, over the shown curves in order, whose sample lies on the
// current video frame; the ring stays cleared when no point does, outside the time, trajectory and
// vector views, or without a frame source.
void TResForm::UpdateRing() {
  if (!current_) return;
  current_->SetAnneau(-1, -1);
  if (!s_.currentFrameIndex || (vue_ != vrTemps && vue_ != vrReferentiel && vue_ != vrVecteur))
    return;
  const int frame = s_.currentFrameIndex();
  const TIntegerDynArray marks = CurveMarks();
  for (int c = 0; c < static_cast<int>(marks.size()) && c < current_->CourbeCount(); ++c) {
    const int n = static_cast<int>(current_->Courbe(c).Points.size());
    for (int p = 0; p < n; ++p) {
      // Each SampleOfPoint call walks the samples from the start.
      const int j = SampleOfPoint(c, p);
      if (j >= 0 && s_.calc->FrameOf(marks[static_cast<std::size_t>(c)], j) == frame) {
        current_->SetAnneau(c, p);
        return;
      }
    }
  }
}

// Sends the video to the frame of the given point, then moves the ring there; an unknown point or
// no frame target changes nothing.
void TResForm::GoToPoint(int courbe, int point) {
  const int j = SampleOfPoint(courbe, point);
  const TIntegerDynArray marks = CurveMarks();
  if (j < 0 || !s_.goToFrame) return;
  s_.goToFrame(s_.calc->FrameOf(marks[static_cast<std::size_t>(courbe)], j));
  UpdateRing();
}

void TResForm::UpdateEchelle() {
  const bool offered = IsVitesse || IsAcceleration;
  // Empty when neither velocity nor acceleration is computed or no graph is current.
  editEchelle_->setText(offered && current_ ? FormatGeneral(current_->EchelleVecteurs(), 3, 2)
                                            : QString());
  // Family 1 is acceleration, shown in m/s2; any other value is shown in m/s.
  const int kind = choices_[4]->currentData().toInt();
  labelEchelle3_->setText(!offered    ? QString()
                          : kind == 1 ? QStringLiteral("m/s2")
                                      : QStringLiteral("m/s"));
}

// Works only in the vector view with a graph. One step scales by 1.1 or 0.9, so 2.0 becomes 2.2 or
// 1.8; up then down gives 0.99 of the start. Returns what the setter returns; the field and graph
// are refreshed either way.
bool TResForm::StepEchelle(bool up) {
  if (!current_ || vue_ != vrVecteur) return false;
  const bool ok = current_->SetEchelleVecteurs(current_->EchelleVecteurs() * (up ? 1.1 : 0.9));
  UpdateEchelle();
  current_->update();
  return ok;
}

}  // namespace mlb::results
