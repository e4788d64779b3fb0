/*
 * A curve's model object. It owns the fit models made by CreateModel for slots 0 to 8, and type_
 * chooses the active one, which Actif returns (null for none). Synchro copies the plot rectangle
 * and window ranges into the active model before each draw, hit test and adjustment start.
 * Construire keeps the curve's unmasked points in x_ and y_, and SetTypeModele feeds them to the
 * newly chosen model. Mouse adjustment runs DebutAjuster, then Ajuster, then FinAjuster, with
 * adjusting_ ignoring moves until a start succeeded. The panel's parameter callback and
 * RafraichirPanneau keep the panel in step with the model.
 */
#include "graphs/UnitGModele.h"

#include <QPainter>

#include "graphs/UnitModeleur.h"
#include "models/UnitUserModel.h"

namespace mlb::graph {

namespace {
constexpr TColor kModelColour = 0x969600;  // RGB(0, 150, 150)
}

TGModele::TGModele() {
  Genre = obModele;
  Couleur = kModelColour;
  for (int k = 0; k < 9; ++k) {
    models_[static_cast<std::size_t>(k)] = CreateModel(k);
    // A slot may stay empty; SetTypeModele then treats that type as none.
    if (auto& m = models_[static_cast<std::size_t>(k)]) m->SetColour(kModelColour);
  }
  SetVisible(false);
}

QString TGModele::NomCourt(const QString& name) {
  // Examples: "abc" stays as it is, "(abcd)" becomes "(ab..)" and "temps" becomes "(te..)".
  if (name.size() <= 3) return name;
  if (name.startsWith(QLatin1Char('('))) return name.left(3) + QStringLiteral("..)");
  return QLatin1Char('(') + name.left(2) + QStringLiteral("..)");
}

void TGModele::Construire(const std::vector<TPointD>& points, int n) {
  x_.clear();
  y_.clear();
  const int last = static_cast<int>(points.size()) - 1;
  // For n ≥ 0, n points are dropped at each end. Example: 10 points with n = 2 keep indices 2 to
  // 7; when 2n reaches the count, nothing is kept.
  for (int i = std::max(0, n); i <= last - n; ++i) {
    x_.push_back(points[static_cast<std::size_t>(i)].x);
    y_.push_back(points[static_cast<std::size_t>(i)].y);
  }
  if (TMdl* m = Actif()) m->SetData(x_, y_);
}

TMdl* TGModele::Actif() const {
  return type_ >= 0 && type_ < 9 ? models_[static_cast<std::size_t>(type_)].get() : nullptr;
}

void TGModele::Synchro() {
  if (TMdl* m = Actif()) {
    m->SetPlotRect(map_.left, map_.top, map_.width, map_.height);
    m->SetRanges(map_.window.XMin, map_.window.XMax, map_.window.YMin, map_.window.YMax);
  }
}

TGModele::TUserModelDef& TGModele::UserModel() {
  // One definition is shared by every model object.
  static TUserModelDef def;
  return def;
}

void TGModele::SetTypeModele(int type) {
  // A type out of range, or one whose slot is empty, falls back to mkNone.
  type_ = type >= 0 && type < 9 && models_[static_cast<std::size_t>(type)] ? type : mkNone;
  if (type_ == mkUser) {
    // The equation and start values the window set.
    auto* user = static_cast<TMdlUser*>(models_[static_cast<std::size_t>(mkUser)].get());
    const TUserModelDef& def = UserModel();
    // The user model is chosen only when an equation is set and SetEquation accepts it with the
    // start values; otherwise the type falls back to mkNone.
    if (def.equation.isEmpty() || !user->SetEquation(def.equation, nullptr, def.start))
      type_ = mkNone;
    else
      user->SetHandSet(def.byHand);
  }
  // Only the mkSineLin model hides the panel's buttons.
  if (panel_) panel_->ShowButtons(type_ != mkSineLin);
  if (TMdl* m = Actif()) {
    Synchro();
    m->SetData(x_, y_);
  }
}

void TGModele::SetPanneau(TModeleur* panel) {
  panel_ = panel;
  if (!panel_) return;
  // Changing a parameter updates the active model, refreshes the panel and repaints the panel's
  // parent widget.
  panel_->OnParamChange = [this](TModeleur&, int index, double value) {
    if (TMdl* m = Actif()) m->SetParam(index, value);
    RafraichirPanneau();
    if (QWidget* g = panel_->parentWidget()) g->update();
  };
}

QStringList TGModele::Equation(bool exact) {
  TMdl* m = Actif();
  return m ? m->EquationText(NomCourt(ordonnee_), NomCourt(abscisse_), exact) : QStringList{};
}

QStringList TGModele::Statistiques(bool exact) {
  TMdl* m = Actif();
  return m ? m->StatisticsText(exact) : QStringList{};
}

void TGModele::RafraichirPanneau() {
  TMdl* m = Actif();
  if (!panel_ || !m) return;
  panel_->SetEquation(ShowEqua ? Equation() : QStringList{});
  panel_->SetStatistics(ShowStat ? Statistiques() : QStringList{});
  panel_->SetParams(m->Params());
}

void TGModele::MontrerPanneau(bool adjustTool) {
  if (!panel_) return;
  // Passing a false adjustTool always hides the panel.
  const bool show = IsVisible() && Actif() && adjustTool && (ShowEqua || ShowStat);
  if (show) RafraichirPanneau();
  panel_->setVisible(show);
}

int TGModele::HitModele(QPoint p) {
  TMdl* m = Actif();
  if (!IsVisible() || !m) return -1;
  Synchro();
  return m->HitTest(p);
}

QString TGModele::Indice() {
  const QStringList eq = Equation(), st = Statistiques();
  if (eq.isEmpty()) return {};
  // Lines are joined with carriage returns. A blank line follows the first equation line, and the
  // statistics come after the remaining lines. The result is empty when there is no equation.
  QString text = eq.first() + QLatin1Char('\r');
  for (int i = 1; i < eq.size(); ++i) text += QLatin1Char('\r') + eq[i];
  text += QLatin1Char('\r');
  text += st.join(QLatin1Char('\r'));
  return text;
}

void TGModele::DebutAjuster(QPoint p) {
  TMdl* m = Actif();
  if (!IsVisible() || !m) return;
  Synchro();
  m->BeginAdjust(p);
  adjusting_ = true;
}

void TGModele::Ajuster(QPoint p, TAdjustKeys keys) {
  if (TMdl* m = Actif(); m && adjusting_) m->AdjustTo(p, keys);
}

void TGModele::FinAjuster() {
  // The flag is cleared even without a model, so a later Ajuster does nothing until a new start.
  if (TMdl* m = Actif(); m && adjusting_) m->EndAdjust();
  adjusting_ = false;
  if (panel_ && panel_->isVisible()) RafraichirPanneau();
}

bool TGModele::HitTest(QPoint p) {
  return HitModele(p) >= 0;
}

void TGModele::SetPlotRect(int left, int top, int height, int width) {
  TGElem::SetPlotRect(left, top, height, width);
  Synchro();
}

void TGModele::SetLimites(const TLimites& l) {
  TGElem::SetLimites(l);
  Synchro();
}

void TGModele::Draw(QPainter& p) {
  TMdl* m = Actif();
  if (!IsVisible() || !m) return;
  Synchro();
  p.save();
  p.setClipRect(PlotRect(), Qt::IntersectClip);
  m->Draw(p);
  p.restore();
}

std::unique_ptr<TGElem> TGModele::Clone() const {
  auto c = std::make_unique<TGModele>();
  c->Assign(*this);
  c->x_ = x_;
  c->y_ = y_;
  c->abscisse_ = abscisse_;
  c->ordonnee_ = ordonnee_;
  c->ShowEqua = ShowEqua;
  c->ShowStat = ShowStat;
  // Set last so that the chosen model receives the copied points and names. The panel and the
  // adjusting state are not copied.
  c->SetTypeModele(type_);
  return c;
}

}  // namespace mlb::graph
