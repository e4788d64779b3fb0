/*
 * Keeps copies of graph objects taken before each change, each tagged with its action and a group
 * number, and reverts the newest group through the THistHost interface. Enregistrer appends a
 * record. DebutGroupe and FinGroupe make the records made between them share one number, so
 * Annuler reverts them together, newest first, and Caption names what that undo will revert.
 * Annuler and Caption both start with Nettoyer, which drops trailing records whose objects no
 * longer differ from them.
 */
#include "graphs/UnitHistorique.h"
#include "common/UnitLanguage.h"

#include <typeinfo>

namespace mlb::graph {

QString THistorique::ActionWord(TActionHist a) {
  switch (a) {
    case ahCouleur:
      return Tr("Barva");
    case ahCourber:
      return Tr("Ohnout");
    case ahCreer:
      return Tr("Vytvořit");
    case ahDeformer:
      return Tr("Deformovat");
    case ahDeplacer:
      return Tr("Přesunout");
    case ahCopier:
      return Tr("Kopírovat");
    case ahInverser:
      return Tr("Změnit směr");
    case ahModifier:
      return Tr("Změnit");
    case ahTourner:
      return Tr("Otočit");
    case ahSupprimer:
      return Tr("Odstranit");
    default:
      return {};
  }
}

QString THistorique::KindWord(TGObjectType k) {
  switch (k) {
    case obAngle:
      return Tr("Úhel");
    case obArc:
      return Tr("Oblouk");
    case obCercle:
      return Tr("Kružnice");
    case obEllipse:
      return Tr("Elipsa");
    case obSegment:
      return Tr("Úsek");
    case obSpline:
      return Tr("Křivka");
    case obVecteur:
      return Tr("Vektor");
    default:
      return {};
  }
}

void THistorique::Enregistrer(const TGElem& o, TActionHist action) {
  // Points, models and obNone are not recorded, nor is anything while suspended; Annuler suspends
  // recording so the changes it makes through the host are not recorded.
  if (suspended_ || o.Genre == obPoint || o.Genre == obModele || o.Genre == obNone) return;
  std::unique_ptr<TGElem> rec = o.Clone();
  if (!rec) return;
  // At kMax (500) records the oldest is dropped first, so the history never grows past 500.
  if (static_cast<int>(records_.size()) >= kMax) records_.erase(records_.begin());
  rec->IdObjet = o.IdObjet;
  rec->Action = action;
  // Outside a group each record gets a new number and is undone alone; inside one, every record
  // reuses the number DebutGroupe already advanced.
  rec->NumGroupe = inGroup_ ? groupe_ : ++groupe_;
  records_.push_back(std::move(rec));
}

void THistorique::DebutGroupe() {
  // A nested begin only counts depth and keeps the number, so inner groups merge into the outer
  // one: Debut, Debut, Fin, Fin gives one group, and only the second Fin closes it.
  if (inGroup_) {
    ++depth_;
  } else {
    ++groupe_;
    inGroup_ = true;
  }
}

void THistorique::FinGroupe() {
  if (depth_ > 0)
    --depth_;
  else
    inGroup_ = false;
}

void THistorique::Nettoyer() {
  // Records of changes that left nothing different are of no use.
  while (!records_.empty()) {
    const TGElem& r = *records_.back();
    // Creations, copies and deletions always undo something, so cleaning stops at them.
    if (r.Action == ahCreer || r.Action == ahCopier || r.Action == ahSupprimer) return;
    const TGElem* live = host_.FindObjet(r.IdObjet);
    // Cleaning stops at the first record whose live object differs in dynamic type or content; a
    // record whose object is gone is dropped.
    if (live && (typeid(*live) != typeid(r) || !live->Equals(r))) return;
    records_.pop_back();
  }
}

bool THistorique::Annuler() {
  Nettoyer();
  if (records_.empty()) return false;
  // Every trailing record with this number is undone, so the oldest copy of an object in the group
  // is applied last and leaves the state from before the group.
  const int group = records_.back()->NumGroupe;
  // The previous suspension is restored afterwards, so an outer Suspendre is not lifted.
  const bool was = suspended_;
  suspended_ = true;
  while (!records_.empty() && records_.back()->NumGroupe == group) {
    std::unique_ptr<TGElem> rec = std::move(records_.back());
    records_.pop_back();
    TGElem* live = host_.FindObjet(rec->IdObjet);
    if (rec->Action == ahCreer || rec->Action == ahCopier) {
      if (live) host_.SupprimerObjet(live);
    } else if (rec->Action == ahSupprimer) {
      // The record's ownership passes to the host, which puts the deleted object back.
      host_.RemettreObjet(std::move(rec));
    } else if (live) {
      // Other actions copy the saved state onto the live object; if that object is gone, the
      // record is simply discarded.
      live->Assign(*rec);
      host_.Rafraichir(*live);
    }
  }
  suspended_ = was;
  return true;
}

QString THistorique::Caption() {
  Nettoyer();
  if (records_.empty()) return {};
  const int group = records_.back()->NumGroupe;
  const TActionHist action = records_.back()->Action;
  const TGObjectType kind = records_.back()->Genre;
  bool sameAction = true, sameKind = true;
  // Scans only the last group; a word is kept only when every record of the group shares it.
  for (auto it = records_.rbegin(); it != records_.rend() && (*it)->NumGroupe == group; ++it) {
    sameAction = sameAction && (*it)->Action == action;
    sameKind = sameKind && (*it)->Genre == kind;
  }
  // One phrase with what is undone ("Undo …"); a word of an action or kind
  // without one keeps its space, as the caption always had.
  QString what;
  if (sameAction) what += QLatin1Char(' ') + ActionWord(action);
  if (sameKind) what += QLatin1Char(' ') + KindWord(kind);
  // Drops the first space: a group of two moved segments gives the action word and the kind word,
  // and a moved segment with a moved arc gives only the action word.
  return UndoText(what.mid(1));
}

void THistorique::GarderFigures() {
  std::erase_if(records_, [](const std::unique_ptr<TGElem>& r) { return !r->IsUtilisateur; });
}

void THistorique::Clear() {
  // The group counter and suspension are left as they are; later group numbers keep rising.
  records_.clear();
  depth_ = 0;
  inGroup_ = false;
}

}  // namespace mlb::graph
