// The graph tools and model buttons of the results window, and how it
// answers its graphs' mouse and keys.
#include <functional>

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

#include "common/UnitGraphUtils.h"
#include "common/UnitLanguage.h"
#include "common/UnitMessageBox.h"
#include "common/UnitNumberFormat.h"
#include "kinematics/UnitFormules.h"
#include "models/UnitUserModel.h"
#include "results/UnitBoiteModele.h"
#include "results/UnitResForm.h"
#include "results/UnitResFormParts.h"

namespace mlb::results {

using graph::TGraph;
using namespace parts;

// ---------------------------------------------------------------------------
// Tools and model buttons

void TResForm::ReleaseTools(QToolButton* except) {
  // Unchecks every tool button except `except`; with no exception, the graph falls back to the
  // model tool if a model is pressed, or to no tool otherwise.
  for (QToolButton* b : tools_)
    if (b != except) b->setChecked(false);
  if (current_ && !except)
    current_->SetOutil(ModelType() != 9 ? graph::ogModele : graph::ogAucun, true);
}

void TResForm::ToolButton(QToolButton* b, graph::TOutilGraph tool) {
  if (!current_) return;
  const bool on = b->isChecked();
  // Zoom, pan and reticule are remembered in topTool_, so releasing a model can check the
  // remembered tool again; ogModifierModele counts as top but is never remembered.
  const bool top = tool == graph::ogZoom || tool == graph::ogPan || tool == graph::ogReticule ||
                   tool == graph::ogModifierModele;
  if (tool == graph::ogModifierModele && on && ModelType() == 9) {
    // Adjusting needs a model first.
    b->setChecked(false);
    TMessage m(icInformation);
    m.AddButton(QStringLiteral("Ok"), btOk)
        .AddParagraph(Tr("Vyberte nejprve model (přímka, parabola, sinus, ˙)."));
    m.Execute();
    // Checks the last top tool again so the bar still shows the tool that stays active.
    if (topTool_) topTool_->setChecked(true);
    return;
  }
  if (tool == graph::ogModifierModele && on && ModelType() == mkUser) {
    // The user's model has no handles: its window takes the values, to be
    // fitted from or drawn as they are.
    b->setChecked(false);
    // If the dialog is cancelled, nothing changes.
    if (!AskUserModel()) return;
    // Releasing and pressing the user button again, with restoringModel_ set, rebuilds the model
    // from the new definition without opening the dialog a second time.
    for (QToolButton* m : models_)
      if (m->isChecked() && m->property("modelType").toInt() == mkUser) {
        restoringModel_ = true;
        m->setChecked(false);
        ModelButton(m);
        m->setChecked(true);
        ModelButton(m);
        restoringModel_ = false;
      }
    return;
  }
  for (QToolButton* other : tools_)
    if (other != b) other->setChecked(false);
  if (on) {
    current_->SetOutil(tool, true);
    if (top && tool != graph::ogModifierModele) topTool_ = b;
    QString hint = b->statusTip();
    // Model types 6 to 8 get the shorter hint text.
    if (tool == graph::ogModifierModele)
      hint = ModelType() >= 6 && ModelType() <= 8
                 ? Tr("|Poloha kurzoru nad křivkou určuje měněný parametr  ; Ctrl nebo "
                      "Alt pro zpomalení deformace")
                 : Tr("|Poloha kurzoru nad křivkou určuje měněný parametr ; stiskněte "
                      "současně klávesu Ctrl (nebo Alt) pro zpomalení deformace");
    // mid(1) drops the first character, the '|' that the hint and status texts start with.
    status_[0]->setText(hint.mid(1));
  } else {
    // Releasing a tool while a model button is down returns to the model tool.
    current_->SetOutil(ModelType() != 9 ? graph::ogModele : graph::ogAucun, true);
    status_[0]->clear();
    if (top) topTool_ = nullptr;
  }
}

bool TResForm::AskUserModel() {
  // The one shown curve's points, for guessing start values.
  std::vector<double> X, Y;
  // Points are gathered only when exactly one curve is shown; otherwise the dialog gets empty X
  // and Y.
  if (current_->CourbeCount() == 1)
    for (const graph::TGPoint* p : current_->Courbe(0).Points)
      X.push_back(p->Valeur().x), Y.push_back(p->Valeur().y);
  // The dialog is created once and reused, so it keeps its own state between calls.
  if (!userBox_) userBox_ = new TBoiteModele(this);
  graph::TGModele::TUserModelDef& def = graph::TGModele::UserModel();
  // A model on the graph offers the values it is drawn with.
  std::vector<double> values = def.start;
  if (ModelType() == mkUser && current_->CourbeCount() == 1 && current_->Courbe(0).Modele)
    if (TMdl* m = current_->Courbe(0).Modele->Actif()) {
      const TDoubleDynArray& p = m->Params();
      values.assign(p.begin(), p.end());
    }
  userBox_->Prepare(UserModels, def.equation, values, X, Y, def.byHand);
  // When AnswerUserModel is set, it answers in place of the modal exec, and its result counts as
  // acceptance.
  const bool ok =
      AnswerUserModel ? AnswerUserModel(*userBox_) : userBox_->exec() == QDialog::Accepted;
  if (!ok) return false;
  def.equation = userBox_->Equation();
  def.start = userBox_->Start();
  def.byHand = userBox_->ByHand();
  // removeAll followed by prepend keeps each equation once, with the newest first; an eleventh
  // entry drops the oldest.
  UserModels.removeAll(def.equation);
  UserModels.prepend(def.equation);
  while (UserModels.size() > 10) UserModels.removeLast();
  return true;
}

void TResForm::ModelButton(QToolButton* b) {
  if (!current_) return;
  const bool on = b->isChecked();
  for (QToolButton* m : models_)
    if (m != b) m->setChecked(false);
  // Curves are counted from the checked items of choices_[1] in the time view and from the shown
  // formulas in the formula view; in any other view the count stays 0, so a model is always
  // refused there.
  int curves = 0;
  if (vue_ == vrTemps)
    curves = static_cast<int>(static_cast<TCheckCombo*>(choices_[1])->Checked().size());
  if (vue_ == vrFormule && s_.formules) curves = s_.formules->ShownCount();
  if (on && curves != 1) {
    b->setChecked(false);
    TMessage m(icInformation);
    m.AddButton(QStringLiteral("Ok"), btOk)
        .AddParagraph(Tr("Modelizace je dostupná najednou pouze pro jednu křivku."));
    m.Execute();
    return;
  }
  const bool user = b->property("modelType").toInt() == mkUser;
  // While restoringModel_ is set, the dialog is skipped and the current definition is used.
  if (on && user && !restoringModel_ && !AskUserModel()) {
    b->setChecked(false);
    return;
  }
  if (on) {
    // topTool_ is left as it is, so releasing the model later checks that tool again.
    for (const char* name : {"ButtonZoom", "ButtonPan", "ButtonReticule", "ButtonModifierModele"})
      if (QToolButton* t = Tool(QLatin1String(name))) t->setChecked(false);
    current_->SetOutil(graph::ogModele, true);
    status_[0]->setText(Tr(kModelHint).mid(1));
    BuildCurrent(true);
    if (user) {
      // A model that cannot be fitted says why and leaves the graph as it was.
      const graph::TGModele* m =
          current_->CourbeCount() == 1 ? current_->Courbe(0).Modele : nullptr;
      const auto* fitted = m ? dynamic_cast<const TMdlUser*>(m->Actif()) : nullptr;
      // A model that is not a TMdlUser, or whose LastFitStatus is not 0, counts as a failed fit.
      if (!fitted || fitted->LastFitStatus() != 0) {
        TMessage msg(icWarning);
        msg.AddButton(QStringLiteral("Ok"), btOk)
            .AddParagraph(
                Tr("Model „%1“ nelze proložit.").arg(graph::TGModele::UserModel().equation))
            .AddParagraph(fitted && !fitted->FitProblem().isEmpty()
                              ? Tr("Důvod: %1.").arg(fitted->FitProblem())
                              : Tr("Zkontrolujte rovnici a počáteční hodnoty."));
        msg.Execute();
        b->setChecked(false);
        // Calling again with the button unchecked runs the release branch, which puts the tools
        // and status line back.
        ModelButton(b);
      }
    }
  } else {
    if (QToolButton* t = Tool(QStringLiteral("ButtonModifierModele"))) t->setChecked(false);
    current_->SetOutil(graph::ogAucun, true);
    if (topTool_) {
      topTool_->setChecked(true);
      // ToolOf maps the button's object name to its tool; an unknown name gives ogAucun.
      current_->SetOutil(ToolOf(topTool_->objectName().toLatin1().constData()), true);
    }
    status_[0]->clear();
    for (int i = 0; i < current_->CourbeCount(); ++i) current_->SetCourbeOption(i, 4, false, 3);
    current_->update();
  }
}

// ---------------------------------------------------------------------------
// Graph events

void TResForm::GraphMouseMove(TGraph& g, QMouseEvent* e) {
  // Coordinates are shown only while the reticule tool is active.
  if (g.Outil() != graph::ogReticule) return;
  const QPoint p = e->position().toPoint();
  // Outside the plot area both coordinate fields are emptied.
  if (!g.PlotRect().contains(p)) {
    status_[1]->clear();
    status_[2]->clear();
    return;
  }
  QString lx, ly, ux, uy;
  switch (vue_) {
    case vrTemps: {
      // In the time view, the first choice's data is the quantity code, which gives the y label
      // and unit; the formula view shows no units.
      const int code = choices_[0]->currentData().toInt();
      lx = QStringLiteral("t"), ux = QStringLiteral(" s");
      ly = QuantityTitle(code), uy = QLatin1Char(' ') + QuantityUnitText(code);
      break;
    }
    case vrReferentiel:
      lx = QStringLiteral("X"), ly = QStringLiteral("Y");
      ux = uy = QStringLiteral(" m");
      break;
    case vrVecteur:
      lx = Tr("x-ová souřadnice"), ly = Tr("Y-ová souřadnice");
      ux = uy = QStringLiteral(" m");
      break;
    default:
      lx = Tr("x-ová souřadnice"), ly = Tr("Y-ová souřadnice");
      break;
  }
  const TPointD v = g.ValeurReticule();
  status_[1]->setText(lx + QStringLiteral(" = ") + FormatTable(v.x, 0) + ux);
  status_[2]->setText(ly + QStringLiteral(" = ") + FormatTable(v.y, 0) + uy);
}

void TResForm::GraphClick(TGraph& g, Qt::MouseButton b, graph::TGObjectType k) {
  // Only the right button opens a menu.
  if (b != Qt::RightButton) return;
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("PopupMenu"));
  // An entry is added only for a tool button that exists and is not hidden; choosing it clicks the
  // button, so it runs through ToolButton just like a click on the bar.
  auto toolItem = [&](const char* button, const QString& text) {
    QToolButton* t = Tool(QLatin1String(button));
    if (!t || t->isHidden()) return;
    menu.addAction(text, this, [t] { t->click(); });
  };
  // A click on no object offers the drawing tools in the reference and vector views, and the
  // navigation tools everywhere.
  if (k == graph::obNone) {
    if (vue_ == vrReferentiel || vue_ == vrVecteur) {
      toolItem("ButtonSegment", Tr("Úsečka"));
      toolItem("ButtonSpline", Tr("Křivka"));
      toolItem("ButtonAngle", Tr("Úhel"));
      toolItem("ButtonArc", Tr("Oblouk"));
      toolItem("ButtonCercle", Tr("Kružnice"));
      toolItem("ButtonEllipse", Tr("Elipsa"));
      toolItem("ButtonSelection", Tr("Výběr"));
      toolItem("ButtonMesurer", Tr("Měřit"));
      toolItem("ButtonDupliquer", Tr("Kopírovat výběrem"));
      toolItem("ButtonSupprimer", Tr("Odstranit výběrem"));
      toolItem("ButtonCurveArc", Tr("Ohnout oblouk"));
      menu.addSeparator();
    }
    toolItem("ButtonZoom", Tr("Lupa"));
    toolItem("ButtonPan", Tr("Posunout"));
    toolItem("ButtonReticule", Tr("Souřadnice kurzoru"));
    if (vue_ == vrTemps || vue_ == vrFormule) toolItem("ButtonModifierModele", Tr("Upravit model"));
    if (vue_ == vrVecteur) {
      toolItem("ButtonVecteur", Tr("Vektor"));
      toolItem("ButtonSens", Tr("Změnit směr"));
    }
  } else {
    // On a selection of several kinds each command has a sub-menu: all of
    // them, or one kind.
    std::vector<graph::TGObjectType> kinds;
    // SelectionKinds is a bit mask with bit k set for each kind present, checked from obAngle to
    // obVecteur.
    for (int kind = graph::obAngle; kind <= graph::obVecteur; ++kind)
      if (g.SelectionKinds() & (1 << kind)) kinds.push_back(static_cast<graph::TGObjectType>(kind));
    // With fewer than two kinds there is a single entry that passes 0; otherwise a sub-menu offers
    // "všechny" (also 0) and one entry per kind.
    auto command = [&](const QString& text, const std::function<void(int kind)>& act) {
      if (kinds.size() < 2) {
        menu.addAction(text, this, [act] { act(0); });
        return;
      }
      QMenu* sub = menu.addMenu(text);
      sub->addAction(Tr("všechny"), this, [act] { act(0); });
      for (graph::TGObjectType kind : kinds)
        sub->addAction(graph::THistorique::KindWord(kind), this, [act, kind] { act(kind); });
    };
    command(Tr("Barva..."), [this, &g](int kind) {
      const QColor c = QColorDialog::getColor(Qt::black, this);
      if (c.isValid()) g.ColorierSelection(FromQColor(c), kind);
    });
    command(Tr("Kopírovat"), [&g](int kind) { g.DupliquerSelection(kind); });
    command(Tr("Odstranit"), [&g](int kind) { g.SupprimerSelection(kind); });
    // Bending is offered only when exactly one arc, circle or ellipse is selected.
    if (g.SelectionCount() == 1 &&
        (k == graph::obArc || k == graph::obCercle || k == graph::obEllipse))
      toolItem("ButtonCurveArc", Tr("Ohnout"));
    if (k == graph::obVecteur)
      menu.addAction(Tr("Změnit směr"), this, [&g] { g.InverserSelection(); });
  }
  // The menu opens at the cursor, and only when it has entries and the window is visible.
  if (!menu.isEmpty() && isVisible()) menu.exec(QCursor::pos());
}

}  // namespace mlb::results
