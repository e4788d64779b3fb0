// What the student left in the results window, kept in the project file's
// section [Resultats]: the choices of each frame of reference (quantity,
// marks, reference, vector family, numbering, origin marker), the model
// pressed with its parameters, and per graph its window, the figures drawn
// and the model panel's place. A file without the section opens as before;
// damaged values are skipped one by one.
#include <cmath>
#include <optional>

#include <QToolButton>

#include "common/UnitIniFile.h"
#include "graphs/UnitGModele.h"
#include "kinematics/UnitGrid.h"
#include "models/UnitModeles.h"
#include "results/UnitResForm.h"

namespace mlb::results {

namespace {

// Every key below lives in this one section, and SaveState erases the section before writing, so
// keys left by graphs or figures that are now gone do not linger in the file.
const QString kSection = QStringLiteral("Resultats");

QString Number(double v) {
  return QString::number(v, 'g', 17);
}

// Comma-joined; an empty list gives an empty string, which ReadIntList turns back into an empty
// list.
QString IntList(const TIntegerDynArray& list) {
  QStringList out;
  for (int v : list) out << QString::number(v);
  return out.join(QLatin1Char(','));
}

TIntegerDynArray ReadIntList(const QString& text) {
  TIntegerDynArray out;
  for (const QString& s : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    bool ok = false;
    const int v = s.toInt(&ok);
    // Each bad entry is dropped on its own, and the list is capped at 10000 entries, so damage
    // shortens the list instead of losing it: "2,x,-1,7" gives {2,7}.
    if (ok && v >= 0 && v < 10000 && out.size() < 10000) out.push_back(v);
  }
  return out;
}

// Finite numbers separated by ';', exactly `count` of them (any when -1).
std::optional<QList<double>> Numbers(const QString& text, int count) {
  QList<double> out;
  for (const QString& s : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    bool ok = false;
    const double v = s.toDouble(&ok);
    // One bad or infinite entry rejects the whole text, so "1;nan;3" gives nothing, not {1,3}.
    if (!ok || !std::isfinite(v)) return std::nullopt;
    out << v;
  }
  // An empty or missing text gives an empty list, which passes only when count is -1 or 0; a
  // window "0;1;2" read with count 4 is rejected.
  if (count >= 0 && out.size() != count) return std::nullopt;
  return out;
}

}  // namespace

void TResForm::SaveState(TIniFile& ini) const {
  // Erasing first means a key is absent, not stale, whenever the loops below choose not to write
  // it.
  ini.EraseSection(kSection);
  ini.WriteInteger(kSection, QStringLiteral("View"), vue_);
  // The same two memory/suffix pairs are used by LoadState, so the "_Grid" and "_Layer" suffixes
  // must stay in step between the two methods.
  const std::pair<const TMemory*, QString> memories[] = {
      {&s_.memory->Fixed(), QStringLiteral("_Grid")},
      {&s_.memory->Transparent(), QStringLiteral("_Layer")}};
  for (const auto& [m, suffix] : memories) {
    ini.WriteInteger(kSection, QStringLiteral("Quantity") + suffix, m->quantity);
    ini.WriteString(kSection, QStringLiteral("TimeMarks") + suffix, IntList(m->timeMarks));
    ini.WriteString(kSection, QStringLiteral("TrajectoryMarks") + suffix,
                    IntList(m->trajectoryMarks));
    ini.WriteString(kSection, QStringLiteral("VectorMarks") + suffix, IntList(m->vectorMarks));
    ini.WriteInteger(kSection, QStringLiteral("Reference") + suffix, m->reference);
    ini.WriteInteger(kSection, QStringLiteral("VectorKind") + suffix, m->vectorKind);
    ini.WriteInteger(kSection, QStringLiteral("NumberTrajectory") + suffix, m->numberTrajectory);
    ini.WriteInteger(kSection, QStringLiteral("NumberVectors") + suffix, m->numberVectors);
    ini.WriteBool(kSection, QStringLiteral("DrawOrigin") + suffix, m->drawOrigin);
  }
  // The model pressed in the time or formula view, with its parameters (or
  // the one read from the file, not yet shown).
  int modelGraph = pending_.modelGraph, modelType = pending_.modelType;
  // By default the model read from the file and not yet applied is written back, so saving before
  // that graph is built keeps it.
  TDoubleDynArray params = pending_.modelParams;
  const int type = ModelType();
  // A live model replaces the pending one only when ModelType() is not 9 (the value this code
  // treats as no model pressed), the view is time or formula, and exactly one curve carries an
  // active model.
  if (type != 9 && current_ && (vue_ == vrTemps || vue_ == vrFormule) &&
      current_->CourbeCount() == 1 && current_->Courbe(0).Modele &&
      current_->Courbe(0).Modele->Actif()) {
    // LoadState accepts only 0, 3 or 6 for this index; any other saved value drops the model on
    // reading.
    modelGraph = Index(vue_, Transparent());
    modelType = type;
    params = current_->Courbe(0).Modele->Actif()->Params();
  }
  // With no graph index from either source, no model key is written at all.
  if (modelGraph >= 0) {
    QStringList texts;
    for (double p : params) texts << Number(p);
    ini.WriteInteger(kSection, QStringLiteral("ModelView"), modelGraph);
    ini.WriteInteger(kSection, QStringLiteral("ModelType"), modelType);
    ini.WriteString(kSection, QStringLiteral("ModelParams"), texts.join(QLatin1Char(';')));
    // The user's model: older readers skip model type 3 and these keys.
    const bool live = modelType == 3 && type == 3;
    const QString equation = live ? graph::TGModele::UserModel().equation : pending_.userEquation;
    // Written only with a non-empty equation, because LoadState drops a type-3 model whose
    // UserModel key is empty.
    if (modelType == 3 && !equation.isEmpty()) {
      QStringList start;
      for (double v : live ? graph::TGModele::UserModel().start : pending_.userStart)
        start << Number(v);
      ini.WriteString(kSection, QStringLiteral("UserModel"), equation);
      ini.WriteString(kSection, QStringLiteral("UserModelStart"), start.join(QLatin1Char(';')));
      // Written only when true; LoadState reads a missing key as false.
      if (live ? graph::TGModele::UserModel().byHand : pending_.userByHand)
        ini.WriteBool(kSection, QStringLiteral("UserModelByHand"), true);
    }
  }
  for (std::size_t i = 0; i < graphs_.size(); ++i) {
    const QString n = QString::number(i);
    // A graph not built since the file was read keeps what was read.
    const bool live = built_[i] != 0;
    // A graph that was not built and has no pending window or figures writes no keys, so its
    // values are simply absent on the next load.
    if (!live && !pending_.window[i] && pending_.figures[i].isEmpty()) continue;
    const graph::TLimites l =
        live ? graphs_[i]->Limites() : pending_.window[i].value_or(graph::TLimites{});
    // A graph that is not built and has no pending window gets no Window key; the default TLimites
    // from value_or is never written.
    if (live || pending_.window[i])
      ini.WriteString(
          kSection, QStringLiteral("Window_") + n,
          QStringList{Number(l.XMin), Number(l.XMax), Number(l.YMin), Number(l.YMax)}.join(
              QLatin1Char(';')));
    const QStringList figures = live ? graphs_[i]->FiguresText() : pending_.figures[i];
    // The count is written even when it is 0, because LoadState reads exactly this many Figure_i_k
    // keys.
    ini.WriteInteger(kSection, QStringLiteral("FiguresCount_") + n, figures.size());
    for (int k = 0; k < figures.size(); ++k)
      ini.WriteString(kSection, QStringLiteral("Figure_%1_%2").arg(i).arg(k), figures[k]);
    const QPoint panel = live ? graphs_[i]->PanneauPos() : pending_.panel[i];
    // A negative coordinate marks "no place set" (Reset uses -1,-1), so no panel key is written
    // for it.
    if (panel.x() >= 0 && panel.y() >= 0)
      ini.WriteString(kSection, QStringLiteral("ModelPanel_") + n,
                      QStringLiteral("%1;%2").arg(panel.x()).arg(panel.y()));
  }
}

void TResForm::LoadState(const TIniFile& ini) {
  // Cleared first, so that a file without the section keeps nothing pending from an earlier file.
  pending_ = TPendingState();
  if (!ini.SectionExists(kSection)) return;
  // A missing key reads as an empty string, which the parsers below treat as no value.
  auto read = [&ini](const QString& key) { return ini.ReadString(kSection, key, QString()); };
  // Out-of-range values fall back to the default: for example, VectorKind 5 becomes 0.
  auto readInt = [&ini](const QString& key, int def, int lo, int hi) {
    const int v = ini.ReadInteger(kSection, key, def);
    return v >= lo && v <= hi ? v : def;
  };
  const std::pair<TMemory*, QString> memories[] = {
      {&s_.memory->Fixed(), QStringLiteral("_Grid")},
      {&s_.memory->Transparent(), QStringLiteral("_Layer")}};
  for (const auto& [m, suffix] : memories) {
    // Quantity, the two numbering choices and DrawOrigin keep their current value when the key is
    // missing or bad; reference and vectorKind fall back to 0 instead.
    m->quantity = readInt(QStringLiteral("Quantity") + suffix, m->quantity, grX, grOmega);
    m->timeMarks = ReadIntList(read(QStringLiteral("TimeMarks") + suffix));
    m->trajectoryMarks = ReadIntList(read(QStringLiteral("TrajectoryMarks") + suffix));
    m->vectorMarks = ReadIntList(read(QStringLiteral("VectorMarks") + suffix));
    m->reference = readInt(QStringLiteral("Reference") + suffix, 0, 0, 10000);
    m->vectorKind = readInt(QStringLiteral("VectorKind") + suffix, 0, 0, 1);
    m->numberTrajectory =
        readInt(QStringLiteral("NumberTrajectory") + suffix, m->numberTrajectory, 0, 2);
    m->numberVectors = readInt(QStringLiteral("NumberVectors") + suffix, m->numberVectors, 0, 2);
    m->drawOrigin = ini.ReadBool(kSection, QStringLiteral("DrawOrigin") + suffix, m->drawOrigin);
  }
  // The 0..6 range is narrowed further at the next check, which allows only graphs 0, 3 and 6.
  const int modelGraph = readInt(QStringLiteral("ModelView"), -1, 0, 6);
  // The default of 9 makes typeOk false, so a file without ModelType restores no model.
  const int modelType = readInt(QStringLiteral("ModelType"), 9, 0, 9);
  const auto params = Numbers(read(QStringLiteral("ModelParams")), -1);
  const bool modelGraphOk = modelGraph == 0 || modelGraph == 3 || modelGraph == 6;
  const QString userEquation = read(QStringLiteral("UserModel"));
  const auto userStart = Numbers(read(QStringLiteral("UserModelStart")), -1);
  // For type 3, a missing UserModelStart still passes, because empty text parses to an empty list;
  // only a non-empty equation is strictly required.
  const bool typeOk = modelType != 9 && (modelType != 3 || (!userEquation.isEmpty() && userStart));
  // The whole model is kept or dropped together; an empty parameter list also drops it.
  if (modelGraphOk && typeOk && params && !params->isEmpty()) {
    pending_.modelGraph = modelGraph;
    pending_.modelType = modelType;
    pending_.modelParams.assign(params->begin(), params->end());
    if (modelType == 3) {
      pending_.userEquation = userEquation;
      pending_.userStart.assign(userStart->begin(), userStart->end());
      pending_.userByHand = ini.ReadBool(kSection, QStringLiteral("UserModelByHand"), false);
    }
  }
  for (std::size_t i = 0; i < graphs_.size(); ++i) {
    const QString n = QString::number(i);
    // The window needs exactly four finite numbers that graph::Drawable accepts; otherwise the
    // graph opens with its own limits.
    if (const auto w = Numbers(read(QStringLiteral("Window_") + n), 4)) {
      const graph::TLimites l{(*w)[0], (*w)[1], (*w)[2], (*w)[3]};
      if (graph::Drawable(l)) pending_.window[i] = l;
    }
    // A count outside 0..10000 reads as 0, so no figures are loaded for that graph.
    const int count = readInt(QStringLiteral("FiguresCount_") + n, 0, 0, 10000);
    for (int k = 0; k < count; ++k) {
      const QString line = read(QStringLiteral("Figure_%1_%2").arg(i).arg(k));
      // Missing or empty figure lines are skipped, and later ones still load.
      if (!line.isEmpty()) pending_.figures[i] << line;
    }
    // Both coordinates must lie in [0, 100000) and are truncated to int: for example, "12.7;40"
    // gives (12, 40).
    if (const auto p = Numbers(read(QStringLiteral("ModelPanel_") + n), 2))
      if ((*p)[0] >= 0 && (*p)[1] >= 0 && (*p)[0] < 100000 && (*p)[1] < 100000)
        pending_.panel[i] = QPoint(static_cast<int>((*p)[0]), static_cast<int>((*p)[1]));
  }
  // The window shows it when each view is built next.
  for (std::size_t i = 0; i < graphs_.size(); ++i) built_[i] = 0;
  // Resetting built_ above makes the next build of each view call into the pending values.
  Invalidate();
}

// Moves what LoadState left for graph idx into that graph, then clears it so a later rebuild does
// not apply it a second time.
void TResForm::ApplyPending(std::size_t idx) {
  graph::TGraph& g = *graphs_[idx];
  // An x below 0 means no panel place was read.
  if (pending_.panel[idx].x() >= 0) g.SetPanneauPos(pending_.panel[idx]);
  if (!pending_.figures[idx].isEmpty()) g.AddFigures(pending_.figures[idx]);
  pending_.figures[idx].clear();
  pending_.panel[idx] = QPoint(-1, -1);
  // The window is kept while this graph still awaits its model, because pressing the model button
  // rebuilds the curves at full range; ApplyPendingModel sets the window again after that.
  if (pending_.window[idx]) {
    g.SetLimites(*pending_.window[idx], g.IsOrthonorme());
    // A model still to come rebuilds the graph: the zoom is set again then.
    if (pending_.modelGraph != static_cast<int>(idx)) pending_.window[idx].reset();
  }
}

bool TResForm::ApplyPendingModel() {
  // Only the graph of the current view and layer can receive the model, and only once current_
  // exists.
  const std::size_t idx = static_cast<std::size_t>(Index(vue_, Transparent()));
  if (pending_.modelGraph != static_cast<int>(idx) || !current_) return false;
  const int type = pending_.modelType;
  const TDoubleDynArray params = pending_.modelParams;
  // Cleared before the button is pressed, so a later call does nothing even if the restore fails
  // below.
  pending_.modelGraph = -1;
  // The saved user model becomes the shared definition, and its equation is added to the front of
  // UserModels if it is missing.
  if (type == 3) {
    graph::TGModele::UserModel() = {pending_.userEquation, pending_.userStart, pending_.userByHand};
    if (!UserModels.contains(pending_.userEquation)) UserModels.prepend(pending_.userEquation);
  }
  // restoringModel_ makes ModelButton skip the user-model dialog, so restoring a file never asks
  // the student anything.
  restoringModel_ = true;
  for (QToolButton* m : models_)
    if (m->property("modelType").toInt() == type) {
      m->setChecked(true);
      ModelButton(m);
    }
  restoringModel_ = false;
  // The model's button built the curves again at full range.
  if (pending_.window[idx]) {
    current_->SetLimites(*pending_.window[idx], current_->IsOrthonorme());
    pending_.window[idx].reset();
  }
  // ModelButton may have refused the model (for example, when not exactly one curve is shown), so
  // the result is checked before any parameters are set.
  if (ModelType() != type || current_->CourbeCount() != 1 || !current_->Courbe(0).Modele)
    return false;
  graph::TGModele& model = *current_->Courbe(0).Modele;
  TMdl* m = model.Actif();
  // The saved parameter count must match the model's: three saved values for a model with two
  // parameters sets none of them.
  if (!m || m->Params().size() != params.size()) return false;
  for (std::size_t i = 0; i < params.size(); ++i) m->SetParam(static_cast<int>(i), params[i]);
  model.RafraichirPanneau();
  current_->update();
  return true;
}

// Returns the window to an empty state: nothing pending, every graph cleared and unbuilt, panels
// unplaced, and no model button down.
void TResForm::Reset() {
  pending_ = TPendingState();
  for (std::size_t i = 0; i < graphs_.size(); ++i) {
    graphs_[i]->ClearGraph();
    built_[i] = 0;
    builtMarks_[i].clear();
    builtMarkCount_[i] = 0;
    graphs_[i]->SetPanneauPos(QPoint(-1, -1));
  }
  for (QToolButton* m : models_) m->setChecked(false);
  Invalidate();
}

}  // namespace mlb::results
